#include <gtest/gtest.h>

#include "engine/physics/PhysicsComponents.h"
#include "physics/PhysicsFixture.h"

namespace {

// Bodies and colliders described in a scene file behave like those built in code: a
// ball from the file falls through the file's trigger onto the file's floor.
TEST(PhysicsSceneFile, BodiesAndCollidersLoadFromAScene) {
  zorvik_test::PhysicsFixture fx;
  engine::registerPhysicsComponents(fx.engine->registry());
  auto& scenes = fx.engine->scenes();
  scenes.setBundleSceneSource([](const std::string&) -> std::optional<std::string> {
    return std::string(R"({"objects":[
      {"name":"Floor","position":[0,0,0],"components":[{"type":"BoxCollider","size":[10,1,10]}]},
      {"name":"Gate","position":[0,2,0],"components":[{"type":"BoxCollider","size":[4,1,4],"isTrigger":true}]},
      {"name":"Ball","position":[0,5,0],"components":[{"type":"SphereCollider","radius":0.5},
        {"type":"RigidBody","mass":2,"useGravity":true,"isKinematic":false}]}]})");
  });
  ASSERT_TRUE(scenes.loadScene("Physics"));
  engine::SceneObject* ball = fx.world().findByPath("Ball");
  ASSERT_NE(ball, nullptr);
  auto* body = ball->getComponent<engine::RigidBody>();
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->mass(), 2.0f);
  EXPECT_TRUE(fx.world().findByPath("Gate")->getComponent<engine::BoxCollider>()->isTrigger());
  fx.steps(150);
  // Resting on the floor's top face (y = 0.5) with its radius of 0.5.
  EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f);
}

}  // namespace
