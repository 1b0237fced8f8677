#pragma once
// A level played under the shipped interface scene (HUD, end panels, lives), on the
// virtual clock, with helpers for the player record's lives and the calendar.
#include <string>

#include "LevelFixture.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/time/Clock.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"
#include "zorvik/data/DateTimeText.h"
#include "zorvik/level/Level_Controller.h"

namespace zorvik_test {

class EndPanelsFixture : public LevelFixture {
 protected:
  static Game_Manager& gm() { return *Game_Manager::existing(); }
  static ControllersClass& slots() { return gm().Controllers; }
  engine::VirtualClock& clock() { return static_cast<engine::VirtualClock&>(session_->engine().clock()); }
  engine::World& world() { return session_->engine().world(); }
  void seconds(double s) { session_->run(static_cast<int>(s * 60 + 0.5)); }
  // Frames until the condition holds (at most `limit`); whether it did.
  template <class F>
  bool runUntil(F done, int limit = 1200) {
    for (int i = 0; i < limit && !done(); ++i) session_->step();
    return done();
  }
  std::string utcNow() { return DateTimeText::format(gm().CommonMethods.LiveDateTime()); }
  static int lives() { return std::stoi(Data_Vault::playerData.remainingLives.value_or("-1")); }
  static int diamonds() { return std::stoi(Data_Vault::playerData.diamonds.value_or("-1")); }
  bool showing(const std::string& path) {
    engine::SceneObject* o = world().findByPath(path);
    return o && o->activeInHierarchy();
  }
  // A one-bowl level named `name` with the egg resting in its bowl.
  LevelSession& openLevel(const std::string& name = "Level_1") {
    LevelSession& s = open(name, oneBowlScene());
    runUntil([&] { return s.controller()->The_Egg_Clone && !s.controller()->Just_Spawned; }, 600);
    return s;
  }
};

}  // namespace zorvik_test
