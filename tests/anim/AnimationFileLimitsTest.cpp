/*
 * Checks that AnimationLibrary returns null for files it cannot use and logs the reason. The test
 * fills a temporary folder, asks the library for each name and searches the last captured log
 * entry for the expected words.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/EngineFixture.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;

// Animation files are read whole: one far larger than any real one is refused unread, and
// one that cannot be read says why.
TEST(AnimationFileLimits, OversizedAndUnreadableFilesAreRefusedSayingWhy) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("zorvik-anim-limits-" + std::to_string(::getpid()));
  // A directory with a .json name: the path exists but cannot be read as a file.
  fs::create_directories(dir / "Folder.json");
  // 3 << 20 is 3,145,728 characters of padding inside otherwise well-formed JSON, which leaves the
  // size as the reason to refuse it.
  std::ofstream(dir / "Huge.json") << R"({"type": "controller", "states": [{"name": "A"}], "pad": ")"
                                   << std::string(3 << 20, 'x') << "\"}";
  zorvik_test::EngineFixture fx;
  auto& library = fx.engine->addSystem(std::make_unique<engine::AnimationLibrary>(*fx.engine, dir.string()));
  struct Case {
    const char* name;
    const char* reason;
  };
  const Case cases[] = {{"Huge", "too large"}, {"Folder", "folder"}, {"Missing", "no such file"}};
  engine::log::setStderrEnabled(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::log::startCapture();
    EXPECT_EQ(library.controller(c.name), nullptr);
    const auto entries = engine::log::stopCapture();
    ASSERT_FALSE(entries.empty());
    EXPECT_NE(entries.back().message.find(c.reason), std::string::npos) << entries.back().message;
  }
  engine::log::setStderrEnabled(true);
  fs::remove_all(dir);
}

}  // namespace
