#pragma once
// A headless engine on the virtual clock with web requests, a scratch data folder and
// helpers to run it for a while; each test adds the stand-ins it looks at.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/net/WebRequests.h"

namespace platform_test {

class PlatformFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() /
            ("zorvik-platform-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_ / "data");
    makeEngine();
  }
  void TearDown() override {
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
  }

  // A new engine on the same data folder (the game started again).
  void makeEngine() {
    engine_.reset();
    engine::Engine::Options options;
    options.headless = true;
    options.settingsFileName = "";
    options.paths.persistentDataPath = data();
    options.paths.streamingAssetsPath = (root_ / "assets").string();
    auto clock = std::make_unique<engine::VirtualClock>(1.0 / 60.0);
    clock_ = clock.get();
    clock_->setUtcNowMicros(std::int64_t{1767225600} * 1000000);  // 2026-01-01T00:00:00Z
    engine_ = std::make_unique<engine::Engine>(options, std::move(clock));
    web_ = &engine_->addSystem(std::make_unique<engine::WebRequests>(*engine_));
  }

  std::string data() const { return (root_ / "data").string(); }
  engine::Engine& engine() { return *engine_; }
  engine::World& world() { return engine_->world(); }
  void seconds(double s) { engine_->runFrames(static_cast<int>(s * 60 + 0.5)); }
  // Frames until `done` holds or `limit` seconds of frames have run; real network work is
  // waited for between frames.
  template <class F>
  bool runUntil(F done, double limit) {
    for (int i = 0; i < static_cast<int>(limit * 60) && !done(); ++i) {
      if (web_->inFlightCount() > 0) web_->waitForActivity(0.05);
      engine_->runFrame();
    }
    return done();
  }
  void write(const std::string& name, const std::string& text) {
    std::filesystem::create_directories((root_ / "data" / name).parent_path());
    std::ofstream(root_ / "data" / name, std::ios::binary) << text;
  }
  std::string read(const std::string& name) const {
    std::ifstream in(root_ / "data" / name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(root_ / "data" / name); }

  std::filesystem::path root_;
  std::unique_ptr<engine::Engine> engine_;
  engine::VirtualClock* clock_ = nullptr;
  engine::WebRequests* web_ = nullptr;
};

// Collects the log while alive, with stderr quiet (for failures provoked on purpose).
struct LogCapture {
  LogCapture() {
    engine::log::setStderrEnabled(false);
    engine::log::startCapture();
  }
  ~LogCapture() {
    engine::log::stopCapture();
    engine::log::setStderrEnabled(true);
  }
  bool has(engine::log::Level level, const std::string& part) const {
    for (const auto& e : engine::log::captured())
      if (e.level == level && e.message.find(part) != std::string::npos) return true;
    return false;
  }
};

}  // namespace platform_test
