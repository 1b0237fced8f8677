// The analytics stand-ins write one JSON line per event; the remote configuration comes
// from the data folder or an address, late, never, or malformed.
#include <nlohmann/json.hpp>

#include "PlatformFixture.h"
#include "net/TestHttpServer.h"
#include "platform/analytics/LocalAnalytics.h"
#include "platform/analytics/LocalRemoteConfig.h"

namespace {

using platform_test::LogCapture;
using platform_test::PlatformFixture;

class AnalyticsStandIn : public PlatformFixture {
 protected:
  LocalAnalytics& analytics(StandInMode mode = StandInMode::Answers) {
    AnalyticsSettings s;
    s.behaviour.mode = mode;
    s.behaviour.delaySeconds = 0.5;
    return engine().addSystem(std::make_unique<LocalAnalytics>(engine(), s));
  }
  LocalRemoteConfig& remote(StandInMode mode, std::string source = "") {
    RemoteConfigSettings s;
    s.behaviour.mode = mode;
    s.behaviour.delaySeconds = 3;
    s.source = std::move(source);
    return engine().addSystem(std::make_unique<LocalRemoteConfig>(engine(), s));
  }
  // Reads the whole file again on each call. A line that is not valid JSON makes parse() throw,
  // which fails the test, and the newline at the end of the file yields no extra empty entry.
  std::vector<nlohmann::json> lines() const {
    std::vector<nlohmann::json> out;
    std::istringstream in(read("analytics.jsonl"));
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(AnalyticsStandIn, EveryKindOfEventIsOneLine) {
  LogCapture log;
  LocalAnalytics& a = analytics();
  // These two calls come before either SDK has been started. The events expected in the file are
  // sent only after initialize(), checkAndFixDependencies() and init() and a wait of 0.6 s, just
  // over the delay.
  a.logEvent("event_early", {});
  a.designEvent("early");
  a.initialize(false);
  a.checkAndFixDependencies({});
  a.init({}, {});
  seconds(0.6);
  a.setCollectionEnabled(true);
  a.designEvent("event:gameStarted", {{"clientVersion", std::string("0.1.0")}});
  a.progressionEvent(ProgressionStatus::Complete, "level_3");
  a.errorEvent("start bundle download error");
  a.adEvent("rewardedVideo", "local", "freeEgg");
  a.resourceEvent(ResourceFlow::Sink, "diamonds", 30, "extras", "timeSlowers");
  a.logEvent("event_gameStarted", {{"clientVersion", std::string("0.1.0")}, {"systemMemory", 2048.0}});
  a.activateApp();
  a.logAppEvent("game_gameStarted", {{"clientVersion", std::string("0.1.0")}});

  // Flattens each line to "sdk kind name" in the order written, which also fixes the indexes used
  // below: 0 is the design event, 1 the progression and 5 the logEvent() call. An ad event is
  // named after its ad type and a resource event after its currency.
  std::vector<std::string> got;
  for (const auto& l : lines())
    got.push_back(l["sdk"].get<std::string>() + " " + l["kind"].get<std::string>() + " " +
                  l["name"].get<std::string>());
  EXPECT_EQ(got,
            (std::vector<std::string>{"design design event:gameStarted", "design progression level_3",
                                      "design error start bundle download error", "design ad rewardedVideo",
                                      "design resource diamonds", "event event event_gameStarted",
                                      "social activateApp activateApp", "social appEvent game_gameStarted"}))
      << "the two early events are dropped";
  EXPECT_EQ(lines()[5]["fields"]["systemMemory"], 2048.0);
  EXPECT_EQ(lines()[1]["fields"]["status"], "Complete");
  EXPECT_EQ(lines()[0]["utc"], 1767225600);
  EXPECT_TRUE(log.has(engine::log::Level::Warn, "event_early"));
}

TEST_F(AnalyticsStandIn, ReadinessAnswersFailsOrNeverComes) {
  // An empty optional means that the callback never ran, which is a different result from an
  // answer of failure.
  struct Case {
    StandInMode mode;
    std::optional<IEventAnalytics::DependencyStatus> status;
    std::optional<bool> social;
  };
  using D = IEventAnalytics::DependencyStatus;
  for (const Case& c :
       {Case{StandInMode::Answers, D::Available, true}, Case{StandInMode::Fails, D::UnavailableOther, false},
        Case{StandInMode::Silent, std::nullopt, std::nullopt}}) {
    SCOPED_TRACE(standInModeName(c.mode));
    makeEngine();
    LogCapture log;
    LocalAnalytics& a = analytics(c.mode);
    std::optional<D> status;
    std::optional<bool> social;
    a.checkAndFixDependencies([&](D d) { status = d; });
    a.init([&](bool ok) { social = ok; }, {});
    a.initialize(false);
    seconds(10);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(social, c.social);
    // A design event does not wait for the readiness callbacks: in Silent mode neither has run,
    // yet the line is written. Only the failing mode drops it.
    a.designEvent("action:rateUs");
    EXPECT_EQ(a.linesWritten(), c.mode == StandInMode::Fails ? 0 : 1) << "a failing SDK sends nothing";
  }
}

TEST_F(AnalyticsStandIn, RemoteConfigurationArrivesAfterItsDelayFromTheDataFolder) {
  write("remote-config.json",
        R"({"assetBundles_url": "http://example.test/728/", "testingPlayers": [{"id": "a"}]})");
  LocalRemoteConfig& rc = remote(StandInMode::Answers);
  int arrivals = 0;
  rc.subscribe([&] { ++arrivals; });
  rc.fetch();
  // The two waits bracket the 3 s delay: at 2.9 s the caller still gets its own default, at 3.1 s
  // the file's value.
  seconds(2.9);
  EXPECT_FALSE(rc.isReady());
  EXPECT_EQ(rc.getValue("assetBundles_url", "default"), "default");
  seconds(0.2);
  EXPECT_TRUE(rc.isReady());
  EXPECT_EQ(arrivals, 1);
  EXPECT_EQ(rc.getValue("assetBundles_url", "default"), "http://example.test/728/");
  // The array is written out anew rather than copied from the file, so the space after the colon
  // in "id": "a" is gone.
  EXPECT_EQ(rc.getValue("testingPlayers", ""), R"([{"id":"a"}])") << "non-text values as their JSON text";
  EXPECT_EQ(rc.getValue("missing", "fallback"), "fallback");
}

TEST_F(AnalyticsStandIn, RemoteConfigurationMalformedFailingOrSilent) {
  struct Case {
    StandInMode mode;
    const char* text;
    // Ready means that the fetch has ended, not that it brought values. Malformed and failing
    // sources also end up ready, so a caller waiting for isReady() goes on with its defaults; only
    // Silent mode never gets there.
    bool ready;
    const char* logged;
  };
  for (const Case& c : {Case{StandInMode::Answers, "{not json", true, "is not a JSON object"},
                        Case{StandInMode::Answers, "[1,2]", true, "is not a JSON object"},
                        Case{StandInMode::Fails, "{\"k\":\"v\"}", true, "could not be fetched"},
                        Case{StandInMode::Silent, "{\"k\":\"v\"}", false, ""}}) {
    SCOPED_TRACE(c.text);
    makeEngine();
    LogCapture log;
    write("remote-config.json", c.text);
    LocalRemoteConfig& rc = remote(c.mode);
    rc.fetch();
    seconds(60);
    EXPECT_EQ(rc.isReady(), c.ready);
    EXPECT_EQ(rc.getValue("k", "default"), "default");
    // An empty text means that the case makes no demand on the log.
    if (*c.logged) {
      EXPECT_TRUE(log.has(engine::log::Level::Error, c.logged));
    }
  }
}

TEST_F(AnalyticsStandIn, RemoteConfigurationFromAnAddress) {
  zorvik_test::TestHttpServer server;
  server.route("/rc.json", {200, "OK", {}, R"({"assetBundles_url": "http://cdn.test/728/"})"});
  LocalRemoteConfig& rc = remote(StandInMode::Answers, server.url("/rc.json"));
  rc.fetch();
  // A request over HTTP has no fixed length, so the test waits for the condition, with a limit of
  // 30, instead of letting a set time pass.
  ASSERT_TRUE(runUntil([&] { return rc.isReady(); }, 30));
  EXPECT_EQ(rc.getValue("assetBundles_url", ""), "http://cdn.test/728/");

  // A new engine starts without the values just fetched, which would otherwise hide the default.
  // No route exists for the second address, so that fetch ends in an error, but it still ends as
  // ready.
  makeEngine();
  LogCapture log;
  LocalRemoteConfig& missing = remote(StandInMode::Answers, server.url("/absent.json"));
  missing.fetch();
  ASSERT_TRUE(runUntil([&] { return missing.isReady(); }, 30));
  EXPECT_EQ(missing.getValue("assetBundles_url", "default"), "default");
  EXPECT_TRUE(log.has(engine::log::Level::Error, "cannot fetch"));
}

}  // namespace
