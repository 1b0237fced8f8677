// Our save files against the .NET BinaryFormatter (Mono), both ways. A small C# program
// (NrbfInterop.cs, next to this file) is compiled at test time; it writes records the way
// a .NET program builds them and prints what it reads in the record's JSON text form.
#include "zorvik/data/PlayerDataJson.h"
#include "zorvik/data/PlayerFileReader.h"
#include "zorvik/data/PlayerFileWriter.h"

#include "DataTestSupport.h"

#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

bool haveTool(const char* name) {
  return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

std::string shellQuoted(const std::string& s) { return "'" + s + "'"; }

class DotNetInterop : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!haveTool("mcs") || !haveTool("mono")) {
      skipReason_ = "mono is not installed (mono-mcs, mono-runtime; scripts/install-deps installs them)";
      return;
    }
    std::string cs = datatest::sourceDir() + "/tests/data/NrbfInterop.cs";
    folder_ = std::make_unique<datatest::ScratchFolder>();
    // The program's assembly carries our library name, so it reads our files as they are;
    // a second build under another name writes files from a foreign library.
    for (const char* name : {"ZorvikGame", "OtherGame"}) {
      std::string cmd = "mcs -nologo -out:" + shellQuoted(folder_->str() + "/" + name + ".exe") + " " +
                        shellQuoted(cs) + " >" + shellQuoted(folder_->str() + "/mcs.log") + " 2>&1";
      if (std::system(cmd.c_str()) != 0) {
        compileError_ = engine::atomic_file::read(folder_->str() + "/mcs.log").value_or("(no output)");
        return;
      }
    }
  }
  static void TearDownTestSuite() { folder_.reset(); }

  void SetUp() override {
    if (!skipReason_.empty()) GTEST_SKIP() << skipReason_;
    ASSERT_TRUE(compileError_.empty()) << "mcs failed:\n" << compileError_;
  }

  static std::string path(const std::string& name) { return folder_->str() + "/" + name; }

  // Runs the C# program; returns its standard output, fails the test on a non-zero exit.
  static std::string run(const std::string& program, const std::string& args) {
    std::string out = path("out.txt"), err = path("err.txt");
    std::string cmd = "mono " + shellQuoted(path(program)) + " " + args + " >" + shellQuoted(out) + " 2>" +
                      shellQuoted(err);
    int status = std::system(cmd.c_str());
    EXPECT_EQ(status, 0) << cmd << "\n" << engine::atomic_file::read(err).value_or("");
    return engine::atomic_file::read(out).value_or("");
  }

  static void writeFile(const std::string& name, const std::string& bytes) {
    ASSERT_TRUE(engine::atomic_file::write(path(name), bytes));
  }

  static inline std::unique_ptr<datatest::ScratchFolder> folder_;
  static inline std::string skipReason_;
  static inline std::string compileError_;
};

}  // namespace

TEST_F(DotNetInterop, DotNetReadsOurFiles) {
  playerDataClass unset = datatest::playedRecord();
  unset.playerName.reset();
  unset.fileLog.fileStatus.reset();
  int n = 0;
  for (const playerDataClass& r : {datatest::newPlayerRecord(), datatest::playedRecord(), unset}) {
    std::string name = "ours-" + std::to_string(n++) + ".dat";
    writeFile(name, PlayerFileWriter::encode(r));
    EXPECT_EQ(run("ZorvikGame.exe", "dump " + shellQuoted(path(name))), PlayerDataJson::toJson(r)) << name;
  }
}

TEST_F(DotNetInterop, WeReadDotNetFiles) {
  // std: 50 levels in a list of capacity 64 (a run of 14 nulls), 2 name changes in 4 slots;
  // one-null: a single null slot; big-capacity: a run of 550 nulls; unset: null texts.
  for (const char* program : {"ZorvikGame.exe", "OtherGame.exe"}) {
    for (const char* variant : {"std", "one-null", "big-capacity", "unset"}) {
      std::string name = std::string(variant) + "-" + program + ".dat";
      run(program, "write " + shellQuoted(path(name)) + " " + variant);
      auto bytes = engine::atomic_file::read(path(name));
      ASSERT_TRUE(bytes) << name;
      // The null runs the variants are there for really are in the files.
      std::string variantName = variant;
      std::int32_t run550 = 550;
      std::string nullMultiple = std::string("\x0e") + std::string(reinterpret_cast<const char*>(&run550), 4);
      if (variantName == "std") {
        EXPECT_NE(bytes->find("\x0d\x0e"), std::string::npos);  // 14 nulls
      }
      if (variantName == "big-capacity") {
        EXPECT_NE(bytes->find(nullMultiple), std::string::npos);
      }
      auto decoded = PlayerFileReader::decode(*bytes);
      ASSERT_TRUE(decoded.record) << name << ": " << decoded.reason;
      EXPECT_EQ(decoded.record->levelDetails.size(), 50u);
      if (std::string(variant) == "unset") {
        EXPECT_FALSE(decoded.record->playerName.has_value());
        EXPECT_FALSE(decoded.record->diamonds.has_value());
        EXPECT_FALSE(decoded.record->fileLog.fileStatus.has_value());
      }
      EXPECT_EQ(PlayerDataJson::toJson(*decoded.record), run(program, "dump " + shellQuoted(path(name))))
          << name;
    }
  }
}

TEST_F(DotNetInterop, RecordSurvivesADotNetRoundTrip) {
  playerDataClass r = datatest::playedRecord();
  writeFile("before.dat", PlayerFileWriter::encode(r));
  run("ZorvikGame.exe",
      "roundtrip " + shellQuoted(path("before.dat")) + " " + shellQuoted(path("after.dat")));
  auto bytes = engine::atomic_file::read(path("after.dat"));
  ASSERT_TRUE(bytes);
  auto decoded = PlayerFileReader::decode(*bytes);
  ASSERT_TRUE(decoded.record) << decoded.reason;
  EXPECT_EQ(*decoded.record, r);
}
