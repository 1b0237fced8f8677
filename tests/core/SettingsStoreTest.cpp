#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/log/Log.h"
#include "engine/storage/SettingsStore.h"

namespace {

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
    for (auto& entry : fs::directory_iterator(dir_))
      if (entry.path().filename().string().find(".damaged-") != std::string::npos) {
        ++asides;
        fs::remove(entry.path());
      }
    EXPECT_EQ(asides, 1) << damaged;
    store.setInt("_musicToggle", 0);
    EXPECT_TRUE(fs::exists(path_));
    fs::remove(path_);
  }
}

}  // namespace
