/*
 * Inspects a loaded level and returns its faults as lines of text, without stopping at the first
 * one. checkLevel drives it: it tests the level's number, controller, egg, bowls and start, then
 * the movers, paths and awaited names, with the helpers appending to one shared list. The checks
 * walk the scene tree, and read component fields through the registry where a type is known only
 * by its name. No frame is played, but the egg template is built for a moment and destroyed again
 * before the later scans.
 */
#include "LevelCheck.h"

#include <fmt/format.h>

#include <map>
#include <optional>
#include <set>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/TemplateLibrary.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/level/Active_Bowl_Updater.h"
#include "zorvik/level/Cannon_1_Controller.h"
#include "zorvik/level/Cannon_2_Controller.h"
#include "zorvik/level/Circling_Path_Definition.h"
#include "zorvik/level/Constrain_Motion_Within_A_Path.h"
#include "zorvik/level/Destroy_On_Enter.h"
#include "zorvik/level/Destroy_On_Exit.h"
#include "zorvik/level/Direct_Path_Definition.h"
#include "zorvik/level/End_Point.h"
#include "zorvik/level/Fire_The_Egg_V2.h"
#include "zorvik/level/FollowPath_V2.h"
#include "zorvik/level/Follow_Last_Point.h"
#include "zorvik/level/Follow_Path.h"
#include "zorvik/level/Follow_Path_Circling.h"
#include "zorvik/level/Follow_Path_With_Offset_And_Stepper.h"
#include "zorvik/level/LevelNames.h"
#include "zorvik/level/LevelSession.h"
#include "zorvik/level/Level_Controller.h"
#include "zorvik/level/Load_Cannon_1_On_Trigger_Enter.h"
#include "zorvik/level/Load_Cannon_2_On_Trigger_Enter.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"
#include "zorvik/level/Set_This_Active.h"

namespace {

// Walks the whole tree with an explicit stack and collects the components of type T; the walk
// itself does not ask whether an object is active. Siblings are visited last first, so callers
// must not rely on scene order. The pointers are not owned and hold only while their objects live.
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

// The bowl number of a child of Group/Bowls named "Bowl_<n>" (n from 1), nullopt otherwise:
// the level looks bowls up by that name only.
std::optional<int> bowlNumber(const std::string& name) {
  constexpr std::string_view kPrefix = "Bowl_";
  // At most six digits may follow the prefix, so n stays at or below 999999 and the sum below
  // cannot overflow an int. The bare prefix without a digit is turned away here too.
  if (name.size() <= kPrefix.size() || name.size() > kPrefix.size() + 6 || name.rfind(kPrefix, 0) != 0)
    return std::nullopt;
  int n = 0;
  for (std::size_t i = kPrefix.size(); i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return std::nullopt;
    n = n * 10 + (name[i] - '0');
  }
  // A leading zero is refused because a lookup by number asks for "Bowl_7" and would miss an
  // object named "Bowl_07".
  if (n < 1 || name[kPrefix.size()] == '0') return std::nullopt;
  return n;
}

// Every mover and the path it needs: without one, or on a path without points, it stands
// still for the whole level.
template <class F, class Def>
void checkMovers(engine::World& world, const char* pathKind, Def* (*pathOfMover)(F&),
                 std::vector<std::string>& faults) {
  // The path getter is passed in because the movers keep their path in differently named members
  // (Path or _Path). A missing path is tested first, since the other fault reads the path's points
  // and object.
  for (F* f : all<F>(world)) {
    Def* path = pathOfMover(*f);
    if (!path)
      faults.push_back(fmt::format("{}: {} has no path (a {} path, {})", pathOf(f->object()), f->typeName(),
                                   pathKind, Def::kTypeName));
    else if (path->Points.empty())
      faults.push_back(
          fmt::format("{}: {} follows the {} path on {}, which has no points: it would never move",
                      pathOf(f->object()), f->typeName(), pathKind, pathOf(path->object())));
  }
}

template <class Def>
void checkPathPoints(engine::World& world, std::vector<std::string>& faults) {
  // Visits the path definitions themselves and not the movers, so a broken point is reported once
  // however many movers share the path, and also on a path nobody follows. The point's index in
  // the message counts from 0.
  for (Def* p : all<Def>(world))
    for (std::size_t i = 0; i < p->Points.size(); ++i)
      if (!p->Points[i])
        faults.push_back(
            fmt::format("{}: {} point {} does not resolve", pathOf(p->object()), Def::kTypeName, i));
}

// The names of the objects a template builds: its own and every part's, and its root as a
// clone ("Air_Burst(Clone)"), following the templates it holds or names in a field.
void templateNames(const engine::ComponentRegistry& registry, engine::TemplateLibrary& templates,
                   const std::string& name, std::set<std::string>& seen, std::set<std::string>& names) {
  // Marking the name before anything is expanded ends the recursion when templates hold each other
  // in a circle; a name without a template is also looked up only once. `seen` holds template
  // names and `names` the object names found, so the two must stay separate.
  if (!seen.insert(name).second) return;
  const nlohmann::json* tree = templates.find(name);
  if (!tree) return;
  names.insert(name + "(Clone)");
  std::vector<const nlohmann::json*> stack{tree};
  while (!stack.empty()) {
    const nlohmann::json& o = *stack.back();
    stack.pop_back();
    if (!o.is_object()) continue;
    if (auto n = o.find("name"); n != o.end() && n->is_string()) names.insert(n->get<std::string>());
    // An object built from another template brings in that template's names as well; its own
    // components and children are still walked below.
    if (auto t = o.find("template"); t != o.end() && t->is_string())
      templateNames(registry, templates, t->get<std::string>(), seen, names);
    if (auto cs = o.find("components"); cs != o.end() && cs->is_array())
      for (const auto& c : *cs) {
        const engine::ComponentType* type = c.is_object() && c.contains("type") && c["type"].is_string()
                                                ? registry.find(c["type"].get<std::string>())
                                                : nullptr;
        // Without a registered type there is no field list to tell which values are template
        // names, so the component is passed over.
        if (!type) continue;
        for (const auto& f : type->fields)
          if (f.kind == "template" && c.contains(f.name) && c[f.name].is_string())
            templateNames(registry, templates, c[f.name].get<std::string>(), seen, names);
      }
    if (auto ch = o.find("children"); ch != o.end() && ch->is_array())
      for (const auto& c : *ch) stack.push_back(&c);
  }
}

// Every name an object of the level can carry: the scene's objects and whatever the
// templates its components name would build.
std::set<std::string> levelNamesInPlay(LevelSession& session) {
  engine::World& world = session.engine().world();
  const engine::ComponentRegistry& registry = session.engine().registry();
  // The egg's name goes in without being searched for, so a component waiting for it passes even
  // if no object in the scene carries that name at this point.
  std::set<std::string> names{std::string(level_names::kEgg)}, seen;
  const auto roots = world.roots();
  std::vector<engine::SceneObject*> stack(roots.begin(), roots.end());
  while (!stack.empty()) {
    engine::SceneObject* o = stack.back();
    stack.pop_back();
    names.insert(o->name());
    for (const auto& c : o->components()) {
      const engine::ComponentType* type = registry.find(c->typeName());
      if (!type) continue;
      // Only fields of kind "template" with a getter are followed; other text is not taken for a
      // template name. `seen` is shared by the whole walk, so a template used by many objects is
      // expanded once.
      for (const auto& f : type->fields)
        if (f.kind == "template" && f.value)
          if (const nlohmann::json v = f.value(*c); v.is_string())
            templateNames(registry, session.engine().templates(), v.get<std::string>(), seen, names);
    }
    for (auto* c : o->children()) stack.push_back(c);
  }
  return names;
}

// Components that act when an object of a given name reaches them (a collider entering,
// particles hitting): a name nothing in the level can carry means they never act.
void checkAwaitedNames(LevelSession& session, std::vector<std::string>& faults) {
  const std::set<std::string> names = levelNamesInPlay(session);
  const engine::ComponentRegistry& registry = session.engine().registry();
  const auto roots = session.engine().world().roots();
  std::vector<engine::SceneObject*> stack(roots.begin(), roots.end());
  while (!stack.empty()) {
    engine::SceneObject* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components())
      for (const AwaitedName& a : awaitedNames()) {
        // The scan goes on after a match, since a type can have several rows: both fields of
        // AddMotion_By_Two_Air_Blowers are checked on the same component.
        if (c->typeName() != a.type) continue;
        const engine::ComponentType* type = registry.find(a.type);
        const engine::ComponentType::Field* field = type ? type->field(a.field) : nullptr;
        // A row whose type or field the registry does not know, or cannot read, is passed over
        // without a fault, so new rows in awaitedNames must use the registry's exact spelling.
        if (!field || !field->value) continue;
        const nlohmann::json v = field->value(*c);
        const std::string wanted = v.is_string() ? v.get<std::string>() : "";
        if (wanted.empty())
          faults.push_back(fmt::format("{}: {}.{} names nothing", pathOf(*o), a.type, a.field));
        else if (!names.count(wanted))
          faults.push_back(
              fmt::format("{}: {}.{} waits for an object named \"{}\", and nothing in the level "
                          "or its templates has that name",
                          pathOf(*o), a.type, a.field, wanted));
      }
    for (auto* child : o->children()) stack.push_back(child);
  }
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
    // The checks below all look inside the body, so without one they would dereference null or
    // only add follow-on faults.
    return;
  }
  if (!body->findDescendant(level_names::kEggSpawnPoint))
    faults.push_back(fmt::format("{}: has no \"eggSpawnPoint\" inside its bowl", at));
  bool catches = false;
  for (auto* u : all<Active_Bowl_Updater>(bowl.world())) {
    // An updater counts only as a direct child of the body; one placed deeper is ignored here and
    // does not make the bowl catch.
    if (u->object().parent() != body) continue;
    catches = true;
    if (!u->_CameraPoint)
      faults.push_back(fmt::format("{}: its Active_Bowl_Updater has no _CameraPoint", at));
    if (!u->object().getComponent<engine::Collider>() ||
        !u->object().getComponent<engine::Collider>()->isTrigger())
      faults.push_back(fmt::format("{}: its Active_Bowl_Updater is not on a trigger collider", at));
  }
  // A cannon mouth is matched through isChildOf instead of by its direct parent. Even one without
  // its controller sets `catches`, so the bowl is reported for the missing reference and not also
  // for catching nothing.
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

// The table is built on the first call and kept for the rest of the program, so callers may hold
// the returned reference. Each row pairs a component type with one text field; a type with two
// awaited names has two rows.
const std::vector<AwaitedName>& awaitedNames() {
  static const std::vector<AwaitedName> names = {
      {"Activate_Animation_On_Trigger_Enter", "otherTriggerName"},
      {"Activate_Cinema_Path", "triggerName"},
      {"AddMotionOnParticlesCollision", "ParticlesGameobjectName"},
      {"AddMotion_By_One_Air_Blower", "OtherColliderName"},
      {"AddMotion_By_Two_Air_Blowers", "Collider_1_Name"},
      {"AddMotion_By_Two_Air_Blowers", "Collider_2_Name"},
      {"AddMotion_By_TwoSided_Air_Blowers", "Collider_1_Name"},
      {"AddMotion_By_TwoSided_Air_Blowers", "Collider_2_Name"},
      {"Detect_On_Trigger_Stay", "OtherColliderName"},
      {"Disable_Object_On_Trigger_Enter_ByName", "_ColliderName"},
      {"Enable_Circle_Rotator_On_Trigger_Enter", "_ColliderName"},
      {"Enable_Circular_Motion_Controller_On_Trigger_Enter", "_ColliderName"},
      {"Enable_Object_On_Trigger_Enter_ByName", "_ColliderName"},
      {"RecieveForce_OnParticlesCollision", "ParticlesGameobjectName"},
      {"activate_followCameraPoint_onTriggerEnter", "triggerName"},
      {"activate_followPath_onTriggerEnter", "triggerName"},
      {"destroySelfOnColliderHit", "colliderName"},
      {"disableSelf_onTriggerEnter_byColliderName_withDelay", "colliderName"},
      {"enableObject_onTriggerEnter_byColliderName_withDelay", "colliderName"},
  };
  return names;
}

// The session must have loaded the level already, since the world is read as it stands. Faults
// come back in the order of the checks, and an empty list means that none was found.
std::vector<std::string> checkLevel(LevelSession& session, const std::string& levelName) {
  std::vector<std::string> faults;
  engine::World& world = session.engine().world();
  if (session.loadErrors() > 0)
    faults.push_back(fmt::format("the scene file has {} fault(s), each logged above", session.loadErrors()));

  auto number = level_names::levelNumberOf(levelName);
  // The number serves as a place in the player record counted from 1: with 50 entries, levels 1 to
  // 50 pass and 0 or 51 is a fault. The cast keeps the comparison signed.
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
      // The trial copy must go at once: left in the world, its components would turn up in the
      // scans that follow.
      world.destroyImmediate(*egg);
    }
  }

  engine::SceneObject* bowls = world.findByPath("Group/Bowls");
  if (!bowls) {
    faults.push_back("no \"Group/Bowls\" object: bowls live under Group/Bowls/Bowl_1, Bowl_2, ...");
  } else {
    // The level finds bowl n as "Group/Bowls/Bowl_<n>"; other children are scenery.
    std::map<int, engine::SceneObject*> numbered;
    // The map orders the bowls by number, whatever their order in the scene. On a duplicate number
    // emplace keeps the first object, so the second is reported but its parts are not checked.
    for (engine::SceneObject* child : bowls->children())
      if (auto n = bowlNumber(child->name())) {
        if (!numbered.emplace(*n, child).second)
          faults.push_back(fmt::format("Group/Bowls has two objects named \"{}\"", child->name()));
      }
    if (numbered.empty()) faults.push_back("Group/Bowls holds no bowl (objects named Bowl_1, Bowl_2, ...)");
    // The highest number sets the range to cover. With Bowl_1, Bowl_2 and Bowl_4 it is 4, so 3 is
    // reported as missing while 1, 2 and 4 are checked. With no bowl it is 0 and the loop does not
    // run.
    const int last = numbered.empty() ? 0 : numbered.rbegin()->first;
    for (int k = 1; k <= last; ++k) {
      auto it = numbered.find(k);
      if (it == numbered.end())
        faults.push_back(
            fmt::format("Group/Bowls/Bowl_{} is missing: bowls are numbered from 1 without gaps", k));
      else
        checkBowl(*it->second, faults);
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

  // The template arguments are spelled out because a lambda does not match a function pointer
  // parameter while types are being deduced. Once they are given it converts, as long as it
  // captures nothing.
  checkMovers<Follow_Path, Ping_Bong_Path_Definition>(
      world, "back-and-forth", [](Follow_Path& f) { return f.Path.get(); }, faults);
  checkMovers<FollowPath_V2, Ping_Bong_Path_Definition>(
      world, "back-and-forth", [](FollowPath_V2& f) { return f.Path.get(); }, faults);
  checkMovers<Follow_Last_Point, Ping_Bong_Path_Definition>(
      world, "back-and-forth", [](Follow_Last_Point& f) { return f.Path.get(); }, faults);
  checkMovers<Constrain_Motion_Within_A_Path, Ping_Bong_Path_Definition>(
      world, "back-and-forth", [](Constrain_Motion_Within_A_Path& f) { return f._Path.get(); }, faults);
  checkMovers<Follow_Path_Circling, Circling_Path_Definition>(
      world, "circling", [](Follow_Path_Circling& f) { return f.Path.get(); }, faults);
  checkMovers<Follow_Path_With_Offset_And_Stepper, Direct_Path_Definition>(
      world, "direct", [](Follow_Path_With_Offset_And_Stepper& f) { return f.Path.get(); }, faults);
  // A new kind of path needs a line here as well as its checkMovers call, or its unresolved points
  // go unreported.
  checkPathPoints<Ping_Bong_Path_Definition>(world, faults);
  checkPathPoints<Circling_Path_Definition>(world, faults);
  checkPathPoints<Direct_Path_Definition>(world, faults);

  checkAwaitedNames(session, faults);

  // A bowl tosses only while it is the active bowl, and only a bowl body becomes that.
  for (auto* t : all<Fire_The_Egg_V2>(world))
    if (t->object().name() != level_names::kBowlWithColliders)
      faults.push_back(
          fmt::format("{}: Fire_The_Egg_V2 must sit on a \"The_Bowl_With_Colliders\"; here it never tosses",
                      pathOf(t->object())));
  return faults;
}
