/*
 * Component without settings whose trigger handler switches off the object that carries it.
 */
#pragma once
// Deactivates its own object when anything enters.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

class Disable_Self_On_Trigger_Enter : public engine::Component {
  ZK_COMPONENT(Disable_Self_On_Trigger_Enter)

 public:
  static void describe(engine::ComponentTypeBuilder<Disable_Self_On_Trigger_Enter>& type);

  // Takes effect while the component is active and enabled.
  void onTriggerEnter(engine::Collider& other) override;
};
