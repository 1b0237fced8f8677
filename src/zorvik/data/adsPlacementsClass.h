#pragma once
#include <string>

// Names of the advertising placements; fixed, so they are read-only.
class adsPlacementsClass {
 public:
  std::string interstitial_1() const { return "interstitial_1"; }
  std::string freeDiamonds_15() const { return "freeDiamonds_15"; }
  std::string freeDiamonds_50() const { return "freeDiamonds_50"; }
  std::string freeEgg() const { return "freeEgg"; }
  std::string freeTime() const { return "freeTime"; }
};
