#pragma once
// Small scenes for the contraption tests: the one-bowl level of LevelFixture with rails,
// receivers and bursts added, and helpers that make a burst collider appear at a point.
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LevelFixture.h"
#include "engine/object/Math.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider.h"

namespace zorvik_test {

// A path object with its points as children, under "Paths".
inline nlohmann::json railJson(const std::string& name, const std::vector<engine::Vec3>& points) {
  nlohmann::json path = {{"name", name}, {"children", nlohmann::json::array()}};
  nlohmann::json refs = nlohmann::json::array();
  for (std::size_t i = 0; i < points.size(); ++i) {
    const std::string p = "P" + std::to_string(i);
    path["children"].push_back({{"name", p}, {"position", {points[i].x, points[i].y, points[i].z}}});
    refs.push_back("Paths/" + name + "/" + p);
  }
  path["components"] = {{{"type", "Ping_Bong_Path_Definition"},
                         {"PathmeshPrefab", "Path_Leg"},
                         {"EnablePathmesh", false},
                         {"Points", refs}}};
  return path;
}

// A level with `extra` objects added at the root and the rails under "Paths": by default the
// one-bowl level of LevelFixture.
inline nlohmann::json sceneWith(const std::vector<nlohmann::json>& rails,
                                const std::vector<nlohmann::json>& extra, nlohmann::json scene) {
  nlohmann::json paths = {{"name", "Paths"}, {"children", rails}};
  scene["objects"].push_back(paths);
  for (const auto& o : extra) scene["objects"].push_back(o);
  return scene;
}

// A trigger box named `name` (a burst's collider) at `at`; it enters whatever it overlaps
// in the next fixed step.
inline engine::SceneObject& burstAt(engine::World& world, const std::string& name, const engine::Vec3& at) {
  engine::SceneObject& o = world.createObject(name);
  o.transform().setPosition(at);
  auto& box = o.addComponent<engine::BoxCollider>();
  box.setTrigger(true);
  box.setSize({0.5f, 0.5f, 0.5f});
  world.destroy(o, 0.1);  // a burst is short-lived: it must not catch the bowl on its way back
  return o;
}

// LevelFixture with an opener for scenes whose load is meant to log errors.
class ContraptionFixture : public LevelFixture {
 protected:
  // As open() for a scene written now; returns how many errors the load logged.
  int openWithErrors(const std::string& name, const nlohmann::json& scene) {
    session_.reset();
    LevelSession::Options o;
    o.levelsDir = (scratch_ / "levels").string();
    o.templateDirs = {sourceDir() + "/levels/templates"};
    o.assetsDir = sourceDir() + "/assets";
    o.dataDir = (scratch_ / "data").string();
    std::ofstream(scratch_ / "levels" / (name + ".json")) << scene.dump(1);
    session_ = std::make_unique<LevelSession>(o);
    EXPECT_TRUE(session_->load(name));
    return session_->loadErrors();
  }
};

}  // namespace zorvik_test
