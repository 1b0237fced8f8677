/*
 * Describes fields in the opposite direction to FieldCodec: from a C++ type to the words for its
 * file syntax, and from a current value to JSON. ComponentTypeBuilder::field calls name() once at
 * registration and stores a function that calls value() for a given component. The specialisation
 * is chosen by the field's type, and lists build both answers from their element type.
 */
#pragma once
// What a field holds, for the component reference (`zorvik-level components`): the kind of
// value a scene file writes for it and its current value in that syntax (defaults are read
// from a component just made). Kinds without a value form give null.
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/object/SceneObject.h"
#include "engine/object/TemplateRef.h"

namespace engine {

namespace detail {
// v must point at n consecutive floats; the vector kinds pass the address of their first component
// and rely on the others following it.
inline nlohmann::json floats(const float* v, int n) {
  nlohmann::json out = nlohmann::json::array();
  for (int i = 0; i < n; ++i) out.push_back(v[i]);
  return out;
}
// True for classes with an accessible kTypeName, which ZK_COMPONENT provides; the ComponentHandle
// kind uses it to choose its wording.
template <class C, class = void>
struct HasTypeName : std::false_type {};
template <class C>
struct HasTypeName<C, std::void_t<decltype(C::kTypeName)>> : std::true_type {};
}  // namespace detail

// Unlike FieldCodec's, this general case is defined, so a type without its own kind still compiles
// and reports "value" with null.
template <class V, class = void>
struct FieldKind {
  static std::string name() { return "value"; }
  static nlohmann::json value(const V&) { return nullptr; }
};

template <>
struct FieldKind<bool> {
  static std::string name() { return "bool"; }
  static nlohmann::json value(bool v) { return v; }
};

template <class V>
struct FieldKind<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
  static std::string name() { return std::is_integral_v<V> ? "integer" : "number"; }
  static nlohmann::json value(V v) { return v; }
};

// Gives the number because the plain enum codec reads only integers; enumField supplies its own
// text and names instead.
template <class V>
struct FieldKind<V, std::enable_if_t<std::is_enum_v<V>>> {
  static std::string name() { return "enum (number)"; }
  static nlohmann::json value(V v) { return static_cast<long long>(v); }
};

template <>
struct FieldKind<std::string> {
  static std::string name() { return "text"; }
  static nlohmann::json value(const std::string& v) { return v; }
};

template <>
struct FieldKind<Vec2> {
  static std::string name() { return "vector [x, y]"; }
  static nlohmann::json value(const Vec2& v) { return detail::floats(&v[0], 2); }
};
template <>
struct FieldKind<Vec3> {
  static std::string name() { return "vector [x, y, z]"; }
  static nlohmann::json value(const Vec3& v) { return detail::floats(&v[0], 3); }
};
template <>
struct FieldKind<Vec4> {
  static std::string name() { return "vector [x, y, z, w]"; }
  static nlohmann::json value(const Vec4& v) { return detail::floats(&v[0], 4); }
};

template <>
struct FieldKind<Quat> {
  static std::string name() { return "rotation (Euler degrees)"; }
  static nlohmann::json value(const Quat& q) {
    // toEuler wraps angles into 0 to 360, so a rounding error just below zero comes back just
    // under 360. Angles within 0.001 of 360 are written as 0, while 359.9 stays.
    const Vec3 e = math::toEuler(q);
    float v[3];
    // 359.99998 is 0 written by hand.
    for (int i = 0; i < 3; ++i) v[i] = std::fabs(e[i] - 360.0f) < 1e-3f ? 0.0f : e[i];
    return detail::floats(v, 3);
  }
};

template <>
struct FieldKind<Color> {
  static std::string name() { return "colour"; }
  static nlohmann::json value(const Color& c) {
    // Alpha is written even when it is 1, so the list has four entries although the codec also
    // accepts three.
    const float v[4] = {c.r, c.g, c.b, c.a};
    return detail::floats(v, 4);
  }
};

template <>
struct FieldKind<TemplateRef> {
  static std::string name() { return "template"; }
  static nlohmann::json value(const TemplateRef& t) { return t ? nlohmann::json(t.name) : nlohmann::json(); }
};

template <>
struct FieldKind<ObjectHandle> {
  static std::string name() { return "object"; }
  // The test goes through get(), so a handle whose object has been destroyed gives null just like
  // one that was never set.
  static nlohmann::json value(const ObjectHandle& h) {
    return h ? nlohmann::json(h->name()) : nlohmann::json();
  }
};

template <class C>
struct FieldKind<ComponentHandle<C>> {
  static std::string name() {
    if constexpr (detail::HasTypeName<C>::value)
      return "component " + std::string(C::kTypeName);
    else
      return "component";
  }
  // A component is shown by the name of the object it sits on; object() belongs to Component, so
  // getBase() is enough and no cast to C is needed.
  static nlohmann::json value(const ComponentHandle<C>& h) {
    return h ? nlohmann::json(h.getBase()->object().name()) : nlohmann::json();
  }
};

template <class T>
struct FieldKind<std::vector<T>> {
  // Recursion covers nesting: a list of float lists reads "list of list of number". Items whose
  // type has no value form each become null, so the length is still right.
  static std::string name() { return "list of " + FieldKind<T>::name(); }
  static nlohmann::json value(const std::vector<T>& list) {
    nlohmann::json out = nlohmann::json::array();
    for (const T& item : list) out.push_back(FieldKind<T>::value(item));
    return out;
  }
};

}  // namespace engine
