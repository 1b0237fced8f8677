#pragma once
#include "engine/object/Handle.h"

// Objects other parts look up through the manager: the latest chapter lock of the map.
class Registered_GameObjects_Class {
 public:
  engine::ObjectHandle _Latest_ChapterLock;
};
