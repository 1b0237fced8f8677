#pragma once
// Small level scenes for the props and motion components: the one-bowl level with extra
// objects, and helpers to read the clock and move a stand-in egg by hand.
#include <nlohmann/json.hpp>
#include <string>

#include "LevelFixture.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"

namespace zorvik_test {

class PropScene : public LevelFixture {
 protected:
  // The one-bowl level plus `objects` (a JSON list of scene objects).
  LevelSession& openWith(const std::string& objects) {
    nlohmann::json scene = oneBowlScene();
    // The loss effects tell an explosion from a freeze.
    scene["objects"][1]["components"][0]["ShellExplosion1"] = "Shell_Explosion";
    scene["objects"][1]["components"][0]["EggBreaking1"] = "Egg_Breaking";
    for (auto& o : nlohmann::json::parse(objects)) scene["objects"].push_back(o);
    return open("Level_1", scene);
  }
  engine::World& world() { return session_->engine().world(); }
  engine::SceneObject* find(const std::string& path) { return world().findByPath(path); }
  double gameTime() { return session_->engine().time().time(); }
  double realTime() { return session_->engine().time().realtimeSinceStartup(); }
  // Runs until `seconds` of real time (60 frames a second) have passed.
  void runReal(double seconds) { session_->run(static_cast<int>(seconds * 60 + 0.5)); }
};

// A kinematic sphere named like the player's egg, moved by hand through triggers.
inline constexpr const char* kStandInEgg =
    R"js({"name": "The_Egg(Clone)", "position": [30, 30, 0], "components": [
  {"type": "RigidBody", "isKinematic": true, "useGravity": false},
  {"type": "SphereCollider", "radius": 0.3}]})js";

}  // namespace zorvik_test
