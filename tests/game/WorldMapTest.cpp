// The world map as shipped, played with injected pointer input on the virtual clock: the
// drag, the coast and its bounds, the glides, the level buttons and the level-select
// panel, and the themes by height.
#include <cmath>
#include <numbers>

#include "WorldMapFixture.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "zorvik/economy/Lives_Dialog_Controller.h"
#include "zorvik/map/Chapters_Titles_Transition_Controller.h"
#include "zorvik/map/FastForwardingButtons_Controller.h"
#include "zorvik/map/MapTheme.h"
#include "zorvik/map/World_Label_Follower.h"
#include "zorvik/ui/LevelSelect_Panel_Controller.h"
#include "zorvik/ui/UI_Panel_Animations_Controller.h"

namespace zorvik_test {
namespace {

// The turn about the vertical axis that takes rotation `a` to `b`, in degrees.
float yawBetween(const engine::Quat& a, const engine::Quat& b) {
  const engine::Quat d = glm::inverse(a) * b;
  return glm::degrees(2.0f * std::atan2(d.y, d.w));
}

class WorldMapTest : public WorldMapFixture {};

TEST_F(WorldMapTest, TheViewStartsAtTheLatestLevelWithItsButtonInFront) {
  makePlayer(25);
  openMap();
  ASSERT_TRUE(cam().Enable_Update);
  EXPECT_NEAR(height(), button(25).transform().position().y, 1e-3);
  const engine::Vec3 b = button(25).transform().position();
  EXPECT_NEAR(b.x, 0, 1e-2);
  EXPECT_LT(b.z, 0);  // on the tower's near side
}

// A level number is drawn over the picture, so it must show only while its button is on
// the camera's side of the tower, never through the tower for a button behind it.
TEST_F(WorldMapTest, LevelNumbersShowOnlyForButtonsOnTheCamerasSideOfTheTower) {
  makePlayer(25);
  openMap();
  int facing = 0, behind = 0;
  struct View {
    int level;
    float turn;  // degrees, added after the level's own view
  };
  for (const View view : {View{5, 0}, View{18, -70}, View{27, 70}, View{12, 180}}) {
    SCOPED_TRACE(testing::Message() << view.level << " turned " << view.turn);
    viewLevel(view.level);
    cylinder().transform().setRotation(cylinder().transform().rotation() *
                                       glm::angleAxis(glm::radians(view.turn), engine::Vec3(0, 1, 0)));
    engine_->runFrames(2);
    const engine::Vec3 eye = engine::Camera::main(world())->transform().position();
    for (int n = 1; n <= 50; ++n) {
      SCOPED_TRACE(n);
      const engine::Vec3 p = button(n).transform().position();
      const engine::Vec3 out = glm::normalize(engine::Vec3(p.x, 0, p.z));
      const engine::Vec3 toEye = glm::normalize(engine::Vec3(eye.x - p.x, 0, eye.z - p.z));
      const float side = glm::dot(out, toEye);
      auto* label = world().findByPath("Map_Canvas/Level_Numbers/Label_" + std::to_string(n));
      ASSERT_NE(label, nullptr);
      const bool labelShown = label->getComponent<World_Label_Follower>()->shown();
      const engine::Vec2 s = screenOf(p);
      const bool central = s.x > 60 && s.x < 480 && s.y > 120 && s.y < 840;
      if (side < -0.1f && central) {
        ++behind;
        EXPECT_FALSE(labelShown) << "behind the tower";
      }
      if (side > 0.1f && central) {
        ++facing;
        EXPECT_TRUE(labelShown) << "in front, in the middle of the screen";
      }
    }
  }
  EXPECT_GE(facing, 6) << "the views hold front buttons to check";
  EXPECT_GE(behind, 6) << "and buttons behind the tower on the screen";
}

TEST_F(WorldMapTest, ADragMovesTheCarrierAQuarterUnitAndTurnsTheCylinderHalfADegreePerPixel) {
  makePlayer(25);
  openMap();
  const float y0 = height();
  const engine::Quat r0 = cylinder().transform().rotation();
  // Upward: the map follows the finger, the carrier goes down.
  drag({100, 600}, {100, 500}, 10, false);
  EXPECT_NEAR(height(), y0 - 25, 1e-3);
  EXPECT_NEAR(yawBetween(r0, cylinder().transform().rotation()), 0, 1e-3);
  // Sideways in the same press: 100 pixels to the right turn it by +50 degrees.
  for (int i = 1; i <= 10; ++i) {
    input_->injectPointerMove({100.0f + 10 * i, 500});
    engine_->runFrame();
  }
  EXPECT_NEAR(height(), y0 - 25, 1e-3);
  EXPECT_NEAR(yawBetween(r0, cylinder().transform().rotation()), 50, 1e-2);
  EXPECT_TRUE(manager().isDragging);
}

TEST_F(WorldMapTest, TheCoastEasesOutOverTwoSecondsFromTheLastFrameSpeed) {
  makePlayer(25);
  openMap();
  drag({100, 700}, {100, 500}, 10);  // 20 pixels a frame: 5 units a frame, 300 a second
  EXPECT_TRUE(cam().coasting());
  EXPECT_NEAR(cam().momentum_Tree_Velocity, 300, 1);
  const float atRelease = height();
  float last = atRelease;
  double seconds = 0;
  while (cam().coasting() && seconds < 3) {
    engine_->runFrame();
    seconds += 1.0 / 60;
    EXPECT_LE(height(), last + 1e-4);  // always down, the way the finger went
    last = height();
  }
  EXPECT_NEAR(seconds, 2.0, 2.0 / 60);
  // The sine ease-out covers v T (1 - 2/pi) from a speed v.
  EXPECT_NEAR(atRelease - last, 300 * 2 * (1 - 2 / std::numbers::pi), 6);
  engine_->runFrames(30);
  EXPECT_FLOAT_EQ(height(), last);
}

TEST_F(WorldMapTest, ADragThatStoppedBeforeReleaseDoesNotCoast) {
  makePlayer(25);
  openMap();
  drag({100, 700}, {100, 500}, 10, false);
  engine_->runFrames(3);  // held still
  input_->injectPointerUp({100, 500});
  engine_->runFrame();
  const float y = height();
  engine_->runFrames(150);
  EXPECT_FLOAT_EQ(height(), y);
}

struct BoundCase {
  int latest;
  int chapter;
  float startAt;
  float dragPixels;  // positive: the finger goes down, the carrier up
  float bound;       // the height neither the drag nor the coast passes
  bool upper;
};

TEST_F(WorldMapTest, DragAndCoastStopAtTheBounds) {
  const BoundCase cases[] = {
      {8, 1, 400, 300, 472, true},     // the chapter 2 lock
      {3, 1, 120, -400, 35, false},    // the bottom of the map
      {50, 6, 2450, 400, 2548, true},  // the top, no lock left
  };
  for (const BoundCase& c : cases) {
    SCOPED_TRACE(c.latest);
    Data_Vault::playerData = {};
    makePlayer(c.latest, 1, c.chapter);
    if (!manager().Controllers.Mouse)
      openMap();
    else
      loadMap();
    engine::Vec3 p = carrier().transform().position();
    p.y = c.startAt;
    carrier().transform().setPosition(p);
    engine_->runFrame();
    // Centred on the screen's middle, so the finger stays below the HUD along the top.
    const float from = 480 - c.dragPixels / 2;
    input_->injectPointerDown({200, from});
    engine_->runFrame();
    float extreme = height();
    for (int i = 1; i <= 8; ++i) {
      input_->injectPointerMove({200, from + c.dragPixels * i / 8});
      engine_->runFrame();
      extreme = c.upper ? std::max(extreme, height()) : std::min(extreme, height());
    }
    input_->injectPointerUp({200, from + c.dragPixels});
    for (int i = 0; i < 150; ++i) {
      engine_->runFrame();
      extreme = c.upper ? std::max(extreme, height()) : std::min(extreme, height());
    }
    EXPECT_NEAR(extreme, c.bound, 1e-3);
  }
}

TEST_F(WorldMapTest, TheFastForwardArrowShowsFarAboveAndGlidesBackToTheLatestButton) {
  makePlayer(25);
  openMap();
  FastForwardingButtons_Controller& ff = *manager().Controllers.FastForwardingButtonsPanel;
  using B = FastForwardingButtons_Controller::buttonsEnum;
  const float latestY = button(25).transform().position().y;
  drag({100, 300}, {100, 900}, 20, false);  // 150 units up
  engine_->runFrames(60);
  EXPECT_TRUE(ff.IsButtonLoaded(B::Down));
  EXPECT_FALSE(ff.IsButtonLoaded(B::Up));
  // The arrow stays while the view is back between 50 and 100 units above.
  input_->injectPointerMove({100, 900 - 320});
  engine_->runFrames(3);
  EXPECT_NEAR(height() - latestY, 70, 1e-2);
  EXPECT_TRUE(ff.IsButtonLoaded(B::Down));
  input_->injectPointerUp({100, 580});
  engine_->runFrame();
  ff.FF_Action();
  EXPECT_TRUE(cam().gliding());
  engine_->runFrames(180);
  EXPECT_FALSE(cam().gliding());
  EXPECT_FLOAT_EQ(height(), latestY);
  EXPECT_NEAR(button(25).transform().position().x, 0, 1e-2);
  engine_->runFrames(60);
  EXPECT_FALSE(ff.IsButtonLoaded(B::Down));
}

TEST_F(WorldMapTest, AWonLevelShowsThePreviousLevelThenGlidesToTheNewOne) {
  makePlayer(26);
  Data_Vault::tempLevel.Status = "Winning";
  openMap();
  EXPECT_EQ(Data_Vault::tempLevel.Status.value_or(""), "Return");
  EXPECT_NEAR(height(), button(25).transform().position().y, 1e-3);
  engine_->runFrames(25);  // half a second on the previous level
  EXPECT_NEAR(height(), button(25).transform().position().y, 1e-3);
  engine_->runFrames(130);
  EXPECT_FLOAT_EQ(height(), button(26).transform().position().y);
  EXPECT_NEAR(button(26).transform().position().x, 0, 1e-2);
}

TEST_F(WorldMapTest, LockedButtonsIgnoreTapsAndAnUnlockedOneOpensItsLevel) {
  makePlayer(3);
  openMap();
  LevelSelect_Panel_Controller& panel = *manager().Controllers.LevelSelectPanel;
  auto open = [&] { return panel._Animations_Controller->isLoaded; };
  viewLevel(4);
  tap(screenOf(button(4).transform().position()));
  engine_->runFrames(60);
  EXPECT_FALSE(open());
  viewLevel(2);
  tap(screenOf(button(2).transform().position()));
  engine_->runFrames(60);
  ASSERT_TRUE(open());
  EXPECT_EQ(panel.Level_Num, 2);
  EXPECT_EQ(panel.titleTxt->text, "Level 2");
  // Level 2 was won with 3 stars and 200 points.
  for (std::size_t s = 0; s < 3; ++s) EXPECT_TRUE(panel.fillStars[s]->activeSelf());
  EXPECT_EQ(panel.scoreTxt->text, "Score : 200");
  world()
      .findByPath("Map_Canvas/LevelSelectPanel/Content/Frame/playBtn")
      ->getComponent<engine::ui::Button>()
      ->press();
  EXPECT_TRUE(waitForScene("Level_2"));
}

TEST_F(WorldMapTest, PlayWithNoLivesOpensTheLivesDialogForThatLevelInsteadOfTheLevel) {
  makePlayer(3);
  Data_Vault::playerData.remainingLives = "0";
  openMap();
  LevelSelect_Panel_Controller& panel = *manager().Controllers.LevelSelectPanel;
  panel.Activate(2);
  engine_->runFrames(60);
  ASSERT_TRUE(panel._Animations_Controller->isLoaded);
  world()
      .findByPath("Map_Canvas/LevelSelectPanel/Content/Frame/playBtn")
      ->getComponent<engine::ui::Button>()
      ->press();
  engine_->runFrames(60);
  Lives_Dialog_Controller* lives = manager().Controllers._Lives_Dialog_Controller.get();
  ASSERT_NE(lives, nullptr);
  EXPECT_TRUE(lives->isOpen());
  EXPECT_TRUE(lives->LoadLevelAfterwords);
  EXPECT_EQ(lives->LevelToLoad, 2);
  EXPECT_FALSE(panel._Animations_Controller->isLoaded);
  engine_->runFrames(120);
  EXPECT_EQ(activeScene(), "World_Map");
}

TEST_F(WorldMapTest, TheLevelPanelShowsOnlyEarnedStarsAndAScoreAboveZero) {
  makePlayer(3);
  openMap();
  LevelSelect_Panel_Controller& panel = *manager().Controllers.LevelSelectPanel;
  panel.Activate(3);  // not played yet
  engine_->runFrames(60);
  for (std::size_t s = 0; s < 3; ++s) EXPECT_FALSE(panel.fillStars[s]->activeSelf());
  EXPECT_FALSE(panel.scoreTxt->object().parent()->activeSelf());
  panel.Close_Panel();
  engine_->runFrames(60);
  panel.Activate(1);  // 2 stars
  EXPECT_TRUE(panel.fillStars[0]->activeSelf());
  EXPECT_TRUE(panel.fillStars[1]->activeSelf());
  EXPECT_FALSE(panel.fillStars[2]->activeSelf());
  EXPECT_TRUE(panel.scoreTxt->object().parent()->activeSelf());
}

TEST_F(WorldMapTest, LocksOfOpenChaptersHideAndTheFirstClosedOneBoundsTheCamera) {
  makePlayer(12, 1, 2);
  openMap();
  for (int k = 2; k <= 6; ++k)
    EXPECT_EQ(world().findByPath("Chapter_Locks/Lock_" + std::to_string(k))->activeSelf(), k > 2) << k;
  EXPECT_EQ(manager().Latest_ChapterLock_Transform.get(), world().findByPath("Chapter_Locks/Lock_3"));
  EXPECT_FLOAT_EQ(cam().upperBound(), 975);
}

struct ThemeCase {
  float y;
  int from, to;  // the chapters blended (the same one: held)
  float f;
};

TEST_F(WorldMapTest, TowerMaterialAndSkyBlendAcrossTheBands) {
  makePlayer(50, 1, 6);
  openMap();
  const ThemeCase cases[] = {
      {100, 1, 1, 0},
      {409, 1, 1, 0},
      {410, 1, 2, 0},
      {470, 1, 2, 0.5f},
      {529, 1, 2, 119 / 120.0f},
      {530, 2, 2, 0},
      {977.5f, 2, 3, 0.5f},
      {1485, 3, 4, 0.5f},
      {1982.5f, 4, 5, 0.5f},
      {2100, 5, 5, 0},
  };
  const auto tints = MapTheme::defaultTints();
  Mouse_Controller_Moving_Cam& m = cam();
  // The tower draws with the very material the camera blends.
  auto* trunk = world().findByPath("Tower/Rotate_Cylinder/Trunk")->getComponent<engine::MeshRenderer>();
  ASSERT_NE(trunk, nullptr);
  EXPECT_EQ(trunk->sharedMaterial(), m.Local_Material);
  for (const ThemeCase& c : cases) {
    SCOPED_TRACE(c.y);
    engine::Vec3 p = carrier().transform().position();
    p.y = c.y;
    carrier().transform().setPosition(p);
    engine_->runFrame();
    const engine::Color a = m.assignMaterials[static_cast<std::size_t>(c.from - 1)]->color();
    const engine::Color b = m.assignMaterials[static_cast<std::size_t>(c.to - 1)]->color();
    const engine::Color tower = m.Local_Material->color();
    EXPECT_NEAR(tower.r, a.r + c.f * (b.r - a.r), 1e-4);
    EXPECT_NEAR(tower.g, a.g + c.f * (b.g - a.g), 1e-4);
    ASSERT_TRUE(m.Skybox_Material);
    const engine::Color sky = m.Skybox_Material->getColor(MapTheme::kTint);
    const engine::Color ta = tints[static_cast<std::size_t>(c.from - 1)];
    const engine::Color tb = tints[static_cast<std::size_t>(c.to - 1)];
    EXPECT_NEAR(sky.r, ta.r + c.f * (tb.r - ta.r), 1e-4);
    EXPECT_NEAR(sky.b, ta.b + c.f * (tb.b - ta.b), 1e-4);
    EXPECT_NEAR(sky.a, 128 / 255.0f, 1e-4);
  }
  // At 470 the sky is half-way between chapter 1 and 2.
  engine::Vec3 p = carrier().transform().position();
  p.y = 470;
  carrier().transform().setPosition(p);
  engine_->runFrame();
  const engine::Color sky = m.Skybox_Material->getColor(MapTheme::kTint);
  EXPECT_NEAR(sky.r, (116 + 128) / 2.0f / 255, 1e-4);
  EXPECT_NEAR(sky.g, (108 + 128) / 2.0f / 255, 1e-4);
  EXPECT_NEAR(sky.b, (76 + 128) / 2.0f / 255, 1e-4);
}

// The first chapter's title starts its slide where the map's camera rests, so a player at
// the foot of the tower reads it whole; it is gone once the camera has climbed 100 units.
TEST_F(WorldMapTest, TheFirstChaptersTitleIsWholeAtTheFootAndSlidesAwayOverTheNextHundredUnits) {
  makePlayer(50, 1, 6);
  openMap();
  engine::SceneObject* header = world().findByPath("Map_Canvas/Chapter_Titles/Chapter_1/Header");
  ASSERT_NE(header, nullptr);
  const struct { float y, slid; } cases[] = {{35, 0}, {85, 0.5f}, {135, 1}, {300, 1}};
  auto* titles = world().findByPath("World_Map")->getComponent<Chapters_Titles_Transition_Controller>();
  ASSERT_NE(titles, nullptr);
  const float rest = titles->Header_Start_Position.x;  // where the scene put it
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y);
    engine::Vec3 p = carrier().transform().position();
    p.y = c.y;
    carrier().transform().setPosition(p);
    engine_->runFrame();
    const float x = header->transform().localPosition().x;
    EXPECT_NEAR(x - rest, c.slid * Chapters_Titles_Transition_Controller::kSlide, 1e-3);
  }
}

}  // namespace
}  // namespace zorvik_test
