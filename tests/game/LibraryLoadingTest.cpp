// Libraries a level does not use stay out of the process: libzip, with the libcrypto it
// brings, is opened by the first archive read, and the font configuration by the first
// text laid out. A level pays for neither. (A web request brings libcrypto with libcurl,
// which this session's stand-in services may make.)
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "LevelFixture.h"
#include "engine/bundles/BundleArchive.h"
#include "engine/bundles/Sha256.h"

namespace {

bool loaded(const char* soname) {
  void* h = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
  if (h) dlclose(h);  // only drops the reference NOLOAD took
  return h != nullptr;
}

// Fontconfig maps its cache files ("...-le64.cache-9") when its configuration is loaded.
int fontCachesMapped() {
  std::ifstream maps("/proc/self/maps");
  int count = 0;
  for (std::string line; std::getline(maps, line);)
    if (line.find(".cache-") != std::string::npos && line.find("fontconfig") != std::string::npos) ++count;
  return count;
}

class LibraryLoadingTest : public zorvik_test::LevelFixture {};

TEST_F(LibraryLoadingTest, ALevelPlaysWithoutLibzipAndTheFirstArchiveOpensIt) {
  // Each test has a process of its own under CTest, so only linking can have loaded it yet.
  ASSERT_FALSE(loaded("libzip.so.4")) << "libzip is loaded at start: is it linked into the binary?";
  LevelSession& session = open("Level_1");
  session.run(120);
  EXPECT_FALSE(loaded("libzip.so.4"));
  EXPECT_EQ(fontCachesMapped(), 0);

  const std::string bytes = "these bytes are no zip archive";
  const engine::BundleExpectation expected{"chapter_1", 1, engine::sha256::hex(bytes),
                                           static_cast<std::int64_t>(bytes.size())};
  const engine::BundleOpenResult opened = engine::BundleArchive::openBytes(bytes, expected);
  EXPECT_FALSE(opened.bundle);
  EXPECT_NE(opened.error.find("not a valid zip archive"), std::string::npos) << opened.error;
  EXPECT_TRUE(loaded("libzip.so.4"));
}

}  // namespace
