/*
 * Shows the player's saved record and leads to the panels that rename or delete it. awake() finds
 * the parts, start() settles the reading direction and the fixed labels, and Activate() fills the
 * rows from Data_Vault before it opens the panel. Renaming and deleting go ahead only on the world
 * map; elsewhere refuseOffMap() asks the player to return first.
 */
#include "zorvik/ui/PlayerInformation_Panel_Controller.h"

#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/services/AnalyticsEvents.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/ui/DeletePlayerFile_Panel_Controller.h"
#include "zorvik/ui/EditPlayerName_Panel_Controller.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"
#include "zorvik/ui/UiTexts.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

using Anim = UI_Panel_Animations_Controller;
using P = PlayerInformation_Panel_Controller;

namespace {

// False without a game manager or a localization manager, so the panel then reads from the left.
bool arabic() {
  Game_Manager* gm = Game_Manager::existing();
  return gm && gm->LocalizationManager && gm->LocalizationManager->GetMasterLang() == "Arabic";
}

}  // namespace

void P::describe(engine::ComponentTypeBuilder<P>& type) {
  type.method("Activate", &P::Activate)
      .method("editPlayerName_action", &P::editPlayerName_action)
      .method("deleteFile_action", &P::deleteFile_action)
      .method("Close_Panel", &P::Close_Panel);
}

void P::awake() {
  Add_Animation_Controller();
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers._PlayerInformation_Panel_Controller = this;
  engine::SceneObject* me = &object();
  infoPanel = Game_Manager::getChildGameObject(me, "infoPanel");
  if (infoPanel)
    vLayoutG = engine::ComponentHandle<engine::ui::VerticalLayoutGroup>(
        infoPanel->getComponent<engine::ui::VerticalLayoutGroup>());
  namePanel = Game_Manager::getChildGameObject(me, "namePanel");
  namePanelRtl = Game_Manager::getChildGameObject(me, "namePanelRtl");
  referenceIdTxt = UiTexts::find(me, "referenceIdTxt");
  scoreTxt = UiTexts::find(me, "scoreTxt");
  starsTxt = UiTexts::find(me, "starsTxt");
  levelTxt = UiTexts::find(me, "levelTxt");
  playTimeTxt = UiTexts::find(me, "playTimeTxt");
  titleTxt = UiTexts::find(me, "titleTxt");
  okBtnTxt = UiTexts::find(me, "okBtnTxt");
  deleteBtnTxt = UiTexts::find(me, "deleteBtnTxt");
}

void P::start() {
  // Right-to-left: the name line of its own and the rows read from the right.
  const bool rtl = arabic();
  PanelParts::show(namePanel, !rtl);
  PanelParts::show(namePanelRtl, rtl);
  // The same text name is looked up in either name line, so the search starts at the line in use.
  // This is why playerNameTxt is set here and not in awake().
  if (engine::SceneObject* names = rtl ? namePanelRtl.get() : namePanel.get())
    playerNameTxt = UiTexts::find(names, "playerNameTxt");
  if (rtl) {
    // Only the right-to-left case changes alignment; otherwise the one already set stays.
    if (auto* layout = vLayoutG.get()) layout->childAlignment = engine::ui::Alignment::UpperRight;
    // The list holds copies of the handles, but each copy leads to the same text object, so the
    // change reaches the panel.
    for (const TextHandle& t : {playerNameTxt, referenceIdTxt, scoreTxt, starsTxt, levelTxt, playTimeTxt})
      if (t) t->alignment = engine::ui::Alignment::MiddleRight;
  }
  UiTexts::localize(titleTxt, "dKey_msgTxt_playerFile", 30);
  UiTexts::localize(okBtnTxt, "dKey_buttonTxt_ok", 23);
  UiTexts::localize(deleteBtnTxt, "dKey_msgTxt_deleteFile", 23);
}

// Takes out whole days, then whole hours from the rest, then whole minutes, and drops the seconds.
// For 93784 seconds, 1 day (86400) leaves 7384, 2 hours (7200) leave 184, and that holds 3
// minutes: "1D 2H 3M."
std::string P::playTimeText(std::chrono::seconds played) {
  // A creation time later than the present, as after the clock is set back, would give negative
  // parts; it counts as zero.
  if (played.count() < 0) played = std::chrono::seconds(0);
  const auto days = std::chrono::duration_cast<std::chrono::days>(played);
  const auto hours = std::chrono::duration_cast<std::chrono::hours>(played - days);
  const auto minutes = std::chrono::duration_cast<std::chrono::minutes>(played - days - hours);
  return std::to_string(days.count()) + "D " + std::to_string(hours.count()) + "H " +
         std::to_string(minutes.count()) + "M.";
}

void P::setInformation() {
  Game_Manager* gm = Game_Manager::existing();
  const playerDataClass& r = Data_Vault::playerData;
  // This value, "0D 0H 0M.", stands when the creation date is missing or cannot be parsed, or
  // there is no game manager. Otherwise the time runs from the record's creation to now.
  std::string played = playTimeText(std::chrono::seconds(0));
  if (const auto created = DateTimeText::parse(r.creationDateTime.value_or("")); created && gm)
    played = playTimeText(gm->CommonMethods.dateTimeNow() - *created);
  struct Row {
    // Refers to the panel's own handle without copying it; the rows live only as long as this
    // call.
    const TextHandle& text;
    const char* key;
    std::string value;
  };
  // Fields missing from the record get defaults: an empty name, 0 for score and stars, and 1 for
  // the highest level.
  const Row rows[] = {
      {playerNameTxt, "dKey_msgTxt_playerName", r.playerName.value_or("")},
      {referenceIdTxt, "dKey_msgTxt_referenceId", gm ? gm->CommonMethods.GetReferenceId() : std::string()},
      {scoreTxt, "dKey_msgTxt_totalScore", r.overallScore.value_or("0")},
      {starsTxt, "dKey_msgTxt_totalStars", r.overallStars.value_or("0")},
      {levelTxt, "dKey_msgTxt_highestLevel", r.latestUnlockedLevel.value_or("1")},
      {playTimeTxt, "dKey_msgTxt_timePlayed", played},
  };
  // The label and the value are shaped together, so a right-to-left label and a name in
  // any script read as one line.
  for (const Row& row : rows) UiTexts::fixed(row.text, UiTexts::text(row.key) + " : " + row.value, 20);
}

void P::Activate() {
  // Keeps a repeated call from loading the panel again while it is opening, shown or closing.
  if (isOpen()) return;
  if (!_isAnimation_Controller_Added) Add_Animation_Controller();
  // Without a "Content" the attach above leaves no controller. There is nothing to open, so the
  // rows and the screen event are skipped too.
  if (!_Animations_Controller) return;
  // Filled in before the panel opens, so it does not come up with the values of the last time.
  setInformation();
  _Animations_Controller->LoadPanel(Anim::AddToActiveDialogs::Enabled, true, true);
  if (Game_Manager* gm = Game_Manager::existing()) AnalyticsEvents::showScreen(*gm, "playerInfo");
}

void P::Close_Panel() {
  if (_Animations_Controller)
    _Animations_Controller->UnLoadPanel(Anim::RemoveFromActiveDialogs::Enabled, true);
}

bool P::onWorldMap() const {
  auto* scenes = world().service<engine::SceneManager>();
  // A missing scene manager counts as being off the map, so both actions are then refused.
  return scenes && scenes->activeSceneName() == Loading_Panel_Controller::kWorldMapScene;
}

// `what` brings its own line break, which puts the shared advice on a second line. Without a toast
// panel the refusal is silent.
void P::refuseOffMap(const char* what) const {
  Game_Manager* gm = Game_Manager::existing();
  if (auto* toasts = gm ? gm->Controllers._toastMessages_Panel_Controller.get() : nullptr)
    toasts->toastMessage(std::string(what) + "Return to Home first.");
}

void P::editPlayerName_action() {
  if (!onWorldMap()) return refuseOffMap("Cant edit player name here.\n");
  Game_Manager* gm = Game_Manager::existing();
  if (auto* p = gm ? gm->Controllers.EditPlayerNamePanel.get() : nullptr) p->Activate();
}

// Goes no further than opening the delete panel; the record is not touched here.
void P::deleteFile_action() {
  if (!onWorldMap()) return refuseOffMap("Cant delete player file here.\n");
  Game_Manager* gm = Game_Manager::existing();
  if (auto* p = gm ? gm->Controllers.DeletePlayerFilePanel.get() : nullptr) p->Activate();
}
