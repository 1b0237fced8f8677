#pragma once
// The way out to the game service's achievements. The service is plugged in when the
// platform provides one; without it an unlock is logged and skipped, so the game plays the
// same on a machine without the service.
#include <functional>
#include <string>

class Achievements {
 public:
  using Unlocker = std::function<void(const std::string& id)>;

  // The identifiers as configured in the game-service console.
  static constexpr const char* kStartupGuide = "achievement_startup_guide";
  // The achievement for a newly opened chapter 2 to 5, or the castle (6: all chapters open).
  static const char* forChapter(int chapter);

  static void setUnlocker(Unlocker unlocker);
  static void UnlockAchievement(const std::string& id);
};
