/*
 * Hands three component types to the registry passed in; a new component of this folder needs its
 * own add call in registerContentComponents.
 */
#include "zorvik/content/ContentComponents.h"

#include "engine/object/ComponentRegistry.h"
#include "zorvik/content/ConfirmBundlesDownload_Controller.h"
#include "zorvik/content/OBBChecker_PanelController.h"
#include "zorvik/content/floatingDownloader_Panel_Controller.h"

void registerContentComponents(engine::ComponentRegistry& registry) {
  registry.add<ConfirmBundlesDownload_Controller>();
  registry.add<floatingDownloader_Panel_Controller>();
  registry.add<OBBChecker_PanelController>();
}
