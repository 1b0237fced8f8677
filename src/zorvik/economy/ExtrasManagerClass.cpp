/*
 * Sells bundles of the two extras for diamonds and takes single ones from stock when they are
 * used. A purchase looks its bundle up in kBundles, reads every number it needs, checks the limit
 * and then the price, and only then changes the player record. Amounts are stored as text and are
 * parsed again for each operation. Purchases and uses end in saveAndRefresh, which writes the
 * record and updates the panels that show it.
 */
#include "zorvik/economy/ExtrasManagerClass.h"

#include "engine/log/Log.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/economy/DiamondsPanel_Controller.h"
#include "zorvik/economy/ExtrasMenu_Controller.h"
#include "zorvik/economy/LivesArithmetic.h"
#include "zorvik/services/RedirectToStorePanel_Controller.h"
#include "zorvik/ui/UiTexts.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

namespace {

constexpr const char* kLog = "ExtrasManagerClass : \n";
using Item = ExtrasManagerClass::ExtrasManItem;
using Kind = ExtrasManagerClass::Kind;

// The count and cost are pointers to members, so a row names which constant to read and the value
// comes from the constants object at the time of the call.
struct BundleRow {
  Item item;
  std::string_view name;
  Kind kind;
  std::string ConstantsClass::*count;
  std::string ConstantsClass::*cost;
};

using C = ConstantsClass;
// itemName and bundle both search this table. A bundle item without a row would get an empty name
// and could not be bought.
constexpr BundleRow kBundles[] = {
    {Item::TimeSlowers_Bundle_A, "TimeSlowers_Bundle_A", Kind::TimeSlowers, &C::PowerUps_TimeSlowers_A_Count,
     &C::PowerUps_TimeSlowers_A_CostInDiamonds},
    {Item::TimeSlowers_Bundle_B, "TimeSlowers_Bundle_B", Kind::TimeSlowers, &C::PowerUps_TimeSlowers_B_Count,
     &C::PowerUps_TimeSlowers_B_CostInDiamonds},
    {Item::TimeSlowers_Bundle_C, "TimeSlowers_Bundle_C", Kind::TimeSlowers, &C::PowerUps_TimeSlowers_C_Count,
     &C::PowerUps_TimeSlowers_C_CostInDiamonds},
    {Item::TimeSlowers_Bundle_D, "TimeSlowers_Bundle_D", Kind::TimeSlowers, &C::PowerUps_TimeSlowers_D_Count,
     &C::PowerUps_TimeSlowers_D_CostInDiamonds},
    {Item::PathShowers_Bundle_A, "PathShowers_Bundle_A", Kind::PathShowers, &C::PowerUps_PathShowers_A_Count,
     &C::PowerUps_PathShowers_A_CostInDiamonds},
    {Item::PathShowers_Bundle_B, "PathShowers_Bundle_B", Kind::PathShowers, &C::PowerUps_PathShowers_B_Count,
     &C::PowerUps_PathShowers_B_CostInDiamonds},
    {Item::PathShowers_Bundle_C, "PathShowers_Bundle_C", Kind::PathShowers, &C::PowerUps_PathShowers_C_Count,
     &C::PowerUps_PathShowers_C_CostInDiamonds},
    {Item::PathShowers_Bundle_D, "PathShowers_Bundle_D", Kind::PathShowers, &C::PowerUps_PathShowers_D_Count,
     &C::PowerUps_PathShowers_D_CostInDiamonds},
};

std::optional<int> whole(const std::optional<std::string>& text) {
  const auto v = LivesArithmetic::parseWhole(text);
  // The upper bound keeps sums within int: two values of at most 1,000,000,000 add up to
  // 2,000,000,000, below the limit of 2,147,483,647. Negative values count as unreadable.
  if (!v || *v < 0 || *v > 1'000'000'000) return std::nullopt;
  return static_cast<int>(*v);
}

// Returns a reference into the live player record, so assigning to it changes the stock that is
// saved next.
NullableText& stockField(Kind kind) {
  return kind == Kind::TimeSlowers ? Data_Vault::playerData.extras.timeSlowers
                                   : Data_Vault::playerData.extras.pathShowers;
}

}  // namespace

std::string_view ExtrasManagerClass::itemName(ExtrasManItem item) {
  if (item == Item::TimeSlower) return "TimeSlower";
  if (item == Item::PathShower) return "PathShower";
  for (const BundleRow& b : kBundles)
    if (b.item == item) return b.name;
  return "";
}

std::optional<ExtrasManagerClass::Bundle> ExtrasManagerClass::bundle(ExtrasManItem item,
                                                                     const ConstantsClass& k) {
  for (const BundleRow& b : kBundles) {
    if (b.item != item) continue;
    const auto count = whole(k.*b.count);
    const auto price = whole(k.*b.cost);
    // One unreadable number voids the whole bundle, so it cannot be sold at a guessed price or
    // size.
    if (!count || !price) return std::nullopt;
    return Bundle{b.kind, *count, *price};
  }
  // The single items have no row and end here too.
  return std::nullopt;
}

std::optional<int> ExtrasManagerClass::stock(Kind kind) { return whole(stockField(kind)); }

ExtrasManagerClass::Outcome ExtrasManagerClass::Work(ExtrasManOperation _operation, ExtrasManItem _item) {
  if (_operation == ExtrasManOperation::Buy) return BuyExtras(_item);
  ConsumeExtras(_item);
  return Outcome::Done;
}

ExtrasManagerClass::Outcome ExtrasManagerClass::BuyExtras(ExtrasManItem _item) {
  const bool single = _item == Item::TimeSlower || _item == Item::PathShower;
  if (single) {
    saveAndRefresh();
    return Outcome::Done;
  }
  // Everything is read before anything is changed, so an unreadable value leaves both the stock
  // and the balance as they were.
  const auto b = bundle(_item, Data_Vault::constants);
  const auto diamonds = whole(Data_Vault::playerData.diamonds);
  const auto have = b ? stock(b->kind) : std::nullopt;
  const bool timeSlowers = b && b->kind == Kind::TimeSlowers;
  // For an unknown bundle this reads the PathShowers limit, which does no harm because the empty
  // bundle is rejected just below.
  const auto limit = whole(timeSlowers ? Data_Vault::constants.PowerUps_TimeSlowers_MaxLimit
                                       : Data_Vault::constants.PowerUps_PathShowers_MaxLimit);
  if (!b || !diamonds || !have || !limit) {
    engine::log::error("{}the stock, the balance or the constants of {} cannot be read; nothing bought", kLog,
                       itemName(_item));
    return Outcome::Unreadable;
  }
  // Reaching the limit exactly is allowed: with 8 in stock and a limit of 10, a bundle of 2 passes
  // and one of 3 is refused. This comes before the price check, so a player who fails both sees
  // the limit message.
  if (*have + b->count > *limit) {
    toast("Sorry, you can't have more than " + std::to_string(*limit) +
          (timeSlowers ? " TimeSlowers" : " PathShowers"));
    return Outcome::OverLimit;
  }
  // The dialog checks before it opens; checked again here so no way in can overdraw.
  if (*diamonds < b->price) {
    // A price of 50 with a balance of 20 asks for 30 more.
    const std::string msg = UiTexts::text("dKey_msgTxt_youNeed") + " \n" +
                            std::to_string(b->price - *diamonds) + " " +
                            UiTexts::text("dKey_msgTxt_moreDiamonds");
    if (RedirectToStorePanel_Controller* redirect = _manager.Controllers.RedirectToStorePanel.get())
      redirect->Activate("Diamonds", msg);
    else
      engine::log::warn("{}{}", kLog, msg);
    return Outcome::TooFewDiamonds;
  }
  // The balance and the stock change together before the single save below, so the file never
  // holds one without the other.
  Data_Vault::playerData.diamonds = std::to_string(*diamonds - b->price);
  stockField(b->kind) = std::to_string(*have + b->count);
  toast(std::string(itemName(_item)) + " Added.");
  saveAndRefresh();
  return Outcome::Done;
}

void ExtrasManagerClass::ConsumeExtras(ExtrasManItem _item) {
  // Only single items are taken from stock; a bundle passed here changes nothing and is merely
  // followed by a save and refresh.
  if (_item == Item::TimeSlower || _item == Item::PathShower) {
    const Kind kind = _item == Item::TimeSlower ? Kind::TimeSlowers : Kind::PathShowers;
    if (const auto have = stock(kind))
      stockField(kind) = std::to_string(*have - 1);
    else
      engine::log::error("{}the stock of {} cannot be read; nothing taken", kLog, itemName(_item));
  }
  saveAndRefresh();
}

void ExtrasManagerClass::saveAndRefresh() {
  // The save comes first and the screens follow. A panel that is not registered at the moment is
  // skipped.
  if (_manager.StorageManager)
    _manager.StorageManager->SaveData(StorageManagerClass::dataSavedNotification::Hide);
  if (ExtrasMenu_Controller* menu = _manager.Controllers.ExtrasMenu.get()) menu->UpdateDisplayes();
  if (DiamondsPanel_Controller* diamonds = _manager.Controllers.DiamondsPanel.get())
    diamonds->UpdateScreens();
}

void ExtrasManagerClass::toast(const std::string& message) {
  // Without a toast panel the message goes to the log, so the outcome can still be traced.
  if (toastMessages_Panel_Controller* toasts = _manager.Controllers._toastMessages_Panel_Controller.get())
    toasts->toastMessage(message);
  else
    engine::log::info("{}{}", kLog, message);
}
