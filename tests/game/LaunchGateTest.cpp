// The launch tap on every launcher kind, in a one-bowl level with a panel over the top half
// of the screen: a tap launches only when neither its press nor its release is over the
// interface; cannons also ignore taps while they animate; the older bowl launcher counts a
// touch resting on the interface as well.
#include <memory>
#include <string>

#include "LevelFixture.h"
#include "engine/input/Input.h"
#include "engine/object/World.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "zorvik/level/Cannon_1_Controller.h"
#include "zorvik/level/Cannon_2_Controller.h"
#include "zorvik/level/Fire_The_Egg.h"
#include "zorvik/level/Fire_The_Egg_V2.h"
#include "zorvik/level/Level_Controller.h"

namespace zorvik_test {
namespace {

enum class Launcher { Bowl, OlderBowl, RotatingCannon, ShaftCannon };

std::string nameOf(Launcher kind) {
  switch (kind) {
    case Launcher::Bowl:
      return "bowl";
    case Launcher::OlderBowl:
      return "older bowl";
    case Launcher::RotatingCannon:
      return "rotating cannon";
    case Launcher::ShaftCannon:
      return "shaft cannon";
  }
  return "?";
}

constexpr Launcher kAll[] = {Launcher::Bowl, Launcher::OlderBowl, Launcher::RotatingCannon,
                             Launcher::ShaftCannon};

bool launched() { return !Level_Controller::_The_Egg_Manager.canFire(); }

class LaunchGate : public LevelFixture {
 protected:
  // The level with the egg ready in a launcher of this kind. A cannon is loaded by hand
  // (as its mouth trigger would) and `settle` frames let its load animation end.
  LevelSession& ready(Launcher kind, int settle = 10) {
    LevelSession& s = open("Level_1", oneBowlScene());
    addPanel(s);
    engine::World& w = s.engine().world();
    engine::SceneObject* bowl = w.findByPath("Group/Bowls/Bowl_1/The_Bowl_With_Colliders");
    EXPECT_NE(bowl, nullptr);
    if (kind == Launcher::OlderBowl) {
      bowl->getComponent<Fire_The_Egg_V2>()->setEnabled(false);
      bowl->addComponent<Fire_The_Egg>();
    }
    s.run(150);
    Level_Controller* c = s.controller();
    EXPECT_TRUE(c->The_Egg_Clone);
    EXPECT_TRUE(Level_Controller::_The_Egg_Manager.canFire());
    if (kind == Launcher::RotatingCannon || kind == Launcher::ShaftCannon) {
      engine::SceneObject& body = w.createObject("Cannon_Body");
      body.transform().setPosition({4, 2, 0});
      engine::SceneObject& holder = w.createObject("Cannon", &body);
      Cannon* cannon = nullptr;
      if (kind == Launcher::RotatingCannon)
        cannon = &holder.addComponent<Cannon_1_Controller>();
      else
        cannon = &holder.addComponent<Cannon_2_Controller>();
      s.step();  // the new components start
      cannon->Load_Cannon();
      EXPECT_EQ(c->Active_Bowl_GameObject.get(), &body);
      EXPECT_EQ(c->The_Egg_Clone->object().parent(), &body);
      s.run(settle);
    }
    return s;
  }

  // A raycast-target panel over the top half of the screen.
  void addPanel(LevelSession& s) {
    engine::World& w = s.engine().world();
    ui_ = w.service<engine::ui::UiSystem>();
    if (!ui_) ui_ = &s.engine().addSystem(std::make_unique<engine::ui::UiSystem>(w));
    engine::SceneObject& canvas = w.createObject("Canvas");
    canvas.addComponent<engine::ui::Canvas>();
    engine::SceneObject& panel = w.createObject("Panel", &canvas);
    auto& rt = panel.addComponent<engine::ui::RectTransform>();
    rt.anchorMin = {0, 0.5f};
    rt.anchorMax = {1, 1};
    rt.sizeDelta = {0, 0};
    panel.addComponent<engine::ui::Image>();
  }

  // Screen points (y down from the top) on the panel and on the playfield.
  engine::Vec2 onPanel() const { return {ui_->screenSize().x * 0.5f, ui_->screenSize().y * 0.2f}; }
  engine::Vec2 onField() const { return {ui_->screenSize().x * 0.5f, ui_->screenSize().y * 0.8f}; }

  // Presses at `from`, holds for a few frames and releases at `to`.
  static void tap(LevelSession& s, engine::Vec2 from, engine::Vec2 to) {
    s.input().injectPointerDown(from);
    s.run(4);
    s.input().injectPointerUp(to);
    s.run(4);
  }

  engine::ui::UiSystem* ui_ = nullptr;
};

TEST_F(LaunchGate, OnlyATapThatNeitherStartsNorEndsOnThePanelLaunches) {
  struct Case {
    bool pressOnPanel, releaseOnPanel, launches;
  };
  const Case cases[] = {
      {false, false, true},
      {true, false, false},
      {false, true, false},
      {true, true, false},
  };
  for (Launcher kind : kAll)
    for (const Case& k : cases) {
      LevelSession& s = ready(kind);
      ASSERT_FALSE(launched());
      tap(s, k.pressOnPanel ? onPanel() : onField(), k.releaseOnPanel ? onPanel() : onField());
      EXPECT_EQ(launched(), k.launches) << nameOf(kind) << ", press on panel " << k.pressOnPanel
                                        << ", release on panel " << k.releaseOnPanel;
      if (k.launches) {
        // Launched: a free body, and a second tap before it lands changes nothing.
        Level_Controller* c = s.controller();
        EXPECT_EQ(c->The_Egg_Clone->object().parent(), nullptr) << nameOf(kind);
        EXPECT_FALSE(c->The_Egg_Clone->isKinematic()) << nameOf(kind);
        const engine::Vec3 v = c->The_Egg_Clone->velocity();
        tap(s, onField(), onField());
        EXPECT_TRUE(launched()) << nameOf(kind);
        EXPECT_LT(c->The_Egg_Clone->velocity().y, v.y) << nameOf(kind) << ": pushed again";
      }
    }
}

TEST_F(LaunchGate, ACannonIgnoresTapsWhileItAnimatesAndBowlsHaveNoSuchWait) {
  for (Launcher kind : kAll) {
    // Loaded (or resting) a frame ago: a cannon's 0.1 s load animation still runs.
    LevelSession& s = ready(kind, 1);
    s.input().injectPointerDown(onField());
    s.step();
    s.input().injectPointerUp(onField());
    s.run(2);
    const bool cannon = kind == Launcher::RotatingCannon || kind == Launcher::ShaftCannon;
    EXPECT_EQ(launched(), !cannon) << nameOf(kind);
    if (cannon) {
      s.run(10);
      tap(s, onField(), onField());
      EXPECT_TRUE(launched()) << nameOf(kind) << ": the next tap after loading fires";
    }
  }
}

TEST_F(LaunchGate, APressOnThePanelCountsEvenWhenItsBowlTakesOverDuringTheHold) {
  for (Launcher kind : {Launcher::Bowl, Launcher::OlderBowl}) {
    LevelSession& s = ready(kind);
    Level_Controller* c = s.controller();
    engine::SceneObject* bowl = c->Active_Bowl_GameObject.get();
    engine::SceneObject& other = s.engine().world().createObject("Bowl_Elsewhere");
    c->Set_Active_Bowl(&other, 2);
    s.input().injectPointerDown(onPanel());
    s.run(2);
    c->Set_Active_Bowl(bowl, 1);
    s.run(2);
    s.input().injectPointerUp(onField());
    s.run(3);
    EXPECT_FALSE(launched()) << nameOf(kind);
  }
}

TEST_F(LaunchGate, ATouchRestingOnThePanelHoldsTheOlderBowlLauncherOnly) {
  for (Launcher kind : {Launcher::Bowl, Launcher::OlderBowl}) {
    LevelSession& s = ready(kind);
    s.input().injectPointerDown(onField());
    s.step();
    // A second finger comes down on the panel while the first still holds the playfield.
    s.input().injectTouch(7, engine::TouchPhase::Began, onPanel());
    s.run(3);
    s.input().injectPointerUp(onField());
    s.run(3);
    EXPECT_EQ(launched(), kind == Launcher::Bowl) << nameOf(kind);
  }
}

}  // namespace
}  // namespace zorvik_test
