#pragma once
#include <string>

// One entry of the remote-configuration list of testing players.
struct testingPlayerClass {
  std::string id;
  bool enabled = false;
};
