/*
 * Registers Animator and binds its scene fields; the key "controller" fills controllerName, the
 * other two match their members.
 */
#include "engine/anim/RegisterAnimComponents.h"

#include "engine/anim/Animator.h"

namespace engine {

void registerAnimComponents(ComponentRegistry& registry) {
  registry.add<Animator>()
      .field("controller", &Animator::controllerName)
      .field("speed", &Animator::speed)
      .field("unscaledTime", &Animator::unscaledTime);
}

}  // namespace engine
