// PhysicsWorld: the fixed step, phase by phase (see PhysicsWorld.h), and contact reports.
#include <LinearMath/btAabbUtil2.h>
#include <LinearMath/btTransformUtil.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/QuickOverlap.h"
#include "engine/physics/RigidBody.h"

namespace engine {

using detail::colliderPose;
using detail::objectPose;

using bullet::toBt;
using bullet::toQuat;
using bullet::toVec;

namespace {

// A solid contact starts when two shapes come this close: the solver already acts on
// contacts this near (speculatively), so this is the step that takes the impact. Bullet
// drops points further apart than that, which ends the contact. Continuous collision adds
// predictive points further out; they do not count.
constexpr float kTouchDistance = 0.02f;

bool sameTransform(const btTransform& a, const btTransform& b) {
  return a.getOrigin() == b.getOrigin() && a.getRotation() == b.getRotation();
}

// Puts a kinematic (or moved static) object at `target`, with the velocity that gets it
// there from where it was in one step, so contacts push what is in the way.
void moveKinematic(btRigidBody& body, const btTransform& target, float dt) {
  const btTransform from = body.getWorldTransform();
  btVector3 linear, angular;
  btTransformUtil::calculateVelocity(from, target, dt, linear, angular);
  body.setInterpolationWorldTransform(from);
  body.setWorldTransform(target);
  body.setLinearVelocity(linear);
  body.setAngularVelocity(angular);
  body.forceActivationState(ACTIVE_TAG);
}

void rest(btRigidBody& body) {
  body.setLinearVelocity(btVector3(0, 0, 0));
  body.setAngularVelocity(btVector3(0, 0, 0));
  body.setInterpolationWorldTransform(body.getWorldTransform());
  body.forceActivationState(ISLAND_SLEEPING);
}

}  // namespace

void PhysicsWorld::fixedStep(Engine& /*engine*/) {
  const float dt = static_cast<float>(time_.fixedDeltaTime());
  ++steps_;
  inStep_ = true;
  syncBodies(dt);
  syncStandalone(true);
  applyForces(dt);
  dynamics_->stepSimulation(dt, 0);  // no sub-stepping: one Bullet step of exactly dt
  writeBack(dt);
  syncStandalone(false);
  updateTriggers();
  updateContacts();
  inStep_ = false;
  dispatch();
}

void PhysicsWorld::syncBodies(float dt) {
  for (RigidBody* b : bodies_) {
    detail::BodyState& s = *b->state_;
    if (!s.body || !s.inWorld) continue;
    btRigidBody& body = *s.body;
    Transform& t = b->transform();

    // Child colliders moved or rescaled relative to the body: rebuild its shape.
    bool rebuild = false;
    for (Collider* c : s.attached) {
      detail::ColliderState& cs = *c->state_;
      const std::uint64_t stamp = c->object().transform().changeStamp();
      if (stamp == cs.stamp) continue;
      cs.stamp = stamp;
      if (c->object().transform().lossyScale() != cs.builtScale) {
        cs.shapeDirty = true;
        rebuild = true;
      } else if (&c->object() != &b->object() &&
                 !sameTransform(objectPose(b->object()).inverse() * colliderPose(*c), cs.relative)) {
        rebuild = true;
      }
    }
    if (rebuild) {
      rebuildBody(*b);  // takes the pose from the transform: a teleport
      continue;
    }

    if (t.changeStamp() == s.stamp) {
      if (b->isKinematic_ && s.movedThisStep) {
        rest(body);
        s.movedThisStep = false;
      }
      continue;
    }
    const btTransform target = toBt(t.position(), t.rotation());
    SceneObject* parent = b->object().parent();
    if (b->isKinematic_) {
      moveKinematic(body, target, dt);
      s.movedThisStep = true;
    } else if (parent && s.parent == ObjectHandle(parent) && t.localPosition() == s.localPosition &&
               t.localRotation() == s.localRotation) {
      // Only an ancestor moved: ride along. The body jumps with its parent and, for this
      // step, also moves with the parent's velocity, so contacts with things moving the
      // same way (the bowl it lies in) see no push; writeBack takes that share out again.
      btVector3 linear, angular;
      btTransformUtil::calculateVelocity(body.getWorldTransform(), target, dt, linear, angular);
      s.carryLinear = linear;
      s.carryAngular = angular;
      s.carried = true;
      body.setWorldTransform(target);
      body.setInterpolationWorldTransform(target);
      body.setLinearVelocity(body.getLinearVelocity() + linear);
      body.setAngularVelocity(body.getAngularVelocity() + angular);
      body.activate(true);
    } else {
      // Teleport: new pose, same velocity.
      body.setWorldTransform(target);
      body.setInterpolationWorldTransform(target);
      body.activate(true);
    }
    s.stamp = t.changeStamp();
    s.parent = ObjectHandle(parent);
    s.localPosition = t.localPosition();
    s.localRotation = t.localRotation();
    s.lastMoved = steps_;
  }
}

void PhysicsWorld::syncStandalone(bool beforeStep) {
  const float dt = static_cast<float>(time_.fixedDeltaTime());
  for (Collider* c : colliders_) {
    detail::ColliderState& s = *c->state_;
    if (!s.object) continue;
    const Transform& t = c->object().transform();
    if (t.changeStamp() == s.stamp) {
      if (beforeStep && s.movedThisStep) {
        if (auto* body = btRigidBody::upcast(s.object.get())) rest(*body);
        s.movedThisStep = false;
      }
      continue;
    }
    s.stamp = t.changeStamp();
    s.lastMoved = steps_;
    const Vec3 scale = t.lossyScale();
    if (scale != s.builtScale) {
      s.shapeDirty = true;
      removeStandalone(*c);
      addStandalone(*c);
      continue;
    }
    const btTransform target = colliderPose(*c, scale);
    if (c->isTrigger()) {
      s.object->setWorldTransform(target);
      dynamics_->updateSingleAabb(s.object.get());
      continue;
    }
    if (!s.kinematic) {
      // A static collider that moves becomes kinematic, so that it pushes.
      s.kinematic = true;
      const btTransform from = s.object->getWorldTransform();
      removeStandalone(*c);
      addStandalone(*c);
      s.object->setWorldTransform(from);
    }
    auto* body = btRigidBody::upcast(s.object.get());
    moveKinematic(*body, target, dt);
    s.movedThisStep = true;
    if (!beforeStep) dynamics_->updateSingleAabb(body);
  }
}

void PhysicsWorld::applyForces(float dt) {
  for (RigidBody* b : bodies_) {
    detail::BodyState& s = *b->state_;
    if (s.queued && s.body && s.inWorld && !b->isKinematic_) {
      const float m = b->mass_;
      Vec3 dv = s.forces * (dt / m) + s.impulses / m + s.accelerations * dt + s.velocityChanges;
      dv *= toVec(s.body->getLinearFactor());
      s.body->setLinearVelocity(s.body->getLinearVelocity() + toBt(dv));
      s.body->activate(true);
    }
    s.forces = s.impulses = s.accelerations = s.velocityChanges = Vec3(0);
    s.queued = false;
    if (s.body)
      s.preStepVelocity =
          toVec(s.body->getLinearVelocity() - (s.carried ? s.carryLinear : btVector3(0, 0, 0)));
  }
}

void PhysicsWorld::writeBack(float dt) {
  for (RigidBody* b : bodies_) {
    detail::BodyState& s = *b->state_;
    if (!s.body || !s.inWorld) continue;
    btRigidBody& body = *s.body;
    if (b->isKinematic_) {
      if (s.movedThisStep) body.setInterpolationWorldTransform(body.getWorldTransform());
      continue;
    }
    const bool carried = s.carried;
    if (carried) {
      // Take the parent's share of this step's motion out again: it was already applied
      // by the jump in syncBodies.
      btTransform pose = body.getWorldTransform();
      pose.setOrigin(pose.getOrigin() - s.carryLinear * dt);
      const btScalar speed = s.carryAngular.length();
      if (speed > SIMD_EPSILON) {
        const btQuaternion undo(-s.carryAngular / speed, speed * dt);
        pose.setRotation((undo * pose.getRotation()).normalized());
      }
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      body.setLinearVelocity(body.getLinearVelocity() - s.carryLinear);
      body.setAngularVelocity(body.getAngularVelocity() - s.carryAngular);
      s.carried = false;
    }
    if (!body.isActive() && !carried) continue;  // asleep: nothing moved
    Transform& t = b->transform();
    const btTransform& pose = body.getWorldTransform();
    t.setPositionAndRotation(toVec(pose.getOrigin()), toQuat(pose.getRotation()));
    s.stamp = t.changeStamp();
    s.parent = ObjectHandle(b->object().parent());
    s.localPosition = t.localPosition();
    s.localRotation = t.localRotation();
    s.lastMoved = steps_;
    dynamics_->updateSingleAabb(&body);  // trigger tests below use the new bounds
  }
}

// ---- triggers ----

namespace {

// `skip` answers, for each object near the trigger, whether its test can be left out.
template <class Skip>
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
  using Found = std::vector<std::pair<const btCollisionObject*, int>>;  // other object, child index
  OverlapCollector(const btCollisionObject* self_, const Skip& skip_, Found& found_)
      : self(self_), skip(skip_), found(found_) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return !skip(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int /*part0*/, int index0,
                           const btCollisionObjectWrapper* w1, int /*part1*/, int index1) override {
    if (cp.getDistance() > 0) return 0;
    if (w0->getCollisionObject() == self)
      found.emplace_back(w1->getCollisionObject(), index1);
    else
      found.emplace_back(w0->getCollisionObject(), index0);
    return 0;
  }

  const btCollisionObject* self;
  const Skip& skip;
  Found& found;
};

}  // namespace

RigidBody* PhysicsWorld::ownerBody(const Collider& c) const {
  if (RigidBody* b = c.attachedRigidBody()) return b;
  // The nearest ancestor holding a body in the world. The world's few bodies are looked at
  // first, so that the components of every ancestor need not be searched.
  for (SceneObject* o = &c.object(); o; o = o->parent()) {
    if (std::none_of(bodies_.begin(), bodies_.end(), [o](const RigidBody* b) { return &b->object() == o; }))
      continue;
    for (RigidBody* b : o->getComponents<RigidBody>())
      if (b->inWorld()) return b;
  }
  return nullptr;
}

void PhysicsWorld::updateTriggers() {
  struct Found {
    PairKey key;
    Collider* a;
    Collider* b;
  };
  std::vector<Found> current;
  // Last step's pairs by each side's serial, for the still triggers below (built on first
  // use: walking every pair for every trigger grows with their product).
  using PairEntry = std::pair<const PairKey, TriggerPair>;
  std::vector<std::pair<std::uint64_t, const PairEntry*>> pairsBySerial;
  bool pairsIndexed = false;
  const auto pairsOf = [&](std::uint64_t serial) {
    if (!pairsIndexed) {
      pairsIndexed = true;
      pairsBySerial.reserve(triggerPairs_.size() * 2);
      for (const PairEntry& entry : triggerPairs_) {
        pairsBySerial.emplace_back(entry.first.first, &entry);
        if (entry.first.second != entry.first.first) pairsBySerial.emplace_back(entry.first.second, &entry);
      }
      // The order among one serial's pairs does not matter: what is found is sorted below.
      std::sort(pairsBySerial.begin(), pairsBySerial.end(),
                [](const auto& l, const auto& r) { return l.first < r.first; });
    }
    const auto lower = std::lower_bound(pairsBySerial.begin(), pairsBySerial.end(), serial,
                                        [](const auto& e, std::uint64_t v) { return e.first < v; });
    auto upper = lower;
    while (upper != pairsBySerial.end() && upper->first == serial) ++upper;
    return std::make_pair(lower, upper);
  };
  // The bounds of everything that moved this step. A still trigger keeps its overlaps
  // with still things, so only a moved thing within its bounds can change them; without
  // one its test is skipped (most of a level's triggers sit still, far from the motion).
  std::vector<const btBroadphaseProxy*> movedBounds;
  bool movedListed = false;
  const auto movedThingNear = [&](const btCollisionObject* self) {
    if (!movedListed) {
      movedListed = true;
      const btCollisionObjectArray& all = dynamics_->getCollisionObjectArray();
      for (int i = 0; i < all.size(); ++i)
        if (!stillThisStep(all[i]) && all[i]->getBroadphaseHandle())
          movedBounds.push_back(all[i]->getBroadphaseHandle());
    }
    const btBroadphaseProxy* mine = self->getBroadphaseHandle();
    if (!mine) return true;
    return std::any_of(movedBounds.begin(), movedBounds.end(), [mine](const btBroadphaseProxy* p) {
      return p != mine && TestAabbAgainstAabb2(mine->m_aabbMin, mine->m_aabbMax, p->m_aabbMin, p->m_aabbMax);
    });
  };
  for (Collider* trigger : colliders_) {
    detail::ColliderState& s = *trigger->state_;
    if (!trigger->isTrigger() || !s.object) continue;
    // Two things that have not moved since the last test overlap as they did then: keep
    // that answer instead of testing again (static meshes are costly to test).
    const bool triggerStill = s.lastMoved < steps_;
    if (triggerStill) {
      const auto [first, last] = pairsOf(s.serial);
      for (auto it = first; it != last; ++it) {
        const auto& [key, pair] = *it->second;
        Collider* a = pair.a.get();
        Collider* b = pair.b.get();
        Collider* other = a == trigger ? b : a;
        if (!a || !b || !other->inWorld()) continue;
        const detail::ColliderState& os = *other->state_;
        const btCollisionObject* otherObject = os.object ? os.object.get()
                                               : os.body ? os.body->state_->body.get()
                                                         : nullptr;
        if (otherObject && stillThisStep(otherObject)) current.push_back({key, a, b});
      }
    }
    const btCollisionObject* self = s.object.get();
    s.overlapsTested = steps_;
    if (triggerStill && !movedThingNear(self)) continue;
    // A moving trigger: objects that kept their pose relative to it overlap as they did.
    std::vector<const btCollisionObject*> tested;
    std::vector<std::pair<const btCollisionObject*, int>> reused;
    std::vector<std::pair<const btCollisionObject*, int>> found;
    auto relativeTo = [self](const btCollisionObject* o) {
      return self->getWorldTransform().inverseTimes(o->getWorldTransform());
    };
    const auto skip = [&](const btCollisionObject* o) {
      if (testedThisStep(o)) return true;  // that trigger's own test covered the pair
      if (triggerStill) {
        if (stillThisStep(o)) return true;
      } else {
        auto it = testedTogether_.find({self, o});
        if (it != testedTogether_.end() && it->second.step == steps_ - 1 &&
            it->second.shapes[0] == self->getCollisionShape() &&
            it->second.shapes[1] == o->getCollisionShape()) {
          const btTransform r = relativeTo(o);
          const Vec3 moved = toVec(r.getOrigin()) - it->second.position;
          if (glm::dot(moved, moved) < 1e-10f &&
              std::abs(glm::dot(toQuat(r.getRotation()), it->second.rotation)) > 1 - 1e-7f) {
            it->second.step = steps_;
            for (int child : it->second.children) reused.emplace_back(o, child);
            return true;
          }
        }
        tested.push_back(o);
      }
      // Boxes and spheres that are plainly apart or inside each other need no full test.
      switch (detail::QuickOverlap::test(*self, *o)) {
        case detail::QuickOverlap::Result::Overlapping:
          found.emplace_back(o, -1);  // a single shape: no child index
          return true;
        case detail::QuickOverlap::Result::Apart:
          return true;
        case detail::QuickOverlap::Result::Unsure:
          break;
      }
      return false;
    };
    OverlapCollector<decltype(skip)> collector(self, skip, found);
    dynamics_->contactTest(s.object.get(), collector);
    for (const btCollisionObject* o : tested) {
      TestedTogether& t = testedTogether_[{self, o}];
      const btTransform r = relativeTo(o);
      t.position = toVec(r.getOrigin());
      t.rotation = toQuat(r.getRotation());
      t.shapes[0] = self->getCollisionShape();
      t.shapes[1] = o->getCollisionShape();
      t.step = steps_;
      t.children.clear();
      for (const auto& [object, index] : found)
        if (object == o) t.children.push_back(index);
    }
    found.insert(found.end(), reused.begin(), reused.end());
    if (found.empty()) continue;
    RigidBody* triggerBody = ownerBody(*trigger);
    for (const auto& [object, index] : found) {
      Collider* other = colliderOf(object, index);
      if (!other || other == trigger || &other->object() == &trigger->object()) continue;
      if (triggerBody && ownerBody(*other) == triggerBody) continue;  // parts of one body
      const std::uint64_t x = s.serial, y = other->state_->serial;
      if (x < y)
        current.push_back({{x, y}, trigger, other});
      else
        current.push_back({{y, x}, other, trigger});
    }
  }
  if (steps_ % 256 == 0)
    std::erase_if(testedTogether_, [this](const auto& entry) { return entry.second.step < steps_ - 1; });
  std::sort(current.begin(), current.end(), [](const Found& l, const Found& r) { return l.key < r.key; });
  current.erase(std::unique(current.begin(), current.end(),
                            [](const Found& l, const Found& r) { return l.key == r.key; }),
                current.end());

  // Merge with last step's pairs, in key order: new → enter, kept → stay, gone → exit.
  auto old = triggerPairs_.begin();
  auto now = current.begin();
  while (old != triggerPairs_.end() || now != current.end()) {
    if (now == current.end() || (old != triggerPairs_.end() && old->first < now->key)) {
      events_.push_back({EventKind::TriggerExit, old->second.a, old->second.b, {}, {}});
      old = triggerPairs_.erase(old);
    } else if (old == triggerPairs_.end() || now->key < old->first) {
      ComponentHandle<Collider> a(now->a), b(now->b);
      events_.push_back({EventKind::TriggerEnter, a, b, {}, {}});
      triggerPairs_.emplace_hint(old, now->key, TriggerPair{a, b});
      ++now;
    } else {
      // A stay nobody listens for is not queued: it comes every step for every pair.
      if (hearsStays(*now->a) || hearsStays(*now->b))
        events_.push_back({EventKind::TriggerStay, old->second.a, old->second.b, {}, {}});
      ++old;
      ++now;
    }
  }
}

// ---- solid contacts ----

void PhysicsWorld::updateContacts() {
  struct Touch {
    PairKey key;
    Collider* a;
    Collider* b;
    bool starts;
    Collision forA, forB;
  };
  std::vector<Touch> touching;
  auto velocityOf = [](const btCollisionObject* o) {
    if (o->getUserIndex() == detail::kBodyObject) {
      auto* body = static_cast<RigidBody*>(o->getUserPointer());
      if (!body->isKinematic()) return body->state_->preStepVelocity;
    }
    if (auto* r = btRigidBody::upcast(o)) return toVec(r->getLinearVelocity());
    return Vec3(0);
  };
  const int count = dispatcher_->getNumManifolds();
  for (int i = 0; i < count; ++i) {
    btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    int best = 0;
    for (int j = 1; j < points; ++j)
      if (m->getContactPoint(j).getDistance() < m->getContactPoint(best).getDistance()) best = j;
    const btManifoldPoint& p = m->getContactPoint(best);
    Collider* c0 = colliderOf(m->getBody0(), p.m_index0);
    Collider* c1 = colliderOf(m->getBody1(), p.m_index1);
    if (!c0 || !c1 || c0 == c1) continue;
    Touch t;
    const std::uint64_t s0 = c0->state_->serial, s1 = c1->state_->serial;
    const bool swap = s1 < s0;
    t.key = swap ? PairKey{s1, s0} : PairKey{s0, s1};
    t.starts = p.getDistance() <= kTouchDistance;
    // Bullet's normal points from body 1 towards body 0.
    Collision for0, for1;
    const Vec3 point = (toVec(p.getPositionWorldOnA()) + toVec(p.getPositionWorldOnB())) * 0.5f;
    const Vec3 normal = toVec(p.m_normalWorldOnB);
    const Vec3 v0 = velocityOf(m->getBody0()), v1 = velocityOf(m->getBody1());
    for0 = {c1, point, normal, v1 - v0};
    for1 = {c0, point, -normal, v0 - v1};
    t.a = swap ? c1 : c0;
    t.b = swap ? c0 : c1;
    t.forA = swap ? for1 : for0;
    t.forB = swap ? for0 : for1;
    touching.push_back(t);
  }
  std::sort(touching.begin(), touching.end(), [](const Touch& l, const Touch& r) {
    if (l.key != r.key) return l.key < r.key;
    return l.starts > r.starts;  // a starting point first, so a pair with one counts as starting
  });
  std::map<PairKey, ContactPair> next;
  for (const Touch& t : touching) {
    if (next.count(t.key)) continue;
    auto it = contactPairs_.find(t.key);
    if (it != contactPairs_.end()) {
      next.emplace(t.key, it->second);
    } else if (t.starts) {
      ComponentHandle<Collider> a(t.a), b(t.b);
      next.emplace(t.key, ContactPair{a, b});
      events_.push_back({EventKind::CollisionEnter, a, b, t.forA, t.forB});
    }
  }
  contactPairs_.swap(next);
}

bool PhysicsWorld::testedThisStep(const btCollisionObject* object) const {
  if (object->getUserIndex() != detail::kColliderObject) return false;
  const auto* c = static_cast<const Collider*>(object->getUserPointer());
  return c->isTrigger() && c->state_->overlapsTested == steps_;
}

bool PhysicsWorld::stillThisStep(const btCollisionObject* object) const {
  if (object->getUserIndex() == detail::kColliderObject)
    return static_cast<Collider*>(object->getUserPointer())->state_->lastMoved < steps_;
  if (object->getUserIndex() == detail::kBodyObject)
    return static_cast<RigidBody*>(object->getUserPointer())->state_->lastMoved < steps_;
  return false;
}

Collider* PhysicsWorld::colliderOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == detail::kColliderObject)
    return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != detail::kBodyObject) return nullptr;
  const auto& children = static_cast<RigidBody*>(object->getUserPointer())->state_->children;
  if (children.empty()) return nullptr;
  // A concave child reports its triangle index instead; the first child stands in.
  if (children.size() == 1 || childIndex < 0 || childIndex >= static_cast<int>(children.size()))
    return children[0];
  return children[static_cast<std::size_t>(childIndex)];
}

// ---- callbacks ----

void PhysicsWorld::dispatch() {
  std::vector<Event> events;
  events.swap(events_);
  for (Event& e : events) {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b || !a->inWorld() || !b->inWorld()) continue;
    deliver(*a, *b, e.kind, &e.forA);
    a = e.a.get();
    b = e.b.get();
    if (!a || !b || !a->inWorld() || !b->inWorld()) continue;
    deliver(*b, *a, e.kind, &e.forB);
  }
}

bool PhysicsWorld::hearsStays(const Collider& receiver) const {
  const auto heard = [](const SceneObject& o) {
    return std::any_of(o.components().begin(), o.components().end(),
                       [](const auto& c) { return c->hearsTriggerStay(); });
  };
  if (heard(receiver.object())) return true;
  const RigidBody* body = ownerBody(receiver);
  return body && &body->object() != &receiver.object() && heard(body->object());
}

void PhysicsWorld::deliver(Collider& receiver, Collider& other, EventKind kind, const Collision* collision) {
  // Every component of the receiving collider's object, and of its body's object when the
  // body sits further up, disabled components included: each decides whether to act.
  // Stays come every step for every pair: only classes that listen for them are called.
  const bool stay = kind == EventKind::TriggerStay;
  const auto listens = [stay](const Component& c) { return !stay || c.hearsTriggerStay(); };
  SceneObject* objects[2] = {&receiver.object(), nullptr};
  if (RigidBody* body = ownerBody(receiver); body && &body->object() != &receiver.object())
    objects[1] = &body->object();
  std::vector<ComponentHandleBase> targets;
  for (SceneObject* o : objects)
    if (o)
      for (const auto& c : o->components())
        if (listens(*c)) targets.push_back(c->handleBase());
  if (targets.empty()) return;
  const ComponentHandle<Collider> otherHandle(&other);
  for (const ComponentHandleBase& h : targets) {
    Component* c = h.getBase();
    Collider* o = otherHandle.get();
    if (!c || !o) continue;
    switch (kind) {
      case EventKind::TriggerEnter:
        c->onTriggerEnter(*o);
        break;
      case EventKind::TriggerStay:
        c->onTriggerStay(*o);
        break;
      case EventKind::TriggerExit:
        c->onTriggerExit(*o);
        break;
      case EventKind::CollisionEnter: {
        Collision copy = *collision;
        copy.collider = o;
        c->onCollisionEnter(copy);
        break;
      }
    }
  }
}

}  // namespace engine
