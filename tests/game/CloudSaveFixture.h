/*
 * Sets up a World_Map scene in which cloud saving runs against local files, on a clock set to a
 * known second. A test plants records with the builders and writeCloudCopy, drives a routine to
 * its end with run, then reads back the cloud file, the toast texts or the reload flag. Frames
 * count as 1/60 s throughout. The player record in Data_Vault is static and outlives a test, so
 * TearDown empties it.
 */
#pragma once
// The game with its manager, the game-services stand-in (files in cloud/ under the data
// folder), the toast and signing-in panels, and a loading panel that records the reloads
// it is asked for.
#include <nlohmann/json.hpp>

#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "platform/gameservices/LocalGameServices.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/PlayerDataJson.h"
#include "zorvik/services/GPGManagerClass.h"
#include "zorvik/ui/SigningInStatusPanel_Controller.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

namespace zorvik_test {

class CloudSaveFixture : public GameFixture {
 protected:
  static constexpr std::int64_t kStart = 1767225600;  // 2026-01-01T00:00:00Z

  void SetUp() override {
    GameFixture::SetUp();
    clock_->setUtcNowMicros(kStart * 1000000);
    GameServicesSettings s;
    s.behaviour.delaySeconds = 1;
    // Letters outside ASCII put multi-byte text through the code that handles the user name.
    s.userName = "Zoë Ålander";
    s.interactiveAnswer = GameServicesSettings::InteractiveAnswer::Ask;
    // The engine owns the services object, and services_ only points at it, so it must not be used
    // after the engine is gone.
    services_ = &engine_->addSystem(std::make_unique<LocalGameServices>(*engine_, s));
    enterScene("World_Map");
    engine::SceneObject& toastPanel = world().createObject("ToastPanel", &canvas());
    // The holder exists before the toast controller is added, as msgTxt does before the signing-in
    // controller, so a controller that looks up its children on waking can find them.
    world().createObject("messagesHolder", &toastPanel);
    toasts_ = &toastPanel.addComponent<toastMessages_Panel_Controller>();
    engine::SceneObject& signing = makePanel("SigningInStatusPanel");
    engine::SceneObject& msg = world().createObject("msgTxt", &frame(signing));
    msg.addComponent<engine::ui::Text>();
    signingPanel_ = &signing.addComponent<SigningInStatusPanel_Controller>();
    engine::SceneObject& loading = makePanel("LoadingPanel");
    fillControllerSlot(manager().Controllers.LoadingPanel, loading.addComponent<Loading_Panel_Controller>());
    // One frame passes before the test body, so the new components have been through an update.
    engine_->runFrame();
  }
  void TearDown() override {
    Data_Vault::playerData = playerDataClass{};
    GameFixture::TearDown();
  }

  GPGManagerClass& gpg() { return *manager().GPGManager; }
  StorageManagerClass& storage() { return *manager().StorageManager; }
  LocalGameServices& services() { return *services_; }
  void setMode(StandInMode mode) {
    // Works on a copy of the current settings, so the delay, user name and interactive answer
    // survive a change of mode.
    GameServicesSettings s = services_->settings();
    s.behaviour.mode = mode;
    services_->setSettings(s);
  }
  // Adding 0.5 rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where plain
  // truncation would run 19.
  void seconds(double s) { engine_->runFrames(static_cast<int>(s * 60 + 0.5)); }
  // Runs the routine on the manager; the seconds it took (stops at `limit`).
  double run(engine::Routine routine, double limit = 60) {
    engine::RoutineHandle h = manager().startRoutine(std::move(routine));
    int frames = 0;
    // The limit is in game seconds, so the default allows 3600 frames. A routine that never ends
    // fails the test instead of hanging it, and one that is done at once returns 0.
    while (h.running() && frames < limit * 60) {
      engine_->runFrame();
      ++frames;
    }
    // EXPECT is needed here because ASSERT can't be used in a function that returns a value.
    EXPECT_FALSE(h.running()) << "still running after " << limit << " s";
    return frames / 60.0;
  }
  void signInSilently() {
    run(gpg().Initialize());
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(gpg().gpg_initialized_ok());
  }
  // Texts come in child order. Children without a msgTxt are skipped, and a missing holder gives
  // an empty list.
  std::vector<std::string> toasts() const {
    std::vector<std::string> texts;
    engine::SceneObject* holder = toasts_->messagesHolder.get();
    for (std::size_t i = 0; holder && i < holder->childCount(); ++i)
      if (engine::SceneObject* t = holder->child(i)->findDescendant("msgTxt"))
        texts.push_back(t->getComponent<engine::ui::Text>()->text);
    return texts;
  }
  std::string cloudPath() const {
    return (root_ / "data" / "cloud" / GPGManagerClass::kSavedGameFilename).string();
  }
  // A cloud copy as another device committed it.
  void writeCloudCopy(const playerDataClass& record, std::int64_t committedAt, double playedSeconds = 3600) {
    // An output stream does not create folders, so this must come first. Each stream below is a
    // temporary that closes at the end of its statement, so both files are complete on return.
    std::filesystem::create_directories(root_ / "data" / "cloud");
    std::ofstream(cloudPath(), std::ios::binary) << PlayerDataJson::toJson(record);
    std::ofstream(cloudPath() + ".meta.json") << nlohmann::json{
        {"totalTimePlayedSeconds", playedSeconds},
        {"description", "Saved game at 09:00"},
        {"lastModified", committedAt}}.dump();
  }
  // Returns an empty string when there is no cloud file. Binary mode keeps the bytes exactly as
  // stored.
  std::string cloudText() const {
    std::ifstream in(cloudPath(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::optional<playerDataClass> cloudRecord() const { return PlayerDataJson::fromJson(cloudText()).record; }

  LocalGameServices* services_ = nullptr;
  toastMessages_Panel_Controller* toasts_ = nullptr;
  SigningInStatusPanel_Controller* signingPanel_ = nullptr;
  // Whether the loading panel was asked to reload the boot scene (it marks the reload as
  // one that skips the services).
  bool reloadAsked() { return !manager().loadPreparationLogicBlock; }
};

// A record as the new-player flow builds it.
inline playerDataClass freshRecord(const std::string& name, const std::string& created) {
  playerDataClass r;
  // The one time passed in also fills the life, recovery, rating and login times below, so a new
  // record carries a single moment throughout.
  r.creationDateTime = created;
  r.latestUnlockedLevel = "1";
  r.latestUnlockedChapter = "1";
  r.overallScore = "0";
  r.overallStars = "0";
  r.playerName = name;
  r.remainingLives = "12";
  r.latestLostLifeDateTime = created;
  r.livesRecoveryStartDateTime = created;
  r.livesRecoverySwitch = "0";
  r.diamonds = "1000";
  r.extras = {"3", "3"};
  r.chapterLockingEnabled = "1";
  // Levels are added in order from 1, so level n is at index n - 1: level 10 is levelDetails[9].
  // Level 50 alone gets 15 where the others get 2.
  for (int n = 1; n <= 50; ++n) r.levelDetails.push_back({n, "0", "0", n == 50 ? "15" : "2", "0"});
  r.fileLog.rateGame = {"0", created, "0"};
  r.fileLog.lastLoginDateTime = created;
  r.fileLog.fileStatus = "";
  return r;
}

// The same player further on: level 12, a score, and a name chosen in another script.
inline playerDataClass playedRecord(const std::string& created) {
  // Everything not set below, including chapter 1 and the level list, stays as in a fresh record,
  // so the two differ only in these fields and the name.
  playerDataClass r = freshRecord("Zoë Ålander 山田", created);
  r.latestUnlockedLevel = "12";
  r.overallScore = "4321";
  r.fileLog.playerNameChanges.changedBefore = "true";
  return r;
}

}  // namespace zorvik_test
