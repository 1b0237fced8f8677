#pragma once
// The lives offer that the lives dialog and the no-more-lives form both show: while the stock
// is short, "You have N eggs ready" and the prices of one egg and of all of them; once it is
// full, "all eggs ready" and no prices.
#include "engine/object/Handle.h"
#include "zorvik/economy/LivesArithmetic.h"

namespace engine::ui {
class Text;
}

namespace lives_offer {

// Shows the offer at these prices; true when the stock is short (the prices are shown).
bool show(const engine::ComponentHandle<engine::ui::Text>& msgTxt,
          const engine::ComponentHandle<engine::ui::Text>& nextLifePriceTxt,
          const engine::ComponentHandle<engine::ui::Text>& allLivesPriceTxt,
          const engine::ObjectHandle& answers, const LivesArithmetic::Prices& prices);

}  // namespace lives_offer
