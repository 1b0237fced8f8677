// Cinema path rides on the virtual clock: a prop gliding point to point in real time while
// its bowl is active, standing still while a dialog is open, inert without a path; the
// camera riding a travelling point, and the triggers that switch both on once.
#include <gtest/gtest.h>
#include <ostream>

#include <cstdlib>
#include <fstream>

#include "ContraptionScene.h"
#include "engine/log/Log.h"
#include "zorvik/camera/followCameraPoint.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/Follow_Cinema_Path.h"
#include "zorvik/level/Level_Controller.h"

namespace zorvik_test {
namespace {

// Borrows the point objects that railJson builds and swaps only the component that lists them. The
// references are copied out before the assignment because it replaces the whole components array
// they sit in. The outer braces make that array hold a single object.
nlohmann::json directPath(const std::string& name, const std::vector<engine::Vec3>& points) {
  nlohmann::json path = railJson(name, points);
  nlohmann::json refs = path["components"][0]["Points"];
  path["components"] = {{{"type", "Direct_Path_Definition"}, {"Points", refs}}};
  return path;
}

// The prop starts on the first path point, so a change in its position means that the ride has
// begun. The same scene serves with and without a path, and the result of openWithErrors goes back
// to the caller.
class CinemaRide : public ContraptionFixture {
 protected:
  engine::World& world() { return session_->engine().world(); }
  engine::SceneObject* prop() { return world().findByName("Prop"); }
  engine::Vec3 at() { return prop()->transform().position(); }

  // A prop on a three-point path, started by the first bowl being active.
  int openProp(bool withPath) {
    // The legs (10,0,0) to (14,0,0) and (14,0,0) to (14,4,0) are 4 units each. At 1 s a leg after
    // a 0.5 s wait, the prop leaves at about frame 30 and covers 4 units a second.
    nlohmann::json ride = {{"type", "Follow_Cinema_Path"},
                           {"ActivatingGameObject", "Group/Bowls/Bowl_1/The_Bowl_With_Colliders"},
                           {"LerpTimeBetweenPoints", 1.0},
                           {"TimeoutBeforeStart", 0.5}};
    if (withPath) ride["CinemaPath"] = "Paths/Ride";
    return openWithErrors(
        "Level_1",
        sceneWith({directPath("Ride", {{10, 0, 0}, {14, 0, 0}, {14, 4, 0}})},
                  {{{"name", "Prop"}, {"position", {10, 0, 0}}, {"components", {ride}}}}, oneBowlScene()));
  }
};

TEST_F(CinemaRide, GlidesPointToPointInRealTimeWithFiringOffAndStandsStillInADialog) {
  ASSERT_EQ(openProp(true), 0);
  session_->engine().time().setTimeScale(0.5);  // a time slower does not slow the ride
  session_->run(2);
  auto* ride = prop()->getComponent<Follow_Cinema_Path>();
  // The ride counts as moving, and firing is off, from the start of the wait. Both hold here after
  // two frames, while the prop is still on its first point.
  EXPECT_TRUE(ride->_isMoving);
  EXPECT_FALSE(Level_Controller::_The_Egg_Manager.canFire());
  session_->run(28);  // 0.5 s of real time: the wait before the start
  EXPECT_EQ(at(), engine::Vec3(10, 0, 0));
  session_->run(30);              // half of the first leg
  // Half a second into a 1 s leg from x = 10 to x = 14 gives 12. The tolerance of 0.25 is a little
  // under four frames of travel at 4 units a second.
  EXPECT_NEAR(at().x, 12, 0.25);  // fixed steps come at half the rate here
  Game_Manager* gm = Game_Manager::existing();
  gm->Add_To_Active_Dialogs(world().createObject("Some_Dialog"), 1);
  const engine::Vec3 held = at();
  // 90 frames are 1.5 s, enough to finish this leg and the next one, so a ride that ignored the
  // dialog could not still be at the held position.
  session_->run(90);
  EXPECT_EQ(at(), held) << "a dialog holds the ride where it is";
  gm->Reset_Active_Dialogs();
  // Half of the first leg, 30 frames, is left after the hold, and the second leg takes 60. Each
  // run adds four frames, and the prop must then sit exactly on the path point.
  session_->run(34);
  EXPECT_EQ(at(), engine::Vec3(14, 0, 0));
  session_->run(64);
  EXPECT_EQ(at(), engine::Vec3(14, 4, 0));
  session_->run(4);
  EXPECT_TRUE(ride->motionFinished());
  EXPECT_FALSE(ride->_isMoving);
  EXPECT_TRUE(Level_Controller::_The_Egg_Manager.canFire()) << "firing allowed again";
  // In 120 frames a restarted ride would be through its 0.5 s wait and partly along the path
  // again, away from the end point.
  session_->run(120);
  EXPECT_EQ(at(), engine::Vec3(14, 4, 0)) << "once only";
}

TEST_F(CinemaRide, WithoutAPathItSaysSoOnceAndStaysInert) {
  // The count is taken before the scene opens, so a message logged while loading is included. The
  // 240 frames last well past the 0.5 s wait, and an error repeated on each frame would push the
  // difference far above one.
  const int before = engine::log::errorCount();
  openProp(false);
  session_->run(240);
  EXPECT_EQ(engine::log::errorCount() - before, 1);
  EXPECT_EQ(at(), engine::Vec3(10, 0, 0));
  EXPECT_FALSE(prop()->getComponent<Follow_Cinema_Path>()->_isMoving);
  EXPECT_TRUE(Level_Controller::_The_Egg_Manager.canFire());
}

class CameraRide : public LevelFixture {
 protected:
  void openRideLevel() {
    // Without the variable the path is relative to the working directory. If the file can't be
    // opened, json::parse throws on the empty stream and the test fails here.
    const char* source = std::getenv("ZORVIK_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/levels/tests/Level_43.json");
    open("Level_43", nlohmann::json::parse(in));
  }
};

TEST_F(CameraRide, TheCameraEndsEveryFrameOnTheTravellingPointWhileItsBowlIsActive) {
  openRideLevel();
  engine::World& w = session_->engine().world();
  engine::SceneObject* camera = w.findByName("Main Camera");
  engine::SceneObject* point = w.findByName("Ride_Point");
  auto* ride = camera->getComponent<followCameraPoint>();
  ASSERT_NE(ride, nullptr);
  EXPECT_FALSE(ride->enabled()) << "switched off by the glide at wake-up";
  engine::SceneObject* switchObject =
      w.findByPath("Group/Bowls/Bowl_1/The_Bowl_With_Colliders/Camera_Ride_Trigger");
  ASSERT_NE(switchObject, nullptr);
  // The step loop records the first frame on which the ride is enabled and counts the frames it is
  // riding, because the position check runs only on those.
  int switchedAt = -1, ridden = 0;
  for (int i = 0; i < 280; ++i) {
    session_->step();
    if (switchedAt < 0 && ride->enabled()) switchedAt = session_->frame();
    if (ride->riding()) {
      ++ridden;
      EXPECT_EQ(camera->transform().position(), point->transform().position())
          << "frame " << session_->frame();
    }
  }
  ASSERT_GT(switchedAt, 0) << "the egg landing switched the ride on";
  // Without this count the test could pass with the position check never having run.
  EXPECT_GT(ridden, 100);
  // The object is looked up again by path, since the earlier pointer must not be used once the
  // switch is gone.
  EXPECT_EQ(w.findByPath("Group/Bowls/Bowl_1/The_Bowl_With_Colliders/Camera_Ride_Trigger"), nullptr)
      << "the switch removed itself";
  // Camera and point would also match if neither moved, so the point must have left this position.
  EXPECT_NE(point->transform().position(), engine::Vec3(0, 2.5f, -15)) << "the camera point travelled";
}

// The fields hold the component's JSON without its type, which the test adds.
struct MissingRef {
  const char* name;
  nlohmann::json fields;
  const char* message;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const MissingRef& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds the parameter to an existing fixture. TestWithParam would bring in a
// second testing::Test base.
class CameraRideMissing : public ContraptionFixture, public ::testing::WithParamInterface<MissingRef> {};

TEST_P(CameraRideMissing, ReportsWhatIsMissingAndNeverMovesTheCamera) {
  const MissingRef& c = GetParam();
  nlohmann::json scene = oneBowlScene();
  nlohmann::json ride = c.fields;
  ride["type"] = "followCameraPoint";
  // The first object of the scene has to be the Main Camera, as the component is fetched from that
  // name below without a null check.
  scene["objects"][0]["components"].push_back(ride);
  // Bare_Point is in the scene for each case, so its name resolves. It has a position but no
  // components, which is what the third case needs.
  scene["objects"].push_back({{"name", "Bare_Point"}, {"position", {5, 5, 5}}});
  EXPECT_EQ(openWithErrors("Level_1", scene), 1) << c.name;
  auto* camera = session_->engine().world().findByName("Main Camera");
  // Enabling by hand takes the place of a trigger and gives the incomplete ride two seconds in
  // which it could move the camera.
  camera->getComponent<followCameraPoint>()->setEnabled(true);
  session_->run(120);
  EXPECT_NE(camera->transform().position(), engine::Vec3(5, 5, 5)) << c.name;
}

// The names become part of the test names, so they must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraRideMissing,
    ::testing::Values(MissingRef{"no_bowl", {{"cameraPoint", "Bare_Point"}}, "activatingBowl is null"},
                      MissingRef{"no_point",
                                 {{"activatingBowl", "Group/Bowls/Bowl_1/The_Bowl_With_Colliders"}},
                                 "cameraPoint is null"},
                      MissingRef{"point_without_path_mover",
                                 {{"cameraPoint", "Bare_Point"},
                                  {"activatingBowl", "Group/Bowls/Bowl_1/The_Bowl_With_Colliders"}},
                                 "_followCinemaPath is null"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorvik_test
