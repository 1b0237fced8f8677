/*
 * Enters seven component types in the registry it is given, two for sound and five for panels,
 * with one add call per type; a new type joins by its include and its own line in the function
 * below.
 */
#include "zorvik/services/ServicesComponents.h"

#include "zorvik/services/CreditPanel_Controller.h"
#include "zorvik/services/OptionsPanel_V2_Controller.h"
#include "zorvik/services/PlayAudio_OnTriggerEnter.h"
#include "zorvik/services/RateGame_Panel_Controller.h"
#include "zorvik/services/RegisterAudio.h"
#include "zorvik/services/ServerMessages_Panel_Controller.h"
#include "zorvik/services/SupportPanel_Controller.h"

void registerServicesComponents(engine::ComponentRegistry& registry) {
  registry.add<RegisterAudio>();
  registry.add<PlayAudio_OnTriggerEnter>();
  registry.add<ServerMessages_Panel_Controller>();
  registry.add<RateGame_Panel_Controller>();
  registry.add<OptionsPanel_V2_Controller>();
  registry.add<CreditPanel_Controller>();
  registry.add<SupportPanel_Controller>();
}
