/*
 * Component that learns of the level's end by polling from update() and acts on one collider
 * handle.
 */
#pragma once
// Switches ColliderToDisable off once the level is won or over.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/physics/Collider.h"

class Disable_Collider_On_Won_Or_GameOver : public engine::Component {
  ZK_COMPONENT(Disable_Collider_On_Won_Or_GameOver)

 public:
  static void describe(engine::ComponentTypeBuilder<Disable_Collider_On_Won_Or_GameOver>& type);

  // May be left empty; update() then does nothing.
  engine::ComponentHandle<engine::Collider> ColliderToDisable;

  void update() override;
};
