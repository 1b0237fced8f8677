/*
 * Finds the particle system on its own object at start, then on each slow frame walks that
 * object's hierarchy and simulates the enabled systems by unscaled time.
 */
#include "zorvik/level/ParticleSystem_TimeIndependence.h"

#include <vector>

#include "engine/object/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"

void ParticleSystem_TimeIndependence::describe(
    engine::ComponentTypeBuilder<ParticleSystem_TimeIndependence>& type) {
  (void)type;
}

void ParticleSystem_TimeIndependence::start() {
  lastTime = time().realtimeSinceStartup();
  particle = object().getComponent<engine::ParticleSystem>();
}

void ParticleSystem_TimeIndependence::update() {
  // The limit is inclusive: exactly 0.3 still gets the extra time.
  if (!particle || time().timeScale() > kSlowScale) return;
  const float dt = static_cast<float>(time().unscaledDeltaTime());
  std::vector<engine::SceneObject*> stack{&particle->object()};
  while (!stack.empty()) {
    engine::SceneObject* o = stack.back();
    stack.pop_back();
    // Skipping an inactive object also skips everything below it, since its children are never
    // pushed.
    if (!o->activeInHierarchy()) continue;
    for (auto* ps : o->getComponents<engine::ParticleSystem>())
      if (ps->enabled()) ps->simulate(dt);
    for (engine::SceneObject* c : o->children()) stack.push_back(c);
  }
}
