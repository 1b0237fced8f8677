#pragma once
// A state machine of animation states: parameters (bool, float, int, trigger), states that
// each play a clip at a speed, and transitions between them with conditions on the
// parameters and an optional exit time. Shared, read-only, by every animator using it;
// the per-object values live in the Animator. Format: docs/animation-format.md.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class AnimatorController {
 public:
  enum class ParameterType { Bool, Float, Int, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
  };

  enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
  struct Condition {
    int parameter = 0;  // index into parameters()
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
  };

  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be empty: the state only holds
    float speed = 1;
  };

  static constexpr int kAnyState = -1;
  struct Transition {
    int from = kAnyState;
    int to = 0;
    std::vector<Condition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;                // normalized time of the source state
    bool canTransitionToSelf = false;  // any-state transitions only
  };

  // Finds clips named by states that the file does not define inline.
  using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(const std::string& name)>;

  // nullptr with a reason when the text is not a valid controller.
  static std::shared_ptr<AnimatorController> fromJson(const nlohmann::json& j, const std::string& name,
                                                      const ClipResolver& clips, std::string& error);

  const std::string& name() const { return name_; }
  const std::vector<Parameter>& parameters() const { return parameters_; }
  const std::vector<State>& states() const { return states_; }
  const std::vector<Transition>& transitions() const { return transitions_; }
  int defaultState() const { return defaultState_; }
  // -1 when absent.
  int parameterIndex(std::string_view name) const;
  int stateIndex(std::string_view name) const;

 private:
  std::string name_;
  std::vector<Parameter> parameters_;
  std::vector<State> states_;
  std::vector<Transition> transitions_;
  int defaultState_ = 0;
};

}  // namespace engine
