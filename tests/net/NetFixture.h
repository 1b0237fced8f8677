#pragma once
// A headless engine on the virtual clock with the WebRequests system, and a loop that
// runs frames until a request is done. Between frames the loop waits on the request's
// sockets (a headless loop has nothing else to do); curl keeps the requests' own time
// limits, so the virtual clock does not stretch or shrink them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/net/WebRequests.h"
#include "engine/time/Clock.h"

namespace zorvik_test {

inline engine::Engine::Options netEngineOptions() {
  engine::Engine::Options options;
  options.headless = true;
  options.settingsFileName = "";
  return options;
}

struct NetFixture {
  std::unique_ptr<engine::Engine> engine;
  engine::WebRequests* net = nullptr;

  NetFixture() {
    // Requests to 127.0.0.1 must reach the test's own server, never a proxy.
    ::unsetenv("http_proxy");
    ::unsetenv("https_proxy");
    ::unsetenv("HTTP_PROXY");
    ::unsetenv("HTTPS_PROXY");
    ::unsetenv("all_proxy");
    ::unsetenv("ALL_PROXY");
    engine = std::make_unique<engine::Engine>(netEngineOptions(),
                                              std::make_unique<engine::VirtualClock>(1.0 / 60));
    net = &engine->addSystem(std::make_unique<engine::WebRequests>(*engine));
  }

  // Runs frames until `done` holds; false when the frame budget (about 10 s of waiting
  // at most) ran out first.
  template <class Pred>
  bool runUntil(Pred done, int maxFrames = 500) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      engine->runFrame();
      net->waitForActivity(0.02);
    }
    return done();
  }
  bool runUntilDone(const std::shared_ptr<engine::WebRequest>& r, int maxFrames = 500) {
    return runUntil([&] { return r->isDone(); }, maxFrames);
  }
};

// A fresh folder under the system temp folder, removed with everything in it.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    path = std::filesystem::temp_directory_path() /
           ("zorvik-net-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string file(const std::string& name) const { return (path / name).string(); }
  int entryCount() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(path)) ++n;
    return n;
  }

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
};

}  // namespace zorvik_test
