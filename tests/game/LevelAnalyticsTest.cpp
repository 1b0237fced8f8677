// A level won for real writes its progression event to the analytics stand-in's file,
// which is what a maintainer reads to see what the game reports.
#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "EndPanelsFixture.h"
#include "platform/analytics/AnalyticsSettings.h"
#include "platform/analytics/LocalAnalytics.h"
#include "zorvik/services/FirebaseManagerClass.h"
#include "zorvik/services/GameAnalyticsManagerClass.h"

namespace zorvik_test {
namespace {

class LevelAnalytics : public EndPanelsFixture {
 protected:
  // "sdk kind name" of every line written so far.
  std::vector<std::string> names() const {
    std::ifstream in(scratch_ / "data" / "analytics.jsonl");
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) {
      const auto l = nlohmann::json::parse(line);
      out.push_back(l["sdk"].get<std::string>() + " " + l["kind"].get<std::string>() + " " +
                    l["name"].get<std::string>());
    }
    return out;
  }
};

TEST_F(LevelAnalytics, AWinWritesTheLevelsProgressionEvent) {
  LevelSession& s = open("Level_1");
  AnalyticsSettings settings;
  settings.behaviour.delaySeconds = 0;
  s.engine().addSystem(std::make_unique<LocalAnalytics>(s.engine(), settings));
  ASSERT_TRUE(gm().GameAnalyticsMan && gm().FirebaseManager);
  gm().GameAnalyticsMan->Start();
  gm().FirebaseManager->Start();
  s.setTaps(solution("Level_1"));
  ASSERT_TRUE(runUntil([&] { return s.won(); }, 1500));
  seconds(3.5);  // stars, score, then the event
  const std::vector<std::string> written = names();
  auto has = [&](const std::string& name) {
    return std::find(written.begin(), written.end(), name) != written.end();
  };
  EXPECT_TRUE(has("event event event_levelCompleted"));
  EXPECT_TRUE(has("design progression level_1"));
}

}  // namespace
}  // namespace zorvik_test
