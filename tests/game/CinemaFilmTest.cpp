// The intro film of a new player's map: the shipped film template in a small map with its
// play camera, the shipped interface scene, on the virtual clock.
#include <functional>
#include <vector>

#include "GuideFixture.h"
#include "engine/object/Transform.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "zorvik/camera/Cinema_Manager.h"
#include "zorvik/camera/UI_Slides_Controller.h"

namespace zorvik_test {
namespace {

// The map as the film needs it: a play camera and the film, told which camera that is.
constexpr const char* kMap = R"({"objects": [
  {"name": "Main Camera", "position": [0, 30, -60], "components": [{"type": "Camera"}]},
  {"template": "Cinema", "name": "Cinema", "fields": {"Cinema_Manager": {"Main_Camera": "Main Camera"}}}
]})";

// Game seconds from the start of the film to the switch to the play camera, when every
// Next is pressed as soon as it shows.
constexpr double kScriptSeconds = 166.5;
constexpr int kNextPoints = 12;

class CinemaFilmTest : public GuideFixture {
 protected:
  Cinema_Manager& startFilm() {
    loadCanvas();
    useLanguage("English");
    enterScene("World_Map", kMap);  // no player file: the film starts
    Cinema_Manager* c = Cinema_Manager::find(world());
    EXPECT_NE(c, nullptr);
    return *c;
  }
  // Runs frame by frame, pressing Next whenever it shows, until `done` holds or `seconds`
  // have passed; returns the frames run.
  template <class Done>
  int playUntil(Cinema_Manager& c, double seconds, Done done, int* presses = nullptr) {
    const int limit = static_cast<int>(seconds * 60);
    for (int f = 0; f < limit; ++f) {
      if (done()) return f;
      if (engine::SceneObject* next = c.next_Button.get(); next && next->activeInHierarchy()) {
        next->getComponent<engine::ui::Button>()->press();
        if (presses) ++*presses;
      }
      engine_->runFrame();
    }
    return limit;
  }
  static bool anyRigShowing(const Cinema_Manager& c) {
    for (const auto& r : c.Camera)
      if (r && r->activeInHierarchy()) return true;
    return false;
  }
  // Play mode with nothing of the film left: the state every way out of the film reaches.
  void expectPlayMode(Cinema_Manager& c) {
    EXPECT_FALSE(c._isCinemaActive);
    EXPECT_FALSE(c._introFilmRunning);
    EXPECT_TRUE(showing("Main Camera"));
    EXPECT_FALSE(anyRigShowing(c));
    EXPECT_FALSE(showing("Cinema/UI_Canvas")) << "subtitles, Next and the mask go with the film interface";
    EXPECT_FALSE(showing("Cinema/World"));
    EXPECT_FALSE(c.Fairy_Castle->activeInHierarchy());
    EXPECT_FALSE(c.Fairy_SafingEgg->activeInHierarchy());
    EXPECT_FALSE(c.CastleEgg->object().activeInHierarchy());
    EXPECT_TRUE(c.AudioSourcesList.empty());
    EXPECT_EQ(world().service<engine::RenderSettings>()->skybox, c.Worldmap_Skybox);
    EXPECT_EQ(countClones("Volcano_Long_Flames(Clone)"), 1) << "the map's volcano burns";
    EXPECT_TRUE(manager()._Timer_Manager._isPlayTimerEnabled);
    // Nothing of the film moves on.
    const engine::Vec3 lens = c.Camera_Main[0]->transform().localPosition();
    runFor(3);
    EXPECT_EQ(c.Camera_Main[0]->transform().localPosition(), lens);
    EXPECT_FALSE(showing("Cinema/UI_Canvas"));
    EXPECT_FALSE(anyRigShowing(c));
  }
  int countClones(const std::string& name) {
    int n = 0;
    for (engine::SceneObject* root : world().roots()) n += root->name() == name ? 1 : 0;
    return n;
  }
};

TEST_F(CinemaFilmTest, RunsItsWholeScriptAndHandsOverToThePlayCameraOnTime) {
  Cinema_Manager& c = startFilm();
  EXPECT_TRUE(c._isCinemaActive);
  EXPECT_FALSE(showing("Main Camera"));
  EXPECT_TRUE(c.Camera[0]->activeInHierarchy());
  auto* slides = c.slidesController.get();
  ASSERT_NE(slides, nullptr);
  std::vector<int> slideOrder;
  int presses = 0;
  const int frames = playUntil(
      c, kScriptSeconds + 10,
      [&] {
        const int shown = slides->shownSlide();
        if (shown && (slideOrder.empty() || slideOrder.back() != shown)) slideOrder.push_back(shown);
        return !c._isCinemaActive;
      },
      &presses);
  const double seconds = frames / 60.0;
  // Each step may start a frame after the one before ended.
  EXPECT_GE(seconds, kScriptSeconds);
  EXPECT_LE(seconds, kScriptSeconds + 2.0);
  EXPECT_EQ(presses, kNextPoints);
  std::vector<int> expected;
  for (int i = 1; i <= 17; ++i) expected.push_back(i);
  EXPECT_EQ(slideOrder, expected);
  EXPECT_TRUE(c.volcInstanciated);
  EXPECT_NEAR(c.CastleEgg->object().transform().position().y, 1.0f, 1e-4) << "the castle egg landed";
  expectPlayMode(c);
}

TEST_F(CinemaFilmTest, EscapingItDuringAMoveASlideOrAFadeEndsInTheSamePlayMode) {
  struct Case {
    const char* during;
    double at;  // game seconds into the film, Next pressed as it shows
    std::function<bool(Cinema_Manager&)> check;
  };
  const std::vector<Case> cases{
      {"a camera turn", 5, [](Cinema_Manager& c) { return c._isRotating; }},
      {"a slide change", 11.5, [](Cinema_Manager& c) { return c.slidesController->_isRunning_2; }},
      {"a mask fade", 27.5,
       [](Cinema_Manager& c) { return c._isActivatingCamera && c.Fade_In_Out_MaskCG->alpha > 0; }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.during);
    TearDown();
    SetUp();
    Cinema_Manager& c = startFilm();
    playUntil(c, k.at, [] { return false; });
    ASSERT_TRUE(k.check(c));
    pressBack();
    runFor(0.8);
    ASSERT_TRUE(showing("GameCanvas/EscapeCinema_Panel/Content"));
    find("GameCanvas/EscapeCinema_Panel/Content/Frame/yesBtn")->getComponent<engine::ui::Button>()->press();
    engine_->runFrame();
    expectPlayMode(c);
    EXPECT_EQ(c.Fade_In_Out_MaskCG->alpha > 0, k.at > 27)
        << "the mask stays where it was, hidden with the film interface";
  }
}

TEST_F(CinemaFilmTest, NoClosesTheEscapeDialogAndTheFilmGoesOn) {
  Cinema_Manager& c = startFilm();
  runFor(2);
  pressBack();
  runFor(0.8);
  find("GameCanvas/EscapeCinema_Panel/Content/Frame/noBtn")->getComponent<engine::ui::Button>()->press();
  runFor(0.8);
  EXPECT_FALSE(showing("GameCanvas/EscapeCinema_Panel/Content"));
  EXPECT_TRUE(c._isCinemaActive);
  const float yaw = c.Camera_Cylinder[0]->transform().localEulerAngles().y;
  runFor(1);
  EXPECT_NE(c.Camera_Cylinder[0]->transform().localEulerAngles().y, yaw) << "the opening turn goes on";
}

TEST_F(CinemaFilmTest, AShakeLegLastsAsItsFactorSays) {
  struct Case {
    float factor;
    double leg;
  };
  for (const Case& k : {Case{5, 0.0625}, Case{0, 0.125}, Case{-3, 0.125}, Case{20, 0.0125}})
    EXPECT_NEAR(Cinema_Manager::shakeLegSeconds(k.factor), k.leg, 1e-9) << k.factor;
}

TEST_F(CinemaFilmTest, AMapVisitWithAPlayerFilePlaysNoFilm) {
  loadCanvas();
  writePlayerFile();
  enterScene("World_Map", kMap);
  Cinema_Manager* c = Cinema_Manager::find(world());
  ASSERT_NE(c, nullptr);
  expectPlayMode(*c);
  EXPECT_FALSE(c->slidesController->shownSlide());
}

}  // namespace
}  // namespace zorvik_test
