#pragma once
// Widgets that drive other parts of the tree (a slider's fill, a toggle's checkmark, an
// input field's text) bring them up to date here, just before their subtree is laid out.
namespace engine::ui {

class LayoutHook {
 public:
  virtual ~LayoutHook() = default;
  virtual void beforeLayout() = 0;
};

}  // namespace engine::ui
