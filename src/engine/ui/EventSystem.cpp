/*
 * Turns a frame of pointer, wheel and key input into events on scene objects. process handles the
 * pointers first, then the wheel, then text, and keeps a Pointer record per id between frames so
 * that a release can be matched with its press and drag. The records hold object handles, because
 * a receiver may destroy objects while an event is delivered. For one pointer, updateHover runs
 * first, and the press, drag and release steps then share the same event data.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PhysicsWorldPointer.h"
#include "engine/ui/PointerReceiver.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

std::vector<ComponentHandleBase> handlesOf(SceneObject& object) {
  std::vector<ComponentHandleBase> out;
  out.reserve(object.components().size());
  for (const auto& c : object.components()) out.push_back(c->handleBase());
  return out;
}

// An enabled Selectable counts even when it is not interactable; press makes that distinction
// later, so pressing a disabled widget clears the selection without taking it.
SceneObject* selectableObject(SceneObject* from) {
  for (SceneObject* o = from; o; o = o->parent())
    for (Selectable* s : o->getComponents<Selectable>())
      if (s->isActiveAndEnabled()) return o;
  return nullptr;
}

}  // namespace

EventSystem::EventSystem(UiSystem& ui)
    : ui_(ui), worldPointer_(std::make_unique<PhysicsWorldPointer>(ui.world())) {}

SceneObject* EventSystem::receiverObject(SceneObject* from, PointerEventType type) {
  for (SceneObject* o = from; o; o = o->parent())
    for (const auto& c : o->components()) {
      if (c->isDestroyed() || !c->isActiveAndEnabled()) continue;
      if (auto* r = componentCast<PointerReceiver>(c.get()); r && r->acceptsPointer(type)) return o;
    }
  return nullptr;
}

void EventSystem::deliver(SceneObject& object, PointerEventType type, PointerEventData& data) {
  // Handles: a receiver may destroy the object or its siblings.
  for (const ComponentHandleBase& h : handlesOf(object)) {
    Component* c = h.getBase();
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* r = componentCast<PointerReceiver>(c); r && r->acceptsPointer(type)) r->onPointer(type, data);
  }
}

std::vector<ObjectHandle> EventSystem::raycastAll(Vec2 screen) { return ui_.raycastAll(screen); }

SceneObject* EventSystem::topHit(Vec2 screen) {
  for (const ObjectHandle& h : ui_.raycastAll(screen))
    if (SceneObject* o = h.get()) return o;
  return nullptr;
}

bool EventSystem::isPointerOverUi() { return isPointerOverUi(kMousePointer); }

bool EventSystem::isPointerOverUi(int pointerId) {
  auto it = pointers_.find(pointerId);
  // A pointer that has not reported yet, or whose record was erased after lifting, is over
  // nothing.
  if (it == pointers_.end()) return false;
  return topHit(it->second.position) != nullptr;
}

bool EventSystem::isOverWorldTarget(Vec2 screen) {
  return worldPointer_ && worldPointer_->overTarget(screen);
}

bool EventSystem::isPointerOverWorldTarget(int pointerId) {
  auto it = pointers_.find(pointerId);
  return it != pointers_.end() && isOverWorldTarget(it->second.position);
}

void EventSystem::setSelected(SceneObject* object) {
  SceneObject* old = selected_.get();
  if (old == object) return;
  // The new selection is stored before the callbacks run. If onDeselect selects something else or
  // destroys the object, the handle no longer matches and onSelect is skipped.
  selected_ = object ? ObjectHandle(object) : ObjectHandle();
  if (old)
    for (Selectable* s : old->getComponents<Selectable>()) s->onDeselect();
  if (object && selected_.get() == object)
    for (Selectable* s : object->getComponents<Selectable>()) s->onSelect();
}

void EventSystem::setTextInputActive(bool active) {
  textInput_ = active;
  if (UiInputSource* source = ui_.inputSource()) source->setTextInputActive(active);
}

void EventSystem::process(const UiInputFrame& frame) {
  // Records of lifted fingers go only at the start of the next frame, so position queries still
  // work during the frame in which the finger lifts.
  for (auto it = pointers_.begin(); it != pointers_.end();)
    it = it->second.lifted ? pointers_.erase(it) : std::next(it);
  for (const PointerInput& input : frame.pointers) processPointer(input);

  if (frame.scroll != Vec2(0, 0)) {
    auto it = pointers_.find(kMousePointer);
    // The wheel acts at the mouse's last known position, so steps that come before any mouse input
    // are dropped.
    if (it != pointers_.end()) {
      PointerEventData data;
      data.position = it->second.position;
      data.scrollDelta = frame.scroll;
      data.events = this;
      SceneObject* hit = topHit(data.position);
      data.hitObject = hit ? ObjectHandle(hit) : ObjectHandle();
      if (SceneObject* target = receiverObject(hit, PointerEventType::Scroll))
        deliver(*target, PointerEventType::Scroll, data);
    }
  }
  // Keys come after pointers, so text typed in the same frame as a press goes to the selection
  // which that press left.
  processKeys(frame);
}

void EventSystem::processPointer(const PointerInput& input) {
  // This must be read before the next line, because operator[] creates the record.
  const bool known = pointers_.count(input.id) != 0;
  Pointer& p = pointers_[input.id];
  // A mouse that neither moved nor pressed or released keeps what it is over until it
  // moves (a drag that does not move does nothing either): hit-testing it every frame would
  // lay the whole interface out each frame in a run that draws nothing, for a hover the
  // game does not use (the mouse stands in for a finger).
  if (known && input.id == kMousePointer && !input.pressed && !input.released && input.position == p.position)
    return;
  PointerEventData data;
  data.pointerId = input.id;
  data.position = input.position;
  // A new pointer has no earlier position; without this case its first delta would be a jump from
  // the origin.
  data.delta = known ? input.position - p.position : Vec2(0, 0);
  data.pressPosition = p.pressPosition;
  data.events = this;
  p.position = input.position;

  SceneObject* hit = topHit(input.position);
  data.hitObject = hit ? ObjectHandle(hit) : ObjectHandle();
  updateHover(p, hit, data);

  if (input.pressed) {
    if (p.press || p.drag || p.worldPressed) release(p, hit, data);  // a release we never saw
    press(p, hit, data);
  } else if (input.isDown) {
    dragStep(p, data);
  }
  if (input.released) {
    // Movement that arrives together with the release still counts, so a fast flick can begin its
    // drag before it ends.
    dragStep(p, data);
    release(p, hit, data);
  }
  if (input.id != kMousePointer && !input.isDown) {
    // The finger has gone: it leaves everything it was over.
    updateHover(p, nullptr, data);
    p.lifted = true;
  }
}

void EventSystem::updateHover(Pointer& p, SceneObject* hit, PointerEventData& data) {
  // The list runs from the hit object up to the root, so moving between two children of one parent
  // sends the parent neither Exit nor Enter. Exits go out innermost first, enters outermost first.
  std::vector<ObjectHandle> now;
  for (SceneObject* o = hit; o; o = o->parent()) now.push_back(ObjectHandle(o));
  const std::vector<ObjectHandle> before = std::move(p.hovered);
  p.hovered = now;
  for (const ObjectHandle& h : before)
    if (std::find(now.begin(), now.end(), h) == now.end())
      if (SceneObject* o = h.get()) deliver(*o, PointerEventType::Exit, data);
  for (auto it = now.rbegin(); it != now.rend(); ++it)
    if (std::find(before.begin(), before.end(), *it) == before.end())
      if (SceneObject* o = it->get()) deliver(*o, PointerEventType::Enter, data);
}

void EventSystem::press(Pointer& p, SceneObject* hit, PointerEventData& data) {
  p.pressPosition = data.position;
  data.pressPosition = data.position;
  p.dragging = false;
  p.eligibleForClick = true;

  SceneObject* selectable = selectableObject(hit);
  // Pressing the object that is already selected keeps the selection, so a focused field is not
  // deselected and selected again.
  if (selectable != selected()) clearSelection();

  SceneObject* down = receiverObject(hit, PointerEventType::Down);
  SceneObject* click = receiverObject(hit, PointerEventType::Click);
  SceneObject* drag = receiverObject(hit, PointerEventType::BeginDrag);
  // An object that takes clicks but not Down still becomes the press target, so that release, or a
  // drag taken over by another object, can send it Up.
  p.press = down ? ObjectHandle(down) : click ? ObjectHandle(click) : ObjectHandle();
  p.click = click ? ObjectHandle(click) : ObjectHandle();
  p.drag = drag ? ObjectHandle(drag) : ObjectHandle();
  if (down) deliver(*down, PointerEventType::Down, data);

  if (SceneObject* s = selectable)
    if (Selectable* sel = s->getComponent<Selectable>(); sel && sel->isInteractable()) setSelected(s);

  // InitializeDrag goes out on the press itself, before any movement; BeginDrag waits for the
  // threshold.
  if (SceneObject* d = p.drag.get()) deliver(*d, PointerEventType::InitializeDrag, data);

  if (!hit && worldPointer_) {
    p.worldPressed = true;
    worldPointer_->pointerDown(data.pointerId, data.position);
  }
}

void EventSystem::dragStep(Pointer& p, PointerEventData& data) {
  SceneObject* drag = p.drag.get();
  if (!drag) return;
  if (!p.dragging) {
    // The distance is measured from the press, so slow movement adds up: at 4 pixels a frame in
    // one direction, the default threshold of 10 is passed in the third frame, at 12.
    if (glm::length(data.position - p.pressPosition) < dragThreshold) return;
    p.dragging = true;
    data.dragging = true;
    deliver(*drag, PointerEventType::BeginDrag, data);
    // Another object took the drag: the press is over without a click.
    if (SceneObject* pressed = p.press.get(); pressed && pressed != drag) {
      deliver(*pressed, PointerEventType::Up, data);
      p.press.reset();
      p.eligibleForClick = false;
    }
  }
  data.dragging = true;
  // The handle is resolved again because a BeginDrag receiver may have destroyed the object.
  if (data.delta != Vec2(0, 0))
    if (SceneObject* d = p.drag.get()) deliver(*d, PointerEventType::Drag, data);
}

void EventSystem::release(Pointer& p, SceneObject* hit, PointerEventData& data) {
  data.pressPosition = p.pressPosition;
  if (SceneObject* pressed = p.press.get()) deliver(*pressed, PointerEventType::Up, data);
  SceneObject* clickNow = receiverObject(hit, PointerEventType::Click);
  // The order is Up, Click, EndDrag, and the click needs the same receiver under the pointer as at
  // the press.
  if (SceneObject* click = p.click.get(); click && p.eligibleForClick && click == clickNow)
    deliver(*click, PointerEventType::Click, data);
  if (p.dragging)
    if (SceneObject* drag = p.drag.get()) deliver(*drag, PointerEventType::EndDrag, data);

  // The world pointer gets an Up only for a press it was given, along with whether a widget now
  // lies under the pointer.
  if (p.worldPressed && worldPointer_)
    worldPointer_->pointerUp(data.pointerId, data.position, hit != nullptr);
  p.worldPressed = false;
  p.press.reset();
  p.click.reset();
  p.drag.reset();
  p.dragging = false;
  p.eligibleForClick = false;
}

void EventSystem::processKeys(const UiInputFrame& frame) {
  if (frame.text.empty() && frame.keys.empty()) return;
  SceneObject* s = selected();
  if (!s) return;
  if (InputField* field = s->getComponent<InputField>(); field && field->isFocused())
    field->processInput(frame.text, frame.keys);
}

}  // namespace engine::ui
