/*
 * Sorts a curve's property text into a kind and an optional axis, from which the float count of a
 * key follows. Renderer names are matched before the axis split, because their remainder may hold
 * dots that are no axis.
 */
#include "engine/anim/AnimatedProperty.h"

namespace engine {

int AnimatedProperty::width() const {
  switch (kind) {
    case Kind::LocalPosition:
    case Kind::LocalEuler:
    case Kind::LocalScale:
      // "localScale" keys hold 3 floats, "localScale.y" keys just 1.
      return axis < 0 ? 3 : 1;
    case Kind::MaterialColor:
      return 4;
    default:
      return 1;
  }
}

bool AnimatedProperty::parse(std::string_view text, bool colorValues, AnimatedProperty& out,
                             std::string& error) {
  out = {};
  out.name = std::string(text);
  if (text == "active") {
    out.kind = Kind::Active;
    return true;
  }
  const auto startsWith = [&](std::string_view prefix) {
    // A bare prefix does not match: "material." falls through to the axis split and fails there on
    // its empty axis.
    return text.size() > prefix.size() && text.substr(0, prefix.size()) == prefix;
  };
  if (startsWith("material.")) {
    out.kind = colorValues ? Kind::MaterialColor : Kind::MaterialFloat;
    return true;
  }
  if (startsWith("blendShape.")) {
    out.kind = Kind::BlendShape;
    return true;
  }
  std::string_view base = text;
  // "localScale.y" splits into base "localScale" and axis 1; "localScale.y.z" fails because "y.z"
  // is no axis.
  const std::size_t dot = text.find('.');
  if (dot != std::string_view::npos) {
    base = text.substr(0, dot);
    const std::string_view axis = text.substr(dot + 1);
    if (axis == "x")
      out.axis = 0;
    else if (axis == "y")
      out.axis = 1;
    else if (axis == "z")
      out.axis = 2;
    else {
      error = "unknown axis \"" + std::string(axis) + "\" (x, y or z)";
      return false;
    }
  }
  if (base == "localPosition")
    out.kind = Kind::LocalPosition;
  else if (base == "localEulerAngles" || base == "localRotation")
    out.kind = Kind::LocalEuler;
  else if (base == "localScale")
    out.kind = Kind::LocalScale;
  else {
    error = "unknown property \"" + std::string(text) + "\"";
    return false;
  }
  return true;
}

}  // namespace engine
