#pragma once
// What the renderer draws: the live cameras, lights, mesh renderers and particle systems of
// a world. Components join in onEnable and leave in onDisable (which always comes before
// their destruction), so the lists never hold a destroyed component.
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/object/Math.h"

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class SceneObject;

class RenderRegistry {
 public:
  // Filled by the physics layer: a segment test returning the first hit point and object.
  using ParticleCollisionQuery = std::function<bool(Vec3 from, Vec3 to, Vec3& hit, SceneObject*& hitObject)>;

  template <class T>
  static void insert(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
  }
  template <class T>
  static void erase(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
  }

  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
  std::vector<MeshRenderer*> renderers;
  std::vector<ParticleSystem*> particleSystems;
  // Used by particle systems with collisions that have no query of their own.
  ParticleCollisionQuery particleCollisionQuery;
  // Size of the drawing surface in pixels (camera conversions use it).
  Vec2 screenSize{540, 960};
};

}  // namespace engine
