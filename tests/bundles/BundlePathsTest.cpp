// Names inside a downloaded bundle can never reach outside it.
#include <gtest/gtest.h>

#include "engine/bundles/BundlePaths.h"

namespace {

using namespace engine::bundle_paths;

TEST(BundlePaths, OnlyPlainRelativePathsStayInside) {
  struct Case {
    // A std::string rather than a C string, so that the case with a zero byte inside keeps all
    // three characters.
    std::string path;
    bool confined;
  };
  // Empty, "." and ".." segments are refused wherever they stand, even in "scenes/..", which would
  // still resolve inside. A space is allowed, while backslashes, drive prefixes, control
  // characters and a path of 256 characters are not.
  for (const Case& c :
       {Case{"scenes/Level_1.json", true}, Case{"a", true}, Case{"sounds/wind 2.wav", true}, Case{"", false},
        Case{"/etc/passwd", false}, Case{"../escape.json", false}, Case{"scenes/../../escape.json", false},
        Case{"scenes/..", false}, Case{"./scenes/Level_1.json", false}, Case{"scenes//Level_1.json", false},
        Case{"scenes/", false}, Case{"scenes\\..\\escape", false}, Case{"C:/boot.ini", false},
        Case{std::string("a\0b", 3), false}, Case{"a\nb", false}, Case{std::string(256, 'a'), false}})
    EXPECT_EQ(isConfinedEntryPath(c.path), c.confined) << '"' << c.path << '"';
}

TEST(BundlePaths, PlainNames) {
  for (const char* name : {"chapter_1", "Level_12", "Bowl_Start", "The_Egg", "start-data.v2"})
    EXPECT_TRUE(isPlainName(name)) << name;
  for (const char* name : {"", ".hidden", "..", "a/b", "a\\b", "Level:1"})
    EXPECT_FALSE(isPlainName(name)) << name;
  // 129 characters are already too long for a plain name.
  EXPECT_FALSE(isPlainName(std::string(129, 'a')));
}

}  // namespace
