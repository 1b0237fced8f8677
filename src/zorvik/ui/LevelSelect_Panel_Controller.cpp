/*
 * Fills in and opens the dialog for one level, then starts that level on request. awake() has to
 * run before Activate(), because it finds the stars and texts that Activate() writes to.
 * Activate() stores the level number, which UpdateScore() uses to read the saved result and
 * Play_Action() uses to ask for the level.
 */
#include "zorvik/ui/LevelSelect_Panel_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/economy/Lives_Dialog_Controller.h"
#include "zorvik/map/MapRecord.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/ui/LoadingRequests.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiTexts.h"

namespace {

// Gives the localized text, or the fallback when a manager is absent, no language is loaded or the
// lookup throws a standard exception. The title and score can then still be shown in English.
std::string keyValue(const std::string& key, const std::string& fallback) {
  Game_Manager* gm = Game_Manager::existing();
  if (!gm || !gm->LocalizationManager || gm->LocalizationManager->langsDictionary.empty()) return fallback;
  try {
    return gm->LocalizationManager->GetKeyValue(key, false);
  } catch (const std::exception& e) {
    engine::log::warn("LevelSelect_Panel_Controller : \n{}", e.what());
    return fallback;
  }
}

}  // namespace

void LevelSelect_Panel_Controller::describe(
    engine::ComponentTypeBuilder<LevelSelect_Panel_Controller>& type) {
  type.method("Close_Panel", &LevelSelect_Panel_Controller::Close_Panel)
      .method("Play_Action", &LevelSelect_Panel_Controller::Play_Action);
}

void LevelSelect_Panel_Controller::awake() {
  Add_Animation_Controller();
  if (Game_Manager* m = Game_Manager::Instance()) m->Controllers.LevelSelectPanel = this;
  fillStars.clear();
  // The order matters, because UpdateScore() switches the stars on by index.
  for (const char* name : {"filled_01", "filled_02", "filled_03"})
    fillStars.emplace_back(Game_Manager::getChildGameObject(&object(), name));
  titleTxt = UiTexts::find(&object(), "titleTxt");
  scoreTxt = UiTexts::find(&object(), "scoreTxt");
}

void LevelSelect_Panel_Controller::start() {
  engine::SceneObject* play = object().findDescendant("playBtnTxt");
  if (play)
    UiTexts::localize(engine::ComponentHandle<engine::ui::Text>(play->getComponent<engine::ui::Text>()),
                      "dKey_buttonTxt_play", 30);
}

void LevelSelect_Panel_Controller::Activate(int _Level_Num) {
  Level_Num = _Level_Num;
  UiTexts::fixed(titleTxt, keyValue("dKey_msgTxt_level", "Level") + " " + std::to_string(Level_Num), 30);
  if (scoreTxt) scoreTxt->object().parent()->setActive(false);
  if (Game_Manager* gm = Game_Manager::existing()) gm->DebugLog("de-activating stars");
  // The same dialog serves one level after another. Going from a level with 3 stars to one with 1
  // would leave all three lit without this reset.
  for (const engine::ObjectHandle& s : fillStars)
    if (s) s->setActive(false);
  UpdateScore();
  open();
}

void LevelSelect_Panel_Controller::UpdateScore() {
  const int stars = map_record::stars(Level_Num);
  // A saved count of 2 lights entries 0 and 1; the size check stops a larger count from running
  // past the list.
  for (int i = 0; i < stars && i < static_cast<int>(fillStars.size()); ++i)
    if (fillStars[static_cast<std::size_t>(i)]) fillStars[static_cast<std::size_t>(i)]->setActive(true);
  const int score = map_record::score(Level_Num);
  UiTexts::fixed(scoreTxt, keyValue("dKey_msgTxt_score", "Score") + " : " + std::to_string(score), 30);
  // A score of 0 keeps the score's parent object hidden.
  if (scoreTxt) scoreTxt->object().parent()->setActive(score > 0);
}

void LevelSelect_Panel_Controller::Play_Action() {
  if (!PanelParts::isLoaded(_Animations_Controller)) return;
  // A life count that is missing or cannot be parsed is taken as 0, which leads to the lives
  // dialog and not into the level.
  const int lives = map_record::parseInt(Data_Vault::playerData.remainingLives).value_or(0);
  Close_Panel();
  Game_Manager* gm = Game_Manager::existing();
  if (!gm) return;
  if (lives > 0) {
    LoadingRequests::playLevel(Level_Num);
  } else if (Lives_Dialog_Controller* dialog = gm->Controllers._Lives_Dialog_Controller.get()) {
    dialog->ActivateThenLoadLevel(Level_Num);
  } else {
    engine::log::warn(
        "LevelSelect_Panel_Controller : \n_Lives_Dialog_Controller is not registered; level {} not started",
        Level_Num);
  }
}
