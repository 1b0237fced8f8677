#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/log/Log.h"

namespace {

namespace fs = std::filesystem;

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zorvik-log-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    engine::log::setStderrEnabled(false);
  }
  void TearDown() override {
    engine::log::openFile("");
    engine::log::setStderrEnabled(true);
    fs::remove_all(dir_);
  }
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static int occurrences(const std::string& text, const std::string& what) {
    int n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  fs::path dir_;
};

// The file never grows past its cap: full, it is rotated through a fixed number of older
// files, so a run that logs without end cannot fill the disk.
TEST_F(LogTest, FileIsCappedAndRotated) {
  constexpr std::size_t kCap = 64 * 1024;
  const fs::path path = dir_ / "zorvik.log";
  { std::ofstream(path) << "from the run before\n"; }
  engine::log::openFile(path.string(), kCap, 2);
  for (int i = 0; i < 5000; ++i)
    engine::log::info("line {} of a long run, padded to about a hundred bytes ......", i);
  engine::log::openFile("");
  std::uintmax_t total = 0;
  for (const char* name : {"zorvik.log", "zorvik.1.log", "zorvik.2.log"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(dir_ / name));
    EXPECT_LE(fs::file_size(dir_ / name), kCap);
    total += fs::file_size(dir_ / name);
  }
  EXPECT_FALSE(fs::exists(dir_ / "zorvik.3.log"));
  EXPECT_LE(total, 3 * kCap);
  EXPECT_NE(read(path).find("line 4999 of"), std::string::npos);  // the newest lines are in the file
}

// A line written over and over reaches the file once, then a count of its repeats; every
// one of them still counts (capture, error count).
TEST_F(LogTest, RepeatedLinesAreCollapsed) {
  const fs::path path = dir_ / "zorvik.log";
  engine::log::openFile(path.string());
  const int errorsBefore = engine::log::errorCount();
  engine::log::startCapture();
  engine::log::info("a first line");
  for (int i = 0; i < 25000; ++i) engine::log::error("no template named \"Nest\"");
  engine::log::error("another line");
  engine::log::error("another line");
  engine::log::info("a last line");
  const auto captured = engine::log::stopCapture();
  engine::log::openFile("");
  EXPECT_EQ(captured.size(), 25004u);
  EXPECT_EQ(engine::log::errorCount() - errorsBefore, 25002);
  const std::string text = read(path);
  EXPECT_EQ(occurrences(text, "no template named \"Nest\""), 1) << text;
  EXPECT_EQ(occurrences(text, "repeated 10000 more times"), 2) << text;
  EXPECT_EQ(occurrences(text, "repeated 4999 more times"), 1) << text;
  EXPECT_EQ(occurrences(text, "another line"), 1) << text;
  EXPECT_EQ(occurrences(text, "repeated 1 more times"), 1) << text;
  EXPECT_NE(text.find("a last line"), std::string::npos);
  EXPECT_LT(text.size(), 1000u);
}

}  // namespace
