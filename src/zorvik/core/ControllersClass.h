#pragma once
// One slot per long-lived panel or controller. Each controller writes itself into its own
// slot when it wakes (RegisterPanel / RegisterController) and is reached as
// Game_Manager::Instance()->Controllers.<slot> from then on; nothing clears a slot, and a
// slot whose controller was destroyed reads as empty. Callers test a slot before use.
//
// The controller classes are only declared here, so this header does not depend on every
// panel of the game: a caller includes the class it calls, and every call is a direct,
// compile-checked one.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

class ActivePanelCloser_Controller;
class ChapterLockPanel_Controller;
class ConfirmBundlesDownload_Controller;
class CreditPanel_Controller;
class DeletePlayerFile_Panel_Controller;
class DiamondsPanel_Controller;
class EditPlayerName_Panel_Controller;
class EscapeCinema_Panel_Controller;
class ExitGame_Panel_Controller;
class ExtrasMenu_Controller;
class Extras_Purchase_Controller;
class FairyHelp_Controller;
class FastForwardingButtons_Controller;
class GameCanvas_Controller;
class GameOver_Panel_Controller;
class IconsPanel_Controller;
class LevelSelect_Panel_Controller;
class LevelTitelPanel_Controller;
class LivesPanel_Controller;
class Lives_Dialog_Controller;
class Loading_Panel_Controller;
class Mouse_Controller_Moving_Cam;
class NewUser_Panel_Controller_FastEntry;
class OptionsPanel_V2_Controller;
class PausePanel_Controller;
class PlayerInformation_Panel_Controller;
class PopUp_Panel_Controller;
class PreparationCanvas_Controller;
class Preparation_Controller;
class RateGame_Panel_Controller;
class RedirectToStorePanel_Controller;
class ScorePanel_Controller;
class SelectLanguage_Panel_Controller;
class ServerMessages_Panel_Controller;
class SigningInStatusPanel_Controller;
class StartGamePanel_Controller;
class StartupGuide_Controller;
class Store_Panel_Controller;
class SupportPanel_Controller;
class TimerPanel_Controller;
class Verifing_Panel_Controller;
class WelcomePanel_Controller;
class Winning_Panel_Controller;
class floatingDownloader_Panel_Controller;
class skipStartupGuide_panelController;
class toastMessages_Panel_Controller;

// A slot: a component handle of the controller's class. It is true exactly when get()
// gives the controller, so a slot holding a component of another class reads as empty.
template <class T>
class ControllerSlot : public engine::ComponentHandle<T> {
 public:
  using engine::ComponentHandle<T>::ComponentHandle;
};

class ControllersClass {
 public:
  ControllerSlot<::EscapeCinema_Panel_Controller> _EscapeCinema_Panel_Controller;
  ControllerSlot<::skipStartupGuide_panelController> skipStartupGuide_panelController;
  ControllerSlot<::ServerMessages_Panel_Controller> _ServerMessages_Panel_Controller;
  ControllerSlot<::Lives_Dialog_Controller> _Lives_Dialog_Controller;
  ControllerSlot<::Loading_Panel_Controller> LoadingPanel;
  ControllerSlot<::Winning_Panel_Controller> _Winning_Panel_Controller;
  ControllerSlot<::ScorePanel_Controller> ScorePanel;
  ControllerSlot<::ActivePanelCloser_Controller> _ActivePanelCloser_Controller;
  ControllerSlot<::Store_Panel_Controller> StorePanel;
  ControllerSlot<::Verifing_Panel_Controller> _Verifing_Panel_Controller;
  ControllerSlot<::ExtrasMenu_Controller> ExtrasMenu;
  ControllerSlot<::PlayerInformation_Panel_Controller> _PlayerInformation_Panel_Controller;
  ControllerSlot<::GameCanvas_Controller> GameCanvas;
  ControllerSlot<::floatingDownloader_Panel_Controller> floatingDownloaderPanel;
  ControllerSlot<::toastMessages_Panel_Controller> _toastMessages_Panel_Controller;
  ControllerSlot<::GameOver_Panel_Controller> _GameOver_Panel_Controller;
  ControllerSlot<::LevelTitelPanel_Controller> LevelTitelPanel;
  ControllerSlot<::RateGame_Panel_Controller> _RateGame_Panel_Controller;
  ControllerSlot<::StartupGuide_Controller> StartupGuide;
  ControllerSlot<::LivesPanel_Controller> LivesPanel;
  ControllerSlot<::DiamondsPanel_Controller> DiamondsPanel;
  ControllerSlot<::PausePanel_Controller> PausePanel;
  ControllerSlot<::ExitGame_Panel_Controller> ExitGamePanel;
  ControllerSlot<::LevelSelect_Panel_Controller> LevelSelectPanel;
  ControllerSlot<::WelcomePanel_Controller> WelcomePanel;
  ControllerSlot<::EditPlayerName_Panel_Controller> EditPlayerNamePanel;
  ControllerSlot<::DeletePlayerFile_Panel_Controller> DeletePlayerFilePanel;
  ControllerSlot<::NewUser_Panel_Controller_FastEntry> NewUserPanel_FastEntry;
  ControllerSlot<::PopUp_Panel_Controller> PopupPanel;
  ControllerSlot<::SigningInStatusPanel_Controller> SigningInStatusPanel;
  ControllerSlot<::StartGamePanel_Controller> StartGamePanel;
  ControllerSlot<::ChapterLockPanel_Controller> ChapterLockPanel;
  ControllerSlot<::FairyHelp_Controller> FairyHelp;
  ControllerSlot<::CreditPanel_Controller> CreditPanel;
  ControllerSlot<::Extras_Purchase_Controller> ExtrasPurchasePanel;
  ControllerSlot<::RedirectToStorePanel_Controller> RedirectToStorePanel;
  ControllerSlot<::FastForwardingButtons_Controller> FastForwardingButtonsPanel;
  ControllerSlot<::TimerPanel_Controller> TimerPanel;
  ControllerSlot<::Mouse_Controller_Moving_Cam> Mouse;
  ControllerSlot<::IconsPanel_Controller> IconsPanel;
  ControllerSlot<::SupportPanel_Controller> SupportPanel;
  ControllerSlot<::ConfirmBundlesDownload_Controller> ConfirmBundlesDownloadPanel;
  ControllerSlot<::Preparation_Controller> PreparationController;
  ControllerSlot<::SelectLanguage_Panel_Controller> SelectLanguage_Panel_Controller;
  ControllerSlot<::OptionsPanel_V2_Controller> OptionsPanel_V2_Controller;
  ControllerSlot<::PreparationCanvas_Controller> PreparationCanvas;
};

// Fills a slot from a component of any class (tests put stand-ins into the slots of
// panels whose classes the test does not build).
template <class T>
void fillControllerSlot(ControllerSlot<T>& slot, const engine::Component& component) {
  static_cast<engine::ComponentHandleBase&>(slot) = component.handleBase();
}
