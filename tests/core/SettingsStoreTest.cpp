/*
 * Checks how a key-value store kept in one JSON file behaves across a reopen and when that file is
 * damaged, unreadable or too large. A test prepares the file at path_ in a temp folder of its own,
 * opens a store on it, then looks at the values and at what is left on disk. The bad-file tests
 * also start log capture before they construct the store, because the file is read and judged in
 * the constructor.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps parallel runs apart and the test name keeps the tests of one run apart,
    // so none sees another's files.
    dir_ = fs::temp_directory_path() / ("zorvik-settings-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    path_ = (dir_ / "settings.json").string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
  std::string path_;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestartWithTheirTypes) {
  {
    // The inner scope destroys this store before the next one opens the same path. There is no
    // flush call, so the values must reach the disk without one.
    engine::SettingsStore store(path_);
    store.setInt("_musicToggle", 1);
    store.setString("_masterLang", "Arabic");
    store.setFloat("volume", 0.25f);
    store.setInt("gone", 3);
    store.deleteKey("gone");
  }
  engine::SettingsStore store(path_);
  EXPECT_EQ(store.getInt("_musicToggle"), 1);
  EXPECT_EQ(store.getString("_masterLang"), "Arabic");
  EXPECT_FLOAT_EQ(store.getFloat("volume"), 0.25f);
  EXPECT_FALSE(store.hasKey("gone"));
  EXPECT_EQ(store.getInt("_masterLang", -1), -1);  // another type reads as the default
  EXPECT_EQ(store.getString("missing", "x"), "x");
}

TEST_F(SettingsStoreTest, DamagedFileIsSetAsideAndTheStoreStartsEmpty) {
  // In order: an object cut off before its closing braces, a top level that is an array, an entry
  // that is a bare number instead of a typed object, and bytes that are not JSON.
  for (const char* damaged : {"{\"_musicToggle\": {\"i\": 1", "[1,2,3]", "{\"k\": 5}", "\x01\x02garbage"}) {
    { std::ofstream(path_, std::ios::binary) << damaged; }
    engine::log::setStderrEnabled(false);
    engine::log::startCapture();
    engine::SettingsStore store(path_);
    auto entries = engine::log::stopCapture();
    engine::log::setStderrEnabled(true);
    EXPECT_FALSE(store.hasKey("_musicToggle"));
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().level, engine::log::Level::Error);
    EXPECT_NE(entries.back().message.find("damaged"), std::string::npos);
    EXPECT_FALSE(fs::exists(path_));
    // The damaged bytes are kept beside it, not deleted.
    int asides = 0;
    // Counts the set-aside copies and removes them, so the next pass through the loop starts from
    // zero and can again expect exactly one.
    for (auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
        ++asides;
        fs::remove(entry.path());
      }
    EXPECT_EQ(asides, 1) << damaged;
    // After the damaged file has been moved away the store is still writable: one set is enough to
    // create a new file at the old path.
    store.setInt("_musicToggle", 0);
    EXPECT_TRUE(fs::exists(path_));
    fs::remove(path_);
  }
}

// A settings file that exists but cannot be read is not damaged: it stays where it is, the
// run uses the defaults, and no write replaces it with them.
TEST_F(SettingsStoreTest, UnreadableFileIsLeftInPlaceAndNeverOverwritten) {
  struct Case {
    const char* name;
    void (*make)(const std::string& path);
  };
  // The child folder makes the directory non-empty, so even a plain remove of the path would fail
  // on it.
  std::vector<Case> cases = {{"a folder in its place", [](const std::string& path) {
                                fs::create_directories(fs::path(path) / "inside");
                              }}};
  if (::geteuid() != 0)  // permissions do not stop root
    cases.push_back({"no read permission", [](const std::string& path) {
                       std::ofstream(path) << R"({"_musicToggle": {"i": 1}})";
                       ::chmod(path.c_str(), 0);
                     }});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.make(path_);
    engine::log::setStderrEnabled(false);
    engine::log::startCapture();
    {
      // The store is destroyed before the capture stops, so the checks below also cover what its
      // destructor does to the log and the folder.
      engine::SettingsStore store(path_);
      EXPECT_FALSE(store.hasKey("_musicToggle"));
      store.setInt("_musicToggle", 0);
      EXPECT_FALSE(store.flush());
      EXPECT_EQ(store.getInt("_musicToggle", -1), 0);  // the run still uses what it was told
    }
    auto entries = engine::log::stopCapture();
    engine::log::setStderrEnabled(true);
    ASSERT_FALSE(entries.empty());
    // The first entry is checked, not the last, since the refused writes after the load may log as
    // well.
    EXPECT_EQ(entries.front().level, engine::log::Level::Error);
    EXPECT_NE(entries.front().message.find("left in place"), std::string::npos) << entries.front().message;
    EXPECT_TRUE(fs::exists(path_));
    for (auto& entry : fs::directory_iterator(dir_))
      EXPECT_EQ(entry.path().filename().string().find(".damaged-"), std::string::npos);
    ::chmod(path_.c_str(), 0600);
    fs::remove_all(path_);
  }
}

// Far larger than any settings file the game writes: refused unread, and set aside.
TEST_F(SettingsStoreTest, OversizedFileIsRefusedAndSetAside) {
  {
    std::ofstream out(path_, std::ios::binary);
    // The JSON is well formed and holds _musicToggle, so a missing key below can only come from
    // the size limit, not from a parse error. The padding alone is 2,097,152 bytes.
    out << R"({"_musicToggle": {"i": 1}, "pad": {"s": ")" << std::string(2 * 1024 * 1024, 'x') << R"("}})";
  }
  engine::log::setStderrEnabled(false);
  engine::log::startCapture();
  engine::SettingsStore store(path_);
  auto entries = engine::log::stopCapture();
  engine::log::setStderrEnabled(true);
  EXPECT_FALSE(store.hasKey("_musicToggle"));
  ASSERT_FALSE(entries.empty());
  EXPECT_NE(entries.back().message.find("too large"), std::string::npos) << entries.back().message;
  EXPECT_FALSE(fs::exists(path_));
}

}  // namespace
