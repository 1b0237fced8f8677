#pragma once
// The shaft cannon: swallows an egg, lowers its loading shaft, and on a tap shoots the egg
// along its barrel; the barrel keeps its placed orientation.
#include "zorvik/level/Cannon.h"

class Cannon_2_Controller : public Cannon {
  ZK_COMPONENT(Cannon_2_Controller)

 public:
  static void describe(engine::ComponentTypeBuilder<Cannon_2_Controller>& type);

  engine::ObjectHandle LoadingShaft;
  bool AutoFire = false;

  // The first half of loading: active bowl, camera and the egg held in the barrel.
  bool Center_Egg() { return centerEgg(); }

 protected:
  engine::Routine loadAnimation() override { return moveShaft(true); }
  engine::Routine fireAnimation() override { return moveShaft(false); }

 private:
  engine::Routine moveShaft(bool down);
};
