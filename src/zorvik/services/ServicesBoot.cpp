/*
 * Starts the platform services one after another in two coroutines that work on Game_Manager. A
 * step runs when the world offers its platform interface and, where a manager component does the
 * work, that component exists too. Steps under WaitFor hold up the sequence until their routine
 * ends; the others are started and left to themselves.
 */
#include "zorvik/services/ServicesBoot.h"

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "platform/ads/IAdMediation.h"
#include "platform/analytics/IAnalytics.h"
#include "platform/analytics/IRemoteConfig.h"
#include "platform/device/IDeviceServices.h"
#include "platform/gameservices/IGameServices.h"
#include "platform/notifications/INotifications.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/services/APPODEALManagerClass.h"
#include "zorvik/services/FacebookManClass.h"
#include "zorvik/services/FirebaseManagerClass.h"
#include "zorvik/services/GPGManagerClass.h"
#include "zorvik/services/GameAnalyticsManagerClass.h"
#include "zorvik/services/NotificationsManagerClass.h"

namespace {

// Whether the device has the service; an absent one is named once and skipped.
template <class Service>
bool present(Game_Manager& gm, const char* name) {
  // Callers put this check to the left of &&, so an absent service is logged even when its manager
  // component is missing too.
  if (gm.world().service<Service>()) return true;
  engine::log::info("Preparation_Controller : \n{}: not available on this platform; skipped", name);
  return false;
}

}  // namespace

engine::Routine ServicesBoot::startServices(Game_Manager& manager) {
  // A handle replaces the reference because the manager can be destroyed while this coroutine is
  // suspended.
  engine::ComponentHandle<Game_Manager> self(&manager);
  if (present<IDesignAnalytics>(*self, "design-event analytics and remote configuration") &&
      self->GameAnalyticsMan) {
    self->GameAnalyticsMan->Start();
    co_await engine::WaitFor{self->startRoutine(self->GameAnalyticsMan->getRemoteConfigDataCo())};
  }
  // The wait above is the only one with steps after it, so the handle is tested again here before
  // its next use.
  if (!self) co_return;
  if (present<IEventAnalytics>(*self, "event analytics") && self->FirebaseManager)
    self->FirebaseManager->Start();
  if (present<IDeviceServices>(*self, "install referrer")) self->CommonMethods.GetInstallReferrer();
  if (present<IDeviceServices>(*self, "launch link"))
    self->InstallIntentExtras = self->CommonMethods.readDeepLink();
  if (present<ISocialSdk>(*self, "social SDK") && self->FacebookManager) self->FacebookManager->Start();
  if (present<IAdMediation>(*self, "advertising mediation") && self->APPODEALManager)
    self->APPODEALManager->Initialize();
  // Comes last, so no other service has to wait for the sign-in.
  if (present<IGameServices>(*self, "game-services sign-in") && self->GPGManager)
    co_await engine::WaitFor{self->startRoutine(self->GPGManager->Initialize())};
}

engine::Routine ServicesBoot::startNotifications(Game_Manager& manager) {
  engine::ComponentHandle<Game_Manager> self(&manager);
  if (present<INotifications>(*self, "notifications") && self->NotificationsMan)
    co_await engine::WaitFor{self->startRoutine(self->NotificationsMan->initializeCo())};
}
