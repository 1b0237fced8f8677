// The review card, sharing and opening addresses, and the launch facts from the flags.
#include "PlatformFixture.h"
#include "platform/PlatformSettings.h"
#include "platform/device/LocalDeviceServices.h"

namespace {

using platform_test::LogCapture;
using platform_test::PlatformFixture;

class DeviceStandIn : public PlatformFixture {
 protected:
  LocalDeviceServices& device(StandInMode mode, bool display) {
    DeviceSettings s;
    s.review.mode = mode;
    s.review.delaySeconds = 1;
    s.displayAvailable = display;
    auto& d = engine().addSystem(std::make_unique<LocalDeviceServices>(engine(), s));
    d.setOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    return d;
  }
  std::vector<std::string> opened;
};

TEST_F(DeviceStandIn, TheReviewCardShowsFailsOrNeverComes) {
  struct Case {
    StandInMode mode;
    bool card;
    std::optional<bool> answer;
  };
  for (const Case& c : {Case{StandInMode::Answers, true, true}, Case{StandInMode::Fails, false, false},
                        Case{StandInMode::Silent, false, std::nullopt}}) {
    SCOPED_TRACE(standInModeName(c.mode));
    makeEngine();
    LogCapture quiet;
    // There is no display here, yet the card is expected in Answers mode: displayAvailable holds
    // back addresses, not the review card.
    LocalDeviceServices& d = device(c.mode, false);
    std::optional<bool> answer;
    d.requestReview([&](bool ran) { answer = ran; });
    seconds(20);
    EXPECT_EQ(d.dialog().isOpen(), c.card);
    if (c.card) {
      EXPECT_FALSE(answer) << "answered when the player is done";
      // Declining still yields true, so the answer says that the card was shown, not that the
      // player left a review.
      ASSERT_TRUE(d.dialog().press("Not now"));
    }
    EXPECT_EQ(answer, c.answer);
  }
}

TEST_F(DeviceStandIn, AnAddressOpensOnlyWithADisplayAfterThePlayerAgrees) {
  LogCapture log;
  LocalDeviceServices& headless = device(StandInMode::Answers, false);
  headless.openUrl("https://example.test/zorvik");
  EXPECT_FALSE(headless.dialog().isOpen()) << "no display: the log only";
  EXPECT_TRUE(log.has(engine::log::Level::Info, "open https://example.test/zorvik"));

  makeEngine();
  LocalDeviceServices& d = device(StandInMode::Answers, true);
  // The first two are refused for their scheme. The third starts like a good address but goes on
  // with a space and something that reads like a command-line option.
  for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "https://a.test/x --no-sandbox"}) {
    d.openUrl(bad);
    EXPECT_FALSE(d.dialog().isOpen()) << bad;
  }
  d.openUrl("https://example.test/a");
  ASSERT_TRUE(d.dialog().isOpen());
  ASSERT_TRUE(d.dialog().press("Cancel"));
  d.openUrl("https://example.test/b");
  ASSERT_TRUE(d.dialog().press("Open"));
  // Only the second address is listed, so the cancelled one never reached the opener.
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.test/b"});

  d.share("Zorvik", "Play with me");
  EXPECT_EQ(d.shared(), std::vector<std::string>{"Zorvik\nPlay with me"});
}

TEST_F(DeviceStandIn, SettingsComeFromTheFileThenTheFlags) {
  write("standIns.json", R"({"gameServices": {"mode": "fails", "delaySeconds": 4, "userName": "Zoë"},
                             "ads": {"mode": "silent", "adSeconds": 7},
                             "remoteConfig": {"source": "file:///tmp/rc.json"},
                             "review": {"mode": "sometimes"}})");
  LogCapture log;
  // The file is applied first and the flags on top, one field at a time: --ads-delay=2 changes the
  // delay while adSeconds stays 7 from the file. A value may itself contain "=", as in
  // --referrer=utm_source=test, where only the first one separates name from value.
  PlatformSettings s = PlatformSettings::load(
      data(), {"--game-services=answers", "--ads-delay=2", "--referrer=utm_source=test",
               "--deeplink=zorvik://level/3", "--open-notification=7", "--dev", "--analytics=silent",
               "--notifications=fails", "--ads=never"});
  EXPECT_EQ(s.gameServices.behaviour.mode, StandInMode::Answers) << "a flag wins over the file";
  EXPECT_DOUBLE_EQ(s.gameServices.behaviour.delaySeconds, 4);
  EXPECT_EQ(s.gameServices.userName, "Zoë");
  EXPECT_EQ(s.ads.behaviour.mode, StandInMode::Silent) << "a bad flag changes nothing";
  EXPECT_DOUBLE_EQ(s.ads.behaviour.delaySeconds, 2);
  EXPECT_DOUBLE_EQ(s.ads.adSeconds, 7);
  EXPECT_EQ(s.remoteConfig.source, "file:///tmp/rc.json");
  // The file's "sometimes" is no known mode and no flag sets this one, so it ends as Answers and
  // the error is logged.
  EXPECT_EQ(s.device.review.mode, StandInMode::Answers);
  EXPECT_EQ(s.analytics.behaviour.mode, StandInMode::Silent);
  EXPECT_EQ(s.notifications.behaviour.mode, StandInMode::Fails);
  EXPECT_EQ(s.notifications.openedNotificationId, 7);
  EXPECT_EQ(s.device.installReferrer, "utm_source=test");
  EXPECT_EQ(s.device.launchLink, "zorvik://level/3");
  EXPECT_TRUE(s.development);
  EXPECT_TRUE(log.has(engine::log::Level::Error, "unknown mode \"sometimes\""));
  EXPECT_TRUE(log.has(engine::log::Level::Error, "--ads=never"));
  // Flags are recognised by name alone, without a value. The name must match in full: "--adsx"
  // begins with "--ads" and is still refused.
  for (const char* flag : {"--ads", "--ads-delay", "--remote-config-source", "--referrer", "--review"})
    EXPECT_TRUE(PlatformSettings::isStandInFlag(flag)) << flag;
  EXPECT_FALSE(PlatformSettings::isStandInFlag("--adsx"));
}

}  // namespace
