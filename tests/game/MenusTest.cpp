// The menus over a level under the shipped interface scene: the rating request after a
// win and its growing pauses, the store's review card, the credits scroll, the options
// panel's switches and tabs, the support address, and what the player file panels refuse
// away from the map.
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "EndPanelsFixture.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Text.h"
#include "platform/device/LocalDeviceServices.h"
#include "zorvik/data/DataFileReader.h"
#include "zorvik/level/PausePanel_Controller.h"
#include "zorvik/level/Winning_Panel_Controller.h"
#include "zorvik/services/CreditPanel_Controller.h"
#include "zorvik/services/OptionsPanel_V2_Controller.h"
#include "zorvik/services/RateGame_Panel_Controller.h"
#include "zorvik/services/SoundManagerClass.h"
#include "zorvik/services/Static_ReviewManager.h"
#include "zorvik/services/SupportPanel_Controller.h"
#include "zorvik/ui/EditPlayerName_Panel_Controller.h"
#include "zorvik/ui/ExitGame_Panel_Controller.h"
#include "zorvik/ui/PlayerInformation_Panel_Controller.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

namespace zorvik_test {
namespace {

// Drives the menus over an open level with a controlled clock and checks what the player sees,
// what is stored and what is logged. A test opens a level, calls panel actions or injects the back
// key, and lets game time pass before it looks, since panels open, close and answer over several
// frames. Toasts, the captured log and the saved record serve as evidence. The rating flag and the
// link list are static state shared between tests, so they are set before and cleared after each
// one.
constexpr std::int64_t kDay = 86400;

// The messages written while it lives.
struct Captured {
  // Capture is bound to the object's lifetime, so it also ends when a failed ASSERT leaves the
  // test early.
  Captured() { engine::log::startCapture(); }
  ~Captured() { engine::log::stopCapture(); }
  int count(const std::string& part) const {
    int n = 0;
    // Each message adds at most one, however often the part occurs in it.
    for (const auto& e : engine::log::captured()) n += e.message.find(part) != std::string::npos;
    return n;
  }
};

class Menus : public EndPanelsFixture {
 protected:
  // The link list must be filled before a test opens a level, because the panels start with the
  // interface scene. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    EndPanelsFixture::SetUp();
    sound_ = true;
    Static_ReviewManager::requesting = false;
    // The boot reads the link list before the interface scene starts its panels.
    std::ifstream in(sourceDir() + "/assets/linksDict.json");
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::string reason;
    auto links = DataFileReader::parseLinksDict(text, reason);
    ASSERT_TRUE(links) << reason;
    Data_Vault::linksDict = *links;
  }
  // These statics outlive the fixture; a flag left set would make the next test's rating request
  // look like a second one.
  void TearDown() override {
    Static_ReviewManager::requesting = false;
    Data_Vault::linksDict.clear();
    EndPanelsFixture::TearDown();
  }
  // Marks the game as started, without which the options panel refuses to open. A test of that
  // refusal has to clear the flag again.
  LevelSession& level(int n) {
    LevelSession& s = openLevel("Level_" + std::to_string(n));
    gm()._gameStarted = true;
    return s;
  }
  RateGame_Panel_Controller& rate() { return *slots()._RateGame_Panel_Controller; }
  OptionsPanel_V2_Controller& options() { return *slots().OptionsPanel_V2_Controller; }
  // Wins the open level as the end trigger does and waits for the panel's answers.
  void win() {
    slots()._Winning_Panel_Controller->Activate();
    seconds(5);
  }
  // The clock counts in microseconds, hence the factor of one million.
  void at(std::int64_t utcSeconds) { clock().setUtcNowMicros(utcSeconds * 1000000); }
  // Returns the toast texts in child order, so back() is the last child of the holder. A missing
  // holder gives an empty list, on which back() must not be called.
  std::vector<std::string> toasts() {
    std::vector<std::string> texts;
    engine::SceneObject* holder = slots()._toastMessages_Panel_Controller->messagesHolder.get();
    for (std::size_t i = 0; holder && i < holder->childCount(); ++i)
      if (engine::SceneObject* t = holder->child(i)->findDescendant("msgTxt"))
        texts.push_back(t->getComponent<engine::ui::Text>()->text);
    return texts;
  }
  // A handle without an object counts as hidden. Only the object's own flag is read, so an
  // inactive parent goes unnoticed.
  bool shown(const engine::ObjectHandle& o) { return o && o->activeSelf(); }
  // Adds device services that answer a rating request after one second in the given mode. The
  // engine owns them, so the reference is valid only as long as the engine keeps the system. Later
  // calls add another one, and tests talk to the newest.
  LocalDeviceServices& device(StandInMode mode) {
    DeviceSettings s;
    s.review.mode = mode;
    s.review.delaySeconds = 1;
    s.displayAvailable = false;
    return session_->engine().addSystem(std::make_unique<LocalDeviceServices>(session_->engine(), s));
  }
};

// The pause before asking again grows from two days after the first "later" to four after the
// second, and a rating ends the requests for good. The counter goes up with each request, not with
// each win: 0, 1, 1, 2, 2, 3, 3 over the steps.
TEST_F(Menus, TheRatingRequestComesFromLevelThreeAfterGrowingPausesAndNeverAfterRating) {
  const std::int64_t start = 1767225600;  // 2026-01-01
  struct Step {
    const char* what;
    int levelNum;
    std::int64_t day;  // days after the start
    bool asked;
    const char* answer;  // "later", "rate" or nothing
    const char* counter;
  } const steps[] = {
      {"level 2 never asks", 2, 0, false, nullptr, "0"},
      {"a new player's first win of level 3 asks at once", 3, 0, true, "later", "1"},
      {"one day after the first later", 4, 1, false, nullptr, "1"},
      {"two days after the first later", 4, 2, true, "later", "2"},
      {"three days after the second later", 5, 5, false, nullptr, "2"},
      {"four days after the second later", 5, 6, true, "rate", "3"},
      {"after rating, never again", 6, 400, false, nullptr, "3"},
  };
  // Each step an hour later in its day than the one before, clear of the seconds a win takes.
  std::int64_t hour = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    ++hour;
    // The record is copied before the level opens and its log put back afterwards, so the rating
    // history runs on from step to step. The level 2 step begins with the log that opening the
    // level leaves.
    const playerDataClass kept = Data_Vault::playerData;
    level(s.levelNum);
    if (s.levelNum > 2) Data_Vault::playerData.fileLog = kept.fileLog;
    // The extra hour puts each win just past its day mark. The first "later" falls on day 0, hour
    // 2; the win on day 1, hour 3 is 25 hours on and too early, the one on day 2, hour 4 is 50
    // hours on and asks.
    at(start + s.day * kDay + hour * 3600);
    win();
    EXPECT_EQ(rate().isOpen(), s.asked);
    if (s.asked) {
      EXPECT_EQ(rate().playerNameTxt->text, "Level Runner") << "the player's name";
      // The back key does nothing while the panel is up.
      world().service<engine::Input>()->injectKeyPress(engine::Key::Escape);
      seconds(1);
      EXPECT_TRUE(rate().isOpen());
      EXPECT_TRUE(slots()._Winning_Panel_Controller->isOpen()) << "the back key did not go home";
      // Taken before the answer and before more time runs, because the stored request time is
      // compared with it as exact text.
      const std::string answeredAt = utcNow();
      if (std::string(s.answer) == "later")
        rate().Later_Action();
      else
        rate().OK_Action();
      seconds(1);
      EXPECT_FALSE(rate().isOpen());
      // The answer is in the saved record.
      const playerDataClass saved = *gm().StorageManager->readLocalFile();
      EXPECT_EQ(saved.fileLog.rateGame.lastRequestDateTime, answeredAt);
      // Status "1" means rated, "0" means put off.
      EXPECT_EQ(saved.fileLog.rateGame.status, std::string(s.answer) == "rate" ? "1" : "0");
    }
    // An absent counter becomes an empty text, which differs from "0", so the field must really be
    // present.
    EXPECT_EQ(Data_Vault::playerData.fileLog.rateGame.counter.value_or(""), std::string(s.counter));
  }
}

// The static requesting flag guards the flow: it stays set while the card is open, and has to drop
// after an answer, a failure or a time limit, or no later request could start.
TEST_F(Menus, OneReviewFlowRunsAtATimeAndAFailedOrLostOneLeavesTheNextFree) {
  level(1);
  LocalDeviceServices& d = device(StandInMode::Answers);
  Captured log;
  Static_ReviewManager::requestReview();
  // The device takes one second to answer, so 0.1 s later the first request is still waiting and
  // the second is turned away with a log line.
  seconds(0.1);
  Static_ReviewManager::requestReview();  // while the first one runs
  seconds(2);
  EXPECT_TRUE(d.dialog().isOpen()) << "the first request shows the card";
  EXPECT_EQ(log.count("still running previous request.."), 1);
  EXPECT_TRUE(Static_ReviewManager::requesting);
  EXPECT_TRUE(d.dialog().press("Not now"));
  seconds(0.5);
  EXPECT_FALSE(Static_ReviewManager::requesting);

  for (StandInMode mode : {StandInMode::Fails, StandInMode::Silent}) {
    SCOPED_TRACE(standInModeName(mode));
    LocalDeviceServices& failing = device(mode);
    Static_ReviewManager::requestReview();
    // A failure arrives within two seconds. A silent device never answers, so the wait must exceed
    // the flow's own time limit by a second.
    seconds(mode == StandInMode::Fails ? 2 : Static_ReviewManager::kFlowTimeLimitSeconds + 1);
    EXPECT_FALSE(Static_ReviewManager::requesting);
    EXPECT_FALSE(failing.dialog().isOpen());
  }
  // These totals cover both modes together: one error from each of the two operations.
  EXPECT_EQ(log.count("requestFlowOperation error: "), 1);
  EXPECT_EQ(log.count("launchFlowOperation error: "), 1);
  // A later request is free to start.
  LocalDeviceServices& again = device(StandInMode::Answers);
  Static_ReviewManager::requestReview();
  seconds(2);
  EXPECT_TRUE(again.dialog().isOpen());
}

// The timeline is 3 s of rest and 40 s of scrolling, with the bar running from 1 at the top to 0
// at the bottom. After 23 s, 20 of the 40 s are used, which gives 0.5.
TEST_F(Menus, TheCreditsReachTheBottom43SecondsAfterOpeningUnlessTouched) {
  level(1);
  CreditPanel_Controller& credits = *slots().CreditPanel;
  for (bool touched : {false, true}) {
    SCOPED_TRACE(touched ? "touched after 10 s" : "left alone");
    credits.Activate();
    engine::ui::Scrollbar& bar = *credits.verticalScrollbar;
    EXPECT_FLOAT_EQ(bar.value, 1);
    seconds(3 + 20);
    EXPECT_NEAR(bar.value, 0.5, 0.01) << "half way after 3 + 20 s";
    if (touched) {
      credits.StopAutoScroll();
      seconds(30);
      EXPECT_NEAR(bar.value, 0.5, 0.01) << "the player's touch stops the scroll";
    } else {
      // This reaches 42.9 s, just short of the end; the next 0.2 s pass the 43 s mark.
      seconds(19.9);
      EXPECT_GT(bar.value, 0);
      seconds(0.2);
      EXPECT_FLOAT_EQ(bar.value, 0);
      EXPECT_FALSE(credits._isRunning);
    }
    // Closing lets the second pass open the panel afresh, with the bar back at 1.
    credits.Close_Panel();
    seconds(1);
  }
  // Real time: the scroll does not wait for a stopped game.
  EXPECT_EQ(credits._dedicationBodyTxt->text,
            "Thanks to (FWP).\nFaith, Work, and Patience.\n\"The Zorvik team\"\nJan 31, 2024");
  EXPECT_EQ(credits.emailTxt->text, "support@zorvik-game.example");
}

TEST_F(Menus, TheOptionsPanelOpensOnlyAfterStartSwitchesTabsAndStoresTheSwitches) {
  level(1);
  // level() has set the flag, so it is cleared to stand for a start panel that is still up.
  gm()._gameStarted = false;
  options()._Activate();
  seconds(1);
  EXPECT_FALSE(options().isOpen()) << "not before the start panel was dismissed";
  gm()._gameStarted = true;
  options()._Activate();
  seconds(1);
  ASSERT_TRUE(options().isOpen());
  EXPECT_EQ(options().shownTab(), "settings");
  EXPECT_EQ(options().versionNumTxt->text, "v " + CommonMethodsClass::GetVersionNumber());
  options()._TabClick_Action("community");
  EXPECT_EQ(options().shownTab(), "community");
  EXPECT_TRUE(shown(options().communityBtn_selectedState));
  EXPECT_FALSE(shown(options().settingsBtn_selectedState));
  options()._TabClick_Action("community");  // already showing: nothing changes
  // An unknown tab name is ignored and leaves the shown tab in place.
  options()._TabClick_Action("nowhere");
  EXPECT_EQ(options().shownTab(), "community");
  EXPECT_TRUE(shown(options().communityPanel));
  options()._TabClick_Action("settings");
  EXPECT_EQ(options().shownTab(), "settings");

  engine::SettingsStore& settings = session_->engine().settings();
  // Pointers to members let the same checks run for music and effects, which differ only in
  // action, mark, key and toasts.
  struct Switch {
    void (OptionsPanel_V2_Controller::*toggle)();
    engine::ObjectHandle OptionsPanel_V2_Controller::*mark;
    const char* key;
    const char* offToast;
    const char* onToast;
  } const switches[] = {
      {&OptionsPanel_V2_Controller::_MusicToggle_Action, &OptionsPanel_V2_Controller::musicBanImage,
       SoundManagerClass::kMusicToggleKey, "Music off", "Music on"},
      {&OptionsPanel_V2_Controller::_SFXToggle_Action, &OptionsPanel_V2_Controller::sfxBanImage,
       SoundManagerClass::kEffectsToggleKey, "Sound effects off", "Sound effects on"},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.key);
    // The ban mark shows the off state, so it starts hidden, appears after the first toggle and
    // goes after the second.
    EXPECT_FALSE(shown(options().*s.mark));
    (options().*s.toggle)();
    EXPECT_TRUE(shown(options().*s.mark));
    // The default of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(settings.getInt(s.key, -1), 0);
    EXPECT_EQ(toasts().back(), s.offToast);
    (options().*s.toggle)();
    EXPECT_FALSE(shown(options().*s.mark));
    EXPECT_EQ(settings.getInt(s.key, -1), 1);
    EXPECT_EQ(toasts().back(), s.onToast);
  }
  // Closed with its button, the back key acts on what is below: the pause panel in a level.
  options().Close_Panel();
  seconds(1);
  EXPECT_FALSE(options().isOpen());
  world().service<engine::Input>()->injectKeyPress(engine::Key::Escape);
  seconds(1);
  EXPECT_TRUE(slots().PausePanel->isOpen());
}

// Each action answers with a toast and must change nothing else: no rename panel, no deleted file,
// no reload. The last three checks cover that after a second, in case something follows late.
TEST_F(Menus, AwayFromTheMapSigningOutRenamingAndDeletingAreRefusedAndTheFileStays) {
  level(1);
  const std::string file = gm().StorageManager->playerFilePath();
  // Without a file at the start, the check at the end that it still exists would mean nothing.
  ASSERT_TRUE(std::filesystem::exists(file));
  options()._GooglePlaySignOut_Action();
  EXPECT_EQ(toasts().back(), "Already signed out") << "no game services here";
  options()._GooglePlaySignIn_Action();
  EXPECT_EQ(toasts().back(), "Cant do here.\nReturn to Home first.");
  PlayerInformation_Panel_Controller& info = *slots()._PlayerInformation_Panel_Controller;
  info.editPlayerName_action();
  EXPECT_EQ(toasts().back(), "Cant edit player name here.\nReturn to Home first.");
  info.deleteFile_action();
  EXPECT_EQ(toasts().back(), "Cant delete player file here.\nReturn to Home first.");
  seconds(1);
  EXPECT_FALSE(slots().EditPlayerNamePanel->isOpen());
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_TRUE(gm().loadPreparationLogicBlock) << "no reload was asked";
}

TEST_F(Menus, ThePlayerFileShowsTheRecordAndTheSupportPanelTheSupportAddress) {
  level(1);
  // Play time is counted from the creation time to now, so the clock is set first. One day and
  // 1800 s earlier gives "1D 0H 30M."
  at(1767225600);
  playerDataClass& r = Data_Vault::playerData;
  r.playerName = "Zoë Ünal 李";
  r.overallScore = "4321";
  r.overallStars = "17";
  r.latestUnlockedLevel = "9";
  r.creationDateTime =
      DateTimeText::format(DateTimeText::Seconds(std::chrono::seconds(1767225600 - kDay - 1800)));
  PlayerInformation_Panel_Controller& info = *slots()._PlayerInformation_Panel_Controller;
  info.Activate();
  seconds(1);
  EXPECT_EQ(info.playerNameTxt->text, "Player name : Zoë Ünal 李");
  EXPECT_EQ(info.scoreTxt->text, "Total score : 4321");
  EXPECT_EQ(info.starsTxt->text, "Total stars : 17");
  EXPECT_EQ(info.levelTxt->text, "Highest level : 9");
  EXPECT_EQ(info.playTimeTxt->text, "Time played : 1D 0H 30M.");
  // Leftover seconds are dropped, not rounded: the extra 59 s still give 5M.
  EXPECT_EQ(PlayerInformation_Panel_Controller::playTimeText(
                std::chrono::seconds(3 * kDay + 4 * 3600 + 5 * 60 + 59)),
            "3D 4H 5M.");
  info.Close_Panel();
  seconds(1);

  options()._Activate();
  seconds(1);
  // Support opens on top of the options panel, which stays open beneath it and is found there
  // after the back key.
  options()._Support_Action();
  seconds(1);
  SupportPanel_Controller& support = *slots().SupportPanel;
  EXPECT_TRUE(support.isOpen());
  // The first check ties the panel to the loaded link list, the second pins the shipped value
  // itself.
  EXPECT_EQ(support.supportEmailAddressTxt->text, Data_Vault::linksDict.at("supportEmailAddress"));
  EXPECT_EQ(support.supportEmailAddressTxt->text, "support@zorvik-game.example");
  EXPECT_NE(support.msgTxt->text.find("happy to help"), std::string::npos);
  // The back key closes the top dialog: the support panel, then the options panel.
  world().service<engine::Input>()->injectKeyPress(engine::Key::Escape);
  seconds(1);
  EXPECT_FALSE(support.isOpen());
  EXPECT_TRUE(options().isOpen());
}

// Sharing is put off to the end of the frame, so the list is empty right after the call and holds
// exactly one entry once frames have run.
TEST_F(Menus, SharingAndTheCommunityLinksGoThroughTheDevice) {
  level(1);
  LocalDeviceServices& d = device(StandInMode::Answers);
  Captured log;
  options()._Share_Action();
  EXPECT_TRUE(d.shared().empty()) << "shared at the end of the frame";
  seconds(0.1);
  ASSERT_EQ(d.shared().size(), 1u);
  EXPECT_EQ(d.shared()[0],
            "Zorvik\nZorvik for android. 3D, Casual, Challenging and Addictive, INSTALL IT NOW.\n"
            "https://www.zorvik-game.example/get");
  // The argument is a key of the link list, not an address. A key that is not in the list opens
  // and logs nothing.
  options()._Community_Action("communityForum");
  EXPECT_EQ(log.count("open https://forum.zorvik-game.example/"), 1);
  options()._Community_Action("communityNowhere");  // no such link: nothing at all
  EXPECT_EQ(log.count("communityNowhere"), 0);
  options()._WebSite_Action();
  EXPECT_EQ(log.count("open https://www.zorvik-game.example/"), 1);
}

}  // namespace
}  // namespace zorvik_test
