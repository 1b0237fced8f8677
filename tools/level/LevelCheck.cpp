#include "LevelCheck.h"

#include <fmt/format.h>

#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/level/Active_Bowl_Updater.h"
#include "zorvik/level/Cannon_1_Controller.h"
#include "zorvik/level/Cannon_2_Controller.h"
#include "zorvik/level/Destroy_On_Enter.h"
#include "zorvik/level/Destroy_On_Exit.h"
#include "zorvik/level/End_Point.h"
#include "zorvik/level/FollowPath_V2.h"
#include "zorvik/level/Follow_Path.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/LevelSession.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/level/Load_Cannon_1_On_Trigger_Enter.h"
#include "zorvik/level/Load_Cannon_2_On_Trigger_Enter.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"
#include "zorvik/level/Set_This_Active.h"

namespace {

template <class T>
std::vector<T*> all(engine::World& world) {
  std::vector<T*> found;
  std::vector<engine::SceneObject*> stack;
  for (auto* r : world.roots()) stack.push_back(r);
  while (!stack.empty()) {
    engine::SceneObject* o = stack.back();
    stack.pop_back();
    for (T* c : o->getComponents<T>()) found.push_back(c);
    for (auto* c : o->children()) stack.push_back(c);
  }
  return found;
}

std::string pathOf(const engine::SceneObject& o) {
  std::string p = o.name();
  for (const engine::SceneObject* a = o.parent(); a; a = a->parent()) p = a->name() + "/" + p;
  return p;
}

void checkBowl(engine::SceneObject& bowl, std::vector<std::string>& faults) {
  const std::string at = pathOf(bowl);
  engine::SceneObject* body = bowl.find(level_names::kBowlWithColliders);
  if (!body)
    body =
        bowl.find(std::string(level_names::kCylinder) + "/" + std::string(level_names::kBowlWithColliders));
  if (!body) {
    faults.push_back(
        fmt::format("{}: has no child \"The_Bowl_With_Colliders\" (directly or under \"Cylinder\")", at));
    return;
  }
  if (!body->findDescendant(level_names::kEggSpawnPoint))
    faults.push_back(fmt::format("{}: has no \"eggSpawnPoint\" inside its bowl", at));
  bool catches = false;
  for (auto* u : all<Active_Bowl_Updater>(bowl.world())) {
    if (u->object().parent() != body) continue;
    catches = true;
    if (!u->_CameraPoint)
      faults.push_back(fmt::format("{}: its Active_Bowl_Updater has no _CameraPoint", at));
    if (!u->object().getComponent<engine::Collider>() ||
        !u->object().getComponent<engine::Collider>()->isTrigger())
      faults.push_back(fmt::format("{}: its Active_Bowl_Updater is not on a trigger collider", at));
  }
  for (auto* l : all<Load_Cannon_1_On_Trigger_Enter>(bowl.world()))
    if (l->object().isChildOf(*body)) {
      catches = true;
      if (!l->_Cannon_1_Controller)
        faults.push_back(fmt::format("{}: its cannon mouth names no Cannon_1_Controller", at));
    }
  for (auto* l : all<Load_Cannon_2_On_Trigger_Enter>(bowl.world()))
    if (l->object().isChildOf(*body)) {
      catches = true;
      if (!l->_Cannon_2_Controller)
        faults.push_back(fmt::format("{}: its cannon mouth names no Cannon_2_Controller", at));
    }
  if (!catches)
    faults.push_back(
        fmt::format("{}: nothing in it catches an egg (no Active_Bowl_Updater or cannon mouth)", at));
}

}  // namespace

std::vector<std::string> checkLevel(LevelSession& session, const std::string& levelName) {
  std::vector<std::string> faults;
  engine::World& world = session.engine().world();
  if (session.loadErrors() > 0)
    faults.push_back(fmt::format("the scene file has {} fault(s), each logged above", session.loadErrors()));

  auto number = level_names::levelNumberOf(levelName);
  if (!number)
    faults.push_back(fmt::format("the level is named \"{}\", not \"Level_\" and a number", levelName));
  else if (*number < 1 || *number > static_cast<int>(Data_Vault::playerData.levelDetails.size()))
    faults.push_back(fmt::format("level {} has no entry in the player record (levels 1 to {})", *number,
                                 Data_Vault::playerData.levelDetails.size()));

  auto controllers = all<Level_Controller>(world);
  if (controllers.size() != 1)
    faults.push_back(
        fmt::format("the level needs exactly one Level_Controller, it has {}", controllers.size()));
  for (Level_Controller* c : controllers) {
    if (!c->PlayCamera) faults.push_back("Level_Controller: PlayCamera not assigned");
    if (!c->The_Egg) {
      faults.push_back("Level_Controller: The_Egg (the egg template) not assigned");
    } else if (engine::SceneObject* egg = world.instantiate(c->The_Egg)) {
      if (!egg->getComponent<engine::RigidBody>())
        faults.push_back(fmt::format("the egg template \"{}\" has no RigidBody", c->The_Egg.name));
      if (!egg->getComponent<engine::Collider>())
        faults.push_back(fmt::format("the egg template \"{}\" has no collider", c->The_Egg.name));
      world.destroyImmediate(*egg);
    }
  }

  engine::SceneObject* bowls = world.findByPath("Group/Bowls");
  if (!bowls) {
    faults.push_back("no \"Group/Bowls\" object: bowls live under Group/Bowls/Bowl_1, Bowl_2, ...");
  } else {
    const int count = static_cast<int>(bowls->childCount());
    if (count == 0) faults.push_back("Group/Bowls holds no bowl");
    for (int k = 1; k <= count; ++k) {
      engine::SceneObject* bowl = bowls->find("Bowl_" + std::to_string(k));
      if (!bowl)
        faults.push_back(
            fmt::format("Group/Bowls/Bowl_{} is missing: bowls are numbered from 1 without gaps", k));
      else
        checkBowl(*bowl, faults);
    }
  }

  auto starts = all<Set_This_Active>(world);
  if (starts.size() != 1)
    faults.push_back(fmt::format("the level needs exactly one Set_This_Active (in its first bowl), it has {}",
                                 starts.size()));
  for (auto* s : starts) {
    if (!s->_CameraPoint) faults.push_back("Set_This_Active: _CameraPoint is null");
    if (!s->object().parent() || s->object().parent()->name() != level_names::kBowlWithColliders)
      faults.push_back("Set_This_Active must sit directly in a \"The_Bowl_With_Colliders\"");
  }
  if (all<End_Point>(world).empty()) faults.push_back("the level has no End_Point: it could never be won");
  if (all<Destroy_On_Exit>(world).empty() && all<Destroy_On_Enter>(world).empty())
    faults.push_back(
        "the level has no kill volume or bounds (Destroy_On_Enter / Destroy_On_Exit): a lost egg would fall "
        "for ever");

  for (auto* f : all<Follow_Path>(world)) {
    if (!f->Path)
      faults.push_back(fmt::format("{}: {} has no Path", pathOf(f->object()), f->typeName()));
    else if (f->Path->Points.empty())
      faults.push_back(fmt::format("{}: its path has no points", pathOf(f->object())));
  }
  for (auto* p : all<Ping_Bong_Path_Definition>(world))
    for (std::size_t i = 0; i < p->Points.size(); ++i)
      if (!p->Points[i])
        faults.push_back(fmt::format("{}: point {} does not resolve", pathOf(p->object()), i));
  for (auto* f : all<FollowPath_V2>(world))
    if (!f->Path) faults.push_back(fmt::format("{}: FollowPath_V2 has no Path", pathOf(f->object())));
  return faults;
}
