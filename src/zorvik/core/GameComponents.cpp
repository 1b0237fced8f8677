/*
 * Adds the core folder's six component types to the registry it is given, one call per type, so a
 * new component of this folder needs its own line here.
 */
#include "zorvik/core/GameComponents.h"

#include "engine/object/ComponentRegistry.h"
#include "zorvik/core/DontDestroyOnLoad_Controller.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/core/Goto_SceneName.h"
#include "zorvik/core/Loading_Panel_Controller.h"
#include "zorvik/core/PreparationCanvas_Controller.h"
#include "zorvik/core/Preparation_Controller.h"

void registerGameCoreComponents(engine::ComponentRegistry& registry) {
  registry.add<Game_Manager>();
  registry.add<DontDestroyOnLoad_Controller>();
  registry.add<Preparation_Controller>();
  registry.add<PreparationCanvas_Controller>();
  registry.add<Loading_Panel_Controller>();
  registry.add<Goto_SceneName>();
}
