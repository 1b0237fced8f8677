/*
 * Sets up the level buttons of the map and finds which one is under the pointer. On start, each
 * numbered child gets the locked or unlocked material according to the latest unlocked level, and
 * the latest button and the one before it are remembered. The ray cast later reads a button's
 * state from that same material, so start has to run first.
 */
#include "zorvik/map/Buttons_Controller.h"

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayHit.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/map/MapRecord.h"

namespace {
using B = Buttons_Controller;
// Builds a field reader bound to one material member, so both materials share the same loading
// code; the member pointer is captured by value and outlives this call.
auto materialField(engine::MaterialPtr B::*member) {
  return [member](B& b, const nlohmann::json& j, engine::FieldContext&, std::string& error) {
    return engine::MaterialLibrary::readField(b.world(), j, b.*member, error);
  };
}
}  // namespace

void Buttons_Controller::describe(engine::ComponentTypeBuilder<Buttons_Controller>& type) {
  type.custom("lockedMat", materialField(&B::lockedMat))
      .custom("unlockedMat", materialField(&B::unlockedMat))
      .field("latestUnlockedLevelParticles", &B::latestUnlockedLevelParticles);
}

void Buttons_Controller::start() {
  latestUnlockedLevel = map_record::latestUnlockedLevel("LevelButton_Controller");
  for (engine::SceneObject* child : object().children()) {
    const auto number = map_record::parseInt(child->name());
    // Children whose names are not numbers are no level buttons and keep their look.
    if (!number) continue;
    engine::SceneObject* base = child->findDescendant("Button_Base_1");
    auto* renderer = base ? base->getComponent<engine::MeshRenderer>() : nullptr;
    if (*number > latestUnlockedLevel) {
      if (renderer && lockedMat) renderer->setSharedMaterial(lockedMat);
      continue;
    }
    if (renderer && unlockedMat) renderer->setSharedMaterial(unlockedMat);
    if (*number == latestUnlockedLevel) {
      if (latestUnlockedLevelParticles)
        if (engine::SceneObject* fx =
                world().instantiate(latestUnlockedLevelParticles, nullptr, nullptr, child))
          fx->transform().setLocalPosition({0, 0, -2});
      Latest_UnlockedLevel_Transform = child->handle();
      Check_1 = true;
    }
    // With level 12 the latest, button 11 is kept here; with level 1 the latest, a map numbered
    // from 1 has no such button and Check_2 is left alone.
    if (latestUnlockedLevel == *number + 1) {
      Pre_Latest_UnlockedLevel_Transform = child->handle();
      Check_2 = true;
    }
  }
  Processing = false;
}

bool Buttons_Controller::Invoke_RayCast_To_Buttons() {
  auto* physics = world().service<engine::PhysicsWorld>();
  auto* input = world().service<engine::Input>();
  engine::Camera* camera = engine::Camera::main(world());
  if (!physics || !input || !camera) return false;
  const engine::Camera::Ray ray = camera->screenPointToRay(input->mousePosition());
  engine::RayHit hit;
  // The mask has a single bit set, so objects on other layers neither register nor block the ray.
  if (!physics->raycast(ray.origin, ray.direction, kRayLength, hit, 1 << kWorldMapLayer)) return false;
  engine::SceneObject* o = hit.object();
  if (!o || o->tag() != "Buttons") return false;
  auto* renderer = o->getComponent<engine::MeshRenderer>();
  // Comparing the shared material with unlockedMat is the lock test: a locked button is hit by the
  // ray but rejected here.
  if (!renderer || renderer->sharedMaterial() != unlockedMat || !o->parent()) return false;
  // The name comes from the parent of the object hit, and it is written just on success, so after
  // a miss it still holds the previous target.
  Target_Name = o->parent()->name();
  return true;
}

void Buttons_Controller::Animation_Controller(const std::string& Object_Name, const std::string& Bool_Name,
                                              bool value) {
  engine::SceneObject* target = Game_Manager::getChildGameObject(&object(), Object_Name);
  auto* animator = target ? target->getComponentInChildren<engine::Animator>(true) : nullptr;
  // An unknown object name or a target without an animator is passed over silently.
  if (animator) animator->setBool(Bool_Name, value);
}
