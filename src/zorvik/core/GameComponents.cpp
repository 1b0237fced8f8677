#include "zorvik/core/GameComponents.h"

#include "engine/object/ComponentRegistry.h"
#include "zorvik/core/DontDestroyOnLoad_Controller.h"
#include "zorvik/core/Game_Manager.h"

void registerGameCoreComponents(engine::ComponentRegistry& registry) {
  registry.add<Game_Manager>();
  registry.add<DontDestroyOnLoad_Controller>();
}
