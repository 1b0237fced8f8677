// Bullet treats a box or sphere as a core (the box shrunk by its margin; the sphere's centre)
// rounded by the margin, and calls two shapes overlapping when their cores are at most the
// sum of the margins apart. Any two points of the cores bound that distance from above, and
// a separating axis of the sharp shapes bounds it from below; only a clear answer either
// way is given.
#include "engine/physics/QuickOverlap.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::detail {

namespace {

// Answers closer than this to the boundary are left to Bullet, whose own distances are far
// more precise than that.
constexpr btScalar kClear = 1e-3f;

struct Solid {
  btVector3 centre;
  btMatrix3x3 axes;  // columns: the shape's axes in the world
  btVector3 sharp;   // half extents of the sharp shape (zero for a sphere's core)
  btVector3 core;    // half extents of the core
  btScalar margin = 0;
  bool sphere = false;
};

bool describe(const btCollisionObject& o, Solid& out) {
  const btCollisionShape* shape = o.getCollisionShape();
  if (!shape) return false;
  const btTransform& pose = o.getWorldTransform();
  out.centre = pose.getOrigin();
  out.axes = pose.getBasis();
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const auto* box = static_cast<const btBoxShape*>(shape);
      out.core = box->getHalfExtentsWithoutMargin();
      out.margin = box->getMargin();
      out.sharp = out.core + btVector3(out.margin, out.margin, out.margin);
      return out.core.x() >= 0 && out.core.y() >= 0 && out.core.z() >= 0 && out.margin >= 0;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const auto* ball = static_cast<const btSphereShape*>(shape);
      out.core = out.sharp = btVector3(0, 0, 0);
      out.margin = ball->getRadius();
      out.sphere = true;
      return out.margin >= 0;
    }
    default:
      return false;
  }
}

// The point of the solid's core nearest to p.
btVector3 nearestInCore(const Solid& s, const btVector3& p) {
  if (s.sphere) return s.centre;
  btVector3 local = (p - s.centre) * s.axes;  // = axesᵀ · (p − centre)
  for (int i = 0; i < 3; ++i) local[i] = std::clamp(local[i], -s.core[i], s.core[i]);
  return s.centre + s.axes * local;
}

// An upper bound of the distance between the cores: alternating nearest points, which
// approach the closest pair (or a common point) with every round.
btScalar coreDistanceAtMost(const Solid& a, const Solid& b) {
  btVector3 onA = nearestInCore(a, b.centre);
  btVector3 onB = nearestInCore(b, onA);
  btScalar best = onA.distance(onB);
  for (int round = 0; round < 3 && best > 0; ++round) {
    onA = nearestInCore(a, onB);
    onB = nearestInCore(b, onA);
    best = std::min(best, onA.distance(onB));
  }
  return best;
}

// A lower bound of the distance between the sharp shapes (0 when no gap is found).
btScalar sharpGapAtLeast(const Solid& a, const Solid& b) {
  if (a.sphere && b.sphere) return a.centre.distance(b.centre) - a.margin - b.margin;
  if (a.sphere || b.sphere) {
    const Solid& ball = a.sphere ? a : b;
    const Solid& box = a.sphere ? b : a;
    btVector3 local = (ball.centre - box.centre) * box.axes;
    btVector3 nearest = local;
    for (int i = 0; i < 3; ++i) nearest[i] = std::clamp(local[i], -box.sharp[i], box.sharp[i]);
    return local.distance(nearest) - ball.margin;
  }
  // Separating axes of two boxes, in a's frame.
  btScalar r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      r[i][j] = a.axes.getColumn(i).dot(b.axes.getColumn(j));
      absR[i][j] = std::abs(r[i][j]);
    }
  const btVector3 d = b.centre - a.centre;
  const btScalar t[3] = {d.dot(a.axes.getColumn(0)), d.dot(a.axes.getColumn(1)), d.dot(a.axes.getColumn(2))};
  const btVector3& ha = a.sharp;
  const btVector3& hb = b.sharp;
  btScalar gap = 0;
  for (int i = 0; i < 3; ++i)
    gap = std::max(gap,
                   std::abs(t[i]) - ha[i] - (hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2]));
  for (int j = 0; j < 3; ++j) {
    const btScalar tj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    gap =
        std::max(gap, std::abs(tj) - hb[j] - (ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j]));
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      // Nearly parallel edges give no usable axis; leaving it out only finds fewer gaps.
      const btScalar length = std::sqrt(std::max(btScalar(0), 1 - r[i][j] * r[i][j]));
      if (length < 1e-3f) continue;
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      const btScalar rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      const btScalar tl = t[i2] * r[i1][j] - t[i1] * r[i2][j];
      gap = std::max(gap, (std::abs(tl) - ra - rb) / length);
    }
  }
  return gap;
}

}  // namespace

QuickOverlap::Result QuickOverlap::test(const btCollisionObject& a, const btCollisionObject& b) {
  Solid sa, sb;
  if (!describe(a, sa) || !describe(b, sb)) return Result::Unsure;
  if (coreDistanceAtMost(sa, sb) < sa.margin + sb.margin - kClear) return Result::Overlapping;
  if (sharpGapAtLeast(sa, sb) > kClear) return Result::Apart;
  return Result::Unsure;
}

}  // namespace engine::detail
