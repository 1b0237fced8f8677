/*
 * Drives the options panel from binding to button clicks. awake() finds the texts, tab bodies and
 * marks by object name and attaches the listeners, start() fills in the localized texts, and
 * _Activate() puts the view back to the settings tab before loading the panel through the
 * animations controller. Actions that need a manager or another panel look it up through
 * Game_Manager at the moment of the click and hand the work over. The ban images and the choice
 * between signing in and out follow the managers' current state, so no copy of it is kept here.
 * Sign-in and sign-out go ahead only on the world map scene.
 */
#include "zorvik/services/OptionsPanel_V2_Controller.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "platform/device/IDeviceServices.h"
#include "zorvik/core/CommonMethodsClass.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/data/StorageManagerClass.h"
#include "zorvik/services/AnalyticsEvents.h"
#include "zorvik/services/CreditPanel_Controller.h"
#include "zorvik/services/GPGManagerClass.h"
#include "zorvik/services/GameLinks.h"
#include "zorvik/services/SoundManagerClass.h"
#include "zorvik/services/Static_ReviewManager.h"
#include "zorvik/services/SupportPanel_Controller.h"
#include "zorvik/ui/ExitGame_Panel_Controller.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/PlayerInformation_Panel_Controller.h"
#include "zorvik/ui/PopUp_Panel_Controller.h"
#include "zorvik/ui/SelectLanguage_Panel_Controller.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

using Anim = UI_Panel_Animations_Controller;
using O = OptionsPanel_V2_Controller;

namespace {

// The trailing newline splits the toast in two: kNotHere followed by kReturnHome shows "Cant do
// here." above "Return to Home first."
constexpr const char* kNotHere = "Cant do here.\n";
constexpr const char* kReturnHome = "Return to Home first.";

// The button texts, each found by its own name and set from its key at base size 23.
struct ButtonText {
  // A pointer to member, so one constant table can serve any panel instance: awake() and start()
  // apply it with this->*.
  O::TextHandle O::*member;
  const char* name;
  const char* key;
};
// A new button text needs a row here besides its handle in the class, or it is neither found nor
// localized. versionNumTxt has no row because its text is built from the version number in
// _Activate().
constexpr ButtonText kButtonTexts[] = {
    {&O::settingsBtnTxt, "settingsBtnTxt", "dKey_buttonTxt_settings"},
    {&O::communityBtnTxt, "communityBtnTxt", "dKey_buttonTxt_community"},
    {&O::googleBtnTxt, "googleBtnTxt", "dKey_buttonTxt_googleSignInOut"},
    {&O::languageBtnTxt, "languageBtnTxt", "dKey_buttonTxt_languages"},
    {&O::playerFileBtnTxt, "playerFileBtnTxt", "dKey_buttonTxt_playerFile"},
    {&O::achievementsBtnTxt, "achievementsBtnTxt", "dKey_msgTxt_achievements"},
    {&O::leaderboardBtnTxt, "leaderboardBtnTxt", "dKey_msgTxt_leaderboard"},
    {&O::shareBtnTxt, "shareBtnTxt", "dKey_buttonTxt_share"},
    {&O::rewardCodeBtnTxt, "rewardCodeBtnTxt", "dKey_buttonTxt_rewardCode"},
    {&O::rateUsBtnTxt, "rateUsBtnTxt", "dKey_buttonTxt_rateUs"},
    {&O::supportBtnTxt, "supportBtnTxt", "dKey_buttonTxt_interactiveSupport"},
    {&O::creditsBtnTxt, "creditsBtnTxt", "dKey_msgTxt_credits"},
    {&O::exitBtnTxt, "exitBtnTxt", "dKey_msgTxt_exitGame"},
};

// Buttons below a tab whose names are "<link name>Btn" and whose link names start so open
// that community link.
constexpr std::string_view kCommunityPrefix = "community";
constexpr std::string_view kButtonSuffix = "Btn";

// Climbs from the tab's "Content" object to the nearest object with a ScrollRect; the tab itself
// is the last one checked. A null tab, a missing "Content" or no scroll view on the way gives an
// empty handle, which _Activate() skips.
engine::ComponentHandle<engine::ui::ScrollRect> scrollOf(engine::SceneObject* tab) {
  engine::SceneObject* content = tab ? tab->findDescendant("Content") : nullptr;
  // The scrolling "Content" is moved by the scroll view above it.
  for (engine::SceneObject* o = content; o && o != tab->parent(); o = o->parent())
    if (auto* scroll = o->getComponent<engine::ui::ScrollRect>())
      return engine::ComponentHandle<engine::ui::ScrollRect>(scroll);
  return {};
}

// Walks the whole subtree depth first, going below matches too, so a link button is found however
// deeply the layout nests it.
void collectCommunityButtons(engine::SceneObject& from, std::vector<engine::SceneObject*>& out) {
  for (std::size_t i = 0; i < from.childCount(); ++i) {
    engine::SceneObject* c = from.child(i);
    const std::string& n = c->name();
    // The strict size test demands at least one character between prefix and suffix: 9 + 3 = 12,
    // so "communityBtn" with its 12 characters is refused, while "communityAbcBtn" with 15 passes.
    // The Button test lets awake() use the component without a null check.
    if (n.size() > kCommunityPrefix.size() + kButtonSuffix.size() && n.starts_with(kCommunityPrefix) &&
        n.ends_with(kButtonSuffix) && c->getComponent<engine::ui::Button>())
      out.push_back(c);
    collectCommunityButtons(*c, out);
  }
}

}  // namespace

// Registers the actions that take no argument under their names. _TabClick_Action and
// _Community_Action need a string and are not listed; the listeners made in awake() supply it.
void O::describe(engine::ComponentTypeBuilder<O>& type) {
  type.method("_Activate", &O::_Activate)
      .method("Close_Panel", &O::Close_Panel)
      .method("_MusicToggle_Action", &O::_MusicToggle_Action)
      .method("_SFXToggle_Action", &O::_SFXToggle_Action)
      .method("_GooglePlaySignIn_Action", &O::_GooglePlaySignIn_Action)
      .method("_GooglePlaySignOut_Action", &O::_GooglePlaySignOut_Action)
      .method("_GooglePlaySignInOut_Action", &O::_GooglePlaySignInOut_Action)
      .method("_SelectLanguage_Action", &O::_SelectLanguage_Action)
      .method("_PlayerInfo_Action", &O::_PlayerInfo_Action)
      .method("_ShowAchievements_Action", &O::_ShowAchievements_Action)
      .method("_ShowLeaderboard_Action", &O::_ShowLeaderboard_Action)
      .method("_Share_Action", &O::_Share_Action)
      .method("_RewardCode_Action", &O::_RewardCode_Action)
      .method("_Rate_Action", &O::_Rate_Action)
      .method("_Support_Action", &O::_Support_Action)
      .method("_Credit_Action", &O::_Credit_Action)
      .method("_WebSite_Action", &O::_WebSite_Action)
      .method("_Exit_Action", &O::_Exit_Action);
}

void O::awake() {
  Add_Animation_Controller();
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.OptionsPanel_V2_Controller = this;
  engine::SceneObject* me = &object();
  for (const ButtonText& b : kButtonTexts) this->*b.member = UiTexts::find(me, b.name);
  versionNumTxt = UiTexts::find(me, "versionNumTxt");
  settingsBtn = Game_Manager::getChildGameObject(me, "settingsBtn");
  communityBtn = Game_Manager::getChildGameObject(me, "communityBtn");
  // Both tab buttons have children with these same two names, so each pair is searched below its
  // own button, and the buttons must be found before this point.
  settingsBtn_selectedState = Game_Manager::getChildGameObject(settingsBtn.get(), "selectedState");
  settingsBtn_nonSelectedState = Game_Manager::getChildGameObject(settingsBtn.get(), "nonSelectedState");
  communityBtn_selectedState = Game_Manager::getChildGameObject(communityBtn.get(), "selectedState");
  communityBtn_nonSelectedState = Game_Manager::getChildGameObject(communityBtn.get(), "nonSelectedState");
  settingsPanel = Game_Manager::getChildGameObject(me, "settingsPanel");
  communityPanel = Game_Manager::getChildGameObject(me, "communityPanel");
  settingsPanel_contentRectTrans = scrollOf(settingsPanel.get());
  communityPanel_contentRectTrans = scrollOf(communityPanel.get());
  musicBanImage = Game_Manager::getChildGameObject(me, "musicBanImage");
  sfxBanImage = Game_Manager::getChildGameObject(me, "sfxBanImage");
  googlePlayBanImage = Game_Manager::getChildGameObject(me, "googlePlayBanImage");

  // The tab buttons and the community links carry a name, so the code binds them.
  engine::ComponentHandle<O> self(this);
  for (const char* tab : {"settings", "community"}) {
    // One side is a string_view, so the names are compared by content; two plain char pointers
    // would be compared by address.
    auto button =
        PanelParts::button(tab == std::string_view("settings") ? settingsBtn.get() : communityBtn.get());
    // The listener keeps its own std::string copy of the name, which outlasts the loop, and tests
    // the handle on each click before it touches the panel.
    if (button)
      button->addListener([self, name = std::string(tab)] {
        if (self) self->_TabClick_Action(name);
      });
  }
  std::vector<engine::SceneObject*> links;
  // Without a community body the list stays empty and no link is bound.
  if (communityPanel) collectCommunityButtons(*communityPanel, links);
  for (engine::SceneObject* o : links) {
    // Dropping the three characters of "Btn" leaves the key GameLinks knows the link by:
    // "communityAbcBtn" becomes "communityAbc".
    std::string name = o->name().substr(0, o->name().size() - kButtonSuffix.size());
    o->getComponent<engine::ui::Button>()->addListener([self, name] {
      if (self) self->_Community_Action(name);
    });
  }
  // The one sign-in button signs in or out by the state the player is in.
  if (auto google = PanelParts::button(Game_Manager::getChildGameObject(me, "googleBtn")))
    google->addListener([self] {
      if (!self) return;
      // The state is read at the click, not when the listener is bound, so the same button follows
      // every later sign-in or sign-out. A missing manager counts as signed out.
      Game_Manager* gm = Game_Manager::existing();
      if (gm && gm->GPGManager && gm->GPGManager->gpg_initialized_ok())
        self->_GooglePlaySignOut_Action();
      else
        self->_GooglePlaySignIn_Action();
    });
}

// Relies on the handles awake() stored; every row of the table gets its text at base size 23.
void O::start() {
  for (const ButtonText& b : kButtonTexts) UiTexts::localizeOrKeep(this->*b.member, b.key, 23);
  showSwitchMarks();
}

// A visible mark means "off": when musicToggle() is false, musicBanImage shows. A missing manager
// is treated differently by kind: without a sound manager the music and effects marks are hidden,
// while without a games manager the sign-in mark shows.
void O::showSwitchMarks() {
  Game_Manager* gm = Game_Manager::existing();
  SoundManagerClass* sounds = gm ? gm->SoundManager.get() : nullptr;
  PanelParts::show(musicBanImage, sounds && !sounds->musicToggle());
  PanelParts::show(sfxBanImage, sounds && !sounds->effectsToggle());
  PanelParts::show(googlePlayBanImage, !(gm && gm->GPGManager && gm->GPGManager->gpg_initialized_ok()));
}

// Without a scene manager the answer is false, so sign-in and sign-out are then refused as on any
// other scene.
bool O::onWorldMap() const {
  auto* scenes = world().service<engine::SceneManager>();
  return scenes && scenes->activeSceneName() == Loading_Panel_Controller::kWorldMapScene;
}

void O::toastText(const std::string& text) const {
  Game_Manager* gm = Game_Manager::existing();
  if (toastMessages_Panel_Controller* t =
          gm ? gm->Controllers._toastMessages_Panel_Controller.get() : nullptr)
    t->toastMessage(text);
  else
    engine::log::warn("OptionsPanel_V2_Controller : \nno toast panel to tell the player");
}

void O::toastKey(const std::string& key) const { toastText(UiTexts::text(key, true)); }

// Derived from the community body's own active flag, so there is no separate field to keep in step
// with the view. A missing or hidden community body counts as "settings".
std::string O::shownTab() const {
  if (communityPanel && communityPanel->activeSelf()) return "community";
  return "settings";
}

void O::_Activate() {
  Game_Manager* gm = Game_Manager::existing();
  // A call before the game has started, or while the panel is open, changes nothing, so an open
  // panel is not thrown back to its first tab.
  if (!gm || !gm->_gameStarted || isOpen()) return;
  // A second chance in case awake() could not add the controller. If it is still missing, the
  // method leaves before touching the view.
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  if (!_Animations_Controller) return;
  // These six calls must agree with _TabClick_Action(), which assumes that just one body and one
  // selected state show at a time.
  PanelParts::show(settingsPanel, true);
  PanelParts::show(communityPanel, false);
  PanelParts::show(settingsBtn_selectedState, true);
  PanelParts::show(settingsBtn_nonSelectedState, false);
  PanelParts::show(communityBtn_selectedState, false);
  PanelParts::show(communityBtn_nonSelectedState, true);
  for (auto* scroll : {settingsPanel_contentRectTrans.get(), communityPanel_contentRectTrans.get()})
    if (scroll) {
      // Movement is stopped first, as a scroll still gliding from the last visit could carry the
      // content away from the position set next.
      scroll->stopMovement();
      scroll->setVerticalNormalizedPosition(1);
    }
  UiTexts::fixed(versionNumTxt, "v " + CommonMethodsClass::GetVersionNumber(), 20);
  // Read again on every opening, because the sign-in or sound state may have changed since
  // start().
  showSwitchMarks();
  _Animations_Controller->LoadPanel(Anim::AddToActiveDialogs::Enabled, true, true);
  AnalyticsEvents::showScreen(*gm, "optionsPanel");
}

// _Activate() adds the panel to the active dialogs and this takes it out again, so the two Enabled
// flags have to be changed together.
void O::Close_Panel() {
  if (_Animations_Controller)
    _Animations_Controller->UnLoadPanel(Anim::RemoveFromActiveDialogs::Enabled, true);
}

void O::_TabClick_Action(const std::string& tabName) {
  if (tabName != "settings" && tabName != "community") return;
  // A click on the tab already showing does nothing.
  if (shownTab() == tabName) return;
  // One flag decides all six parts, which keeps them consistent. For "community" it is false: the
  // community body, its selected state and the settings button's non-selected state show, and the
  // other three hide. Scroll positions are left alone here.
  const bool settings = tabName == "settings";
  PanelParts::show(settingsPanel, settings);
  PanelParts::show(communityPanel, !settings);
  PanelParts::show(settingsBtn_selectedState, settings);
  PanelParts::show(settingsBtn_nonSelectedState, !settings);
  PanelParts::show(communityBtn_selectedState, !settings);
  PanelParts::show(communityBtn_nonSelectedState, settings);
}

void O::_MusicToggle_Action() {
  Game_Manager* gm = Game_Manager::existing();
  if (!gm || !gm->SoundManager) {
    engine::log::warn("OptionsPanel_V2_Controller : \nno sound manager; the music switch stays");
    return;
  }
  // The manager owns the switch, so it is flipped first and then read back; mark, event and toast
  // all use that one value. If music was on, musicToggle() now gives false, the ban image shows
  // and "musicOFF" is recorded.
  gm->SoundManager->Toggle_Music();
  const bool on = gm->SoundManager->musicToggle();
  PanelParts::show(musicBanImage, !on);
  AnalyticsEvents::action(*gm, on ? "musicON" : "musicOFF", on ? "action:musicON" : "action:musicOFF");
  toastKey(on ? "dKey_msgTxt_musicOn" : "dKey_msgTxt_musicOff");
}

void O::_SFXToggle_Action() {
  Game_Manager* gm = Game_Manager::existing();
  if (!gm || !gm->SoundManager) {
    engine::log::warn("OptionsPanel_V2_Controller : \nno sound manager; the effects switch stays");
    return;
  }
  // Same order as for the music: flip, then read back, or the mark and toast would tell the old
  // state.
  gm->SoundManager->Toggle_SoundEffects();
  const bool on = gm->SoundManager->effectsToggle();
  PanelParts::show(sfxBanImage, !on);
  AnalyticsEvents::action(*gm, on ? "sfxOn" : "sfxOFF", on ? "action:sfxOn" : "action:sFxOFF");
  toastKey(on ? "dKey_msgTxt_sfxOn" : "dKey_msgTxt_sfxOff");
}

void O::_GooglePlaySignIn_Action() {
  if (!onWorldMap()) {
    toastText(std::string(kNotHere) + kReturnHome);
    return;
  }
  Game_Manager* gm = Game_Manager::existing();
  // The routine is started on the game manager, not on this panel.
  if (gm && gm->GPGManager) gm->startRoutine(gm->GPGManager->SignInEnumerator(""));
}

void O::_GooglePlaySignOut_Action() {
  Game_Manager* gm = Game_Manager::existing();
  // Tested before the scene, so a player who is not signed in gets this answer on any scene and
  // isn't told to go home first.
  if (!gm || !gm->GPGManager || !gm->GPGManager->gpg_initialized_ok()) {
    toastText("Already signed out");
    return;
  }
  if (!onWorldMap()) {
    toastText(std::string(kNotHere) + kReturnHome);
    return;
  }
  // Turns away a nested call that arrives while the steps below are still running.
  if (_isSigningInOutRunning) return;
  _isSigningInOutRunning = true;
  gm->GPGManager->SignOut();
  // Deleted before the reload is requested; in the other order the reload could still find the old
  // local data.
  if (gm->StorageManager) gm->StorageManager->DeleteLocalFile();
  // By now the sign-out and the deletion have taken place, so a missing loading panel costs only
  // the reload and is logged.
  if (Loading_Panel_Controller* loading = gm->Controllers.LoadingPanel.get())
    loading->Activate_ReloadPreparation();
  else
    engine::log::error("OptionsPanel_V2_Controller : \nno loading panel to reload the game with");
  _isSigningInOutRunning = false;
}

void O::_GooglePlaySignInOut_Action() {
  if (!onWorldMap()) toastText(std::string(kNotHere) + kReturnHome);
}

// As in the other actions that open a panel, nothing happens when the target is not registered,
// and this panel does not close itself.
void O::_SelectLanguage_Action() {
  Game_Manager* gm = Game_Manager::existing();
  if (auto* p = gm ? gm->Controllers.SelectLanguage_Panel_Controller.get() : nullptr) p->Activate();
}

void O::_PlayerInfo_Action() {
  Game_Manager* gm = Game_Manager::existing();
  if (auto* p = gm ? gm->Controllers._PlayerInformation_Panel_Controller.get() : nullptr) p->Activate();
}

void O::_ShowAchievements_Action() {
  Game_Manager* gm = Game_Manager::existing();
  if (gm && gm->GPGManager) gm->GPGManager->GooglePlayGames_ShowAchievements();
}

void O::_ShowLeaderboard_Action() {
  Game_Manager* gm = Game_Manager::existing();
  if (gm && gm->GPGManager) gm->GPGManager->GooglePlayGames_ShowLeaderboard();
}

void O::_Share_Action() {
  // No device services means no share sheet, so the store page opens instead, and no share event
  // is recorded.
  if (!world().service<IDeviceServices>()) {
    GameLinks::open(world(), "playStore");
    return;
  }
  startRoutine(shareAtEndOfFrame(engine::ComponentHandle<O>(this)));
}

// Static and given a handle by value, because the routine resumes later, when the panel may be
// gone; it must test self after the wait before using it.
engine::Routine O::shareAtEndOfFrame(engine::ComponentHandle<O> self) {
  co_await engine::EndOfFrame{};
  if (!self) co_return;
  try {
    IDeviceServices* device = self->world().service<IDeviceServices>();
    // Thrown so that a missing service and a failing share() end in the same catch, which logs
    // them and lets nothing escape the routine.
    if (!device) throw std::runtime_error("no share sheet on this device");
    // kShareText ends with a newline, so the address stands on its own line. The event below is
    // reached only if share() did not throw.
    device->share(kShareSubject, std::string(kShareText) + GameLinks::address("shareAndroid"));
    if (Game_Manager* gm = Game_Manager::existing())
      AnalyticsEvents::action(*gm, "shareTheGame", "action:shareTheGame");
  } catch (const std::exception& e) {
    engine::log::error("Options_Menu : \nSharing The Game. \nError : {}", e.what());
  }
}

void O::_RewardCode_Action() {
  Game_Manager* gm = Game_Manager::existing();
  if (!gm) return;
  if (PopUp_Panel_Controller* popup = gm->Controllers.PopupPanel.get())
    popup->Activate(UiTexts::text("dKey_msgTxt_comingSoon", false));
  // Recorded even when there is no popup panel to show the message.
  AnalyticsEvents::action(*gm, "rewardCode", "action:rewardCode");
}

void O::_Rate_Action() {
  // Chosen as in _Share_Action(): the store page without device services, with no event recorded
  // on that path.
  if (!world().service<IDeviceServices>()) {
    GameLinks::open(world(), "playStore");
    return;
  }
  Static_ReviewManager::requestReview();
  if (Game_Manager* gm = Game_Manager::existing()) AnalyticsEvents::action(*gm, "rateUs", "action:rateUs");
}

void O::_Support_Action() {
  Game_Manager* gm = Game_Manager::existing();
  if (auto* p = gm ? gm->Controllers.SupportPanel.get() : nullptr) p->Activate();
}

void O::_Credit_Action() {
  Game_Manager* gm = Game_Manager::existing();
  if (auto* p = gm ? gm->Controllers.CreditPanel.get() : nullptr) p->Activate();
}

void O::_Community_Action(const std::string& _communityName) {
  // A name without an address is dropped here, so neither a link is opened nor a visit recorded
  // for it.
  if (GameLinks::address(_communityName).empty()) return;
  GameLinks::open(world(), _communityName);
  if (Game_Manager* gm = Game_Manager::existing())
    AnalyticsEvents::action(*gm, "visitCommunity", _communityName, "action:visitCommunity:" + _communityName);
}

void O::_WebSite_Action() {
  GameLinks::open(world(), "webSite");
  if (Game_Manager* gm = Game_Manager::existing())
    AnalyticsEvents::action(*gm, "webSiteVisit", "action:webSiteVisit");
}

// Only opens the exit panel; nothing here quits the game.
void O::_Exit_Action() {
  Game_Manager* gm = Game_Manager::existing();
  if (auto* p = gm ? gm->Controllers.ExitGamePanel.get() : nullptr) p->Activate();
}
