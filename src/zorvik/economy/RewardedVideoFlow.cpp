/*
 * Plays a rewarded video for an offer and pays what it promises. run() is a coroutine that waits,
 * shows the video, polls for its end and then pays or asks for it to be watched; while it needs
 * the ads manager it looks it up again after a wait. Payment can come from the flow itself once it
 * has claimed the video, or from a callback handed to the ads manager. What differs between offers
 * is supplied as callbacks and settings in the Offer.
 */
#include "zorvik/economy/RewardedVideoFlow.h"

#include "engine/log/Log.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/economy/AdsManagerClass.h"
#include "zorvik/economy/DiamondsPanel_Controller.h"
#include "zorvik/economy/LivesArithmetic.h"
#include "zorvik/ui/PanelParts.h"
#include "zorvik/ui/UiTexts.h"
#include "zorvik/ui/Verifing_Panel_Controller.h"
#include "zorvik/ui/toastMessages_Panel_Controller.h"

namespace {

// The please-wait panel shown for the flow's time, closed however the flow ends.
class VerifyingShown {
 public:
  // The flag is raised only if a panel was found and activated, so hide() leaves alone a panel
  // this object did not show.
  VerifyingShown() {
    if (Verifing_Panel_Controller* p = panel()) {
      p->Activate();
      _shown = true;
    }
  }
  // A copy would carry the raised flag and close the panel a second time from its own destructor.
  VerifyingShown(const VerifyingShown&) = delete;
  VerifyingShown& operator=(const VerifyingShown&) = delete;
  ~VerifyingShown() { hide(); }
  // May be called before the destructor, which then finds the flag down and does nothing.
  void hide() {
    if (!_shown) return;
    _shown = false;
    if (Verifing_Panel_Controller* p = panel()) p->Deactivate();
  }

 private:
  static Verifing_Panel_Controller* panel() {
    Game_Manager* gm = Game_Manager::existing();
    return gm ? gm->Controllers._Verifing_Panel_Controller.get() : nullptr;
  }
  bool _shown = false;
};

AdsManagerClass* ads() {
  Game_Manager* gm = Game_Manager::existing();
  return gm ? gm->AdsManager.get() : nullptr;
}

AdsManagerClass::Ticket show(AdsManagerClass& a, RewardedVideoFlow::Video video,
                             AdsManagerClass::Reward credit) {
  using V = RewardedVideoFlow::Video;
  switch (video) {
    case V::FreeEgg:
      return a.ShowAvailableRewardedVideo_FreeEgg(std::move(credit));
    case V::FreeTime:
      return a.ShowAvailableRewardedVideo_FreeTime(std::move(credit));
    case V::Diamonds15:
      return a.ShowAvailableRewardedVideo_15Diamonds(std::move(credit));
    case V::Diamonds50:
      return a.ShowAvailableRewardedVideo_50_Diamonds(std::move(credit));
  }
  // Reached only with a value outside the enumerators; no video is asked for then.
  return 0;
}

}  // namespace

std::string RewardedVideoFlow::placementOf(Video video) {
  const adsPlacementsClass& p = Data_Vault::constants.adsPlacements;
  switch (video) {
    case Video::FreeEgg:
      return p.freeEgg();
    case Video::FreeTime:
      return p.freeTime();
    case Video::Diamonds15:
      return p.freeDiamonds_15();
    case Video::Diamonds50:
      return p.freeDiamonds_50();
  }
  return {};
}

// A missing ads manager counts as not ready.
bool RewardedVideoFlow::ready(Video video) {
  AdsManagerClass* a = ads();
  return a && a->isRewardedVideoReady(placementOf(video));
}

void RewardedVideoFlow::toast(const std::string& message) {
  Game_Manager* gm = Game_Manager::existing();
  if (toastMessages_Panel_Controller* t =
          gm ? gm->Controllers._toastMessages_Panel_Controller.get() : nullptr)
    t->toastMessage(message);
  else
    engine::log::info("RewardedVideoFlow : \n{}", message);
}

// The offer is taken by value so that its callbacks live in the coroutine's own frame and outlast
// the caller's function.
engine::Routine RewardedVideoFlow::run(Offer offer) {
  if (!ads()) co_return;
  if (offer.busy) offer.busy();
  // From here on an early co_return closes the panel through this object's destructor.
  VerifyingShown verifying;
  co_await engine::WaitSeconds{1};
  AdsManagerClass* a = ads();
  if (!a) co_return;
  // Paid even when this flow is gone by the time the video ends.
  AdsManagerClass::Reward credit = [grant = offer.grant, key = offer.toastKey] {
    if (grant) grant();
    toast(UiTexts::text(key, true));
  };
  // The credit holds its own copies of the grant and the toast key, because the offer goes away
  // with the flow.
  RewardedVideoTicket ticket(show(*a, offer.video, std::move(credit)));
  bool watched = false;
  // The first check comes at once and each later one after a second. An unwatched video uses
  // checks 0 to 4 with four waits between them; a claim on check 2 ends the loop after two waits.
  for (int i = 0; i < kChecks && !watched; ++i) {
    if (i > 0) {
      co_await engine::WaitSeconds{1};
      if (offer.checkFrameLater) co_await engine::NextFrame{};
    }
    if (!(a = ads())) co_return;
    watched = a->claimWatched(ticket.get());
  }
  if (watched) {
    if (offer.grant) offer.grant();
    toast(UiTexts::text(offer.toastKey, true));
    co_await engine::WaitSeconds{offer.secondsAfterGrant};
    // Hidden before granted runs, since that callback may close the offer's panel or start a
    // level.
    verifying.hide();
    if (offer.granted) offer.granted();
  } else {
    toast(UiTexts::text("dKey_msgTxt_youNeedToWatchAd", true));
    co_await engine::WaitSeconds{1};
    verifying.hide();
  }
  if (offer.done) offer.done();
}

void RewardedVideoFlow::grantDiamonds(int amount, const char* owner) {
  Game_Manager* gm = Game_Manager::existing();
  if (!gm) return;
  DiamondsPanel_Controller* panel = gm->Controllers.DiamondsPanel.get();
  if (panel) PanelParts::show(panel->rewardLoadingCircle, true);
  const auto have = LivesArithmetic::parseWhole(Data_Vault::playerData.diamonds);
  // An unreadable balance stays as it is, because writing the amount alone would replace it. A
  // balance of "120" with an amount of 15 becomes "135", is saved and is then displayed.
  if (!have) {
    engine::log::error("{} : \nthe diamond balance cannot be read; the reward is not added", owner);
    return;
  }
  Data_Vault::playerData.diamonds = std::to_string(*have + amount);
  if (gm->StorageManager) gm->StorageManager->SaveData(StorageManagerClass::dataSavedNotification::Hide);
  if (panel) panel->UpdateScreens();
}
