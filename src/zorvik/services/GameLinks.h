#pragma once
// The named links of the link list (Data_Vault::linksDict) and opening them on the device.
#include <string>

namespace engine {
class World;
}

class GameLinks {
 public:
  // The link's text; empty when the list has none.
  static std::string address(const std::string& name);
  // Opens the named link in the device's browser. A missing or empty link, or a device
  // without a browser, is logged as an "OpenURL error: " and nothing opens.
  static bool open(engine::World& world, const std::string& name);
};
