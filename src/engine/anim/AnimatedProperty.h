#pragma once
// What a clip's curve drives, parsed from its "property" text:
//   "localPosition", "localEulerAngles" (or "localRotation"), "localScale", each optionally
//   with ".x", ".y" or ".z" for one axis; "active"; "material.<name>" (a colour or a float);
//   "blendShape.<index or name>".
#include <string>
#include <string_view>

namespace engine {

struct AnimatedProperty {
  enum class Kind { LocalPosition, LocalEuler, LocalScale, Active, MaterialFloat, MaterialColor, BlendShape };

  Kind kind = Kind::LocalPosition;
  int axis = -1;     // -1: the whole vector; 0..2: x, y or z only
  std::string name;  // the full text for renderer-side properties ("material._Color")

  // Number of floats a key holds for this property.
  int width() const;
  bool stepped() const { return kind == Kind::Active; }
  bool rendererSide() const {
    return kind == Kind::MaterialFloat || kind == Kind::MaterialColor || kind == Kind::BlendShape;
  }

  // `colorValues` tells a material property's kind (colour keys vs number keys).
  static bool parse(std::string_view text, bool colorValues, AnimatedProperty& out, std::string& error);
};

}  // namespace engine
