/*
 * Fills in the lives offer for whichever form passes its widgets. It compares the recorded stock
 * with the full stock, then either announces that everything is ready and hides the answers, or
 * writes the count and prices and shows them. The caller computes the prices beforehand.
 */
#include "zorvik/economy/LivesOffer.h"

#include <string>

#include "engine/ui/Text.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/economy/LivesPanel_Controller.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiTexts.h"

namespace lives_offer {

bool show(const engine::ComponentHandle<engine::ui::Text>& msgTxt,
          const engine::ComponentHandle<engine::ui::Text>& nextLifePriceTxt,
          const engine::ComponentHandle<engine::ui::Text>& allLivesPriceTxt,
          const engine::ObjectHandle& answers, const LivesArithmetic::Prices& prices) {
  Game_Manager* gm = Game_Manager::existing();
  const LivesPanel_Controller* lives = gm ? gm->Controllers.LivesPanel.get() : nullptr;
  // The full stock is what the lives display holds, or the rules' maximum without one.
  const int icons =
      lives ? static_cast<int>(lives->Lives.size()) : LivesArithmetic::maxLives(Data_Vault::constants);
  const int remaining = LivesPanel_Controller::Remaining_Lives();
  // A stock above the icon count also reads as full. The price texts keep their old values on this
  // path, since the answers that go with them are hidden.
  if (remaining >= icons) {
    UiTexts::localize(msgTxt, "dKey_msgTxt_allEggsReady", 30);
    PanelParts::show(answers, false);
    return false;
  }
  UiTexts::fixed(msgTxt,
                 UiTexts::text("dKey_msgTxt_youHave") + " " + std::to_string(remaining) + " " +
                     UiTexts::text("dKey_msgTxt_eggsReady"),
                 30);
  // Each price text is optional: an empty handle is skipped and the rest of the offer still
  // appears.
  if (engine::ui::Text* t = nextLifePriceTxt.get()) t->text = std::to_string(prices.nextLife);
  if (engine::ui::Text* t = allLivesPriceTxt.get()) t->text = std::to_string(prices.allLives);
  PanelParts::show(answers, true);
  return true;
}

}  // namespace lives_offer
