/*
 * Registers enabled cameras in the world's RenderRegistry and converts between world space, clip
 * space and window pixels. Both point conversions build on pixelRect, viewMatrix and
 * projectionMatrix, so they agree with each other about the viewport. Viewport rectangles count y
 * from the bottom while screen points count it from the top, and the conversions flip y between
 * the two.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void Camera::describe(ComponentTypeBuilder<Camera>& type) {
  type.field("fieldOfView", &Camera::fieldOfView)
      .field("nearClipPlane", &Camera::nearClipPlane)
      .field("farClipPlane", &Camera::farClipPlane)
      .field("depth", &Camera::depth)
      .enumField("clearFlags", &Camera::clearFlags,
                 {{"Skybox", ClearFlags::Skybox},
                  {"SolidColor", ClearFlags::SolidColor},
                  {"DepthOnly", ClearFlags::DepthOnly},
                  {"Nothing", ClearFlags::Nothing}})
      .field("backgroundColor", &Camera::backgroundColor)
      .field("viewportRect", &Camera::viewportRect)
      .field("cullingMask", &Camera::cullingMask)
      .field("orthographic", &Camera::orthographic)
      .field("orthographicSize", &Camera::orthographicSize);
}

void Camera::onEnable() {
  if (auto* r = world().service<RenderRegistry>()) RenderRegistry::insert(r->cameras, this);
}

void Camera::onDisable() {
  if (auto* r = world().service<RenderRegistry>()) RenderRegistry::erase(r->cameras, this);
}

Camera* Camera::main(World& world) {
  auto* r = world.service<RenderRegistry>();
  if (!r) return nullptr;
  Camera* first = nullptr;
  // A tagged camera wins wherever it stands in the list; the first active one is only remembered
  // as the fallback.
  for (Camera* c : r->cameras) {
    if (!c->isActiveAndEnabled()) continue;
    if (c->object().tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

Mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  // The object's scale is left out, so scaling a camera or its parents does not stretch the view.
  const Mat4 world = glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation());
  return glm::inverse(world);
}

Mat4 Camera::projectionMatrix(float aspect) const {
  // Keeps the depth range from collapsing, which would divide by zero in the projection: near 0.3
  // with far 0.2 gives a far plane of 0.3003.
  const float n = std::max(nearClipPlane, 1e-4f);
  const float f = std::max(farClipPlane, n * 1.001f);
  aspect = aspect > 0 ? aspect : 1;
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect;
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  return glm::perspectiveLH_NO(glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), aspect, n, f);
}

Vec4 Camera::pixelRect(Vec2 screen) const {
  const float x0 = std::clamp(viewportRect.x, 0.0f, 1.0f), y0 = std::clamp(viewportRect.y, 0.0f, 1.0f);
  // Clamps the edges rather than the size, so a part outside the window is cut off: x -0.25 with
  // width 0.5 leaves 0 to 0.25, which is 135 pixels of 540.
  const float x1 = std::clamp(viewportRect.x + viewportRect.z, 0.0f, 1.0f);
  const float y1 = std::clamp(viewportRect.y + viewportRect.w, 0.0f, 1.0f);
  return {x0 * screen.x, y0 * screen.y, (x1 - x0) * screen.x, (y1 - y0) * screen.y};
}

Vec2 Camera::screenSize() const {
  if (auto* r = world().service<RenderRegistry>()) return r->screenSize;
  return {540, 960};
}

Vec3 Camera::worldToScreenPoint(const Vec3& worldPoint, Vec2 screen) const {
  const Vec4 rect = pixelRect(screen);
  const Mat4 view = viewMatrix();
  const Vec4 clip = projectionMatrix(rect.w > 0 ? rect.z / rect.w : 1) * view * Vec4(worldPoint, 1);
  const float viewZ = (view * Vec4(worldPoint, 1)).z;
  // Avoids dividing by zero for a point in the camera's plane. Behind a perspective camera w is
  // negative and x and y come out mirrored, so callers must check that the returned z is positive.
  const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
  const Vec3 ndc = Vec3(clip) / w;
  const float x = rect.x + (ndc.x * 0.5f + 0.5f) * rect.z;
  const float yUp = rect.y + (ndc.y * 0.5f + 0.5f) * rect.w;
  return {x, screen.y - yUp, viewZ};
}

Camera::Ray Camera::screenPointToRay(Vec2 p, Vec2 screen) const {
  const Vec4 rect = pixelRect(screen);
  // Inverse of the mapping in worldToScreenPoint. In a full 540 x 960 viewport, point (270, 240)
  // gives nx 0 and ny (960 - 240) / 960 * 2 - 1 = 0.5. An empty viewport uses its centre.
  const float nx = rect.z > 0 ? (p.x - rect.x) / rect.z * 2 - 1 : 0;
  const float ny = rect.w > 0 ? ((screen.y - p.y) - rect.y) / rect.w * 2 - 1 : 0;
  const Mat4 inv = glm::inverse(projectionMatrix(rect.w > 0 ? rect.z / rect.w : 1) * viewMatrix());
  // Depths -1 and 1 are the near and far planes in this projection's range, so the ray starts on
  // the near plane, not at the camera's position.
  Vec4 a = inv * Vec4(nx, ny, -1, 1), b = inv * Vec4(nx, ny, 1, 1);
  a /= a.w;
  b /= b.w;
  Ray ray;
  ray.origin = Vec3(a);
  const Vec3 d = Vec3(b) - Vec3(a);
  ray.direction = glm::length(d) > 0 ? glm::normalize(d) : transform().forward();
  return ray;
}

}  // namespace engine
