/*
 * Turns each game event into one call per analytics manager, with names and fields shaped for that
 * manager. The managers are checked separately, so a missing one does not stop the other's report.
 * The exception is gameEnded, which reports to neither unless the Firebase manager is initialised.
 */
#include "zorvik/services/AnalyticsEvents.h"

#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/services/FirebaseManagerClass.h"
#include "zorvik/services/GameAnalyticsManagerClass.h"

namespace {
using E = FirebaseManagerClass::EventType;

// The two field lists are separate parameters, so an event may send different details to each
// side; the present callers pass the same list twice.
void both(Game_Manager& gm, const std::string& eventName, const AnalyticsFields& params,
          const std::string& designPath, const AnalyticsFields& designFields) {
  if (gm.FirebaseManager) gm.FirebaseManager->LogEvent(eventName, params);
  if (gm.GameAnalyticsMan) gm.GameAnalyticsMan->designEvent(designPath, designFields);
}
}  // namespace

// Fractions are dropped, and a negative or NaN input counts as zero. Parts are not padded and
// hours do not wrap: 3725.9 gives "1:2:5" and 90000 gives "25:0:0".
std::string AnalyticsEvents::playDuration(double seconds) {
  const long long total = seconds > 0 ? static_cast<long long>(seconds) : 0;
  return std::to_string(total / 3600) + ":" + std::to_string(total / 60 % 60) + ":" +
         std::to_string(total % 60);
}

void AnalyticsEvents::fileLoaded(Game_Manager& gm, const std::string& playerName) {
  const AnalyticsFields f{{"playerName", playerName}, {"deviceId", gm.CommonMethods.GetUniqueID()}};
  both(gm, "fileLoaded", f, "event:fileLoaded", f);
}

void AnalyticsEvents::newUserCreated(Game_Manager& gm, const std::string& playerName) {
  // Here the name travels as the action's value, while the design event carries it as a named
  // field.
  if (gm.FirebaseManager) gm.FirebaseManager->LogEvent(E::action, "newUserCreated", playerName);
  if (gm.GameAnalyticsMan)
    gm.GameAnalyticsMan->designEvent("action:newUserCreated", {{"playerName", playerName}});
}

void AnalyticsEvents::gameEnded(Game_Manager& gm) {
  // This also guards the unchecked use of FirebaseManager at the end.
  if (!gm.FirebaseManager || !gm.FirebaseManager->_initialized) return;
  // The stored name is optional; without one the event carries an empty string.
  const AnalyticsFields f{{"playerName", Data_Vault::playerData.playerName.value_or("")},
                          {"playDuration", playDuration(gm.world().time().realtimeSinceStartup())}};
  both(gm, "gameEnded", f, "event:gameEnded", f);
  // End comes last, once the event has been handed to the manager.
  gm.FirebaseManager->End();
}

void AnalyticsEvents::levelCompleted(Game_Manager& gm, int levelNum) {
  if (gm.FirebaseManager)
    gm.FirebaseManager->LogEvent("levelCompleted", {{"levelNum", std::to_string(levelNum)}});
  if (gm.GameAnalyticsMan) gm.GameAnalyticsMan->progressionCompleted(levelNum);
}

// An amount of 50 and a reward of "coins" go to Firebase as the single text "50 coins", but to
// design analytics as two fields.
void AnalyticsEvents::freeRewardCollected(Game_Manager& gm, int amount, const std::string& reward) {
  const std::string amountText = std::to_string(amount);
  if (gm.FirebaseManager)
    gm.FirebaseManager->LogEvent("freeRewardCollected", {{"freeRewardCollected", amountText + " " + reward}});
  if (gm.GameAnalyticsMan)
    gm.GameAnalyticsMan->designEvent("action:freeRewardCollected",
                                     {{"reward", reward}, {"amount", amountText}});
}

// The network name reaches only the design analytics side; Firebase gets the kind and the
// placement.
void AnalyticsEvents::adShown(Game_Manager& gm, const std::string& kind, const std::string& network,
                              const std::string& placement) {
  if (gm.FirebaseManager) gm.FirebaseManager->LogEvent(E::showAd, kind, placement);
  if (gm.GameAnalyticsMan) gm.GameAnalyticsMan->adEvent(kind, network, placement);
}

void AnalyticsEvents::action(Game_Manager& gm, const std::string& parameter, const std::string& designPath) {
  if (gm.FirebaseManager) gm.FirebaseManager->LogEvent(E::action, parameter);
  if (gm.GameAnalyticsMan) gm.GameAnalyticsMan->designEvent(designPath);
}

// The value goes to Firebase only, so anything the design side must tell apart has to be part of
// designPath.
void AnalyticsEvents::action(Game_Manager& gm, const std::string& parameter, const std::string& value,
                             const std::string& designPath) {
  if (gm.FirebaseManager) gm.FirebaseManager->LogEvent(E::action, parameter, value);
  if (gm.GameAnalyticsMan) gm.GameAnalyticsMan->designEvent(designPath);
}

// The screen "gameCredits" becomes the design path "showScreen:gameCredits".
void AnalyticsEvents::showScreen(Game_Manager& gm, const std::string& screen) {
  if (gm.FirebaseManager) gm.FirebaseManager->LogEvent(E::showScreen, screen);
  if (gm.GameAnalyticsMan) gm.GameAnalyticsMan->designEvent("showScreen:" + screen);
}

// Firebase receives this as a showScreen event, design analytics as an error event.
void AnalyticsEvents::startBundleDownloadError(Game_Manager& gm) {
  if (gm.FirebaseManager) gm.FirebaseManager->LogEvent(E::showScreen, "startBundle_downloadError");
  if (gm.GameAnalyticsMan) gm.GameAnalyticsMan->errorEvent("start bundle download error");
}
