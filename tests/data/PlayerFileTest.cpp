#include "zorvik/data/PlayerFileReader.h"
#include "zorvik/data/PlayerFileWriter.h"

#include "DataTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

size_t countOf(const std::string& haystack, const std::string& needle) {
  size_t n = 0;
  for (size_t p = haystack.find(needle); p != std::string::npos; p = haystack.find(needle, p + 1)) ++n;
  return n;
}

std::string le32(std::int32_t v) {
  std::string s(4, '\0');
  std::memcpy(s.data(), &v, 4);
  return s;
}

std::int32_t readLe32(const std::string& s, size_t at) {
  std::int32_t v;
  std::memcpy(&v, s.data() + at, 4);
  return v;
}

// The level array's element type ("Class", "LevelClass", library 2); its entries follow
// at kEntries bytes after it.
constexpr size_t kEntries = 16;
size_t levelArrayTypeAt(const std::string& file) {
  size_t at = file.find(std::string("\x04\x0aLevelClass", 12) + le32(2));
  EXPECT_NE(at, std::string::npos);
  return at;
}

playerDataClass twoLevelRecord() {
  playerDataClass r = datatest::newPlayerRecord();
  r.levelDetails.resize(2);
  return r;
}

}  // namespace

TEST(PlayerFile, RecordsComeBackUnchanged) {
  playerDataClass unset = datatest::playedRecord();
  unset.playerName.reset();
  unset.diamonds.reset();
  unset.levelDetails[3].score.reset();
  unset.fileLog.playerNameChanges.details[0].newName.reset();
  playerDataClass empty;  // as the constructor builds it

  for (const playerDataClass& r : {datatest::newPlayerRecord(), datatest::playedRecord(), unset, empty}) {
    auto back = PlayerFileReader::decode(PlayerFileWriter::encode(r));
    ASSERT_TRUE(back.record) << back.reason;
    EXPECT_EQ(*back.record, r);
  }
}

TEST(PlayerFile, LayoutOfTheStream) {
  std::string file = PlayerFileWriter::encode(datatest::newPlayerRecord());
  // Header: root 1, header -1, version 1.0; then library 2.
  EXPECT_EQ(file.substr(0, 17), std::string("\x00", 1) + le32(1) + le32(-1) + le32(1) + le32(0));
  EXPECT_EQ(file[17], '\x0c');
  EXPECT_EQ(readLe32(file, 18), 2);
  // The root comes first, as a class with member types, object 1.
  size_t root = file.find("\x0fplayerDataClass");
  ASSERT_NE(root, std::string::npos);
  EXPECT_EQ(file[root - 5], '\x05');
  EXPECT_EQ(readLe32(file, root - 4), 1);
  // The level list is a system class; every class layout is written once.
  EXPECT_EQ(countOf(file, "System.Collections.Generic.List`1[[LevelClass, ZorvikGame,"),
            2u);  // member type + record
  EXPECT_EQ(countOf(file, "\x0aLevelClass\x05"), 1u);
  // Repeated texts are written once and referred to afterwards.
  EXPECT_EQ(countOf(file, "2024-03-05T14:07:09Z"), 1u);
  // Fifty entries in an array of fifty, then the end record.
  size_t array = levelArrayTypeAt(file);
  EXPECT_EQ(readLe32(file, array - 4), 50);
  EXPECT_EQ(file.back(), '\x0b');
}

TEST(PlayerFile, TruncatedFilesAreRefused) {
  std::string file = PlayerFileWriter::encode(datatest::playedRecord());
  for (size_t length = 0; length < file.size(); ++length) {
    auto r = PlayerFileReader::decode(std::string_view(file).substr(0, length));
    ASSERT_FALSE(r.record) << "length " << length;
    ASSERT_FALSE(r.reason.empty());
  }
}

TEST(PlayerFile, DamagedStructureIsRefusedWithAReason) {
  const std::string good = PlayerFileWriter::encode(twoLevelRecord());
  const size_t root = good.find("\x0fplayerDataClass");
  const size_t array = levelArrayTypeAt(good);
  const size_t name = good.find(
      "\x03"
      "Ada");
  // "ExtrasClass" is named first as the root's member type, then by its own record.
  const size_t extras = good.find(
      "\x0b"
      "ExtrasClass",
      good.find("\x0b"
                "ExtrasClass") +
          1);
  ASSERT_NE(extras, std::string::npos);
  ASSERT_EQ(good[extras - 5], '\x05');
  const std::int32_t extrasId = readLe32(good, extras - 4);

  struct Case {
    const char* what;
    std::function<void(std::string&)> damage;
    const char* reason;
  };
  const Case cases[] = {
      {"header flipped", [](std::string& f) { f[0] ^= 0x10; }, "no stream header"},
      {"version flipped", [](std::string& f) { f[9] ^= 0x02; }, "unsupported format version"},
      {"root record type flipped", [&](std::string& f) { f[root - 5] ^= 0x40; }, "unexpected record type"},
      {"class name flipped", [&](std::string& f) { f[root + 1] ^= 0x20; }, "unknown class 'PlayerDataClass'"},
      {"text length runs past the end", [&](std::string& f) { f[name] = '\xff'; }, "longer"},
      {"library id flipped", [&](std::string& f) { f[18] ^= 0x01; }, "library 2 is not declared"},
      {"array length negative", [&](std::string& f) { f.replace(array - 4, 4, le32(-3)); },
       "negative length"},
      {"array entry shared",
       [&](std::string& f) { f.replace(array + kEntries + 6, 4, f.substr(array + kEntries + 1, 4)); },
       "used twice"},
      {"reference to a missing object",
       [&](std::string& f) { f.replace(array + kEntries + 1, 4, le32(9999)); }, "not in the file"},
      {"extras refers back to the root",
       [&](std::string& f) {
         size_t ref = f.find("\x09" + le32(extrasId), root);
         f.replace(ref + 1, 4, le32(1));
       },
       "wrong class"},
      {"null run longer than the array",
       [&](std::string& f) { f.replace(array + kEntries, 5, std::string("\x0e", 1) + le32(3)); },
       "does not fit"},
      {"end record flipped", [](std::string& f) { f.back() ^= 0x01; }, "unexpected record type"},
  };
  for (const Case& c : cases) {
    std::string file = good;
    c.damage(file);
    auto r = PlayerFileReader::decode(file);
    EXPECT_FALSE(r.record) << c.what;
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.what << ": " << r.reason;
  }
}

TEST(PlayerFile, EveryBitFlipIsRefusedOrReadsAsARecord) {
  // No checksum: a flip inside a text can still read. What must never happen is a crash,
  // a hang or an unbounded allocation; the sanitizer build checks the first two.
  const std::string good = PlayerFileWriter::encode(datatest::playedRecord());
  int refused = 0;
  for (size_t i = 0; i < good.size(); ++i) {
    std::string file = good;
    file[i] ^= static_cast<char>(1u << (i % 8));
    auto r = PlayerFileReader::decode(file);
    if (!r.record) {
      ++refused;
      ASSERT_FALSE(r.reason.empty());
    }
  }
  EXPECT_GT(refused, static_cast<int>(good.size() / 3));
}

TEST(PlayerFile, OversizedInputsAreRefused) {
  std::string file = PlayerFileWriter::encode(datatest::newPlayerRecord());
  std::string huge = file + std::string(PlayerFileReader::kMaxFileBytes, '\0');
  EXPECT_NE(PlayerFileReader::decode(huge).reason.find("too large"), std::string::npos);

  // A text whose length prefix claims a gigabyte.
  std::string longText = file;
  size_t name = longText.find(
      "\x03"
      "Ada");
  longText.replace(name, 1, "\x80\x80\x80\x80\x04");
  EXPECT_NE(PlayerFileReader::decode(longText).reason.find("longer"), std::string::npos);

  // An array that declares two billion slots but holds no entries for them.
  std::string bigArray = PlayerFileWriter::encode(twoLevelRecord());
  bigArray.replace(levelArrayTypeAt(bigArray) - 4, 4, le32(0x7fffffff));
  EXPECT_NE(PlayerFileReader::decode(bigArray).reason.find("holds record type"), std::string::npos);

  // Many references to one long text are capped in total.
  playerDataClass r = datatest::newPlayerRecord();
  r.playerName = std::string(1 << 20, 'x');
  r.diamonds = r.playerName;
  r.overallScore = r.playerName;
  for (auto& level : r.levelDetails) level.score = r.playerName;
  auto capped = PlayerFileReader::decode(PlayerFileWriter::encode(r));
  EXPECT_NE(capped.reason.find("too long in total"), std::string::npos) << capped.reason;
}

TEST(PlayerFile, ReadsWhatOtherWritersProduce) {
  // Another library name, capacity above the size with long runs of nulls, bytes after
  // the end record: all of this comes from other writers of the format.
  std::string file = PlayerFileWriter::encode(twoLevelRecord(), "Some.Other.Library, Version=3.1.0.0");
  size_t array = levelArrayTypeAt(file);
  file.replace(array - 4, 4, le32(2 + 1 + 200 + 100000));
  size_t entries = array + kEntries + 10;  // after the two references
  file.insert(entries, std::string("\x0a", 1) + "\x0d\xc8" + "\x0e" + le32(100000));
  file += "left over by a writer that did not truncate";
  auto r = PlayerFileReader::decode(file);
  ASSERT_TRUE(r.record) << r.reason;
  EXPECT_EQ(*r.record, twoLevelRecord());
}
