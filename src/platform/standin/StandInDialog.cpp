/*
 * Builds dialogs out of scene objects, either a framed box over a dimmed screen or a full-screen
 * cover, and returns a small handle to the root. The object names are part of the working:
 * setMessage(), message(), choices() and press() find their targets by "msgTxt", "Frame" and
 * "button_" plus the label. A tap and press() run the same button listener, which closes the
 * dialog before it calls the choice. After that the handle reports the dialog as not open.
 */
#include "platform/standin/StandInDialog.h"

#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
namespace ui = engine::ui;

// Position is measured from the parent's centre to the box's centre, since anchors and pivot all
// sit at 0.5.
SceneObject& box(engine::World& world, const std::string& name, SceneObject& parent, Vec2 position, Vec2 size,
                 engine::Color color) {
  SceneObject& o = world.createObject(name, &parent);
  auto& rt = o.addComponent<ui::RectTransform>();
  rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  // A fully transparent colour means no Image at all, which label() uses to get a bare rectangle
  // for its text.
  if (color.a > 0) o.addComponent<ui::Image>().color = color;
  return o;
}

ui::Text& label(engine::World& world, const std::string& name, SceneObject& parent, Vec2 position, Vec2 size,
                const std::string& text, int fontSize, engine::Color color) {
  SceneObject& o = box(world, name, parent, position, size, {0, 0, 0, 0});
  auto& t = o.addComponent<ui::Text>();
  t.text = text;
  t.fontSize = fontSize;
  t.alignment = ui::Alignment::MiddleCenter;
  t.color = color;
  // The text must not catch touches, or it would cover the button it lies on.
  t.raycastTarget = false;
  return t;
}

}  // namespace

StandInDialog StandInDialog::open(engine::World& world, const std::string& name, const std::string& message,
                                  std::vector<Choice> choices, const std::vector<std::string>& lines) {
  SceneObject& root = world.createObject(name);
  // Keeps the dialog through a scene change, so its owner's handle stays good until it is closed.
  world.dontDestroyOnLoad(root);
  auto& canvas = root.addComponent<ui::Canvas>();
  canvas.sortOrder = kSortOrder;
  root.addComponent<ui::RectTransform>();
  // The dimmed screen takes every touch, as a system dialog does.
  SceneObject& dim = world.createObject("Dim", &root);
  auto& dimRect = dim.addComponent<ui::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the rectangle over its whole parent.
  dimRect.anchorMin = {0, 0};
  dimRect.anchorMax = {1, 1};
  dimRect.sizeDelta = {0, 0};
  dim.addComponent<ui::Image>().color = {0, 0, 0, 0.6f};

  const float lineHeight = 70;
  // Each line adds 70 to the frame: two lines give 560. The message then sits at y 170, the lines
  // at 50 and -20, and the buttons at -190.
  const float height = 420 + lineHeight * static_cast<float>(lines.size());
  SceneObject& frame = box(world, "Frame", root, {0, 0}, {900, height}, {0.97f, 0.97f, 0.97f, 1});
  label(world, "msgTxt", frame, {0, height / 2 - 110}, {820, 160}, message, 44, {0.1f, 0.1f, 0.1f, 1});
  for (std::size_t i = 0; i < lines.size(); ++i)
    label(world, "line_" + std::to_string(i), frame,
          {0, height / 2 - 230 - lineHeight * static_cast<float>(i)}, {820, lineHeight}, lines[i], 34,
          {0.2f, 0.2f, 0.2f, 1});

  engine::ObjectHandle handle = root.handle();
  // The 820 units are shared equally. Two choices get 410 each, centred at x -205 and 205, with
  // boxes 380 wide that leave a gap of 30. The lower bound of 1 avoids dividing by zero when there
  // are no choices.
  const float width = 820.0f / static_cast<float>(std::max<std::size_t>(choices.size(), 1));
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const float x = -410 + width * (static_cast<float>(i) + 0.5f);
    SceneObject& button = box(world, "button_" + choices[i].label, frame, {x, -height / 2 + 90},
                              {width - 30, 110}, {0.16f, 0.45f, 0.85f, 1});
    label(world, "label", button, {0, 0}, {width - 40, 100}, choices[i].label, 40, {1, 1, 1, 1});
    auto& b = button.addComponent<ui::Button>();
    // Captures the handle by value because the returned StandInDialog may be gone or copied by the
    // time of the tap. Closing first lets the choice open another dialog without this one still
    // showing.
    b.addListener([handle, chosen = std::move(choices[i].chosen)] {
      StandInDialog(handle).close();
      if (chosen) chosen();
    });
  }
  return StandInDialog(handle);
}

// Has no dimmed layer, as the opaque frame fills the screen itself. The names match those in
// open(), so the same lookups work on both kinds.
StandInDialog StandInDialog::openFullScreen(engine::World& world, const std::string& name,
                                            const std::string& message, std::vector<Choice> choices) {
  SceneObject& root = world.createObject(name);
  world.dontDestroyOnLoad(root);
  root.addComponent<ui::Canvas>().sortOrder = kSortOrder;
  root.addComponent<ui::RectTransform>();
  SceneObject& frame = world.createObject("Frame", &root);
  auto& rect = frame.addComponent<ui::RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  frame.addComponent<ui::Image>().color = {0.08f, 0.1f, 0.2f, 1};
  label(world, "msgTxt", frame, {0, 0}, {1000, 400}, message, 64, {1, 1, 1, 1});
  engine::ObjectHandle handle = root.handle();
  for (std::size_t i = 0; i < choices.size(); ++i) {
    SceneObject& button = world.createObject("button_" + choices[i].label, &frame);
    auto& br = button.addComponent<ui::RectTransform>();
    // Anchored and pivoted at the top right corner, so positions are offsets of the button's own
    // right and top edges.
    br.anchorMin = br.anchorMax = br.pivot = {1, 1};
    // Buttons run from right to left: the first ends 40 from the edge, the second 340. With a
    // width of 260 that leaves 40 between them.
    br.anchoredPosition = {-40.0f - 300.0f * static_cast<float>(i), -40};
    br.sizeDelta = {260, 110};
    button.addComponent<ui::Image>().color = {1, 1, 1, 0.25f};
    label(world, "label", button, {0, 0}, {240, 100}, choices[i].label, 40, {1, 1, 1, 1});
    button.addComponent<ui::Button>().addListener([handle, chosen = std::move(choices[i].chosen)] {
      StandInDialog(handle).close();
      if (chosen) chosen();
    });
  }
  return StandInDialog(handle);
}

// Checks the active flag as well, because a closed dialog is switched off before its object is
// destroyed at the end of the frame.
bool StandInDialog::isOpen() const {
  SceneObject* root = root_.get();
  return root && root->activeSelf();
}
SceneObject* StandInDialog::object() const { return root_.get(); }

// Does nothing once the dialog is gone, so an owner may keep updating a countdown without checking
// isOpen().
void StandInDialog::setMessage(const std::string& message) {
  if (SceneObject* root = root_.get())
    if (SceneObject* text = root->findDescendant("msgTxt"))
      if (auto* t = text->getComponent<ui::Text>()) t->text = message;
}

std::string StandInDialog::message() const {
  if (SceneObject* root = root_.get())
    if (SceneObject* text = root->findDescendant("msgTxt"))
      if (auto* t = text->getComponent<ui::Text>()) return t->text;
  return {};
}

// Looks only at the frame's direct children and cuts the 7 characters of "button_" from their
// names. Empty when the dialog no longer exists.
std::vector<std::string> StandInDialog::choices() const {
  std::vector<std::string> labels;
  SceneObject* root = root_.get();
  SceneObject* frame = root ? root->findDescendant("Frame") : nullptr;
  if (!frame) return labels;
  for (SceneObject* child : frame->children())
    if (child->name().starts_with("button_")) labels.push_back(child->name().substr(7));
  return labels;
}

// The label must match exactly, as it is looked up through the button's object name.
bool StandInDialog::press(const std::string& label) {
  SceneObject* root = root_.get();
  SceneObject* button = root ? root->findDescendant("button_" + label) : nullptr;
  auto* b = button ? button->getComponent<ui::Button>() : nullptr;
  if (!b) return false;
  auto listeners = b->onClick;  // the first one destroys the dialog
  for (auto& listener : listeners) listener();
  return true;
}

// Calling it again does nothing, as root_ is emptied. Other copies of the dialog keep their own
// handle and notice the closing through the inactive root.
void StandInDialog::close() {
  if (SceneObject* root = root_.get()) {
    // Gone from the screen at once; the object itself goes at the end of the frame.
    root->setActive(false);
    root->world().destroy(*root);
  }
  root_ = {};
}
