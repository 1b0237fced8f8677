#pragma once
// When a collider named otherTriggerName enters, sets the trigger Animator_Trigger_Name on
// _Animator timeOutBeforeStart game seconds later. An animator that is missing at the entry
// or gone by then is reported, never used.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"

namespace engine {
class Animator;
}

class Activate_Animation_On_Trigger_Enter : public engine::Component {
  ZK_COMPONENT(Activate_Animation_On_Trigger_Enter)

 public:
  static void describe(engine::ComponentTypeBuilder<Activate_Animation_On_Trigger_Enter>& type);

  engine::ComponentHandle<engine::Animator> _Animator;
  std::string Animator_Trigger_Name;
  std::string otherTriggerName = "The_Egg(Clone)";
  float timeOutBeforeStart = 0;
  std::string Animator_Name;

  void Activate_Animator();

  void start() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void reportMissing() const;
};
