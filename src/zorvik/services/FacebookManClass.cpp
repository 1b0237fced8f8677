/*
 * Starts the social SDK and sends the game's events through it. Start either activates at once or
 * waits for the init callback, and both paths meet in activateAndReport, which sends the first
 * event.
 */
#include "zorvik/services/FacebookManClass.h"

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "zorvik/core/Game_Manager.h"

FacebookManClass::FacebookManClass(Game_Manager& manager) : _manager(manager) {}

void FacebookManClass::Start() {
  ISocialSdk* sdk = _manager.world().service<ISocialSdk>();
  if (!sdk) {
    engine::log::warn("FacebookManager : \nno social SDK on this device");
    return;
  }
  if (sdk->isSdkInitialized()) {
    activateAndReport();
    return;
  }
  // The callbacks can outlive the manager, so its address is compared with the existing one before
  // it is used.
  Game_Manager* manager = &_manager;
  sdk->init(
      [manager](bool ok) {
        if (Game_Manager::existing() == manager && manager->FacebookManager)
          manager->FacebookManager->InitCallback(ok);
      },
      [manager](bool shown) {
        if (Game_Manager::existing() == manager && manager->FacebookManager)
          manager->FacebookManager->isGameShown(shown);
      });
}

void FacebookManClass::InitCallback(bool initialized) {
  if (!initialized) {
    engine::log::error("FacebookManager : \nFailed to Initialize the social SDK");
    return;
  }
  activateAndReport();
}

void FacebookManClass::activateAndReport() {
  ISocialSdk* sdk = _manager.world().service<ISocialSdk>();
  if (!sdk) return;
  sdk->activateApp();
  logEvent("gameStarted", {{"clientVersion", CommonMethodsClass::GetVersionNumber()}});
}

// Hiding the game stops scaled time; showing it sets the scale to 1, whatever it was before.
void FacebookManClass::isGameShown(bool shown) { _manager.world().time().setTimeScale(shown ? 1 : 0); }

void FacebookManClass::logEvent(const std::string& eventName, const AnalyticsFields& _params) {
  ISocialSdk* sdk = _manager.world().service<ISocialSdk>();
  // Events sent before initialisation are dropped with a warning, not queued.
  if (!sdk || !sdk->isSdkInitialized()) {
    engine::log::warn("FacebookManager : \n\"{}\" not sent: the social SDK is not started", eventName);
    return;
  }
  // The prefix is added to each name, so "gameStarted" is sent as "game_gameStarted".
  sdk->logAppEvent("game_" + eventName, _params);
}
