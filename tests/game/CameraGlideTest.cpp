// The play camera's glide to a camera point.
#include <gtest/gtest.h>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/time/Clock.h"
#include "zorvik/camera/Follow_Active_Bowl.h"

namespace {

struct GlideCase {
  float lerpTime;
  double after;
  float expectedX;
};
// Names the case in test listings (the default prints its bytes).
void PrintTo(const GlideCase& c, std::ostream* os) {
  *os << "lerp " << c.lerpTime << " s, after " << c.after << " s";
}

class CameraGlide : public ::testing::TestWithParam<GlideCase> {};

TEST_P(CameraGlide, SmootherstepFromThePoseOfTheMoment) {
  const GlideCase& c = GetParam();
  engine::Engine e({{}, true, ""}, std::make_unique<engine::VirtualClock>(1.0 / 100));
  auto& point = e.world().createObject("CameraPoint");
  point.transform().setPosition({10, 0, 0});
  auto& cam = e.world().createObject("Camera");
  auto& glide = cam.addComponent<Follow_Active_Bowl>();
  e.runFrames(1);
  glide._CameraLerpTime = c.lerpTime;
  glide.CameraPoint_Transform = point.handle();
  glide.Start_Position = cam.transform().position();
  glide.currentLerpTime = 0;
  e.runGameSeconds(c.after);
  EXPECT_NEAR(cam.transform().position().x, c.expectedX, 0.1f);
  EXPECT_FALSE(std::isnan(cam.transform().position().x));
}

// Half way in time is half way in distance (smootherstep(0.5) = 0.5); a zero glide time jumps.
INSTANTIATE_TEST_SUITE_P(Glides, CameraGlide,
                         ::testing::Values(GlideCase{2, 1.0, 5}, GlideCase{2, 2.0, 10},
                                           GlideCase{2, 0.5, 1.035}, GlideCase{0, 0.05, 10}));

}  // namespace
