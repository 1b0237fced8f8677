/*
 * Keeps the world's RenderRegistry list of lights in step with which lights are enabled, and
 * exposes a light's settings as named fields.
 */
#include "engine/render/Light.h"

#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void Light::describe(ComponentTypeBuilder<Light>& type) {
  type.enumField("lightType", &Light::type, {{"Directional", Type::Directional}, {"Point", Type::Point}})
      .field("color", &Light::color)
      .field("intensity", &Light::intensity);
}

void Light::onEnable() {
  // A world without a RenderRegistry service is accepted; the light is then listed nowhere.
  if (auto* r = world().service<RenderRegistry>()) RenderRegistry::insert(r->lights, this);
}

void Light::onDisable() {
  if (auto* r = world().service<RenderRegistry>()) RenderRegistry::erase(r->lights, this);
}

Vec3 Light::direction() const { return glm::normalize(transform().forward()); }

}  // namespace engine
