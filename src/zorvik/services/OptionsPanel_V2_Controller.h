/*
 * Declares a component that holds its scene parts as handles, which awake() fills by object name.
 * The actions are public so that describe() and the listeners can reach them, while the helpers
 * for marks, toasts and the scene test stay private.
 */
#pragma once
// The options panel: a "settings" tab (music, effects, game-services sign-in, language,
// player file, achievements, leaderboard) and a "community" tab (share, reward code,
// rate, support, credits, community links, web site), and the way out of the game.
#include <string>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "zorvik/ui/Panel_Controller.h"

namespace engine::ui {
// Forward declarations suffice, since this header only names these types inside handles.
class Text;
class ScrollRect;
}  // namespace engine::ui

class OptionsPanel_V2_Controller : public Panel_Controller {
  ZK_COMPONENT(OptionsPanel_V2_Controller)

 public:
  using TextHandle = engine::ComponentHandle<engine::ui::Text>;
  static constexpr const char* kShareSubject = "Zorvik";
  // Ends with a newline because the share address is appended directly.
  static constexpr const char* kShareText =
      "Zorvik for android. 3D, Casual, Challenging and Addictive, INSTALL IT NOW.\n";

  // Each handle bears the name of the scene object it is looked up by.
  TextHandle settingsBtnTxt, communityBtnTxt, googleBtnTxt, languageBtnTxt, playerFileBtnTxt,
      achievementsBtnTxt, leaderboardBtnTxt, shareBtnTxt, rewardCodeBtnTxt, rateUsBtnTxt, supportBtnTxt,
      creditsBtnTxt, exitBtnTxt, versionNumTxt;
  engine::ObjectHandle settingsBtn, communityBtn;
  // Within each pair one state shows while the other is hidden.
  engine::ObjectHandle settingsBtn_selectedState, settingsBtn_nonSelectedState, communityBtn_selectedState,
      communityBtn_nonSelectedState;
  engine::ObjectHandle settingsPanel, communityPanel;
  // These hold the scroll view found above each tab's "Content", not a transform.
  engine::ComponentHandle<engine::ui::ScrollRect> settingsPanel_contentRectTrans,
      communityPanel_contentRectTrans;
  // Visible means the feature is off or the player is signed out.
  engine::ObjectHandle musicBanImage, sfxBanImage, googlePlayBanImage;
  // True only while _GooglePlaySignOut_Action() runs its steps.
  bool _isSigningInOutRunning = false;

  static void describe(engine::ComponentTypeBuilder<OptionsPanel_V2_Controller>& type);
  void awake() override;
  void start() override;

  void _Activate();
  void Close_Panel();
  // Names other than "settings" and "community" are ignored.
  void _TabClick_Action(const std::string& tabName);
  void _MusicToggle_Action();
  void _SFXToggle_Action();
  void _GooglePlaySignIn_Action();
  void _GooglePlaySignOut_Action();
  void _GooglePlaySignInOut_Action();
  void _SelectLanguage_Action();
  void _PlayerInfo_Action();
  void _ShowAchievements_Action();
  void _ShowLeaderboard_Action();
  void _Share_Action();
  void _RewardCode_Action();
  void _Rate_Action();
  void _Support_Action();
  void _Credit_Action();
  // Takes the link name, without the button's "Btn" ending.
  void _Community_Action(const std::string& _communityName);
  void _WebSite_Action();
  void _Exit_Action();

  // The tab whose body shows: "settings" or "community".
  std::string shownTab() const;

 private:
  void showSwitchMarks();
  bool onWorldMap() const;
  void toastText(const std::string& text) const;
  void toastKey(const std::string& key) const;
  void bindButton(const char* name, void (OptionsPanel_V2_Controller::*action)());
  static engine::Routine shareAtEndOfFrame(engine::ComponentHandle<OptionsPanel_V2_Controller> self);
};
