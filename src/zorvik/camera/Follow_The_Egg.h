#pragma once
// A marker that sits on the live egg; it stays where it was while there is none.
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

class Follow_The_Egg : public engine::Component {
  ZK_COMPONENT(Follow_The_Egg)

 public:
  void update() override;
};
