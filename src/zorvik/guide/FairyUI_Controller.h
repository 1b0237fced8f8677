#pragma once
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/object/TemplateRef.h"
#include "engine/routine/Routine.h"

// Makes the interface fairy blink: every one to four whole seconds its upper eyelids and
// eyelashes come down and its lower eyelids come up, and open again, a quarter second each.
class FairyUI_Controller : public engine::Component {
  ZK_COMPONENT(FairyUI_Controller)

 public:
  static constexpr float kUpperTravel = 7.9f;
  static constexpr float kLowerTravel = 1.9f;
  static constexpr double kBlinkLegSeconds = 0.25;

  bool _isHovering = false;
  bool _isRotating = false;
  bool _isBlinking = false;
  engine::ObjectHandle eyeLid_upRight, eyeLid_downRight, eyeLid_upLeft, eyeLid_downLeft;
  engine::ObjectHandle eyelashes_right, eyelashes_left;

  static void describe(engine::ComponentTypeBuilder<FairyUI_Controller>& type);
  void awake() override;
  void onEnable() override;

 private:
  static engine::Routine Blink(engine::ComponentHandle<FairyUI_Controller> self);
};

// The 3D fairy figures: the same blink on four eyelids, in model units, and wings that
// flutter, each pair turning about its own vertical axis, mirrored left and right.
class Fairy_Controller : public engine::Component {
  ZK_COMPONENT(Fairy_Controller)

 public:
  static constexpr float kUpperTravel = 0.077f;
  static constexpr float kLowerTravel = 0.03f;
  static constexpr float kFlapDegrees = 35;
  static constexpr double kFlapsPerSecond = 6;

  bool _isHovering = false;
  engine::ObjectHandle Wing_Left_Up, Wing_Right_Up, Wing_Left_Down, Wing_Right_Down;
  bool _isRotating = false;
  bool _isBlinking = false;
  engine::ObjectHandle EyeLid_Up_Right, EyeLid_Up_Left, EyeLid_Down_Right, EyeLid_Down_Left;

  static void describe(engine::ComponentTypeBuilder<Fairy_Controller>& type);
  void onEnable() override;
  void update() override;

 private:
  static engine::Routine Blink(engine::ComponentHandle<Fairy_Controller> self);
  // Each wing's resting turn, taken once, so the flutter never drifts.
  std::vector<engine::Vec3> wingRest_;
  double flapClock_ = 0;
};

// Called from the interface fairy's "Scaling" animation: a burst of sparkles on the fairy.
class FairyAnimationFunctions : public engine::Component {
  ZK_COMPONENT(FairyAnimationFunctions)

 public:
  engine::TemplateRef scaleFairyParticlesPrefab{"Fairy_Sparkles"};

  static void describe(engine::ComponentTypeBuilder<FairyAnimationFunctions>& type);
  void InstantiateZoomParticles();
};

// One blink of a set of lids: each lid travels by its offset and back.
class EyelidBlink {
 public:
  struct Lid {
    engine::ObjectHandle object;
    engine::Vec3 home;
    engine::Vec3 offset;
  };
  // Waits 1 to 4 whole seconds, closes, opens; forever, while the host lives.
  static engine::Routine cycle(engine::ComponentHandle<engine::Component> host, std::vector<Lid> lids,
                               double legSeconds, bool* blinking);
};
