#pragma once
// What the guide reports to the phone's services: an achievement to the game service,
// an event to analytics and a design event to the analytics SDK. The running game provides
// an implementation as a world service (world().provide<GameServiceReports>) once its
// services are up; without one each report is logged and skipped.
#include <string>

namespace engine {
class World;
}

class GameServiceReports {
 public:
  virtual ~GameServiceReports() = default;
  virtual void UnlockAchievement(const std::string& achievementId) = 0;
  virtual void LogEvent(const std::string& type, const std::string& value) = 0;
  virtual void DesignEvent(const std::string& event) = 0;

  // The reports of `world`, or nullptr, logged as `what` skipped.
  static GameServiceReports* of(engine::World& world, const std::string& what);
};
