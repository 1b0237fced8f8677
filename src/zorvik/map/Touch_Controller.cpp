/*
 * Turns the current touches into map movement, button taps and zoom, once per update. A one-finger
 * gesture begins with a ray cast that may pick a button; the picked name, the pressed flag and the
 * moved tag then stay in fields until the finger lifts, which opens the level if no movement was
 * tagged. Whatever the touches did, the update ends by holding the carrier's height and depth
 * within the map's limits.
 */
#include "zorvik/map/Touch_Controller.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayHit.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/time/Time.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/map/Buttons_Controller.h"
#include "zorvik/map/MapRecord.h"
#include "zorvik/ui/LevelSelect_Panel_Controller.h"

void Touch_Controller::describe(engine::ComponentTypeBuilder<Touch_Controller>& type) {
  using T = Touch_Controller;
  type.field("moveSensitivityX", &T::moveSensitivityX)
      .field("moveSensitivityY", &T::moveSensitivityY)
      .field("reversedDirections", &T::reversedDirections)
      .field("zoomSpeed", &T::zoomSpeed)
      .field("minZoom", &T::minZoom)
      .field("maxZoom", &T::maxZoom)
      .field("Rotate_Cylinder", &T::Rotate_Cylinder)
      .field("Cam_Ray_Length", &T::Cam_Ray_Length)
      .field("_Buttons_Controller", &T::_Buttons_Controller)
      .field("_LevelSelect_Panel_Controller", &T::_LevelSelect_Panel_Controller)
      .field("cameraMaxY", &T::cameraMaxY);
}

void Touch_Controller::start() {
  _camera = engine::Camera::main(world());
  // The ray cast filters by a bit mask, not a layer number: layer 3, for example, would become 8.
  Buttons_Mask = 1 << Buttons_Controller::kWorldMapLayer;
}

// Target_Hit is cleared first, so each failed check leaves it false. Target_Name keeps its
// previous value on failure, so read it only after a true result.
bool Touch_Controller::Invoke_RayCast() {
  Target_Hit = false;
  auto* physics = world().service<engine::PhysicsWorld>();
  auto* input = world().service<engine::Input>();
  engine::Camera* camera = engine::Camera::main(world());
  if (!physics || !input || !camera) return false;
  const engine::Camera::Ray ray = camera->screenPointToRay(input->mousePosition());
  engine::RayHit hit;
  if (!physics->raycast(ray.origin, ray.direction, Cam_Ray_Length, hit, Buttons_Mask)) return false;
  engine::SceneObject* o = hit.object();
  // The tagged object is only the part that is hit; the button's name is taken from its parent, so
  // a hit without a parent is no use.
  if (!o || o->tag() != "Buttons" || !o->parent()) return false;
  auto* renderer = o->getComponent<engine::MeshRenderer>();
  const engine::MaterialPtr m = renderer ? renderer->sharedMaterial() : nullptr;
  // A locked button keeps the opaque white of its locked look.
  if (!m || m->color() == engine::Color(1, 1, 1, 1)) return false;
  Target_Hit = true;
  Target_Name = o->parent()->name();
  return Target_Hit;
}

void Touch_Controller::update() {
  auto* input = world().service<engine::Input>();
  Game_Manager* gm = Game_Manager::existing();
  const auto touches = input ? input->touches() : std::vector<engine::Touch>{};
  // Is_Enabled off, or an interface hit, skips the gestures but not the clamping at the end.
  // Without a game manager nothing blocks them.
  if (!touches.empty() && Is_Enabled && !(gm && gm->UI_Object_Detection())) {
    const float t = static_cast<float>(time().deltaTime());
    const float s = reversedDirections ? 1.0f : -1.0f;
    if (touches.size() == 1) {
      const engine::Touch& touch = touches[0];
      if (touch.phase == engine::TouchPhase::Began) {
        // Each new single touch counts as a tap until a Moved phase says otherwise.
        Touch_Moved_Tag = "OFF";
        if (Invoke_RayCast()) {
          if (_Buttons_Controller) _Buttons_Controller->Animation_Controller(Target_Name, "isPressed", true);
          Button_Pressed = true;
        }
      } else if (touch.phase == engine::TouchPhase::Ended && Button_Pressed) {
        Button_Pressed = false;
        if (_Buttons_Controller) _Buttons_Controller->Animation_Controller(Target_Name, "isPressed", false);
        Target_Hit = false;
        // A drag that began on a button still releases its press animation above but opens
        // nothing. A name that does not parse as a number opens nothing either.
        if (Touch_Moved_Tag != "ON")
          if (LevelSelect_Panel_Controller* panel = _LevelSelect_Panel_Controller.get())
            if (const auto level = map_record::parseInt(Target_Name)) panel->Activate(*level);
      } else if (touch.phase == engine::TouchPhase::Moved) {
        Touch_Moved_Tag = "ON";
        Lock_1 = "Locked";
        // Pixels with y going up, as the formulas are written.
        const float dx = touch.deltaPosition.x, dy = -touch.deltaPosition.y;
        engine::Vec3 p = transform().position();
        // With the defaults, 10 pixels up in a 0.02 s frame lower the carrier by 10 * 8 * 0.02 =
        // 1.6 units; reversedDirections off flips the sign.
        p.y -= s * dy * moveSensitivityY * t;
        transform().setPosition(p);
        // Multiplying on the right turns the cylinder about its own up axis. With the defaults, 10
        // pixels to the right in 0.02 s give 10 * 15 * 0.02 = 3 degrees.
        if (engine::SceneObject* cyl = Rotate_Cylinder.get())
          cyl->transform().setRotation(
              cyl->transform().rotation() *
              glm::angleAxis(glm::radians(s * dx * moveSensitivityX * t), engine::math::kUp));
      }
    } else if (touches.size() >= 2 && _camera) {
      Lock_1 = "Locked";
      const engine::Touch& a = touches[0];
      const engine::Touch& b = touches[1];
      // The previous finger distance is rebuilt from the deltas, so no pinch state is kept between
      // frames. Fingers going from 200 to 220 pixels apart give (200 - 220) * 0.5 = -10, taking a
      // field of view of 60 to 50.
      const float d0 = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
      const float d1 = glm::length(a.position - b.position);
      _camera->fieldOfView = std::clamp(_camera->fieldOfView + (d0 - d1) * zoomSpeed, minZoom, maxZoom);
    }
  }
  // Runs without touches too, so a position set elsewhere is also brought back: y 2530 becomes
  // 2525 with the default limit. The position is written only when the clamp changed it.
  engine::Vec3 p = transform().position();
  p.y = std::clamp(p.y, 0.0f, cameraMaxY);
  p.z = 0;
  if (p != transform().position()) transform().setPosition(p);
}
