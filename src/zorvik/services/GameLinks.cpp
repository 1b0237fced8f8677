/*
 * Looks a link up by name in the shared link list and hands its text to the device, giving up at
 * the first thing missing.
 */
#include "zorvik/services/GameLinks.h"

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "platform/device/IDeviceServices.h"
#include "zorvik/data/Data_Vault.h"

std::string GameLinks::address(const std::string& name) {
  const auto it = Data_Vault::linksDict.find(name);
  return it == Data_Vault::linksDict.end() ? std::string() : it->second;
}

bool GameLinks::open(engine::World& world, const std::string& name) {
  const std::string url = address(name);
  // An entry whose text is empty ends here just like an unknown name.
  if (url.empty()) {
    engine::log::error("OpenURL error: no link \"{}\" in the link list", name);
    return false;
  }
  IDeviceServices* device = world.service<IDeviceServices>();
  if (!device) {
    engine::log::error("OpenURL error: no browser on this device for {}", url);
    return false;
  }
  device->openUrl(url);
  return true;
}
