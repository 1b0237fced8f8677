// One fixed physics step of a level-sized scene: 80 static boxes, 20 kinematic props moved
// by their transforms every step, a lathe bowl, 10 triggers and one dynamic egg.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using namespace engine;

// A shallow dish of 12 rings of 32 points round one centre point, 1 + 12 * 32 = 385 positions.
// Height is a quarter of the radius squared, so the outer ring has radius 2 and height 1.
SharedMesh bowlMesh() {
  auto mesh = std::make_shared<MeshData>();
  const int rings = 12, segments = 32;
  mesh->positions.push_back({0, 0, 0});
  for (int r = 1; r <= rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const float rr = 2.0f * r / rings, a = 6.2831853f * s / segments;
      mesh->positions.push_back({rr * std::cos(a), 0.25f * rr * rr, rr * std::sin(a)});
    }
  // Position 0 is the centre, so ring 1 starts at 1 and ring 2 at 33. The remainder joins the
  // seam: at(1, 32) is at(1, 0), or 1.
  auto at = [&](int ring, int seg) {
    return static_cast<std::uint32_t>(1 + (ring - 1) * segments + seg % segments);
  };
  // The fan and the ring quads below share one winding, with counter-clockwise normals pointing up
  // into the bowl; keep the two in step when changing either.
  for (int s = 0; s < segments; ++s) mesh->indices.insert(mesh->indices.end(), {0, at(1, s + 1), at(1, s)});
  for (int r = 1; r < rings; ++r)
    for (int s = 0; s < segments; ++s)
      mesh->indices.insert(mesh->indices.end(), {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r, s),
                                                 at(r + 1, s + 1), at(r + 1, s)});
  return mesh;
}

void BM_LevelFixedStep(benchmark::State& state) {
  Engine::Options options;
  options.headless = true;
  options.settingsFileName = "";
  Engine engine(options, std::make_unique<VirtualClock>(0.02));
  auto& physics = engine.addSystem(std::make_unique<PhysicsWorld>(engine));
  World& world = engine.world();

  for (int i = 0; i < 80; ++i) {
    auto& o = world.createObject("Static_" + std::to_string(i));
    // The integer division picks the row: 10 columns 6 apart and 8 rows 5 apart, so box 23 is at x
    // -12, y 10.
    o.transform().setPosition({float(i % 10) * 6 - 30, float(i / 10) * 5, 10});
    o.addComponent<BoxCollider>().setSize({2, 0.5f, 2});
  }
  std::vector<SceneObject*> movers;
  for (int i = 0; i < 20; ++i) {
    auto& o = world.createObject("Mover_" + std::to_string(i));
    o.transform().setPosition({float(i % 5) * 8 - 20, float(i / 5) * 6 + 2, -8});
    o.addComponent<RigidBody>().setKinematic(true);
    o.addComponent<BoxCollider>().setSize({1.5f, 0.3f, 1.5f});
    movers.push_back(&o);
  }
  for (int i = 0; i < 10; ++i) {
    auto& o = world.createObject("Trigger_" + std::to_string(i));
    // Trigger_5 is centred on x 0 and reaches from -1 to 1, which takes in the egg's start at x
    // 0.5.
    o.transform().setPosition({float(i) * 4 - 20, 1, 0});
    auto& b = o.addComponent<BoxCollider>();
    b.setSize({2, 2, 2});
    b.setTrigger(true);
  }
  auto& bowl = world.createObject("The_Bowl_With_Colliders");
  bowl.addComponent<MeshCollider>().setMesh(bowlMesh());
  auto& egg = world.createObject("The_Egg(Clone)");
  egg.transform().setPosition({0.5f, 1.5f, 0});
  egg.addComponent<SphereCollider>().setRadius(0.3f);
  egg.addComponent<RigidBody>();
  for (int i = 0; i < 25; ++i) engine.runFrame();  // the egg lands in the bowl (inside Trigger_5)

  float t = 0;
  for (auto _ : state) {
    t += 0.02f;
    // Moving the props is part of the timed work. The index added to the time gives them different
    // phases, and a swing of 1 to either side cannot bring neighbours 8 apart together.
    for (std::size_t i = 0; i < movers.size(); ++i)
      movers[i]->transform().setPosition({float(i % 5) * 8 - 20 + std::sin(t + i), float(i / 5) * 6 + 2, -8});
    // Called directly, so the rest of an engine frame stays out of the figure.
    physics.fixedStep(engine);
  }
  state.counters["colliders"] = static_cast<double>(physics.colliderCount());
}
BENCHMARK(BM_LevelFixedStep)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
