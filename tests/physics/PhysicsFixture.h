#pragma once
// A headless engine on the virtual clock with one fixed step per frame, the physics
// system, and builders for the shapes the tests drop, throw and push.
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/MeshData.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace zorvik_test {

struct PhysicsFixture {
  engine::VirtualClock* clock = nullptr;
  std::unique_ptr<engine::Engine> engine;
  engine::PhysicsWorld* physics = nullptr;

  PhysicsFixture() {
    engine::Engine::Options options;
    options.headless = true;
    options.settingsFileName = "";
    auto c = std::make_unique<engine::VirtualClock>(0.02);
    clock = c.get();
    engine = std::make_unique<engine::Engine>(options, std::move(c));
    physics = &engine->addSystem(std::make_unique<engine::PhysicsWorld>(*engine));
    engine->runFrame();  // the first frame has no elapsed time and so no step
  }
  engine::World& world() { return engine->world(); }

  // Runs frames until `count` more fixed steps have happened (one per frame here).
  void steps(int count) {
    const auto target = physics->stepCount() + count;
    while (physics->stepCount() < target) engine->runFrame();
  }

  engine::SceneObject& ball(const std::string& name, engine::Vec3 position, float radius = 0.5f,
                            float mass = 1) {
    auto& o = world().createObject(name);
    o.transform().setPosition(position);
    o.addComponent<engine::SphereCollider>().setRadius(radius);
    o.addComponent<engine::RigidBody>().setMass(mass);
    return o;
  }

  engine::SceneObject& box(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                           bool trigger = false, engine::SceneObject* parent = nullptr) {
    auto& o = world().createObject(name, parent);
    o.transform().setPosition(position);
    auto& b = o.addComponent<engine::BoxCollider>();
    b.setSize(size);
    b.setTrigger(trigger);
    return o;
  }
};

// A bowl turned on a lathe: the profile y = depth·(r/radius)² from the centre out to the
// rim, revolved in `segments` steps; triangles face up into the bowl.
inline engine::SharedMesh latheBowl(float radius = 2, float depth = 1, int rings = 12, int segments = 32) {
  auto mesh = std::make_shared<engine::MeshData>();
  mesh->name = "TestBowl";
  mesh->positions.push_back({0, 0, 0});
  for (int r = 1; r <= rings; ++r) {
    const float rr = radius * r / rings;
    const float y = depth * (rr / radius) * (rr / radius);
    for (int s = 0; s < segments; ++s) {
      const float a = 2 * 3.14159265f * s / segments;
      mesh->positions.push_back({rr * std::cos(a), y, rr * std::sin(a)});
    }
  }
  auto at = [&](int ring, int seg) {
    return static_cast<std::uint32_t>(1 + (ring - 1) * segments + seg % segments);
  };
  for (int s = 0; s < segments; ++s) mesh->indices.insert(mesh->indices.end(), {0, at(1, s + 1), at(1, s)});
  for (int r = 1; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      mesh->indices.insert(mesh->indices.end(), {at(r, s), at(r, s + 1), at(r + 1, s + 1)});
      mesh->indices.insert(mesh->indices.end(), {at(r, s), at(r + 1, s + 1), at(r + 1, s)});
    }
  return mesh;
}

// An ellipsoid's surface points (an egg is one, taller than wide).
inline engine::SharedMesh ellipsoid(engine::Vec3 radii, int rings = 8, int segments = 12) {
  auto mesh = std::make_shared<engine::MeshData>();
  mesh->name = "TestEgg";
  for (int r = 0; r <= rings; ++r) {
    const float v = 3.14159265f * r / rings;
    for (int s = 0; s < segments; ++s) {
      const float u = 2 * 3.14159265f * s / segments;
      mesh->positions.push_back(
          {radii.x * std::sin(v) * std::cos(u), radii.y * std::cos(v), radii.z * std::sin(v) * std::sin(u)});
    }
  }
  return mesh;
}

}  // namespace zorvik_test
