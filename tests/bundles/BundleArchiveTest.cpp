// Bundle archives: what is written is read back whole, the same contents give the same
// bytes, and every way an archive can differ from what the catalogue and its own
// manifest say gets it refused with the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bundles/BundleTestSupport.h"
#include "engine/bundles/BundleArchive.h"
#include "engine/bundles/BundleWriter.h"
#include "net/NetFixture.h"

namespace {

using namespace engine;
using zorvik_test::RawEntry;

// Shortest useful contents: the archive tests compare these texts byte for byte and never build a
// scene from them.
const std::string kScene = R"({"objects":[{"name":"Ground"}]})";
const std::string kTemplate = R"({"name":"Bowl"})";

class BundleArchiveTest : public ::testing::Test {
 protected:
  // The file name is separate from the bundle's own name, so one test can write the same bundle to
  // two files and compare them.
  std::string write(const BundleWriter& writer, const std::string& file = "chapter_1") {
    std::string error;
    EXPECT_TRUE(writer.write(folder.file(file), error)) << error;
    return zorvik_test::readBytes(folder.file(file));
  }
  // Level_2 goes in before Level_1 so that a sorted listing can be told from insertion order, and
  // the extra space makes the two scene texts differ. The raw file starts with a zero byte, so its
  // length is given explicitly; without it the string would end up empty.
  BundleWriter sample() {
    BundleWriter writer("chapter_1");
    std::string error;
    EXPECT_TRUE(writer.addScene("Level_2", kScene, error)) << error;
    EXPECT_TRUE(writer.addScene("Level_1", kScene + " ", error)) << error;
    EXPECT_TRUE(writer.addTemplate("Bowl", kTemplate, error)) << error;
    EXPECT_TRUE(writer.addFile("sounds/wind.raw", std::string("\0\1\2", 3), error)) << error;
    return writer;
  }
  zorvik_test::TempFolder folder;
};

TEST_F(BundleArchiveTest, ReadsBackWhatWasWritten) {
  const std::string bytes = write(sample());
  // The expectation is computed from the bytes just written, so size and digest match. The writer
  // was never told a version: the 7 checked below can come from the expectation alone.
  auto opened = BundleArchive::openBytes(bytes, zorvik_test::expectationOf("chapter_1", bytes, 7));
  ASSERT_TRUE(opened.bundle) << opened.error;
  const Bundle& b = *opened.bundle;
  EXPECT_EQ(b.name(), "chapter_1");
  EXPECT_EQ(b.version(), 7);
  EXPECT_EQ(b.sceneNames(), (std::vector<std::string>{"Level_1", "Level_2"}));
  EXPECT_EQ(b.sceneText("Level_2"), kScene);
  EXPECT_EQ(b.templateText("Bowl"), kTemplate);
  EXPECT_EQ(b.file("sounds/wind.raw"), std::string("\0\1\2", 3));
  EXPECT_FALSE(b.sceneText("Bowl")) << "a template is not a scene";
}

TEST_F(BundleArchiveTest, SameContentsGiveTheSameBytes) {
  const std::string first = write(sample(), "a");
  // The same four entries are added in the opposite order and written under another file name.
  // Neither may show in the bytes, or equal contents would get different digests.
  BundleWriter reordered("chapter_1");
  std::string error;
  reordered.addFile("sounds/wind.raw", std::string("\0\1\2", 3), error);
  reordered.addTemplate("Bowl", kTemplate, error);
  reordered.addScene("Level_1", kScene + " ", error);
  reordered.addScene("Level_2", kScene, error);
  EXPECT_EQ(write(reordered, "b"), first);
}

TEST_F(BundleArchiveTest, WriterRefusesNamesABundleMayNotHold) {
  BundleWriter writer("chapter_1");
  std::string error;
  // Refused are a scene name that climbs out, an absolute path, the name kept for the bundle's own
  // manifest, and a path already taken. The refusals before it do not stop the writer from
  // accepting a.txt.
  EXPECT_FALSE(writer.addScene("../Level_1", kScene, error));
  EXPECT_FALSE(writer.addFile("/etc/passwd", "x", error));
  EXPECT_FALSE(writer.addFile("manifest.json", "x", error));
  EXPECT_TRUE(writer.addFile("a.txt", "x", error));
  EXPECT_FALSE(writer.addFile("a.txt", "y", error)) << "the same path twice";
}

TEST_F(BundleArchiveTest, RefusesAnArchiveThatIsNotWhatTheCatalogueSays) {
  const std::string good = write(sample());
  std::string flipped = good;
  // Flipping one bit keeps the size the same, so the digest is the check that has to notice it.
  flipped[flipped.size() / 2] ^= 0x01;
  const BundleExpectation expected = zorvik_test::expectationOf("chapter_1", good);
  struct Case {
    const char* what;
    std::string bytes;
    BundleExpectation expected;
    const char* reason;
  };
  // Each variant departs from the good expectation in a single field, so a refusal can be put down
  // to that field.
  BundleExpectation noDigest = expected;
  noDigest.sha256.clear();
  BundleExpectation otherSize = expected;
  otherSize.size += 1;
  BundleExpectation otherName = expected;
  otherName.name = "chapter_2";
  BundleExpectation sizeUnrecorded = expected;
  sizeUnrecorded.size = -1;
  // The reason also fixes the order of the checks: the archive with an added byte fails both size
  // and digest but must be refused for its size. The chapter_2 case passes both, and is caught by
  // the name inside the archive. A missing digest is a refusal, whereas a size of -1 merely skips
  // the size check.
  for (const Case& c : {Case{"one byte changed", flipped, expected, "SHA-256"},
                        Case{"a byte more", good + "x", expected, "size"},
                        Case{"the catalogue's size differs", good, otherSize, "size"},
                        Case{"no digest in the catalogue", good, noDigest, "no SHA-256"},
                        Case{"another bundle's file", good, otherName, "names the bundle"}}) {
    auto opened = BundleArchive::openBytes(c.bytes, c.expected);
    EXPECT_FALSE(opened.bundle) << c.what;
    EXPECT_NE(opened.error.find(c.reason), std::string::npos) << c.what << ": " << opened.error;
  }
  EXPECT_TRUE(BundleArchive::openBytes(good, sizeUnrecorded).bundle) << "a size of -1 is not recorded";
}

TEST_F(BundleArchiveTest, RefusesArchivesWhoseInsideIsWrong) {
  const RawEntry scene{"scenes/Level_1.json", kScene};
  const std::string manifest = zorvik_test::manifestListingScenes("chapter_1", {scene});
  RawEntry changedScene = scene;
  // One character is replaced and the length kept, so the entry still has the size the manifest
  // lists and just its digest is wrong.
  changedScene.bytes[3] = 'X';
  struct Case {
    const char* what;
    std::vector<RawEntry> entries;
    const char* reason;
  };
  // The climbing path, the absolute path and the link are not listed in the manifest either, yet
  // their own reason must be reported ahead of "not listed". Mode 0120777 marks a Unix symbolic
  // link, with the entry's bytes as its target. In the manifest path case the zip entry itself has
  // a harmless name, so it is the path in the manifest that gets refused.
  const std::vector<Case> cases = {
      {"a path climbing out",
       {{"manifest.json", manifest}, scene, {"../escape.json", "{}"}},
       "leaves the bundle"},
      {"an absolute path",
       {{"manifest.json", manifest}, scene, {"/tmp/escape.json", "{}"}},
       "leaves the bundle"},
      {"a link", {{"manifest.json", manifest}, scene, {"shortcut", "/etc/passwd", 0120777}}, "a link"},
      {"an entry the manifest does not list",
       {{"manifest.json", manifest}, scene, {"extra.json", "{}"}},
       "not listed"},
      {"a listed entry missing", {{"manifest.json", manifest}}, "missing"},
      {"an entry changed after the manifest",
       {{"manifest.json", manifest}, changedScene},
       "SHA-256 in the manifest"},
      {"a manifest path climbing out",
       {{"manifest.json", zorvik_test::manifestListingScenes("chapter_1", {{"../Level_1.json", kScene}})},
        {"Level_1.json", kScene}},
       "leaves the bundle"},
      {"no manifest", {scene}, "no manifest"},
      {"a manifest that is not JSON", {{"manifest.json", "{nope"}, scene}, "not valid JSON"},
  };
  for (const Case& c : cases) {
    const std::string bytes = zorvik_test::rawZip(c.entries);
    // Size and digest are taken from the faulty archive itself. The outer checks therefore pass,
    // and the refusal has to come from looking inside.
    auto opened = BundleArchive::openBytes(bytes, zorvik_test::expectationOf("chapter_1", bytes));
    EXPECT_FALSE(opened.bundle) << c.what;
    EXPECT_NE(opened.error.find(c.reason), std::string::npos) << c.what << ": " << opened.error;
  }
  // It begins with the letters a zip file starts with, and its digest matches, so opening it as an
  // archive is what must fail.
  const std::string notZip = "PK but not a zip archive";
  auto opened = BundleArchive::openBytes(notZip, zorvik_test::expectationOf("chapter_1", notZip));
  EXPECT_FALSE(opened.bundle);
  EXPECT_NE(opened.error.find("not a valid zip"), std::string::npos) << opened.error;
}

}  // namespace
