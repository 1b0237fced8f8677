#pragma once
// Grows its object once: after StartDelay game seconds the local x and y scale go together
// from the current x scale to ScaleFactor times it over ScaleTime (z stays).
#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"

class Scale_Object_2d : public engine::Component {
  ZK_COMPONENT(Scale_Object_2d)

 public:
  static void describe(engine::ComponentTypeBuilder<Scale_Object_2d>& type);

  float ScaleFactor = 2;
  float ScaleTime = 2;
  float StartDelay = 0;
  bool _isRunning = false;

  void start() override;

 private:
  engine::Routine grow();
};
