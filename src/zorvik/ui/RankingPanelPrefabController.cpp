/*
 * Writes five ready-made strings into the texts of a row, which awake() finds by name; nothing is
 * formatted or checked here.
 */
#include "zorvik/ui/RankingPanelPrefabController.h"

#include "engine/ui/Text.h"
#include "zorvik/ui/UiTexts.h"

void RankingPanelPrefabController::awake() {
  rankTxt = UiTexts::find(&object(), "rankTxt");
  nameTxt = UiTexts::find(&object(), "nameTxt");
  countryTxt = UiTexts::find(&object(), "countryTxt");
  scoreTxt = UiTexts::find(&object(), "scoreTxt");
  starsTxt = UiTexts::find(&object(), "starsTxt");
}

void RankingPanelPrefabController::SetValues(const std::string& _rank, const std::string& _name,
                                             const std::string& _country, const std::string& _score,
                                             const std::string& _stars) {
  if (rankTxt) rankTxt->text = _rank;
  // Only the name goes through UiTexts::fixed; the other four are assigned directly, and one whose
  // text was not found is skipped.
  UiTexts::fixed(nameTxt, _name, 20);
  if (countryTxt) countryTxt->text = _country;
  if (scoreTxt) scoreTxt->text = _score;
  if (starsTxt) starsTxt->text = _stars;
}
