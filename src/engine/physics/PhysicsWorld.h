#pragma once
// The physics system: owns the Bullet world, keeps it in step with the scene's colliders,
// bodies and transforms, and reports contacts. A changed collider or body parameter (shape,
// size, trigger flag, kinematic switch, mass) is applied to Bullet at once, when it is set.
// One fixed step (fixedStep; its place in the frame: docs/frame-order.md), phase by phase:
//   1. transforms → Bullet: teleports, kinematic moves (velocity from the pose change, so
//      they push), bodies riding on a moving parent; a body whose colliders were rescaled
//      or moved against it gets its shape rebuilt (a teleport); standalone colliders follow
//      their objects the same way
//   2. queued forces become velocity changes
//   3. Bullet steps once by exactly the fixed step (continuous collision for fast bodies)
//   4. Bullet → transforms for dynamic bodies; standalone colliders that moved with them
//      (triggers on a body's children) follow
//   5. trigger overlaps are tested at the new poses: enter / stay / exit
//   6. solid contacts that started in this step: collision enter
//   7. the callbacks of 5 and 6 run, in a fixed order (by registration order of colliders)
// Everything runs on one thread in insertion order, so a scene and its inputs replay
// bit-identically. Trigger rules: docs/trigger-semantics.md.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/object/MeshData.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RayHit.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace engine {

class Engine;
class World;
class Time;
class SceneObject;
class Collider;
class RigidBody;

class PhysicsWorld final : public EngineSystem {
 public:
  static constexpr int kAllLayers = ~0;

  // Provides itself to the engine's world as its PhysicsWorld service.
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void fixedStep(Engine& engine) override;

  Vec3 gravity() const { return gravity_; }
  void setGravity(const Vec3& gravity);

  // Ray casts against colliders in the world whose layer is in `layerMask`; `direction`
  // need not be unit length. First hit, or every collider hit (nearest first, one hit per
  // collider). Triggers are hit unless `hitTriggers` is false.
  bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RayHit& out,
               int layerMask = kAllLayers, bool hitTriggers = true) const;
  std::vector<RayHit> raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                 int layerMask = kAllLayers, bool hitTriggers = true) const;

  // For the renderer's particles: does the segment from → to hit a solid collider?
  bool particleHit(const Vec3& from, const Vec3& to, int layerMask, RayHit& out) const;
  // Tells every component on the collider's object that particles of `particleSystem` hit it.
  void notifyParticleCollision(Collider& collider, SceneObject& particleSystem);

  // Where mesh colliders without a mesh of their own get one (the renderer's mesh component).
  void setMeshResolver(std::function<SharedMesh(SceneObject&)> resolver) {
    meshResolver_ = std::move(resolver);
  }

  std::size_t colliderCount() const { return colliders_.size(); }
  std::size_t bodyCount() const { return bodies_.size(); }
  std::int64_t stepCount() const { return steps_; }

  // Called by the components themselves.
  void add(Collider& collider);
  void remove(Collider& collider);
  // A parameter changed; `placement` when it may move the collider between body and world.
  void colliderChanged(Collider& collider, bool placement);
  void add(RigidBody& body);
  void remove(RigidBody& body);
  void bodyModeChanged(RigidBody& body);    // kinematic switched
  void bodyParamsChanged(RigidBody& body);  // mass, gravity, constraints, drag
  void wakeUp(RigidBody& body);

 private:
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;
  struct TriggerPair {
    ComponentHandle<Collider> a, b;
  };
  struct ContactPair {
    ComponentHandle<Collider> a, b;
  };
  enum class EventKind { TriggerEnter, TriggerStay, TriggerExit, CollisionEnter };
  struct Event {
    EventKind kind;
    ComponentHandle<Collider> a, b;
    Collision forA, forB;
  };

  // Registration.
  RigidBody* findBodyFor(Collider& collider) const;
  void attach(Collider& collider, RigidBody& body);
  void detach(Collider& collider);
  void addStandalone(Collider& collider);
  void removeStandalone(Collider& collider);
  void dropPairs(std::uint64_t serial);
  bool ensureShape(Collider& collider);
  void rebuildBody(RigidBody& body);
  void addBodyToWorld(RigidBody& body);
  void removeBodyFromWorld(RigidBody& body);
  void startAfreshIfEmpty();
  void applyBodyParams(RigidBody& body);
  void adoptColliders(RigidBody& body);

  // Step phases, in the order listed at the top.
  void syncBodies(float dt);
  void syncStandalone(bool beforeStep);
  void applyForces(float dt);
  void writeBack(float dt);
  void updateTriggers();
  void updateContacts();
  void dispatch();
  void deliver(Collider& receiver, Collider& other, EventKind kind, const Collision* collision);

  Collider* colliderOf(const btCollisionObject* object, int childIndex) const;
  // The body a collider belongs to: its own, or the nearest in-world body up its ancestors.
  RigidBody* ownerBody(const Collider& collider) const;
  // Whether a component of the collider's object (or of its body's) listens for stays.
  bool hearsStays(const Collider& receiver) const;
  // The step a pose change belongs to: the running one, or the next when between steps.
  std::int64_t moveStep() const { return inStep_ ? steps_ : steps_ + 1; }
  bool stillThisStep(const btCollisionObject* object) const;
  // A trigger whose overlaps this step were already tested (its pairs with later triggers too).
  bool testedThisStep(const btCollisionObject* object) const;
  void castRay(const Vec3& from, const Vec3& to, int layerMask, bool hitTriggers,
               std::vector<RayHit>& hits) const;

  World& world_;
  Time& time_;
  Vec3 gravity_{0, -9.81f, 0};
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;
  std::function<SharedMesh(SceneObject&)> meshResolver_;

  std::vector<Collider*> colliders_;  // registration order
  std::vector<RigidBody*> bodies_;    // registration order
  std::uint64_t nextSerial_ = 1;
  std::int64_t steps_ = 0;
  bool inStep_ = false;
  std::map<PairKey, TriggerPair> triggerPairs_;
  // A moving trigger's last test against each object near it: their relative pose and shapes
  // then, and which of the object's shapes overlapped. An object that moved along with the
  // trigger (a bowl's walls and its trigger) overlaps as it did, without a new test.
  struct TestedTogether {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    const void* shapes[2] = {nullptr, nullptr};
    std::int64_t step = 0;
    std::vector<int> children;
  };
  std::map<std::pair<const void*, const void*>, TestedTogether> testedTogether_;
  std::map<PairKey, ContactPair> contactPairs_;
  std::vector<Event> events_;
};

}  // namespace engine
