#include "zorvik/services/ServicesComponents.h"

#include "zorvik/services/PlayAudio_OnTriggerEnter.h"
#include "zorvik/services/RegisterAudio.h"
#include "zorvik/services/ServerMessages_Panel_Controller.h"

void registerServicesComponents(engine::ComponentRegistry& registry) {
  registry.add<RegisterAudio>();
  registry.add<PlayAudio_OnTriggerEnter>();
  registry.add<ServerMessages_Panel_Controller>();
}
