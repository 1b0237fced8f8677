/*
 * Registers the shadow's colour, offset and alpha switch by name with the component type builder.
 */
#include "engine/ui/Shadow.h"

namespace engine::ui {

void Shadow::describe(ComponentTypeBuilder<Shadow>& type) {
  type.field("effectColor", &Shadow::effectColor)
      .field("effectDistance", &Shadow::effectDistance)
      .field("useGraphicAlpha", &Shadow::useGraphicAlpha);
}

}  // namespace engine::ui
