/*
 * Hands a fixed list of component types to the registry it is given, and keeps no state. The types
 * come from the ui, level, economy and services folders, and their headers are included here
 * because each type is named as a template argument.
 */
#include "zorvik/ui/UiPanels.h"

#include "engine/object/ComponentRegistry.h"
#include "zorvik/economy/ExtrasMenu_Controller.h"
#include "zorvik/economy/Extras_Item_Controller.h"
#include "zorvik/economy/Extras_Purchase_Controller.h"
#include "zorvik/economy/LivesPanel_Controller.h"
#include "zorvik/economy/Lives_Dialog_Controller.h"
#include "zorvik/economy/Store_Panel_Controller.h"
#include "zorvik/level/GameCanvas_Controller.h"
#include "zorvik/level/GameOver_Panel_Controller.h"
#include "zorvik/level/LevelTitelPanel_Controller.h"
#include "zorvik/level/PausePanel_Controller.h"
#include "zorvik/level/ScorePanel_Controller.h"
#include "zorvik/level/TimerPanel_Controller.h"
#include "zorvik/level/Winning_Panel_Controller.h"
#include "zorvik/services/RedirectToStorePanel_Controller.h"
#include "zorvik/ui/ActivePanelCloser_Controller.h"
#include "zorvik/ui/Close_Panel_Controller.h"
#include "zorvik/ui/DeletePlayerFile_Panel_Controller.h"
#include "zorvik/ui/EditPlayerName_Panel_Controller.h"
#include "zorvik/ui/ExitGame_Panel_Controller.h"
#include "zorvik/ui/FadeOut.h"
#include "zorvik/ui/Fade_In_Out_UI_Object.h"
#include "zorvik/ui/Fade_UI_Object.h"
#include "zorvik/ui/Generic_Panel_Controller.h"
#include "zorvik/ui/LevelSelect_Panel_Controller.h"
#include "zorvik/ui/NewUser_Panel_Controller_FastEntry.h"
#include "zorvik/ui/PlayerInformation_Panel_Controller.h"
#include "zorvik/ui/PopUp_Panel_Controller.h"
#include "zorvik/ui/RankingPanelPrefabController.h"
#include "zorvik/ui/SelectLanguage_Panel_Controller.h"
#include "zorvik/ui/SigningInStatusPanel_Controller.h"
#include "zorvik/ui/StartGamePanel_Controller.h"
#include "zorvik/ui/ThreeD_Button_Animations_Controller.h"
#include "zorvik/ui/ThreeD_Button_Controller.h"
#include "zorvik/ui/Toggle_Panel_Controller.h"
#include "zorvik/ui/UI_Animations_Controller.h"
#include "zorvik/ui/UI_Button_Animations_Controller.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UI_standAlonePanel_Controller.h"
#include "zorvik/ui/Verifing_Panel_Controller.h"
#include "zorvik/ui/WelcomePanel_Controller.h"
#include "zorvik/ui/focusOnMe.h"
#include "zorvik/ui/focusWatcher.h"
#include "zorvik/ui/focusWatcher_v2.h"
#include "zorvik/ui/switchFocus_inChildren.h"
#include "zorvik/ui/switchFocus_inInputList.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

// A new component of this group needs both its include above and a line here. The registry is
// passed by reference and used only during the call.
void registerUiPanels(engine::ComponentRegistry& registry) {
  // The animation component that other panels in this list work through, among them
  // UI_standAlonePanel_Controller and Verifing_Panel_Controller.
  registry.add<UI_Panel_Animations_Controller>();
  registry.add<toastMessages_Panel_Controller>();
  registry.add<PopUp_Panel_Controller>();
  registry.add<ExitGame_Panel_Controller>();
  registry.add<LevelSelect_Panel_Controller>();
  registry.add<StartGamePanel_Controller>();
  registry.add<WelcomePanel_Controller>();
  registry.add<NewUser_Panel_Controller_FastEntry>();
  registry.add<SigningInStatusPanel_Controller>();
  registry.add<ActivePanelCloser_Controller>();
  registry.add<Fade_In_Out_UI_Object>();
  registry.add<Fade_UI_Object>();
  registry.add<FadeOut>();
  // Its Press and Release are exposed by name in its describe, so a button in the scene can be
  // bound to them.
  registry.add<UI_Button_Animations_Controller>();
  registry.add<ThreeD_Button_Animations_Controller>();
  registry.add<ThreeD_Button_Controller>();
  registry.add<switchFocus_inChildren>();
  registry.add<switchFocus_inInputList>();
  registry.add<focusOnMe>();
  // This and the _v2 type below are separate classes with their own headers; registering one does
  // not cover the other.
  registry.add<focusWatcher>();
  registry.add<focusWatcher_v2>();
  registry.add<Generic_Panel_Controller>();
  // Holds a handle to a Generic_Panel_Controller, the type registered just above, so a scene using
  // this one names both.
  registry.add<Toggle_Panel_Controller>();
  registry.add<Close_Panel_Controller>();
  registry.add<UI_Animations_Controller>();
  registry.add<RankingPanelPrefabController>();
  // Does not scale anything itself; it needs the animation component registered at the top.
  registry.add<UI_standAlonePanel_Controller>();
  registry.add<SelectLanguage_Panel_Controller>();
  registry.add<PlayerInformation_Panel_Controller>();
  registry.add<EditPlayerName_Panel_Controller>();
  registry.add<DeletePlayerFile_Panel_Controller>();
  registry.add<Verifing_Panel_Controller>();
  // Its header sits in the services folder, although it is registered with the interface panels.
  registry.add<RedirectToStorePanel_Controller>();
  // The HUD and the end of a level.
  registry.add<GameCanvas_Controller>();
  registry.add<TimerPanel_Controller>();
  registry.add<LevelTitelPanel_Controller>();
  registry.add<ScorePanel_Controller>();
  registry.add<PausePanel_Controller>();
  registry.add<Winning_Panel_Controller>();
  registry.add<GameOver_Panel_Controller>();
  // This type and the next are declared in the economy folder, unlike the level-folder types
  // before them.
  registry.add<LivesPanel_Controller>();
  registry.add<Lives_Dialog_Controller>();
  // The power-ups and the store.
  registry.add<Store_Panel_Controller>();
  // The types of this last group also have their headers in the economy folder.
  registry.add<Extras_Purchase_Controller>();
  registry.add<ExtrasMenu_Controller>();
  registry.add<Extras_Item_Controller>();
}
