#pragma once
// A keyframed clip: curves that drive properties of the animated object or of objects
// below it (by child path), and events that call a named method on the animated object
// when playback passes their time. The file format is in docs/animation-format.md.
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimatedProperty.h"
#include "engine/anim/AnimationCurve.h"

namespace engine {

struct AnimationEvent {
  float time = 0;
  std::string function;
};

class AnimationClip {
 public:
  struct Curve {
    std::string path;  // child path below the animated object; "" is the object itself
    AnimatedProperty property;
    AnimationCurve curve;
  };

  const std::string& name() const { return name_; }
  // Seconds; the clip's "length", else its last key's time.
  float length() const { return length_; }
  bool loop() const { return loop_; }
  const std::vector<Curve>& curves() const { return curves_; }
  const std::vector<AnimationEvent>& events() const { return events_; }

  // nullptr with a reason when the text is not a valid clip.
  static std::shared_ptr<AnimationClip> fromJson(const nlohmann::json& j, const std::string& name,
                                                 std::string& error);

 private:
  std::string name_;
  float length_ = 0;
  bool loop_ = false;
  std::vector<Curve> curves_;
  std::vector<AnimationEvent> events_;
};

}  // namespace engine
