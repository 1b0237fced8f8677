/*
 * Remembers which object each pointer pressed and, on release, sends that object the up event and
 * possibly a click.
 */
#include "engine/ui/PickingWorldPointer.h"

#include <vector>

#include "engine/object/SceneObject.h"

namespace engine::ui {

namespace {

// Handles are gathered first, since a callback may destroy components or alter the list being
// walked.
template <class Fn>
void toComponents(SceneObject& o, Fn fn) {
  std::vector<ComponentHandleBase> handles;
  for (const auto& c : o.components()) handles.push_back(c->handleBase());
  for (const auto& h : handles)
    if (Component* c = h.getBase()) fn(*c);
}

}  // namespace

void PickingWorldPointer::pointerDown(int pointerId, Vec2 screen) {
  SceneObject* o = picker_ ? picker_(screen) : nullptr;
  if (!o) return;
  pressed_[pointerId] = ObjectHandle(o);
  toComponents(*o, [](Component& c) { c.onPointerDown(); });
}

void PickingWorldPointer::pointerUp(int pointerId, Vec2 screen, bool overUi) {
  auto it = pressed_.find(pointerId);
  if (it == pressed_.end()) return;
  const ObjectHandle pressed = it->second;
  pressed_.erase(it);
  SceneObject* o = pressed.get();
  if (!o) return;
  // Picked before onPointerUp runs, because that callback may change the scene; the handle is then
  // checked again before the click.
  const bool same = !overUi && picker_ && picker_(screen) == o;
  toComponents(*o, [](Component& c) { c.onPointerUp(); });
  if (same && pressed.get()) toComponents(*o, [](Component& c) { c.onPointerClick(); });
}

}  // namespace engine::ui
