/*
 * Hands the interface's concrete component types to a registry, one add call per type.
 */
#include "engine/ui/UiComponents.h"

#include "engine/object/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

// A new widget type needs its include and an add line here. Shared bases such as Graphic and
// Selectable are not added themselves; derived types bring in the base fields through their own
// describe, as Text does with describeGraphic and Toggle with describeSelectable.
void registerUiComponents(ComponentRegistry& registry) {
  registry.add<Canvas>();
  registry.add<RectTransform>();
  registry.add<CanvasGroup>();
  registry.add<RectMask>();
  registry.add<Image>();
  registry.add<Text>();
  registry.add<Shadow>();
  registry.add<Button>();
  registry.add<Toggle>();
  registry.add<Slider>();
  registry.add<Scrollbar>();
  registry.add<ScrollRect>();
  registry.add<InputField>();
  registry.add<PointerEvents>();
  registry.add<HorizontalLayoutGroup>();
  registry.add<VerticalLayoutGroup>();
}

}  // namespace engine::ui
