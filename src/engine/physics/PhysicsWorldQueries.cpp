// PhysicsWorld: ray casts and the particle collision hooks.
#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using bullet::toBt;
using bullet::toVec;

namespace {

// Ray casts cannot usefully go further than this.
constexpr float kMaxRayLength = 1e5f;

// Collects the hits of one cast, at most one per collider. Bullet calls addSingleResult for each
// shape or triangle the ray crosses. Every path returns the unchanged m_closestHitFraction, so a
// near hit does not cut the ray short for those behind it.
struct RayCollector : btCollisionWorld::RayResultCallback {
  std::function<Collider*(const btCollisionObject*, int)> resolve;
  int layerMask = ~0;
  bool hitTriggers = true;
  btVector3 from, to;
  float length = 0;
  std::vector<RayHit>* hits = nullptr;

  // Nothing is filtered per object here: one body can carry several colliders, so layer and
  // trigger flag are checked once the hit collider is known.
  bool needsCollision(btBroadphaseProxy* /*proxy*/) const override { return true; }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    // For a body this index selects the child collider. With no shape info, -1 makes colliderOf
    // fall back to the first child.
    const int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = resolve(r.m_collisionObject, index);
    if (!c) return m_closestHitFraction;
    if (c->isTrigger() && !hitTriggers) return m_closestHitFraction;
    // The mask keeps the shift within 0 to 31: layer 3 tests bit value 8, and layer 35 would test
    // that same bit.
    if (!(layerMask & (1 << (c->layer() & 31)))) return m_closestHitFraction;
    const btVector3 normal = normalInWorldSpace
                                 ? r.m_hitNormalLocal
                                 : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    RayHit hit;
    hit.collider = c;
    hit.point = toVec(from.lerp(to, r.m_hitFraction));
    hit.normal = toVec(normal.length2() > 0 ? normal.normalized() : normal);
    // The fraction runs along from → to, so 0.25 on a ray 40 long gives a distance of 10.
    hit.distance = r.m_hitFraction * length;
    // One hit per collider: a mesh reports every triangle the ray crosses.
    auto same = std::find_if(hits->begin(), hits->end(), [c](const RayHit& h) { return h.collider == c; });
    // Results need not arrive nearest first: for one collider, distances 7, 4, 9 leave 4.
    if (same == hits->end())
      hits->push_back(hit);
    else if (hit.distance < same->distance)
      *same = hit;
    m_collisionObject = r.m_collisionObject;
    return m_closestHitFraction;  // keep going: every hit is wanted
  }
};

// Summing the components lets one check catch a NaN or infinity in any of them. An infinite
// maxDistance passes, and raycastAll caps it. A near-zero direction is refused because it cannot
// be normalized.
bool usableRay(const Vec3& origin, const Vec3& direction, float maxDistance) {
  const float len = glm::length(direction);
  return std::isfinite(origin.x + origin.y + origin.z) && std::isfinite(len) && len > 1e-12f &&
         !std::isnan(maxDistance) && maxDistance > 0;
}

}  // namespace

void PhysicsWorld::castRay(const Vec3& from, const Vec3& to, int layerMask, bool hitTriggers,
                           std::vector<RayHit>& hits) const {
  RayCollector collector;
  collector.resolve = [this](const btCollisionObject* o, int index) { return colliderOf(o, index); };
  collector.layerMask = layerMask;
  collector.hitTriggers = hitTriggers;
  collector.from = toBt(from);
  collector.to = toBt(to);
  collector.length = glm::length(to - from);
  collector.hits = &hits;
  dynamics_->rayTest(collector.from, collector.to, collector);
  // Equal distances fall back to registration serial, since std::sort alone promises no order for
  // ties and replays must match.
  std::sort(hits.begin(), hits.end(), [](const RayHit& a, const RayHit& b) {
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.collider->state_->serial < b.collider->state_->serial;
  });
}

// On a miss `out` keeps its old value.
bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance, RayHit& out,
                           int layerMask, bool hitTriggers) const {
  std::vector<RayHit> hits = raycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
  if (hits.empty()) return false;
  out = hits.front();
  return true;
}

std::vector<RayHit> PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                                             int layerMask, bool hitTriggers) const {
  std::vector<RayHit> hits;
  if (!usableRay(origin, direction, maxDistance)) return hits;
  const float length = std::min(maxDistance, kMaxRayLength);
  // Normalizing makes maxDistance a world length: direction (0, 0, 2) with distance 10 ends 10
  // units away, not 20.
  castRay(origin, origin + glm::normalize(direction) * length, layerMask, hitTriggers, hits);
  return hits;
}

bool PhysicsWorld::particleHit(const Vec3& from, const Vec3& to, int layerMask, RayHit& out) const {
  const Vec3 d = to - from;
  const float length = glm::length(d);
  // A segment of zero length counts as a miss.
  if (!usableRay(from, d, length)) return false;
  // Particles bounce off solid colliders only.
  std::vector<RayHit> hits;
  castRay(from, to, layerMask, false, hits);
  if (hits.empty()) return false;
  out = hits.front();
  return true;
}

void PhysicsWorld::notifyParticleCollision(Collider& collider, SceneObject& particleSystem) {
  const ObjectHandle system(&particleSystem);
  std::vector<ComponentHandleBase> targets;
  // Handles are gathered before any call because a callback may add or destroy components, which
  // would upset a loop over the live list.
  for (const auto& c : collider.object().components()) targets.push_back(c->handleBase());
  for (const ComponentHandleBase& h : targets) {
    // Both handles are resolved again for each target, as an earlier callback may have destroyed
    // either one.
    Component* c = h.getBase();
    SceneObject* s = system.get();
    if (!c || !s) continue;
    c->onParticleCollision(*s);
  }
}

}  // namespace engine
