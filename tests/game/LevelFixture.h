#pragma once
// A level played headless on the virtual clock through LevelSession: the repository's
// levels and templates, or small scenes a test writes into its own scratch folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "zorvik/level/LevelSession.h"

namespace zorvik_test {

class LevelFixture : public ::testing::Test {
 protected:
  static std::string sourceDir() {
    const char* s = std::getenv("ZORVIK_SOURCE_DIR");
    return s ? s : ".";
  }

  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    scratch_ =
        std::filesystem::temp_directory_path() / ("zorvik-level-" + std::to_string(::getpid()) + "-" +
                                                  std::string(info->test_suite_name()) + "-" + info->name());
    std::filesystem::remove_all(scratch_);
    std::filesystem::create_directories(scratch_ / "levels");
  }
  void TearDown() override {
    session_.reset();
    std::filesystem::remove_all(scratch_);
  }

  // Opens a level of the repository ("Level_2") or, with `scene` given, a scene written now.
  LevelSession& open(const std::string& name, const nlohmann::json& scene = nullptr) {
    session_.reset();
    LevelSession::Options o;
    o.levelsDir = scene.is_null() ? sourceDir() + "/levels" : (scratch_ / "levels").string();
    o.templateDirs = {sourceDir() + "/levels/templates"};
    o.assetsDir = sourceDir() + "/assets";
    o.dataDir = (scratch_ / "data").string();
    o.sound = sound_;
    if (!scene.is_null()) std::ofstream(scratch_ / "levels" / (name + ".json")) << scene.dump(1);
    session_ = std::make_unique<LevelSession>(o);
    EXPECT_TRUE(session_->load(name));
    EXPECT_EQ(session_->loadErrors(), 0);
    return *session_;
  }

  // The taps recorded for a repository level by `zorvik-level solve`.
  static std::vector<LevelTap> solution(const std::string& level) {
    std::ifstream in(sourceDir() + "/levels/" + level + ".solution.json");
    std::vector<LevelTap> taps;
    if (!in) return taps;
    auto j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_object() && j.contains("taps"))
      for (const auto& t : j["taps"]) taps.push_back({t.value("down", 0), t.value("up", 0)});
    return taps;
  }

  // A one-bowl level: controller, camera, the bowl and level bounds around it.
  static nlohmann::json oneBowlScene() {
    return nlohmann::json::parse(R"({"objects": [
      {"name": "Main Camera", "position": [0, 2.5, -15], "components": [{"type": "Follow_Active_Bowl"}]},
      {"name": "Level", "components": [{"type": "Level_Controller", "The_Egg": "The_Egg", "PlayCamera": "Main Camera",
                                        "SpawnParticlesPrefab": "Egg_Spawn_Effect"}]},
      {"name": "Group", "children": [{"name": "Bowls", "children": [
        {"template": "Bowl_Start", "name": "Bowl_1", "position": [0, 0, 0]}]}]},
      {"template": "Level_Bounds", "position": [0, 5, 0]}
    ]})");
  }

  std::filesystem::path scratch_;
  bool sound_ = false;  // the silent sound output, for tests that count sources
  std::unique_ptr<LevelSession> session_;
};

}  // namespace zorvik_test
