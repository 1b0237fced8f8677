/*
 * Fills the HUD's score and stars texts from the player data vault. On awake the panel registers
 * itself with the game manager and looks up its child objects and texts by name; Activate and
 * Deactivate then toggle the content object, and Update_Overall_Score rewrites the texts. Nothing
 * here polls the vault, so the texts change only when that method is called.
 */
#include "zorvik/level/ScorePanel_Controller.h"

#include "engine/object/SceneObject.h"
#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiTexts.h"

void ScorePanel_Controller::describe(engine::ComponentTypeBuilder<ScorePanel_Controller>& type) {
  type.method("Activate", &ScorePanel_Controller::Activate)
      .method("Deactivate", &ScorePanel_Controller::Deactivate)
      .method("Update_Overall_Score", &ScorePanel_Controller::Update_Overall_Score);
}

void ScorePanel_Controller::awake() {
  // Without a manager the panel still sets up its own parts, but is not registered.
  if (Game_Manager* gm = Game_Manager::Instance()) gm->Controllers.ScorePanel = this;
  _content = PanelParts::child(object(), "Content");
  scorePanel = PanelParts::child(object(), "scorePanel");
  starsPanel = PanelParts::child(object(), "starsPanel");
  scoreText = UiTexts::find(scorePanel.get(), "scoreTxt");
  starsText = UiTexts::find(starsPanel.get(), "starsTxt");
}

void ScorePanel_Controller::Activate() { PanelParts::show(_content, true); }

void ScorePanel_Controller::Deactivate() { PanelParts::show(_content, false); }

// Totals are optional strings; a missing one is shown as "0", so a score of 120 reads as the
// localised label, " : " and 120.
void ScorePanel_Controller::Update_Overall_Score() {
  // The leaderboard belongs to the game-services manager, which is not part of the game yet.
  UiTexts::fixed(
      scoreText,
      UiTexts::text("dKey_msgTxt_score") + " : " + Data_Vault::playerData.overallScore.value_or("0"), 23);
  if (starsText) starsText->text = Data_Vault::playerData.overallStars.value_or("0");
}
