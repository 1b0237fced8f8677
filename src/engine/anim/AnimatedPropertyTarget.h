#pragma once
// Properties that animation clips drive but the animation module does not own: material
// values and blend-shape weights live in the renderer. A component that holds such values
// (a mesh renderer, a skinned mesh) implements this interface; the animator finds it on
// the curve's target object and hands it each sampled value.
//
// Property names are the text after the clip's "material." or "blendShape." prefix is
// kept: "material._Color", "material._Exposure", "blendShape.0", "blendShape.Squeeze".
#include <string_view>

#include "engine/object/Math.h"

namespace engine {

class AnimatedPropertyTarget {
 public:
  // False when this target has no such property (the animator logs it once).
  virtual bool setAnimatedFloat(std::string_view property, float value) = 0;
  virtual bool setAnimatedColor(std::string_view property, const Color& value) = 0;

 protected:
  ~AnimatedPropertyTarget() = default;
};

}  // namespace engine
