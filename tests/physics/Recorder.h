/*
 * Turns engine callbacks into plain lists that tests can count and compare. Each callback goes
 * through one private method that stamps the entry with the current step, and collision details
 * are kept in a second list. Entries stay in the order the messages arrived.
 */
#pragma once
// Writes down every physics message its object receives, with the fixed step it came in.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"

namespace zorvik_test {

class Recorder : public engine::Component {
  ZK_COMPONENT(Recorder)
 public:
  struct Entry {
    char kind;  // E(nter), S(tay), X (exit), C(ollision), P(article), D(own), U(p), K (click)
    std::string other;
    std::int64_t step;
  };
  std::vector<Entry> entries;
  // Holds one item per 'C' entry, in the same order; its indexes match entries only if no other
  // kind was recorded.
  std::vector<engine::Collision> collisions;

  int count(char kind) const {
    int n = 0;
    for (const Entry& e : entries) n += e.kind == kind;
    return n;
  }
  // Gives −1 when no such message came.
  std::int64_t firstStep(char kind) const {
    for (const Entry& e : entries)
      if (e.kind == kind) return e.step;
    return -1;
  }

  void onTriggerEnter(engine::Collider& c) override { add('E', c.object().name()); }
  void onTriggerStay(engine::Collider& c) override { add('S', c.object().name()); }
  void onTriggerExit(engine::Collider& c) override { add('X', c.object().name()); }
  void onCollisionEnter(const engine::Collision& c) override {
    add('C', c.object().name());
    collisions.push_back(c);
  }
  void onParticleCollision(engine::SceneObject& system) override { add('P', system.name()); }
  void onPointerDown() override { add('D', ""); }
  void onPointerUp() override { add('U', ""); }
  void onPointerClick() override { add('K', ""); }

 private:
  // The name is stored as a string of its own, so an entry stays readable after the other object
  // is gone. Without a physics service the step is −1.
  void add(char kind, std::string other) {
    auto* physics = world().service<engine::PhysicsWorld>();
    entries.push_back({kind, std::move(other), physics ? physics->stepCount() : -1});
  }
};

}  // namespace zorvik_test
