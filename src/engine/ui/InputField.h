#pragma once
// An editable text line. Selecting it (a press, or the game setting the selection) gives
// it focus: the caret shows, text input switches on, and typed text and editing keys
// change `text` within characterLimit code points (0: no limit). Enter submits a single
// line and ends the edit; losing the selection ends it too. The right-to-left variant
// keeps the text in logical order and shows it in its display form; its caret is placed
// proportionally along the line, since display forms do not map letter for letter.
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/LayoutHook.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInput.h"

namespace engine::ui {

class InputField : public Selectable, public LayoutHook {
  ZK_COMPONENT(InputField)

 public:
  enum class LineType { SingleLine, MultiLineSubmit, MultiLineNewline };
  using Listener = std::function<void(const std::string&)>;

  ComponentHandle<Text> textComponent;
  ComponentHandle<Graphic> placeholder;  // shown while the text is empty
  std::string text;
  int characterLimit = 0;
  LineType lineType = LineType::SingleLine;
  bool rightToLeft = false;
  bool readOnly = false;
  float caretBlinkRate = 0.85f;  // blinks a second; 0 keeps it on
  float caretWidth = 2;          // canvas units
  Color caretColor{0.2f, 0.2f, 0.2f, 1};
  Color selectionColor{0.66f, 0.81f, 1.0f, 0.75f};
  std::vector<Listener> onValueChanged, onEndEdit, onSubmit;

  static void describe(ComponentTypeBuilder<InputField>& type);

  // Replaces the text (cut to the limit); listeners run when it changed.
  void setText(const std::string& value, bool notify = true);
  bool isFocused() const { return focused_; }
  // Caret and selection anchor as code-point indices; equal when nothing is selected.
  int caretPosition() const { return caret_; }
  int selectionAnchor() const { return anchor_; }
  void setCaretPosition(int position, bool extendSelection = false);
  std::string selectedText() const;

  void activate();
  void deactivate();
  // Typed text and editing keys of one frame (the event system feeds the focused field).
  void processInput(const std::string& typed, const std::vector<UiKeyPress>& keys);
  // Caret and selection, drawn over the field's text.
  void drawOverlay(DrawList2D& list, float alpha);

  void awake() override;
  void onSelect() override;
  void onDeselect() override;
  void onDisable() override;
  void beforeLayout() override;
  void onPointer(PointerEventType type, PointerEventData& data) override;

 private:
  std::u32string codepoints() const;
  void store(const std::u32string& cps, bool notify);
  void insert(std::u32string typed);
  bool eraseSelection(std::u32string& cps);
  void submit();
  void restartBlink();
  const std::string& shownText();
  bool caretVisible() const;
  int caretFromPoint(Vec2 screen);
  void notify(const std::vector<Listener>& listeners);

  bool focused_ = false;
  int caret_ = 0;
  int anchor_ = 0;
  double blinkStart_ = 0;
  std::string shownFor_;
  std::string shown_;
  bool hasShown_ = false;
};

}  // namespace engine::ui
