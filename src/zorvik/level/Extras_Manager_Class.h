#pragma once
// The power-up effects of the level being played; a fresh one for every level.
#include "zorvik/level/Path_Showers_Class.h"
#include "zorvik/level/Time_Slowers_Class.h"

class Extras_Manager_Class {
 public:
  Time_Slowers_Class Time_Slowers;
  Path_Showers_Class Path_Showers;
};
