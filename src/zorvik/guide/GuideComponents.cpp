/*
 * Enters the guide's component types in the given registry, one call per type. EyelidBlink and
 * GuideMotion have no entry because they are plain helpers, not components; a new guide component
 * needs its own line here.
 */
#include "zorvik/guide/GuideComponents.h"

#include "engine/object/ComponentRegistry.h"
#include "zorvik/guide/FairyHelp_Controller.h"
#include "zorvik/guide/FairyUI_Controller.h"
#include "zorvik/guide/StartupGuide_Controller.h"
#include "zorvik/guide/UI_Help_Messages_Controller.h"
#include "zorvik/guide/skipStartupGuide_panelController.h"

void registerGuideComponents(engine::ComponentRegistry& registry) {
  registry.add<FairyHelp_Controller>();
  registry.add<UI_Help_Messages_Controller>();
  registry.add<FairyUI_Controller>();
  registry.add<Fairy_Controller>();
  registry.add<FairyAnimationFunctions>();
  registry.add<StartupGuide_Controller>();
  registry.add<skipStartupGuide_panelController>();
}
