#pragma once
// A camera draws the scene from its object's position looking along its forward axis (+Z).
// Cameras draw in increasing depth; each clears its viewport rectangle (normalised, origin
// bottom-left) to the sky, a colour, only depth or nothing. Screen points are window pixels
// with the origin at the top left (like pointer positions); z is the distance in front of
// the camera.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Math.h"

namespace engine {

class Camera : public Component {
  ZK_COMPONENT(Camera)

 public:
  enum class ClearFlags { Skybox, SolidColor, DepthOnly, Nothing };
  struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 point(float distance) const { return origin + direction * distance; }
  };

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  ClearFlags clearFlags = ClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  Vec4 viewportRect{0, 0, 1, 1};  // x, y, width, height in 0..1
  int cullingMask = -1;           // bit per layer
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height

  static void describe(ComponentTypeBuilder<Camera>& type);

  void onEnable() override;
  void onDisable() override;

  // The enabled camera tagged "MainCamera" (else the first enabled one), or nullptr.
  static Camera* main(World& world);

  Mat4 viewMatrix() const;
  Mat4 projectionMatrix(float aspect) const;
  // Viewport in pixels, origin bottom-left (x, y, width, height).
  Vec4 pixelRect(Vec2 screen) const;
  // The surface size the renderer reported (540 x 960 with no renderer).
  Vec2 screenSize() const;
  bool seesLayer(int layer) const { return layer < 0 || layer > 31 || (cullingMask >> layer) & 1; }

  Vec3 worldToScreenPoint(const Vec3& world) const { return worldToScreenPoint(world, screenSize()); }
  Vec3 worldToScreenPoint(const Vec3& world, Vec2 screen) const;
  Ray screenPointToRay(Vec2 screenPoint) const { return screenPointToRay(screenPoint, screenSize()); }
  Ray screenPointToRay(Vec2 screenPoint, Vec2 screen) const;
};

}  // namespace engine
