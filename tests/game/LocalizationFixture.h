#pragma once
// Shared set-up of the localization tests: a headless engine for text widgets, a scratch
// streaming-assets folder for hand-made texts files, and the shipped assets folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Text.h"
#include "zorvik/services/LocalizationManagerClass.h"

namespace localization_test {

inline std::string sourceDir() {
  if (const char* env = std::getenv("ZORVIK_SOURCE_DIR"); env && *env) return env;
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().string();
}

inline std::string shippedAssets() { return sourceDir() + "/assets"; }

class LocalizationFixture : public ::testing::Test {
 protected:
  LocalizationFixture() {
    std::random_device rd;
    scratch_ = std::filesystem::temp_directory_path() /
               ("zorvik-lang-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(scratch_);
    engine::Engine::Options options;
    options.headless = true;
    options.settingsFileName = "";
    engine_ = std::make_unique<engine::Engine>(options, std::make_unique<engine::VirtualClock>(1.0 / 60));
  }
  ~LocalizationFixture() override {
    engine::log::setStderrEnabled(true);
    std::error_code ec;
    std::filesystem::remove_all(scratch_, ec);
  }

  engine::SettingsStore& settings() { return engine_->settings(); }
  std::string scratch() const { return scratch_.string(); }

  // A fresh text widget as a panel would have it before localisation.
  engine::ui::Text& newText(const std::string& text = {}) {
    auto& t = engine_->world().createObject("msgTxt").addComponent<engine::ui::Text>();
    t.text = text;
    t.fontRole = engine::text::FontRole::BoldSans;
    t.fontSize = 20;
    return t;
  }

  // Writes a texts file into the scratch folder and returns a manager reading from there.
  std::unique_ptr<LocalizationManagerClass> managerWithFile(const std::string& json) {
    std::ofstream(scratch_ / "langsDict.json", std::ios::binary) << json;
    return std::make_unique<LocalizationManagerClass>(settings(), scratch());
  }
  std::unique_ptr<LocalizationManagerClass> shippedManager() {
    auto m = std::make_unique<LocalizationManagerClass>(settings(), shippedAssets());
    m->PrepareLangsDictionary();
    return m;
  }

  static bool logged(const std::vector<engine::log::Entry>& entries, const std::string& part) {
    for (const auto& e : entries)
      if (e.message.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  std::filesystem::path scratch_;
  std::unique_ptr<engine::Engine> engine_;
};

}  // namespace localization_test
