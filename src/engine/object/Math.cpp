#include "engine/object/Math.h"

#include <cmath>

namespace engine {

Color Color::lerp(const Color& x, const Color& y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

namespace math {

Quat fromEuler(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

float wrapDegrees(float degrees) {
  float d = std::fmod(degrees, 360.0f);
  if (d < 0) d += 360.0f;
  if (d >= 360.0f) d -= 360.0f;
  return d;
}

Vec3 toEuler(const Quat& q) {
  // M = Ry * Rx * Rz; glm matrices are column-major, so m[c][r] is row r, column c.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float sx = -m[2][1];
  float x, y, z;
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: only y + z (or y - z) is defined; put it all in y.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

Quat lookRotation(const Vec3& direction, const Vec3& up) {
  const float length = glm::length(direction);
  if (length < 1e-6f) return Quat(1, 0, 0, 0);
  const Vec3 f = direction / length;
  Vec3 r = glm::cross(up, f);
  if (glm::length(r) < 1e-6f) r = glm::cross(std::abs(f.z) < 0.9f ? kForward : kRight, f);
  r = glm::normalize(r);
  const Vec3 u = glm::cross(f, r);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

float smootherstep(float t) {
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return t * t * t * (t * (t * 6 - 15) + 10);
}

}  // namespace math
}  // namespace engine
