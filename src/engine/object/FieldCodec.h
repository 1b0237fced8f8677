/*
 * Converts a JSON value into a typed C++ field, with the codec chosen at compile time from the
 * field's type. ComponentTypeBuilder::field wraps the matching read in a function that is stored
 * with the component type. A read returns true once out is set, or false with a message in error.
 * Codecs for references ask the FieldContext, so what they name must be resolvable when the field
 * is read. Lists and component handles pass their parts on to other codecs.
 */
#pragma once
// How scene files spell field values (see docs/scene-format.md):
//   numbers and booleans as JSON; texts as strings; vectors as arrays; rotations as Euler
//   degree arrays; colours as [r, g, b(, a)] in 0..1 or "#RRGGBB(AA)"; enums by name (or
//   number); lists as arrays; objects as paths ("Group/Bowls/Bowl_1"); components as a
//   path (the first component of the field's type on it) or {"object": path}; templates by name.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/object/SceneObject.h"
#include "engine/object/TemplateRef.h"

namespace engine {

// Resolves references while a scene or template is being instantiated.
class FieldContext {
 public:
  virtual ~FieldContext() = default;
  // A null result means nothing was found at the path; the ObjectHandle codec turns that into an
  // error message.
  virtual SceneObject* resolveObject(std::string_view path) = 0;
  virtual bool hasTemplate(const std::string& name) const = 0;
};

// Declared but not defined, so registering a field of a type without a codec fails to compile
// instead of failing at load time.
template <class T, class = void>
struct FieldCodec;

namespace detail {
bool readFloats(const nlohmann::json& j, float* out, int count, std::string& error);
bool readColor(const nlohmann::json& j, Color& out, std::string& error);

// Whether a JSON number fits T: converting one that does not (1e30 to an int, 1e300 to a
// float) is undefined.
template <class T>
bool numberFits(const nlohmann::json& j) {
  if constexpr (std::is_integral_v<T>) {
    // Unsigned must be tested first: is_number_integer is also true for unsigned values, and one
    // above the int64 maximum would change its value if read as int64.
    if (j.is_number_unsigned()) return std::in_range<T>(j.get<std::uint64_t>());
    if (j.is_number_integer()) return std::in_range<T>(j.get<std::int64_t>());
    const double v = j.get<double>();
    // Conversion to an integer drops the fraction, so the limits are one wider on both sides and
    // exclusive. For an 8-bit unsigned T, 255.9 passes and becomes 255, while 256.0 is refused.
    return v > static_cast<double>(std::numeric_limits<T>::min()) - 1 &&
           v < static_cast<double>(std::numeric_limits<T>::max()) + 1;
  } else {
    // A JSON integer has at most 64 bits, about 1.8e19, far below the largest float (about
    // 3.4e38), so only floating-point values need the check.
    if (!j.is_number_float()) return true;
    const double v = j.get<double>();
    return std::isfinite(v) && std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max());
  }
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
  static bool read(const nlohmann::json& j, T& out, FieldContext&, std::string& error) {
    if (!j.is_number()) {
      error = "expected a number";
      return false;
    }
    if (!detail::numberFits<T>(j)) {
      error = "the number " + j.dump() + " is out of range";
      return false;
    }
    // A fractional number is accepted for an integer field and truncated: 2.7 is stored as 2.
    out = j.get<T>();
    return true;
  }
};

template <>
struct FieldCodec<bool> {
  static bool read(const nlohmann::json& j, bool& out, FieldContext&, std::string& error) {
    if (j.is_boolean()) {
      out = j.get<bool>();
      return true;
    }
    // Integers work as flags, with 0 as false and the rest of the int range as true; 1.0 is a
    // floating-point value and is refused.
    if (j.is_number_integer()) {
      out = j.get<int>() != 0;
      return true;
    }
    error = "expected true or false";
    return false;
  }
};

template <>
struct FieldCodec<std::string> {
  static bool read(const nlohmann::json& j, std::string& out, FieldContext&, std::string& error) {
    if (!j.is_string()) {
      error = "expected a text";
      return false;
    }
    out = j.get<std::string>();
    return true;
  }
};

// Shared by the vector types. The numbers go through a local array, so out keeps its old value
// when the list has the wrong length or a bad entry.
template <int N>
struct VecCodec {
  template <class V>
  static bool read(const nlohmann::json& j, V& out, FieldContext&, std::string& error) {
    float v[N];
    if (!detail::readFloats(j, v, N, error)) return false;
    for (int i = 0; i < N; ++i) out[i] = v[i];
    return true;
  }
};
template <>
struct FieldCodec<Vec2> : VecCodec<2> {};
template <>
struct FieldCodec<Vec3> : VecCodec<3> {};
template <>
struct FieldCodec<Vec4> : VecCodec<4> {};

template <>
struct FieldCodec<Quat> {
  static bool read(const nlohmann::json& j, Quat& out, FieldContext&, std::string& error) {
    float v[3];
    if (!detail::readFloats(j, v, 3, error)) return false;
    // fromEuler multiplies y * x * z, so the z turn applies first, then x, then y; [0, 90, 0] is a
    // quarter turn about the up axis.
    out = math::fromEuler({v[0], v[1], v[2]});
    return true;
  }
};

template <>
struct FieldCodec<Color> {
  static bool read(const nlohmann::json& j, Color& out, FieldContext&, std::string& error) {
    return detail::readColor(j, out, error);
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static bool read(const nlohmann::json& j, TemplateRef& out, FieldContext& ctx, std::string& error) {
    // Null clears the reference and is not an error, which lets a file override a default with
    // nothing.
    if (j.is_null()) {
      out = {};
      return true;
    }
    if (!j.is_string()) {
      error = "expected a template name";
      return false;
    }
    out.name = j.get<std::string>();
    // Checking the name here reports a misspelt template while the file is read, not when the
    // template is first used.
    if (!ctx.hasTemplate(out.name)) {
      error = "no template named \"" + out.name + "\"";
      return false;
    }
    return true;
  }
};

template <>
struct FieldCodec<ObjectHandle> {
  static bool read(const nlohmann::json& j, ObjectHandle& out, FieldContext& ctx, std::string& error) {
    if (j.is_null()) {
      out = {};
      return true;
    }
    if (!j.is_string()) {
      error = "expected an object path";
      return false;
    }
    SceneObject* o = ctx.resolveObject(j.get<std::string>());
    if (!o) {
      error = "no object at \"" + j.get<std::string>() + "\"";
      return false;
    }
    // The field keeps a handle, not the pointer, so it reads as empty once the object is
    // destroyed.
    out = ObjectHandle(o);
    return true;
  }
};

template <class C>
struct FieldCodec<ComponentHandle<C>> {
  static bool read(const nlohmann::json& j, ComponentHandle<C>& out, FieldContext& ctx, std::string& error) {
    if (j.is_null()) {
      out = {};
      return true;
    }
    // Both spellings reduce to a path: "Group/Bowl" is used as it is, and {"object": "Group/Bowl"}
    // is unwrapped. An object without that key goes on whole and is refused as not being a path.
    const nlohmann::json& path = j.is_object() && j.contains("object") ? j["object"] : j;
    ObjectHandle object;
    if (!FieldCodec<ObjectHandle>::read(path, object, ctx, error)) return false;
    C* c = object->template getComponent<C>();
    if (!c) {
      error = "object \"" + object->name() + "\" has no component of the field's type";
      return false;
    }
    out = ComponentHandle<C>(c);
    return true;
  }
};

// This codec takes numbers only. Enums written by name are registered through
// ComponentTypeBuilder::enumField, which has its own reader and does not come here.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static bool read(const nlohmann::json& j, E& out, FieldContext&, std::string& error) {
    if (!j.is_number_integer()) {
      error = "expected an enum value";
      return false;
    }
    out = static_cast<E>(j.get<int>());
    return true;
  }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static bool read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx, std::string& error) {
    if (!j.is_array()) {
      error = "expected a list";
      return false;
    }
    // The list is built aside and moved into out at the end, so one bad item leaves the field's
    // previous list intact; a successful read replaces the list and does not append.
    std::vector<T> items;
    items.reserve(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      T item{};
      if (!FieldCodec<T>::read(j[i], item, ctx, error)) {
        // Prefixes add up through nested lists: a text at [2][0] in a list of integer lists
        // reports "item 2: item 0: expected a number".
        error = "item " + std::to_string(i) + ": " + error;
        return false;
      }
      items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  }
};

}  // namespace engine
