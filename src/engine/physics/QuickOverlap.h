#pragma once
// A cheap first look at whether two collision objects overlap, for the trigger tests: boxes
// and spheres only. Bullet's own test (GJK and EPA on shapes rounded by their margins) is
// costly, and most pairs a trigger meets are plainly apart or plainly inside each other.
// Every answer other than Unsure is one Bullet's test gives too: Apart when even the sharp
// shapes (which hold the rounded ones) are a clear gap apart, Overlapping when a point lies
// well inside both rounded shapes. Anything near the boundary is Unsure and is left to
// Bullet, so the reported overlaps are the same as before. Internal to the physics module.
class btCollisionObject;

namespace engine::detail {

class QuickOverlap {
 public:
  enum class Result { Apart, Overlapping, Unsure };
  static Result test(const btCollisionObject& a, const btCollisionObject& b);
};

}  // namespace engine::detail
