// The blower's tap and squeeze, the particle receivers and the kick trigger on the virtual
// clock: a tap lands on the blower through the camera, particles hit real colliders.
#include <gtest/gtest.h>
#include <ostream>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "ContraptionScene.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/level/AddMotionOnParticlesCollision.h"
#include "zorvik/level/Add_Force_On_Trigger_Enter.h"
#include "zorvik/level/Air_Blower_Functions.h"
#include "zorvik/level/Ping_Bong_Path_Definition.h"
#include "zorvik/level/RecieveForce_OnParticlesCollision.h"

namespace zorvik_test {
namespace {

nlohmann::json testLevel(const std::string& name) {
  const char* source = std::getenv("ZORVIK_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/levels/tests/" + name + ".json");
  return nlohmann::json::parse(in);
}

class Blower : public LevelFixture {};

// A press on a blower is the blower's, not a tap on the playfield: the launchers' interface
// tests see it as "over an object", so the active bowl does not toss at the same time.
TEST_F(Blower, APressOnABlowerIsNotAPlayfieldTap) {
  LevelSession& s = open("Level_41", testLevel("Level_41"));
  s.run(30);
  Game_Manager* gm = Game_Manager::existing();
  ASSERT_NE(gm, nullptr);
  auto* input = s.engine().world().service<engine::Input>();
  ASSERT_NE(input, nullptr);
  struct Case {
    engine::Vec2 at;
    bool overObject;
  };
  const Case cases[] = {
      {s.tapPoint({0, 0, "Blowers/Blower_1/Body/Tap_Target"}), true},
      {s.tapPoint({0, 0, "Blowers/Blower_2/Body/Tap_Target"}), true},
      {{5, 5}, false},  // the sky in the top corner
  };
  for (const Case& c : cases) {
    input->injectPointerMove(c.at);
    s.run(1);
    EXPECT_EQ(gm->IsPointerOverUIObject(), c.overObject) << c.at.x << "," << c.at.y;
    EXPECT_EQ(gm->UI_Object_Detection(), c.overObject) << c.at.x << "," << c.at.y;
  }
}

TEST_F(Blower, ATapSqueezesItAndFiresOneBurstAtATime) {
  LevelSession& s = open("Level_41", testLevel("Level_41"));
  const std::string tapTarget = "Blowers/Blower_1/Body/Tap_Target";
  s.setTaps({{100, 103, tapTarget}, {110, 113, tapTarget}});
  s.run(99);
  engine::World& w = s.engine().world();
  auto* body = w.findByPath("Blowers/Blower_1/Body")->getComponent<engine::SkinnedMeshRenderer>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(w.findByName("Air_Burst_Clone_1"), nullptr);
  s.run(1);  // the press
  engine::SceneObject* burst = w.findByName("Air_Burst_Clone_1");
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->parent(), w.findByPath("Blowers/Blower_1")) << "under the blower's grandparent";
  EXPECT_EQ(body->getBlendShapeWeight(0), 0) << "a short wait before the squeeze";
  // Frame by frame: up to 100 over 0.25 s after 0.075 s, back to 0 over 0.5 s.
  s.run(18);  // 0.3 s after the press
  EXPECT_GT(body->getBlendShapeWeight(0), 80);
  s.run(15);  // 0.55 s
  const float relaxing = body->getBlendShapeWeight(0);
  EXPECT_GT(relaxing, 20);
  EXPECT_LT(relaxing, 80);
  int bursts = 0;
  for (engine::SceneObject* child : w.findByPath("Blowers/Blower_1")->children())
    bursts += child->name() == "Air_Burst_Clone_1";
  EXPECT_EQ(bursts, 1) << "the second tap came while the first blow ran";
  s.run(25);
  EXPECT_EQ(body->getBlendShapeWeight(0), 0);
  s.run(40);
  EXPECT_EQ(w.findByName("Air_Burst_Clone_1"), nullptr) << "the burst removes itself";
}

// A receiver object with a solid plate and a stream of particles from `source` at it.
class ParticleReceiver : public ContraptionFixture {
 protected:
  engine::World& world() { return session_->engine().world(); }

  // The number of errors the load logged.
  int openWith(const std::vector<engine::Vec3>& rail, const nlohmann::json& receiver) {
    return openWithErrors(
        "Level_1", sceneWith({railJson("Rail", rail)},
                             {{{"name", "Receiver"},
                               {"position", {rail[0].x, rail[0].y, rail[0].z}},
                               {"components", {{{"type", "BoxCollider"}, {"size", {1, 1, 1}}}, receiver}}}},
                             oneBowlScene()));
  }
  engine::SceneObject* receiver() { return world().findByName("Receiver"); }
  engine::Vec3 at() { return receiver()->transform().position(); }

  // A short burst of particles from `from` straight at the receiver.
  void blowFrom(const engine::Vec3& from, const std::string& name = "Air_Particles") {
    engine::SceneObject& o = world().createObject(name);
    o.transform().setPosition(from);
    o.transform().lookAt(at());
    auto& p = o.addComponent<engine::ParticleSystem>();
    p.looping = false;
    p.duration = 0.1f;
    p.rateOverTime = 0;
    p.bursts = {{0, 30}};
    p.shape = engine::ParticleSystem::Shape::Point;
    p.startSpeed = {12, 12};
    p.startLifetime = {1.5f, 1.5f};
    p.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
    p.collision = true;
    p.stopAction = engine::ParticleSystem::StopAction::Destroy;
    p.play();
  }
};

struct LineCase {
  const char* name;
  std::vector<engine::Vec3> rail;
  engine::Vec3 source;
  engine::Vec3 expectedStep;  // where it ends, from its start, after one 3 s move
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class ParticleLine : public ParticleReceiver, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ParticleLine, MovesAwayFromTheStreamAlongItsSegment) {
  const LineCase& c = GetParam();
  const bool followable = c.expectedStep != engine::Vec3(0);
  EXPECT_EQ(openWith(c.rail, {{"type", "AddMotionOnParticlesCollision"},
                              {"ParticlesGameobjectName", "Air_Particles"},
                              {"_ConstrainPath", "Paths/Rail"}}),
            followable ? 0 : 1)
      << c.name;
  session_->run(2);
  const engine::Vec3 start = at();
  blowFrom(start + c.source);
  session_->run(200);
  const engine::Vec3 moved = at() - start;
  EXPECT_FALSE(std::isnan(moved.x) || std::isnan(moved.y) || std::isnan(moved.z)) << c.name;
  EXPECT_NEAR(moved.x, c.expectedStep.x, 0.05) << c.name;
  EXPECT_NEAR(moved.y, c.expectedStep.y, 0.05) << c.name;
  EXPECT_NEAR(moved.z, c.expectedStep.z, 0.05) << c.name;
}

// Rails through the origin planes (the corrected direction is a point of the line itself).
INSTANTIATE_TEST_SUITE_P(
    Segments, ParticleLine,
    ::testing::Values(
        // Along x the slope is 0: the candidate that divides by it is dropped.
        LineCase{"along_x", {{0, 0, 0}, {12, 0, 0}}, {-3, 0.5f, 0}, {10, 0, 0}},
        // Along y dx is 0: the segment is held as z(y), and the stream's direction solves it.
        LineCase{"along_y", {{0, 0, 0}, {0, 12, 0}}, {0, -3, 0}, {0, 10, 0}},
        // Rising at 45 degrees: the farther corrected point gives the diagonal.
        LineCase{"diagonal", {{0, 0, 0}, {9, 9, 0}}, {-2, -1, 0}, {7.0711f, 7.0711f, 0}},
        // Along z no form fits (logged at wake-up): it never moves.
        LineCase{"along_z", {{0, 0, 0}, {0, 0, 12}}, {0, 0, -3}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

struct CorrectedCase {
  const char* name;
  engine::Vec3 a, b, d;
  engine::Vec3 expected;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const CorrectedCase& c, std::ostream* os) { *os << c.name; }

class FarthestCorrected : public ::testing::TestWithParam<CorrectedCase> {};

TEST_P(FarthestCorrected, PicksTheFartherFiniteCandidate) {
  const CorrectedCase& c = GetParam();
  AddMotionOnParticlesCollision::Line_Class line;
  line.Point_A = c.a;
  line.Point_B = c.b;
  line.computeParameters();
  const engine::Vec3 got = line.farthestCorrected(c.d, c.a);
  EXPECT_TRUE(std::isfinite(got.x) && std::isfinite(got.y) && std::isfinite(got.z)) << c.name;
  EXPECT_EQ(got, c.expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FarthestCorrected,
    ::testing::Values(CorrectedCase{"level_x", {0, 2, 0}, {5, 2, 0}, {3, 1, 0}, {3, 2, 0}},
                      CorrectedCase{"level_x_at_depth", {0, 0, 1}, {5, 0, 1}, {3, 0, 4}, {3, 0, 0}},
                      CorrectedCase{"upright_y", {0, 0, 0}, {0, 5, 0}, {1, 3, 2}, {0, 3, 0}},
                      CorrectedCase{"slope_two", {0, 0, 0}, {1, 2, 0}, {1, 6, 0}, {3, 6, 0}},
                      CorrectedCase{"along_z_none", {0, 0, 0}, {0, 0, 5}, {1, 1, 1}, {0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ParticleReceiver, OtherParticlesAreIgnored) {
  openWith({{0, 0, 0}, {12, 0, 0}}, {{"type", "AddMotionOnParticlesCollision"},
                                     {"ParticlesGameobjectName", "Air_Particles"},
                                     {"_ConstrainPath", "Paths/Rail"}});
  session_->run(2);
  blowFrom({-3, 0.5f, 0}, "Rain");
  session_->run(200);
  EXPECT_EQ(at(), engine::Vec3(0, 0, 0));
}

TEST_F(ParticleReceiver, BoxReceiverStopsAtTheEdgeOfItsBox) {
  openWith({{0, 0, 0}, {3, 0, 2}}, {{"type", "RecieveForce_OnParticlesCollision"},
                                    {"ParticlesGameobjectName", "Air_Particles"},
                                    {"_ConstrainPath", "Paths/Rail"}});
  auto* r = receiver()->getComponent<RecieveForce_OnParticlesCollision>();
  session_->run(2);
  blowFrom({-4, 0, 0});
  session_->run(240);
  // Pushed 5 units along +x, it halts at x = 3 (less than one frame's step short of it).
  EXPECT_LE(at().x, 3.0f);
  EXPECT_GT(at().x, 2.8f);
  EXPECT_EQ(at().y, 0);
  EXPECT_FALSE(r->_isRunning) << "the move ended when nothing could change";
}

TEST_F(ParticleReceiver, BoxReceiverKeepsTheFreeAxesAndHoldsTheBlocked) {
  // A flat box: the receiver may move in x and z but not y.
  openWith({{0, 0, 0}, {8, 0, 8}}, {{"type", "RecieveForce_OnParticlesCollision"},
                                    {"ParticlesGameobjectName", "Air_Particles"},
                                    {"_ConstrainPath", "Paths/Rail"}});
  session_->run(2);
  blowFrom({-3, -3, 0});
  session_->run(240);
  EXPECT_NEAR(at().x, 5 / std::sqrt(2.0f), 0.05);
  EXPECT_EQ(at().y, 0);
}

struct KickCase {
  const char* name;
  bool body;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const KickCase& c, std::ostream* os) { *os << c.name; }

class Kick : public LevelFixture, public ::testing::WithParamInterface<KickCase> {};

TEST_P(Kick, PushesABodyUpAndLeavesABodilessColliderAlone) {
  open("Level_1", oneBowlScene());
  engine::World& w = session_->engine().world();
  engine::SceneObject& kick = w.createObject("Kick");
  kick.transform().setPosition({20, 0, 0});
  auto& box = kick.addComponent<engine::BoxCollider>();
  box.setTrigger(true);
  box.setSize({2, 2, 2});
  kick.addComponent<Add_Force_On_Trigger_Enter>();
  engine::SceneObject& thing = w.createObject("Thing");
  thing.transform().setPosition({20, 1.3f, 0});
  thing.addComponent<engine::SphereCollider>().setRadius(0.3f);
  engine::RigidBody* body = nullptr;
  if (GetParam().body) {
    body = &thing.addComponent<engine::RigidBody>();
    body->setMass(15);
  } else {
    thing.transform().setPosition({20, 0, 0});  // a static collider placed inside
  }
  float fastestUp = -1e9f;
  for (int i = 0; i < 60; ++i) {
    session_->step();
    if (body) fastestUp = std::max(fastestUp, body->velocity().y);
  }
  if (body) {
    // 5000 for one 0.02 s step on 15 kg: +6.7 m/s against a fall of 2.4 m/s.
    EXPECT_GT(fastestUp, 3) << GetParam().name;
  } else {
    EXPECT_EQ(thing.transform().position(), engine::Vec3(20, 0, 0));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Kick, ::testing::Values(KickCase{"body", true}, KickCase{"no_body", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zorvik_test
