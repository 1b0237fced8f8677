/*
 * Adds the three economy component types to the registry it is given; a new component of this
 * group needs its own line here.
 */
#include "zorvik/economy/EconomyComponents.h"

#include "engine/object/ComponentRegistry.h"
#include "zorvik/economy/ChapterLockPanel_Controller.h"
#include "zorvik/economy/DiamondsPanel_Controller.h"
#include "zorvik/economy/IconsPanel_Controller.h"

void registerEconomyComponents(engine::ComponentRegistry& registry) {
  registry.add<DiamondsPanel_Controller>();
  registry.add<IconsPanel_Controller>();
  registry.add<ChapterLockPanel_Controller>();
}
