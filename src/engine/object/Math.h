#pragma once
// Vector types and the rotation conventions of the engine.
// World axes: +X right, +Y up, +Z forward. Euler angles are degrees and are applied
// Z first, then X, then Y (about fixed axes), i.e. q = qY * qX * qZ; read back they lie
// in [0, 360).
#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static Color lerp(const Color& x, const Color& y, float t);
  bool operator==(const Color&) const = default;
};

namespace math {

constexpr Vec3 kForward{0, 0, 1};
constexpr Vec3 kUp{0, 1, 0};
constexpr Vec3 kRight{1, 0, 0};

Quat fromEuler(const Vec3& degrees);
Vec3 toEuler(const Quat& q);  // each component in [0, 360)
// Rotation whose forward (+Z) points along `direction` with its up as close to `up` as possible.
Quat lookRotation(const Vec3& direction, const Vec3& up = kUp);
float wrapDegrees(float degrees);  // into [0, 360)
float smootherstep(float t);

}  // namespace math
}  // namespace engine
