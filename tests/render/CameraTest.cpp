/*
 * Checks the camera's mapping between world points and window pixels in both directions, and which
 * camera counts as the main one. Pixels are measured from the top left with y down, while the
 * viewport rectangle is measured from the bottom, so the tests convert between the two.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"

namespace {

using namespace engine;

TEST(Camera, WorldToScreenUsesWindowPixelsFromTheTopLeft) {
  render_test::RenderFixture f;
  auto& cam = f.world().createObject("Cam").addComponent<Camera>();
  const Vec2 screen(540, 960);
  const Vec3 centre = cam.worldToScreenPoint({0, 0, 10}, screen);
  EXPECT_NEAR(centre.x, 270, 1e-3f);
  EXPECT_NEAR(centre.y, 480, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-4f);
  EXPECT_GT(cam.worldToScreenPoint({1, 0, 10}, screen).x, 270);  // +X is right
  EXPECT_LT(cam.worldToScreenPoint({0, 1, 10}, screen).y, 480);  // +Y is up, so a smaller y
  EXPECT_LT(cam.worldToScreenPoint({0, 0, -5}, screen).z, 0);    // behind the camera
}

TEST(Camera, ScreenRaysLandBackOnTheirPixel) {
  render_test::RenderFixture f;
  auto& o = f.world().createObject("Cam");
  o.transform().setPosition({3, 4, -8});
  o.transform().setEulerAngles({20, -30, 0});
  auto& cam = o.addComponent<Camera>();
  cam.fieldOfView = 50;
  // On the 540 x 960 screen this covers x 54 to 486 and, from the top, y 96 to 768. The point
  // (500, 900) lies outside it and must still make the round trip.
  cam.viewportRect = {0.1f, 0.2f, 0.8f, 0.7f};
  const Vec2 screen(540, 960);
  const Vec2 points[] = {{270, 480}, {100, 300}, {500, 900}, {60, 700}};
  for (const Vec2& p : points) {
    const Camera::Ray ray = cam.screenPointToRay(p, screen);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-4f);
    const Vec3 back = cam.worldToScreenPoint(ray.point(12), screen);
    EXPECT_NEAR(back.x, p.x, 0.05f);
    EXPECT_NEAR(back.y, p.y, 0.05f);
    EXPECT_GT(back.z, 0);
  }
  // The centre of the viewport looks straight along the camera's forward axis.
  const Vec4 rect = cam.pixelRect(screen);
  // Flips the rectangle's bottom-up y: 960 - (192 + 336) = 432, with x = 54 + 216 = 270.
  const Vec2 mid(rect.x + rect.z / 2, screen.y - (rect.y + rect.w / 2));
  EXPECT_GT(glm::dot(cam.screenPointToRay(mid, screen).direction, o.transform().forward()), 0.9999f);
}

TEST(Camera, MainPrefersTheTaggedCamera) {
  render_test::RenderFixture f;
  auto& other = f.world().createObject("Other").addComponent<Camera>();
  EXPECT_EQ(Camera::main(f.world()), &other);
  auto& tagged = f.world().createObject("Main");
  tagged.setTag("MainCamera");
  auto& main = tagged.addComponent<Camera>();
  // The tagged camera wins although it was created second.
  EXPECT_EQ(Camera::main(f.world()), &main);
  // An inactive object's camera is passed over even with the tag, so the untagged one takes over
  // again.
  tagged.setActive(false);
  EXPECT_EQ(Camera::main(f.world()), &other);
}

}  // namespace
