/*
 * Projects the target's point into canvas coordinates and places the element there, or hides its
 * children. Each lateUpdate goes from missing parts to facing, depth and screen bounds, and every
 * outcome passes through show, which keeps the last state.
 */
#include "zorvik/map/World_Label_Follower.h"

#include <cmath>

#include "engine/object/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

void World_Label_Follower::describe(engine::ComponentTypeBuilder<World_Label_Follower>& type) {
  type.field("target", &World_Label_Follower::target)
      .field("offset", &World_Label_Follower::offset)
      .field("outwardAxis", &World_Label_Follower::outwardAxis)
      .field("margin", &World_Label_Follower::margin);
}

// _first lets the first call through even though _shown starts true, so the children are set at
// least once. Only children are switched: this object stays active and can show them again later.
void World_Label_Follower::show(bool visible) {
  if (visible == _shown && !_first) return;
  _shown = visible;
  _first = false;
  for (engine::SceneObject* child : object().children()) child->setActive(visible);
}

void World_Label_Follower::lateUpdate() {
  engine::SceneObject* t = target.get();
  engine::Camera* camera = engine::Camera::main(world());
  auto* canvas = object().getComponentInParent<engine::ui::Canvas>();
  auto* rect = object().getComponent<engine::ui::RectTransform>();
  if (!t || !camera || !canvas || !rect) {
    show(false);
    return;
  }
  const engine::Vec3 at = t->transform().position() + offset;
  const engine::Vec3 eye = camera->transform().position();
  // The axis is turned into world space and compared with the direction to the eye; exactly
  // edge-on (zero) counts as turned away.
  if (outwardAxis != engine::Vec3(0) && glm::dot(t->transform().rotation() * outwardAxis, eye - at) <= 0) {
    show(false);
    return;
  }
  const engine::Vec2 screen = canvas->screenSize();
  const engine::Vec3 p = camera->worldToScreenPoint(at, screen);
  const float scale = canvas->scale();
  // Also keeps a zero scale out of the divisions below.
  if (p.z <= 0 || scale <= 0) {
    show(false);
    return;
  }
  // The origin moves to the screen centre with y going up. On a 1080 x 1920 screen at scale 2, the
  // point (810, 480) becomes (135, 240), and half is (270, 480).
  const engine::Vec2 local{(p.x - screen.x / 2) / scale, (screen.y / 2 - p.y) / scale};
  const engine::Vec2 half = screen / (2 * scale);
  const bool onScreen = std::abs(local.x) < half.x + margin && std::abs(local.y) < half.y + margin;
  show(onScreen);
  if (onScreen) {
    rect->anchoredPosition = local;
  }
}
