#pragma once
#include <chrono>
#include <cstdint>
#include <string>

#include "engine/object/SceneObject.h"
#include "engine/routine/Routine.h"
#include "zorvik/data/playerDataClass.h"

class Game_Manager;

// Small services many parts need: the current time, the application's and the device's
// identity, sizes for the player, the chapter of a level, the size of a file on the
// download server, and handing a button the keyboard focus.
class CommonMethodsClass {
 public:
  using DateTime = std::chrono::sys_seconds;

  static constexpr double kFileSizeTimeoutSeconds = 5;
  static constexpr const char* kFileSizeUserAgent =
      "Mozilla/5.0 (Linux; Android 5.0; SM-G900P Build/LRX21T) AppleWebKit/537.36 (KHTML, like Gecko) "
      "Chrome/76.0.3809.132 Mobile Safari/537.36";

  explicit CommonMethodsClass(Game_Manager& manager) : _manager(manager) {}

  // UTC now from the engine's clock (the virtual clock's calendar in tests and headless runs).
  DateTime dateTimeNow() const;
  DateTime LiveDateTime() const;

  // The launcher sets these once at start; the defaults serve tools and tests.
  static void setApplicationInfo(std::string version, std::string packageName);
  static std::string GetVersionNumber();
  static std::string GetPackageName();

  // An identifier of this device for this game: derived from the machine id with the
  // game's own key, so the raw machine id never leaves the device. "" when there is none.
  std::string GetUniqueID() const;
  std::string GetReferenceId() const;
  static std::string referenceIdOf(const std::string& deviceId);

  static int GetChapterNum(int levelNum);
  static std::string humanReadableSize(std::int64_t size);

  // Yields the size in bytes of the file at `url` (HEAD request, "Content-Length"), 0 when
  // the server sends no length, -1 on any failure or after 5 seconds without an answer.
  // Run it through CoroutineWithDataClass to read the size.
  static engine::Routine GetFileSize(std::string url);

  // The install referrer (asked once, then kept on the manager) and the link the game
  // was launched with, from the device; "" when unknown.
  std::string GetInstallReferrer();
  std::string readDeepLink();

  // A development build (--dev): SDK debug logging, the development content address and
  // "DEV: " before the version. False in the shipped configuration.
  static bool isDevelopmentEnv() { return s_development; }
  static void setDevelopmentEnv(bool development) { s_development = development; }

  // The lives recovery of the player record (Data_Vault) against LiveDateTime: seconds
  // until the stock is full, lives due now, and the given record with the due lives added.
  int getTotalRecoveryTime() const;
  int fast_get_num_of_lives_to_add() const;
  playerDataClass& processLivesRecovery_inTempData(playerDataClass& tempData) const;

  // Makes sure the button carries an enabled focusOnMe.
  static void giveFocusToButton(engine::SceneObject* _buttonGameObject);

 private:
  static inline bool s_development = false;
  Game_Manager& _manager;
};
