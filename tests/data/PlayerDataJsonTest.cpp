/*
 * Pins the text form of a player record in both directions: the exact bytes toJson produces, and
 * the texts fromJson accepts or refuses. fromJson answers with a record or with a reason, so a
 * test checks the record before it looks inside and prints the reason when there is none. An unset
 * text is written as "", which makes the round trip exact only for records whose texts are all
 * set.
 */
#include "zorvik/data/PlayerDataJson.h"

#include "DataTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Leaves several texts unset, so the expected JSON also shows that every key is written, with ""
// as its value. The name carries a non-ASCII letter, quotes and a backslash: only the last two are
// escaped.
playerDataClass smallRecord() {
  playerDataClass r;
  r.creationDateTime = "2024-03-05T14:07:09Z";
  r.latestUnlockedLevel = "2";
  r.playerName = "Zoë \"Z\" \\ 1";
  r.diamonds = "1000";
  r.extras.timeSlowers = "3";
  r.chapterLockingEnabled = "1";
  r.levelDetails.push_back({1, "120", "2", "2", "2024-03-05T14:10:00Z"});
  r.fileLog.rateGame.status = "0";
  r.fileLog.fileStatus = "";
  r.fileLog.playerNameChanges.details.push_back({"Ada", "Zoë", "2024-03-05T14:08:00Z"});
  return r;
}

}  // namespace

TEST(PlayerDataJson, SmallRecordIsByteExact) {
  const std::string expected =
      R"({"creationDateTime":"2024-03-05T14:07:09Z","latestUnlockedLevel":"2","latestUnlockedChapter":"",)"
      R"("overallScore":"","overallStars":"","playerName":"Zoë \"Z\" \\ 1","remainingLives":"",)"
      R"("latestLostLifeDateTime":"","livesRecoveryStartDateTime":"","livesRecoverySwitch":"","diamonds":"1000",)"
      R"("extras":{"timeSlowers":"3","pathShowers":""},"chapterLockingEnabled":"1",)"
      R"("levelDetails":[{"num":1,"score":"120","stars":"2","matchTime":"2","firstCompletion_dateTime":"2024-03-05T14:10:00Z"}],)"
      R"("fileLog":{"rateGame":{"status":"0","lastRequestDateTime":"","counter":""},"lastLoginDateTime":"",)"
      R"("fileStatus":"","playerNameChanges":{"changedBefore":"false","details":[)"
      R"({"previousName":"Ada","newName":"Zoë","changeDateTime":"2024-03-05T14:08:00Z"}]}}})";
  EXPECT_EQ(PlayerDataJson::toJson(smallRecord()), expected);
}

TEST(PlayerDataJson, ControlCharactersAreEscaped) {
  playerDataClass r;
  r.playerName = std::string("a\tb\nc\x01", 6);
  std::string json = PlayerDataJson::toJson(r);
  EXPECT_NE(json.find(R"("playerName":"a\tb\nc\u0001")"), std::string::npos) << json;
  auto back = PlayerDataJson::fromJson(json);
  ASSERT_TRUE(back.record) << back.reason;
  EXPECT_EQ(back.record->playerName, r.playerName);
}

TEST(PlayerDataJson, ReadsBackWhatItWrites) {
  playerDataClass r = datatest::playedRecord();
  auto back = PlayerDataJson::fromJson(PlayerDataJson::toJson(r));
  ASSERT_TRUE(back.record) << back.reason;
  EXPECT_EQ(*back.record, r);
}

TEST(PlayerDataJson, UnsetTextComesBackAsEmptyAndMissingKeysAsNewlyBuilt) {
  // A null and a missing key both leave an optional text unset, while changedBefore keeps the
  // "false" its constructor gave it.
  auto back = PlayerDataJson::fromJson(R"({"playerName":"Ada","diamonds":null})");
  ASSERT_TRUE(back.record) << back.reason;
  EXPECT_EQ(back.record->playerName, "Ada");
  EXPECT_FALSE(back.record->diamonds.has_value());
  EXPECT_FALSE(back.record->creationDateTime.has_value());
  EXPECT_EQ(back.record->fileLog.playerNameChanges.changedBefore, "false");

  back = PlayerDataJson::fromJson(PlayerDataJson::toJson(playerDataClass{}));
  ASSERT_TRUE(back.record);
  EXPECT_EQ(back.record->playerName, "");  // the text form has no unset
}

TEST(PlayerDataJson, RefusesTextsOfTheWrongShape) {
  // Numbers must fit exactly: 1.5 is not cut to 1, and 4294967296 (2 to the 32nd) does not wrap to
  // 0. The byte 0xff can occur nowhere in UTF-8.
  const char* cases[] = {
      "",
      "[]",
      "{\"playerName\":",
      R"({"playerName":5})",
      R"({"extras":"3"})",
      R"({"levelDetails":{}})",
      R"({"levelDetails":[{"num":"1"}]})",
      R"({"levelDetails":[{"num":1.5}]})",
      R"({"levelDetails":[{"num":4294967296}]})",
      R"({"levelDetails":[7]})",
      "{\"playerName\":\"\xff\"}",
  };
  for (const char* c : cases) {
    auto r = PlayerDataJson::fromJson(c);
    EXPECT_FALSE(r.record) << c;
    EXPECT_FALSE(r.reason.empty()) << c;
  }
  EXPECT_FALSE(PlayerDataJson::fromJson(std::string(PlayerDataJson::kMaxTextBytes + 1, ' ')).record);
}
