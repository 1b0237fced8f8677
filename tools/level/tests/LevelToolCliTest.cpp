// The zorvik-level command line: exit codes and messages, run as a user runs it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int rc = -1;
  std::string out;  // stdout and stderr together
};

ToolRun run(const std::string& args) {
  ToolRun r;
  const std::string command = std::string(ZORVIK_LEVEL_TOOL) + " " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buffer;
  std::size_t n = 0;
  while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
  const int status = ::pclose(pipe);
  r.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

fs::path scratch() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  fs::path dir = fs::temp_directory_path() /
                 ("zorvik-level-cli-" + std::to_string(::getpid()) + "-" + std::string(info->name()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

TEST(LevelToolCli, ExitCodesAndMessages) {
  const fs::path dir = scratch();
  // A level copied out of the repository has no solution beside it.
  fs::copy_file(fs::path(ZORVIK_LEVELS_DIR) / "Level_1.json", dir / "Level_1.json");
  const std::string copy = (dir / "Level_1.json").string();
  // A copy whose circling rider has no points: solve says what check says, not that no taps win.
  fs::create_directories(dir / "broken");
  {
    std::ifstream in(fs::path(ZORVIK_LEVELS_DIR) / "Level_1.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string rider =
        R"({"name": "Rider", "components": [{"type": "Follow_Path_Circling", "Path": "Rider"},)"
        R"( {"type": "Circling_Path_Definition", "Points": []}]},)";
    text.insert(text.find('[', text.find("\"objects\"")) + 1, rider);
    std::ofstream(dir / "broken" / "Level_1.json") << text;
  }
  const std::string broken = (dir / "broken" / "Level_1.json").string();
  struct Case {
    std::string args;
    int rc;
    const char* says;
  } cases[] = {
      {"--help", 0, "usage: zorvik-level check|solve|verify|difficulty LEVEL"},
      {"check --help", 0, "components  the reference"},
      {"", 64, "usage:"},
      {"frobnicate Level_1", 64, "usage:"},
      {"check Level_9999", 1, "no level file"},
      {"shot " + copy + " " + (dir / "out.png").string() + " 1", 1, "FAILED shot: no input log at"},
      {"verify " + copy, 1, "FAILED verify: no input log at"},
      {"solve " + broken, 1, "FAILED solve: check finds 1 fault(s); mend them first"},
  };
  for (const Case& c : cases) {
    const ToolRun r = run(c.args);
    EXPECT_EQ(r.rc, c.rc) << c.args << "\n" << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.args << "\n" << r.out;
  }
  EXPECT_FALSE(fs::exists(dir / "out.png"));
  fs::remove_all(dir);
}

// difficulty replays nothing of the solution: it reads its windows and plays the same random
// runs each time, so two calls print the same figures, the figures the file records when
// solve ran with as many runs. A solution without windows is sent back to solve.
TEST(LevelToolCli, DifficultyIsTheSameOnEveryRun) {
  const fs::path dir = scratch();
  for (const char* name : {"Level_5.json", "Level_5.solution.json"})
    fs::copy_file(fs::path(ZORVIK_FIXTURES_DIR) / name, dir / name);
  const std::string level = (dir / "Level_5.json").string();
  auto figures = [](const std::string& out) {
    std::string lines;
    for (std::size_t at = out.find("Level_5: "); at != std::string::npos; at = out.find("Level_5: ", at + 1))
      lines += out.substr(at, out.find('\n', at) - at) + "\n";
    return lines;
  };
  const ToolRun a = run("difficulty " + level + " --runs 3");
  const ToolRun b = run("difficulty " + level + " --runs 3");
  ASSERT_EQ(a.rc, 0) << a.out;
  ASSERT_EQ(b.rc, 0) << b.out;
  EXPECT_NE(a.out.find("Level_5: difficulty "), std::string::npos) << a.out;
  EXPECT_NE(a.out.find("Level_5: tap 1 at frame "), std::string::npos) << a.out;
  EXPECT_EQ(figures(a.out), figures(b.out));
  // The committed solution was solved with 3 runs: the figures agree with it.
  EXPECT_EQ(a.out.find("note:"), std::string::npos) << a.out;

  std::ofstream(dir / "Level_5.solution.json")
      << R"({"level": "Level_5", "taps": [{"down": 300, "up": 303}], "wonAtFrame": 330})";
  const ToolRun old = run("difficulty " + level);
  EXPECT_EQ(old.rc, 1) << old.out;
  EXPECT_NE(old.out.find("has no tap windows (solve it again)"), std::string::npos) << old.out;
  fs::remove_all(dir);
}

}  // namespace
