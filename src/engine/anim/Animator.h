#pragma once
// Plays an animator controller on its object. Each update (with the component's scaled
// frame time, or unscaled time when `unscaledTime` is set):
//   1. the current state's time advances by frame time × state speed × `speed`;
//   2. animation events passed on the way call their method on this object (sendMessage);
//   3. at most one transition fires: any-state transitions first, then the current
//      state's, each in file order; the first whose conditions all hold (and whose exit
//      time, if any, has been reached) wins; the triggers it tested are consumed; the new
//      state starts at time 0 (its events at time 0 fire);
//   4. the clip of the (new) current state is sampled and applied.
// Transitions are immediate (no cross-fade). A disabled animator holds its pose and state.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace engine {

class AnimatedPropertyTarget;

class Animator : public Component {
  ZK_COMPONENT(Animator)
 public:
  // Scene fields.
  std::string controllerName;  // "controller": a name in the animation library
  float speed = 1;
  bool unscaledTime = false;

  void setController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  void setBool(std::string_view name, bool value);
  bool getBool(std::string_view name) const;
  void setFloat(std::string_view name, float value);
  float getFloat(std::string_view name) const;
  void setInteger(std::string_view name, int value);
  int getInteger(std::string_view name) const;
  void setTrigger(std::string_view name);
  void resetTrigger(std::string_view name);
  bool hasParameter(std::string_view name) const;

  // The current state (there is one layer); "" before a controller is set.
  std::string_view currentStateName() const;
  bool isInState(std::string_view name) const { return !name.empty() && currentStateName() == name; }
  // Seconds of clip time in the current state, and that divided by the clip length
  // (a state without clip counts as one second long); past 1 a looping clip has wrapped.
  double stateTime() const { return stateTime_; }
  double normalizedTime() const;
  // Jumps to a state now, at a normalized time; false (logged) for an unknown state.
  bool play(std::string_view stateName, double normalizedTime = 0);
  // Advances by `seconds` now, as update does with the frame time.
  void advance(double seconds);

  void awake() override;
  void update() override;

 private:
  struct Binding {
    ObjectHandle object;
    bool missingReported = false;
  };

  int parameter(std::string_view name, AnimatorController::ParameterType type, bool forWrite) const;
  void enterState(int index, double time);
  void fireEvents(double from, double to, bool includeFrom);
  int pickTransition() const;
  bool conditionHolds(const AnimatorController::Condition& c) const;
  void applyPose();
  void applyCurve(const AnimationClip::Curve& curve, Binding& binding, float time);
  AnimatedPropertyTarget* propertyTarget(SceneObject& target) const;
  void warnOnce(const std::string& key, const std::string& message) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<float> values_;  // per parameter; bools and triggers as 0 / 1
  int state_ = -1;
  double stateTime_ = 0;
  // A state just entered fires its events at its start time on its first advance.
  bool entryPending_ = false;
  std::unordered_map<const AnimationClip*, std::vector<Binding>> bindings_;
  mutable std::unordered_set<std::string> warned_;
};

}  // namespace engine
