// The player's own menus on a whole game started as a player starts it, signed in to the
// game-services stand-in: renaming (and what a name must be), deleting the player's data,
// switching the language, and the options switches across a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "content/BootFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "platform/gameservices/LocalGameServices.h"
#include "zorvik/core/CommonMethodsClass.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/data/PlayerDataJson.h"
#include "zorvik/services/CreditPanel_Controller.h"
#include "zorvik/services/GPGManagerClass.h"
#include "zorvik/services/GameAnalyticsManagerClass.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/services/OptionsPanel_V2_Controller.h"
#include "zorvik/services/RateGame_Panel_Controller.h"
#include "zorvik/services/SoundManagerClass.h"
#include "zorvik/services/SupportPanel_Controller.h"
#include "zorvik/ui/DeletePlayerFile_Panel_Controller.h"
#include "zorvik/ui/EditPlayerName_Panel_Controller.h"
#include "zorvik/ui/ExitGame_Panel_Controller.h"
#include "zorvik/ui/NewUser_Panel_Controller_FastEntry.h"
#include "zorvik/ui/PlayerInformation_Panel_Controller.h"
#include "zorvik/ui/StartGamePanel_Controller.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

namespace {

using namespace zorvik_test;

class ProfileTest : public BootFixture {
 protected:
  void SetUp() override {
    BootFixture::SetUp();
    languageChosenBefore();
    editModules = [](ModuleOptions& m) {
      m.platform = true;
      m.platformSettings.gameServices.behaviour.delaySeconds = 0.5;
      m.platformSettings.gameServices.userName = "Zoë Ålander";
    };
  }
  void TearDown() override {
    // The flag is static, so a test that sets it would otherwise hand a development build to the
    // next test in the process; resetting it here also covers a test that stops early.
    CommonMethodsClass::setDevelopmentEnv(false);
    BootFixture::TearDown();
  }

  std::string cloudPath() const {
    return data() + "/" + LocalGameServices::kFolder + "/" + GPGManagerClass::kSavedGameFilename;
  }
  static std::string readAll(const std::string& path) {
    // Binary mode keeps the bytes exact for the unchanged-file comparison; a file that cannot be
    // opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::optional<playerDataClass> cloudRecord() const {
    // Read from disk at each call, so runUntil can poll it while the delayed cloud write is under
    // way; the result is empty when the text yields no record.
    return PlayerDataJson::fromJson(readAll(cloudPath())).record;
  }
  StorageManagerClass& storage() { return *gm().StorageManager; }
  // How many events the analytics stand-in wrote with `name` (its JSON lines).
  int analyticsEvents(const std::string& name) const {
    std::ifstream in(data() + "/analytics.jsonl");
    int n = 0;
    // The quotes are part of the search, so "action:music" would not match a line with
    // "action:musicOFF". A line counts once however often it holds the name, and a missing file
    // gives 0.
    for (std::string line; std::getline(in, line);) n += line.find("\"" + name + "\"") != std::string::npos;
    return n;
  }

  // A returning player "Ada", signed in, on the map after the Start button.
  void returningPlayerOnTheMap() {
    // Two starts are needed: the first finds no player file, plays the film and creates the saves,
    // and the second boots with them in place.
    startGame();
    ASSERT_TRUE(runUntil([this] { return onWorldMap(); }));
    ASSERT_TRUE(skipIntroFilm());
    ASSERT_TRUE(gm().GPGManager->gpg_initialized_ok()) << "signed in silently at boot";
    storage().SaveData_NewUser("Ada");
    storage().SaveData(StorageManagerClass::dataSavedNotification::Hide);  // a backup beside it
    // The cloud write is delayed, so a restart before this wait could cut it off.
    ASSERT_TRUE(runUntil([this] { return cloudRecord() && cloudRecord()->playerName == "Ada"; }, 600));
    startGame();  // the next start of the game on this device
    ASSERT_TRUE(runUntil([this] { return onWorldMap() && controllers().StartGamePanel; }));
    pressStart();
  }
  void pressStart() {
    ASSERT_TRUE(runUntil([this] { return controllers().StartGamePanel->isShowing(); }, 600));
    engine::SceneObject* start = engine_->world().findByPath("Map_Canvas/StartGamePanel/Content/startBtn");
    ASSERT_NE(start, nullptr);
    start->getComponent<engine::ui::Button>()->press();
    runFrames(5);
    ASSERT_TRUE(gm()._gameStarted);
  }
  template <class P>
  bool loaded(P* panel) {
    // A panel whose animations controller is not set yet counts as not loaded, so polling may
    // begin right after the panel is activated.
    return runUntil(
        [panel] { return panel->_Animations_Controller && panel->_Animations_Controller->isLoaded; }, 240);
  }
  OptionsPanel_V2_Controller& options() { return *controllers().OptionsPanel_V2_Controller; }
  PlayerInformation_Panel_Controller& info() { return *controllers()._PlayerInformation_Panel_Controller; }
  EditPlayerName_Panel_Controller& edit() { return *controllers().EditPlayerNamePanel; }
  // The player's way to the file panel: options, then the player file button.
  void openPlayerFile() {
    options()._Activate();
    ASSERT_TRUE(loaded(&options()));
    options()._PlayerInfo_Action();
    ASSERT_TRUE(loaded(&info()));
  }
  // Types `name` into the rename panel and presses OK.
  void typeName(const std::string& name) {
    openPlayerFile();
    info().editPlayerName_action();
    ASSERT_TRUE(loaded(&edit()));
    // Each layout direction has its own field; selectedInputField is the one in use, and the other
    // is hidden.
    engine::ui::InputField& field = *edit().selectedInputField;
    field.setText(name);
    engine::SceneObject* ok =
        engine_->world().findByPath("GameCanvas/EditPlayerNamePanel/Content/Frame/okBtn");
    ASSERT_NE(ok, nullptr);
    // Returns without waiting, because an accepted name leads to a reload and a refused one to a
    // message; the caller waits for the one it expects.
    ok->getComponent<engine::ui::Button>()->press();
  }
  bool toastShown(const std::string& text) {
    // Looks for an exact text match among the toasts still in the holder, so one that has gone, or
    // a missing holder, gives false.
    engine::SceneObject* holder = controllers()._toastMessages_Panel_Controller->messagesHolder.get();
    for (std::size_t i = 0; holder && i < holder->childCount(); ++i)
      if (engine::SceneObject* t = holder->child(i)->findDescendant("msgTxt"))
        if (t->getComponent<engine::ui::Text>()->text == text) return true;
    return false;
  }
  // The back key `times` times, each once the panel on top has closed.
  void back(int times) {
    for (int i = 0; i < times; ++i) {
      engine_->world().service<engine::Input>()->injectKeyPress(engine::Key::Escape);
      runFrames(60);
    }
  }
  bool reloadedToTheMap() {
    // The map is already on screen when a reload is asked for, so waiting for the map alone would
    // succeed at once on the old scene; seeing the Preparation scene first proves the reload
    // began.
    const bool reloading = runUntil([this] { return scene() == "Preparation"; }, 600);
    return reloading && runUntil([this] { return onWorldMap() && controllers().StartGamePanel; });
  }
};

TEST_F(ProfileTest, ARenamedPlayerKeepsTheNameAcrossTheSaveTheReloadAndTheCloudCopy) {
  returningPlayerOnTheMap();
  const std::string name = "Zoë Ünal 李";
  // A player who never chose a name goes by the game-services name.
  const std::string before = Data_Vault::playerData.playerName.value_or("");
  // The file was saved as Ada, yet the name from SetUp stands in its place after the second start.
  EXPECT_EQ(before, "Zoë Ålander");
  typeName("  " + name + " ");
  ASSERT_TRUE(reloadedToTheMap()) << "the rename starts the game again from the boot scene";

  // Refers into the live static record, so it is used only until the game is stopped and started
  // again.
  const auto& changes = Data_Vault::playerData.fileLog.playerNameChanges;
  EXPECT_EQ(Data_Vault::playerData.playerName, name);
  // The record keeps flags and numbers as text, here "true" and further down "10000" for diamonds.
  EXPECT_EQ(changes.changedBefore, "true");
  ASSERT_EQ(changes.details.size(), 1u);
  EXPECT_EQ(changes.details[0].previousName, before);
  EXPECT_EQ(changes.details[0].newName, name);
  EXPECT_TRUE(DateTimeText::parse(changes.details[0].changeDateTime.value_or("")));
  // Saved: the local file and the cloud copy have the name and the entry.
  EXPECT_EQ(storage().readLocalFile()->playerName, name);
  ASSERT_TRUE(runUntil([&] { return cloudRecord() && cloudRecord()->playerName == name; }, 600));
  EXPECT_EQ(cloudRecord()->fileLog.playerNameChanges, changes);
  // Every panel that shows the name shows it shaped as typed.
  pressStart();
  openPlayerFile();
  EXPECT_EQ(info().playerNameTxt->text, "Player name : " + name);
  // One view from typeName before the reload and one just now; the log runs on across the reload.
  EXPECT_EQ(analyticsEvents("showScreen:playerInfo"), 2);

  // A new device signed in to the same account: the cloud copy brings the name back.
  stopGame();
  // With the game stopped and both local copies gone, the name found after the next start can only
  // come from the cloud copy.
  std::filesystem::remove(data() + StorageManagerClass::kPlayerFile);
  std::filesystem::remove(data() + StorageManagerClass::kPlayerFile +
                          std::string(StorageManagerClass::kBackupSuffix));
  startGame();
  ASSERT_TRUE(runUntil([this] { return onWorldMap() && controllers().StartGamePanel; }));
  EXPECT_EQ(Data_Vault::playerData.playerName, name);
  // The history travels with the record, and loading it adds no second entry.
  EXPECT_EQ(Data_Vault::playerData.fileLog.playerNameChanges.details.size(), 1u);
}

TEST_F(ProfileTest, ANameOfSpacesIsRefusedAndTheTestIdGrantIsForDevelopmentBuildsOnly) {
  returningPlayerOnTheMap();
  const std::string before = readAll(storage().playerFilePath());
  // Trimming comes before the length check: four spaces would reach the minimum of 4, but trimmed
  // they are empty and get the same message as nothing typed. "Al" has 2 letters and gets the
  // length message.
  struct Refused {
    const char* typed;
    const char* shown;
  } const refused[] = {{"    ", "Please enter your name."},
                       {"", "Please enter your name."},
                       {"Al", "That name is too short: use at least 4 letters."}};
  for (const Refused& r : refused) {
    SCOPED_TRACE(std::string("typed \"") + r.typed + "\"");
    typeName(r.typed);
    runFrames(30);
    EXPECT_EQ(edit().errorMsgTxt->text, r.shown);
    EXPECT_TRUE(edit().errorMsgTxt->object().parent()->activeSelf());
    EXPECT_TRUE(edit().isOpen()) << "the panel stays for another try";
    EXPECT_EQ(scene(), "World_Map") << "no reload";
    EXPECT_EQ(readAll(storage().playerFilePath()), before) << "nothing saved";
    EXPECT_EQ(Data_Vault::playerData.playerName, "Zoë Ålander");
    back(3);  // the rename panel, the player file and the options close
  }

  // The test ids arrive in the remote configuration every client reads.
  gm().GameAnalyticsMan->testingPlayers = {{"QaTester7", true}};
  const std::string diamonds = Data_Vault::playerData.diamonds.value_or("");
  // The case differs from the listed id, but the development part below shows that case does not
  // matter, so here the build type alone withholds the grant.
  typeName("qatester7");
  ASSERT_TRUE(reloadedToTheMap());
  EXPECT_EQ(Data_Vault::playerData.playerName, "qatester7");
  EXPECT_EQ(Data_Vault::playerData.diamonds, diamonds) << "a shipped build grants nothing";
  EXPECT_EQ(Data_Vault::playerData.latestUnlockedLevel, "1");

  CommonMethodsClass::setDevelopmentEnv(true);
  pressStart();
  gm().GameAnalyticsMan->testingPlayers = {{"QaTester7", true}};
  typeName("QATESTER7");
  ASSERT_TRUE(reloadedToTheMap());
  EXPECT_EQ(Data_Vault::playerData.diamonds, "10000");
  EXPECT_EQ(Data_Vault::playerData.latestUnlockedLevel, "50");
  EXPECT_EQ(Data_Vault::playerData.latestUnlockedChapter, "6");
  EXPECT_EQ(Data_Vault::playerData.chapterLockingEnabled, "0");
  // qatester7 and QATESTER7 make two entries: a change of case counts as a rename, and the refused
  // names left none.
  EXPECT_EQ(Data_Vault::playerData.fileLog.playerNameChanges.details.size(), 2u);
}

TEST_F(ProfileTest, DeletingTheDataRemovesTheFileItsBackupAndTheCloudCopyAndStartsTheNewPlayerFlow) {
  returningPlayerOnTheMap();
  const std::string file = storage().playerFilePath(), backup = storage().backupFilePath();
  // Without these three checks the ones after the reload would also pass if the files had never
  // been there.
  ASSERT_TRUE(std::filesystem::exists(file));
  ASSERT_TRUE(std::filesystem::exists(backup));
  ASSERT_TRUE(std::filesystem::exists(cloudPath()));
  openPlayerFile();
  info().deleteFile_action();
  DeletePlayerFile_Panel_Controller& del = *controllers().DeletePlayerFilePanel;
  ASSERT_TRUE(loaded(&del));
  engine::SceneObject* yes =
      engine_->world().findByPath("GameCanvas/DeletePlayerFilePanel/Content/Frame/yesBtn");
  ASSERT_NE(yes, nullptr);
  yes->getComponent<engine::ui::Button>()->press();
  ASSERT_TRUE(reloadedToTheMap());
  EXPECT_FALSE(std::filesystem::exists(file));
  EXPECT_FALSE(std::filesystem::exists(backup));
  EXPECT_FALSE(std::filesystem::exists(cloudPath()));
  // As on a new device: the intro film, the start panel, then the new-player panel.
  ASSERT_TRUE(skipIntroFilm());
  // Asked before the new player enters a name, so any file found here would be a leftover.
  EXPECT_FALSE(storage().IsThereAFileToLoad());
  pressStart();
  ASSERT_TRUE(runUntil([this] { return controllers().NewUserPanel_FastEntry->isOpen(); }, 300));
}

TEST_F(ProfileTest, SigningOutOnTheMapDeletesTheLocalFileKeepsTheCloudCopyAndStartsAgain) {
  returningPlayerOnTheMap();
  options()._Activate();
  ASSERT_TRUE(loaded(&options()));
  EXPECT_FALSE(options().googlePlayBanImage->activeSelf()) << "signed in";
  options()._GooglePlaySignOut_Action();
  ASSERT_TRUE(reloadedToTheMap());
  // The reload runs the boot again, but the silent sign-in does not follow a sign-out the player
  // asked for.
  EXPECT_FALSE(gm().GPGManager->gpg_initialized_ok());
  EXPECT_FALSE(storage().IsThereAFileToLoad());
  EXPECT_TRUE(std::filesystem::exists(cloudPath())) << "the account keeps its copy";
  ASSERT_TRUE(skipIntroFilm()) << "no file: the new-player flow";
}

TEST_F(ProfileTest, TheLanguageSwitchReloadsTheBootSceneAndEveryPanelSpeaksTheNewLanguage) {
  returningPlayerOnTheMap();
  // A handle turns false once its component is destroyed, so it can be kept across the reload to
  // prove the old panel went.
  const engine::ComponentHandle<OptionsPanel_V2_Controller> before(&options());
  options()._Activate();
  ASSERT_TRUE(loaded(&options()));
  options()._SelectLanguage_Action();
  engine::SceneObject* toastsBefore = controllers()._toastMessages_Panel_Controller->messagesHolder.get();
  // Counted before the choice and compared before the reload, since the holder goes with the
  // interface scene.
  const std::size_t shownBefore = toastsBefore->childCount();
  ASSERT_TRUE(chooseLanguage("Arabic"));
  EXPECT_EQ(toastsBefore->childCount(), shownBefore) << "another language: no toast";
  ASSERT_TRUE(reloadedToTheMap());
  EXPECT_EQ(settings().getString("_masterLang"), "Arabic");
  EXPECT_FALSE(before) << "the interface scene was made again";
  EXPECT_EQ(analyticsEvents("action:languageSelected:Arabic"), 1);
  EXPECT_EQ(analyticsEvents("showScreen:optionsPanel"), 1);

  LocalizationManagerClass& texts = *gm().LocalizationManager;
  ControllersClass& c = controllers();
  struct Shown {
    const char* panel;
    engine::ComponentHandle<engine::ui::Text> text;
    const char* key;
  } const shown[] = {
      {"options", c.OptionsPanel_V2_Controller->settingsBtnTxt, "dKey_buttonTxt_settings"},
      {"options", c.OptionsPanel_V2_Controller->exitBtnTxt, "dKey_msgTxt_exitGame"},
      {"player file", c._PlayerInformation_Panel_Controller->titleTxt, "dKey_msgTxt_playerFile"},
      {"rename", c.EditPlayerNamePanel->msgTxt, "dKey_msgTxt_enterYourName"},
      {"delete", c.DeletePlayerFilePanel->warning_01_txt,
       "dKey_msgTxt_fileDeletionIsPermanentAndCannotBeUndone"},
      {"language", c.SelectLanguage_Panel_Controller->msgTxt, "dKey_msgTxt_selectLanguage"},
      {"rating", c._RateGame_Panel_Controller->msgTxt, "dKey_msgTxt_rateTheGame"},
      {"support", c.SupportPanel->msgTxt, "dKey_msgTxt_interactiveSupport"},
      {"credits", c.CreditPanel->titleTxt, "dKey_msgTxt_credits"},
      {"exit", c.ExitGamePanel->msgTxt, "dKey_msgTxt_exitGame"},
  };
  for (const Shown& s : shown) {
    SCOPED_TRACE(std::string(s.panel) + " " + s.key);
    ASSERT_TRUE(s.text);
    EXPECT_EQ(s.text->text, texts.GetKeyValue(s.key, true));
    // The expected text comes from the game's own lookup, so a lookup in another language would
    // pass the line above too; the font role ties the text to Arabic.
    EXPECT_EQ(s.text->fontRole, engine::text::FontRole::Arabic);
  }
  // The mirrored layouts: the right-to-left name field, name line and rows.
  EditPlayerName_Panel_Controller& e = edit();
  EXPECT_EQ(e.selectedInputField->object().name(), "inputFieldRtl");
  EXPECT_TRUE(e.selectedInputField->object().activeSelf());
  EXPECT_FALSE(e.otherInputField->object().activeSelf());
  EXPECT_TRUE(info().namePanelRtl->activeSelf());
  EXPECT_FALSE(info().namePanel->activeSelf());
  EXPECT_EQ(info().vLayoutG->childAlignment, engine::ui::Alignment::UpperRight);
  EXPECT_EQ(c.DeletePlayerFilePanel->messagesVLayoutG->childAlignment, engine::ui::Alignment::UpperRight);
  EXPECT_EQ(c.DeletePlayerFilePanel->warning_02_txt->alignment, engine::ui::Alignment::MiddleRight);

  // The same language again: the already-selected toast, and the reload all the same.
  pressStart();
  options()._Activate();
  ASSERT_TRUE(loaded(&options()));
  options()._SelectLanguage_Action();
  ASSERT_TRUE(chooseLanguage("Arabic"));
  // Read at once: the toast goes with the interface scene when the reload replaces it.
  EXPECT_TRUE(toastShown(texts.GetKeyValue("dKey_msgTxt_languageAlreadySelected", true)));
  EXPECT_TRUE(reloadedToTheMap());
}

TEST_F(ProfileTest, TheOptionsSwitchesAreKeptInTheSettingsStoreAcrossARestart) {
  returningPlayerOnTheMap();
  options()._Activate();
  ASSERT_TRUE(loaded(&options()));
  options()._MusicToggle_Action();
  // The default of -1 separates a stored 0, switched off, from no entry at all, which is what the
  // untouched effects switch has.
  EXPECT_EQ(settings().getInt(SoundManagerClass::kMusicToggleKey, -1), 0);
  EXPECT_EQ(settings().getInt(SoundManagerClass::kEffectsToggleKey, -1), -1) << "effects untouched";
  EXPECT_FALSE(gm().SoundManager->musicToggle());
  EXPECT_EQ(analyticsEvents("action:musicOFF"), 1);
  startGame();  // the next start
  ASSERT_TRUE(runUntil([this] { return onWorldMap() && controllers().StartGamePanel; }));
  EXPECT_EQ(settings().getInt(SoundManagerClass::kMusicToggleKey, -1), 0);
  EXPECT_FALSE(gm().SoundManager->musicToggle());
  // Nothing is stored for effects, and a missing entry counts as on.
  EXPECT_TRUE(gm().SoundManager->effectsToggle());
  pressStart();
  options()._Activate();
  ASSERT_TRUE(loaded(&options()));
  // A ban image is the mark for off: shown for music, hidden for effects and for the signed-in
  // account.
  EXPECT_TRUE(options().musicBanImage->activeSelf());
  EXPECT_FALSE(options().sfxBanImage->activeSelf());
  EXPECT_FALSE(options().googlePlayBanImage->activeSelf()) << "signed in";
}

}  // namespace
