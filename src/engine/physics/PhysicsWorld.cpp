// PhysicsWorld: construction and the bookkeeping of colliders and bodies. The step is in
// PhysicsWorldStep.cpp, ray casts in PhysicsWorldQueries.cpp.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using detail::colliderPose;
using detail::objectPose;

using bullet::toBt;

namespace {

// Below these speeds (units and radians per second) for two seconds a body falls asleep:
// about the kinetic energy at which the game expects an egg to count as lying still.
constexpr float kSleepLinear = 0.1f;
constexpr float kSleepAngular = 0.2f;

// Per-second drag to Bullet's damping, so that each fixed step multiplies by 1/(1+d·Δt).
float toDamping(float drag, float dt) {
  if (drag <= 0 || dt <= 0) return 0;
  return std::clamp(1.0f - std::pow(1.0f + drag * dt, -1.0f / dt), 0.0f, 1.0f);
}

// Bullet reports new contact points here for objects flagged with a custom material
// callback: our concave meshes. It is Bullet's one global hook; the function keeps no state.
bool adjustMeshContact(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int part0, int index0,
                       const btCollisionObjectWrapper* w1, int part1, int index1) {
  auto isMesh = [](const btCollisionObjectWrapper* w) {
    return w->getCollisionObject()->getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE &&
           w->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE;
  };
  if (isMesh(w1))
    btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
  else if (isMesh(w0))
    btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
  return false;
}

void flagMesh(btCollisionObject& object) {
  if (object.getCollisionShape()->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)
    object.setCollisionFlags(object.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
  else
    object.setCollisionFlags(object.getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
}

void insertBySerial(std::vector<Collider*>& list, Collider* c, std::uint64_t (*serialOf)(Collider*)) {
  auto it = std::lower_bound(list.begin(), list.end(), c,
                             [&](Collider* x, Collider* y) { return serialOf(x) < serialOf(y); });
  list.insert(it, c);
}

}  // namespace

namespace detail {

btTransform colliderPose(const Collider& c) { return colliderPose(c, c.object().transform().lossyScale()); }

btTransform colliderPose(const Collider& c, const Vec3& lossyScale) {
  const Transform& t = c.object().transform();
  const Quat q = t.rotation();
  const Vec3 p = t.position() + q * (c.center() * lossyScale);
  return bullet::toBt(p, q);
}

btTransform objectPose(const SceneObject& o) {
  return bullet::toBt(o.transform().position(), o.transform().rotation());
}

}  // namespace detail

PhysicsWorld::PhysicsWorld(Engine& engine) : world_(engine.world()), time_(engine.time()) {
  // Bullet's default pools hold 4096 contact manifolds and collision algorithms (3.6 MB,
  // allocated at once); a level has a few dozen pairs. Past the pools Bullet allocates
  // from the heap, so a crowded scene still works.
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                        config_.get());
  dynamics_->setGravity(toBt(gravity_));
  // Only moving objects need their bounds refreshed each step.
  dynamics_->setForceUpdateAllAabbs(false);
  dynamics_->getDispatchInfo().m_useContinuous = true;
  // Push overlaps apart without adding speed, so resting bodies stay at rest.
  dynamics_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
  gContactAddedCallback = adjustMeshContact;
  world_.provide<PhysicsWorld>(this);

  // Colliders and bodies enabled before the system existed join now, in scene order.
  std::vector<SceneObject*> stack;
  for (SceneObject* root : world_.roots()) {
    stack.push_back(root);
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      for (const auto& c : o->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* b = componentCast<RigidBody>(c.get())) add(*b);
        if (auto* col = componentCast<Collider>(c.get())) add(*col);
      }
      for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
    }
  }
}

PhysicsWorld::~PhysicsWorld() {
  // Normally every component has left already (the engine destroys the world first).
  for (Collider* c : colliders_) {
    removeStandalone(*c);
    c->state_->body = nullptr;
    c->state_->shape.reset();
    c->physics_ = nullptr;
  }
  for (RigidBody* b : bodies_) {
    removeBodyFromWorld(*b);
    b->state_->body.reset();
    b->state_->compound.reset();
    b->state_->attached.clear();
    b->state_->children.clear();
    b->physics_ = nullptr;
  }
}

void PhysicsWorld::setGravity(const Vec3& gravity) {
  if (!std::isfinite(gravity.x + gravity.y + gravity.z)) {
    log::error("PhysicsWorld : \nrefused a non-finite gravity");
    return;
  }
  gravity_ = gravity;
  dynamics_->setGravity(toBt(gravity));
  for (RigidBody* b : bodies_) applyBodyParams(*b);
}

// ---- colliders ----

RigidBody* PhysicsWorld::findBodyFor(Collider& collider) const {
  for (SceneObject* o = &collider.object(); o; o = o->parent())
    for (RigidBody* b : o->getComponents<RigidBody>())
      if (b->physics_ == this) return b;
  return nullptr;
}

bool PhysicsWorld::ensureShape(Collider& c) {
  detail::ColliderState& s = *c.state_;
  if (!s.shapeDirty) return s.shape.shape != nullptr;
  s.shape.reset();
  s.builtScale = c.object().transform().lossyScale();
  s.shapeDirty = false;
  return c.buildShape(s.builtScale, s.shape);
}

void PhysicsWorld::add(Collider& c) {
  if (c.physics_) return;
  detail::ColliderState& s = *c.state_;
  c.physics_ = this;
  if (s.serial == 0) s.serial = nextSerial_++;
  colliders_.push_back(&c);
  if (auto* mesh = dynamic_cast<MeshCollider*>(&c)) {
    mesh->resolved_ = (!mesh->mesh_ && meshResolver_) ? meshResolver_(c.object()) : nullptr;
  }
  s.shapeDirty = true;
  s.kinematic = false;
  RigidBody* body = c.isTrigger() ? nullptr : findBodyFor(c);
  if (body)
    attach(c, *body);
  else
    addStandalone(c);
}

void PhysicsWorld::remove(Collider& c) {
  if (c.physics_ != this) return;
  detail::ColliderState& s = *c.state_;
  // Leaving the world ends its contacts silently: no exit callbacks.
  dropPairs(s.serial);
  detach(c);
  s.shape.reset();
  s.shapeDirty = true;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  c.physics_ = nullptr;
}

void PhysicsWorld::colliderChanged(Collider& c, bool placement) {
  if (c.physics_ != this) return;
  detail::ColliderState& s = *c.state_;
  s.shapeDirty = true;
  if (placement) {
    detach(c);
    RigidBody* body = c.isTrigger() ? nullptr : findBodyFor(c);
    if (body)
      attach(c, *body);
    else
      addStandalone(c);
    return;
  }
  if (s.body) {
    rebuildBody(*s.body);
  } else {
    removeStandalone(c);
    addStandalone(c);
  }
}

void PhysicsWorld::attach(Collider& c, RigidBody& body) {
  c.state_->body = &body;
  insertBySerial(body.state_->attached, &c, [](Collider* x) { return x->state_->serial; });
  rebuildBody(body);
}

void PhysicsWorld::detach(Collider& c) {
  detail::ColliderState& s = *c.state_;
  if (RigidBody* body = s.body) {
    auto& list = body->state_->attached;
    list.erase(std::remove(list.begin(), list.end(), &c), list.end());
    s.body = nullptr;
    rebuildBody(*body);
  } else {
    removeStandalone(c);
  }
}

void PhysicsWorld::addStandalone(Collider& c) {
  detail::ColliderState& s = *c.state_;
  if (!ensureShape(c)) return;  // unusable parameters (logged): the collider stays inert
  const btTransform pose = colliderPose(c);
  if (c.isTrigger()) {
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(s.shape.shape.get());
    object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    object->setWorldTransform(pose);
    object->setUserPointer(&c);
    object->setUserIndex(detail::kColliderObject);
    // A mask of 0 keeps triggers out of the simulation's pairs; their overlaps are tested
    // separately after each step.
    startAfreshIfEmpty();
    dynamics_->addCollisionObject(object.get(), btBroadphaseProxy::SensorTrigger, 0);
    object->forceActivationState(ISLAND_SLEEPING);
    s.object = std::move(object);
  } else {
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, s.shape.shape.get(), btVector3(0, 0, 0));
    info.m_startWorldTransform = pose;
    info.m_friction = c.friction();
    info.m_restitution = c.bounciness();
    auto body = std::make_unique<btRigidBody>(info);
    if (s.kinematic) {
      // Moved before: it pushes like a kinematic body from now on.
      body->setCollisionFlags((body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                              btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    body->setUserPointer(&c);
    body->setUserIndex(detail::kColliderObject);
    flagMesh(*body);
    startAfreshIfEmpty();
    dynamics_->addRigidBody(body.get());
    body->forceActivationState(ISLAND_SLEEPING);
    s.object = std::move(body);
  }
  s.stamp = c.object().transform().changeStamp();
  s.movedThisStep = false;
  s.lastMoved = moveStep();
}

void PhysicsWorld::removeStandalone(Collider& c) {
  detail::ColliderState& s = *c.state_;
  if (!s.object) return;
  if (auto* body = btRigidBody::upcast(s.object.get()))
    dynamics_->removeRigidBody(body);
  else
    dynamics_->removeCollisionObject(s.object.get());
  s.object.reset();
}

void PhysicsWorld::dropPairs(std::uint64_t serial) {
  std::erase_if(triggerPairs_,
                [&](const auto& p) { return p.first.first == serial || p.first.second == serial; });
  std::erase_if(contactPairs_,
                [&](const auto& p) { return p.first.first == serial || p.first.second == serial; });
}

// ---- bodies ----

void PhysicsWorld::add(RigidBody& b) {
  if (b.physics_) return;
  b.physics_ = this;
  bodies_.push_back(&b);
  detail::BodyState& s = *b.state_;
  const Transform& t = b.transform();
  s.stamp = t.changeStamp();
  s.parent = ObjectHandle(b.object().parent());
  s.localPosition = t.localPosition();
  s.localRotation = t.localRotation();
  s.carried = false;
  s.queued = false;
  s.forces = s.impulses = s.accelerations = s.velocityChanges = Vec3(0);
  adoptColliders(b);
  rebuildBody(b);
}

void PhysicsWorld::adoptColliders(RigidBody& b) {
  // Solid colliders from this object down to the next body now belong to this one.
  std::vector<SceneObject*> stack{&b.object()};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o != &b.object()) {
      bool ownBody = false;
      for (RigidBody* other : o->getComponents<RigidBody>()) ownBody |= other->physics_ == this;
      if (ownBody) continue;
    }
    for (Collider* c : o->getComponents<Collider>()) {
      if (c->physics_ != this || c->isTrigger() || c->state_->body == &b) continue;
      detach(*c);
      c->state_->body = &b;
      insertBySerial(b.state_->attached, c, [](Collider* x) { return x->state_->serial; });
    }
    for (SceneObject* child : o->children()) stack.push_back(child);
  }
}

void PhysicsWorld::remove(RigidBody& b) {
  if (b.physics_ != this) return;
  detail::BodyState& s = *b.state_;
  if (s.body) {
    b.velocity_ = bullet::toVec(s.body->getLinearVelocity());
    b.angularVelocity_ = bullet::toVec(s.body->getAngularVelocity());
  }
  removeBodyFromWorld(b);
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
  b.physics_ = nullptr;
  s.body.reset();
  s.compound.reset();
  s.children.clear();
  // Its colliders fall back to a body further up, or become static.
  std::vector<Collider*> orphans;
  orphans.swap(s.attached);
  for (Collider* c : orphans) {
    c->state_->body = nullptr;
    RigidBody* body = findBodyFor(*c);
    if (body)
      attach(*c, *body);
    else
      addStandalone(*c);
  }
}

// Bullet's broadphase and solver keep a history (proxy numbers, the order of pairs, the
// solver's seed) that decides the order contacts are solved in. A world that has emptied
// (a scene replaced) starts afresh, so a level plays the same whatever was played before.
void PhysicsWorld::startAfreshIfEmpty() {
  if (dynamics_->getNumCollisionObjects() != 0) return;
  broadphase_->resetPool(dispatcher_.get());
  solver_->reset();
}

void PhysicsWorld::removeBodyFromWorld(RigidBody& b) {
  detail::BodyState& s = *b.state_;
  if (s.body && s.inWorld) dynamics_->removeRigidBody(s.body.get());
  s.inWorld = false;
}

void PhysicsWorld::addBodyToWorld(RigidBody& b) {
  detail::BodyState& s = *b.state_;
  if (!s.body || s.inWorld) return;
  startAfreshIfEmpty();
  dynamics_->addRigidBody(s.body.get());
  s.inWorld = true;
  if (b.isKinematic_) s.body->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::rebuildBody(RigidBody& b) {
  if (b.physics_ != this) return;
  detail::BodyState& s = *b.state_;
  btVector3 velocity = toBt(b.velocity_), angular = toBt(b.angularVelocity_);
  if (s.body) {
    velocity = s.body->getLinearVelocity();
    angular = s.body->getAngularVelocity();
  }
  removeBodyFromWorld(b);

  const btTransform pose = objectPose(b.object());
  const btTransform inverse = pose.inverse();
  auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(s.attached.size()));
  s.children.clear();
  const Collider* first = nullptr;
  for (Collider* c : s.attached) {
    detail::ColliderState& cs = *c->state_;
    if (!ensureShape(*c)) continue;
    if (cs.shape.concave && !b.isKinematic_) {
      log::error(
          "RigidBody : \n\"{}\": concave mesh collider on \"{}\" is left out of a dynamic body; "
          "make it convex or the body kinematic",
          b.object().name(), c->object().name());
      continue;
    }
    cs.relative = inverse * colliderPose(*c);
    cs.stamp = c->object().transform().changeStamp();
    compound->addChildShape(cs.relative, cs.shape.shape.get());
    s.children.push_back(c);
    if (!first) first = c;
  }

  // One centred collider is used as it is: Bullet sweeps only convex shapes for
  // continuous collision, and a compound is not one.
  btCollisionShape* shape = compound.get();
  if (compound->getNumChildShapes() == 1) {
    const btTransform& rel = compound->getChildTransform(0);
    if (rel.getOrigin().length2() < 1e-12f &&
        rel.getRotation().angleShortestPath(btQuaternion::getIdentity()) < 1e-6f)
      shape = compound->getChildShape(0);
  }
  // The body keeps its identity across rebuilds, so contacts and triggers carry on.
  if (!s.body) {
    btRigidBody::btRigidBodyConstructionInfo info(b.mass_, nullptr, shape, btVector3(1, 1, 1));
    info.m_startWorldTransform = pose;
    s.body = std::make_unique<btRigidBody>(info);
    s.body->setUserPointer(&b);
    s.body->setUserIndex(detail::kBodyObject);
  } else {
    s.body->setCollisionShape(shape);
    s.body->setWorldTransform(pose);
  }
  flagMesh(*s.body);
  s.body->setInterpolationWorldTransform(pose);
  s.compound = std::move(compound);  // the old compound goes only after the body let go of it
  s.body->setFriction(first ? first->friction() : 0.6f);
  s.body->setRestitution(first ? first->bounciness() : 0.0f);
  applyBodyParams(b);
  if (!b.isKinematic_) {
    s.body->setLinearVelocity(velocity);
    s.body->setAngularVelocity(angular);
  }
  s.stamp = b.transform().changeStamp();
  s.parent = ObjectHandle(b.object().parent());
  s.localPosition = b.transform().localPosition();
  s.localRotation = b.transform().localRotation();
  s.lastMoved = moveStep();
  addBodyToWorld(b);
  if (!b.isKinematic_) s.body->activate(true);
}

void PhysicsWorld::applyBodyParams(RigidBody& b) {
  detail::BodyState& s = *b.state_;
  if (!s.body) return;
  btRigidBody& r = *s.body;
  const float dt = static_cast<float>(time_.fixedDeltaTime());
  int flags =
      r.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.isKinematic_) {
    r.setMassProps(0, btVector3(0, 0, 0));
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    r.setLinearVelocity(btVector3(0, 0, 0));
    r.setAngularVelocity(btVector3(0, 0, 0));
  } else {
    btVector3 inertia(0, 0, 0);
    const btCompoundShape& compound = *s.compound;
    if (compound.getNumChildShapes() == 1) {
      compound.getChildShape(0)->calculateLocalInertia(b.mass_, inertia);
    } else if (compound.getNumChildShapes() > 1) {
      compound.calculateLocalInertia(b.mass_, inertia);
    } else {
      const float i = 0.4f * b.mass_ * 0.25f;  // no colliders: a half-unit ball
      inertia.setValue(i, i, i);
    }
    r.setMassProps(b.mass_, inertia);
  }
  // setMassProps marks a massless body static; kinematic bodies must not carry that flag
  // or Bullet would not give them the velocity of their moves.
  r.setCollisionFlags(flags);
  r.setFlags(r.getFlags() | BT_DISABLE_WORLD_GRAVITY);
  r.setGravity(b.useGravity_ && !b.isKinematic_ ? toBt(gravity_) : btVector3(0, 0, 0));
  const int k = b.constraints_;
  r.setLinearFactor(
      btVector3(k & kFreezePositionX ? 0 : 1, k & kFreezePositionY ? 0 : 1, k & kFreezePositionZ ? 0 : 1));
  r.setAngularFactor(
      btVector3(k & kFreezeRotationX ? 0 : 1, k & kFreezeRotationY ? 0 : 1, k & kFreezeRotationZ ? 0 : 1));
  if (k & kFreezeRotation) {
    // A frozen axis keeps its current spin out of the solver too.
    btVector3 w = r.getAngularVelocity() * r.getAngularFactor();
    r.setAngularVelocity(w);
  }
  r.setDamping(toDamping(b.drag_, dt), toDamping(b.angularDrag_, dt));
  r.setSleepingThresholds(kSleepLinear, kSleepAngular);
  // Continuous collision: a body that moves more than half its inner radius in one step
  // is swept as a sphere slightly smaller than itself, so it cannot pass thin walls.
  btVector3 lo, hi;
  if (s.compound->getNumChildShapes() > 0) {
    r.getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 half = (hi - lo) * 0.5f;
    const float inner = std::max(0.01f, std::min({half.x(), half.y(), half.z()}));
    r.setCcdMotionThreshold(inner * 0.5f);
    r.setCcdSweptSphereRadius(inner * 0.8f);
  } else {
    r.setCcdMotionThreshold(0);
  }
  r.updateInertiaTensor();
}

void PhysicsWorld::bodyModeChanged(RigidBody& b) {
  if (b.physics_ != this) return;
  // Rebuilt in place: same Bullet body, same colliders, so no trigger sees a new arrival.
  if (b.isKinematic_) b.state_->carried = false;
  rebuildBody(b);
  if (b.isKinematic_) {
    b.velocity_ = Vec3(0);
    b.angularVelocity_ = Vec3(0);
  }
}

void PhysicsWorld::bodyParamsChanged(RigidBody& b) {
  if (b.physics_ != this) return;
  applyBodyParams(b);
  wakeUp(b);
}

void PhysicsWorld::wakeUp(RigidBody& b) {
  detail::BodyState& s = *b.state_;
  if (s.body && !b.isKinematic_) s.body->activate(true);
}

}  // namespace engine
