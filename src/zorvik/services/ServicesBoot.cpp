#include "zorvik/services/ServicesBoot.h"

#include "engine/log/Log.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/services/APPODEALManagerClass.h"
#include "zorvik/services/FacebookManClass.h"
#include "zorvik/services/FirebaseManagerClass.h"
#include "zorvik/services/GPGManagerClass.h"
#include "zorvik/services/GameAnalyticsManagerClass.h"
#include "zorvik/services/NotificationsManagerClass.h"

engine::Routine ServicesBoot::startServices(Game_Manager& manager) {
  engine::ComponentHandle<Game_Manager> self(&manager);
  if (self && self->GameAnalyticsMan) {
    self->GameAnalyticsMan->Start();
    co_await engine::WaitFor{self->startRoutine(self->GameAnalyticsMan->getRemoteConfigDataCo())};
  }
  if (!self) co_return;
  if (self->FirebaseManager) self->FirebaseManager->Start();
  self->CommonMethods.GetInstallReferrer();
  self->InstallIntentExtras = self->CommonMethods.readDeepLink();
  if (self->FacebookManager) self->FacebookManager->Start();
  if (self->APPODEALManager) self->APPODEALManager->Initialize();
  if (self->GPGManager) co_await engine::WaitFor{self->startRoutine(self->GPGManager->Initialize())};
}

engine::Routine ServicesBoot::startNotifications(Game_Manager& manager) {
  engine::ComponentHandle<Game_Manager> self(&manager);
  if (self && self->NotificationsMan)
    co_await engine::WaitFor{self->startRoutine(self->NotificationsMan->initializeCo())};
}
