#pragma once
// A dynamic_cast for components that remembers its answer per class. A plain dynamic_cast
// walks the class graph and compares type names as strings at each step (names are
// compared by content, as a class may have copies of its type info in several libraries);
// the interface layout and the component look-ups ask the same few questions of the same
// few hundred classes every frame. For one most-derived class the distance from its
// component part to a given base is fixed, so it is worked out once with dynamic_cast and
// kept, per thread, keyed by the class's type info (a class with two copies of its type
// info simply gets two entries with the same answer). Classes are never unloaded, so a
// key is never reused by another class.
#include <cstddef>
#include <limits>
#include <typeinfo>
#include <unordered_map>

namespace engine {

namespace detail {
inline constexpr std::ptrdiff_t kNotABase = std::numeric_limits<std::ptrdiff_t>::min();
}  // namespace detail

// `C` is Component (a template parameter only so this header needs no definition of it).
template <class T, class C>
T* componentCast(C* component) {
  if (!component) return nullptr;
  thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
  const std::type_info* type = &typeid(*component);
  auto it = offsets.find(type);
  if (it == offsets.end()) {
    T* cast = dynamic_cast<T*>(component);
    const std::ptrdiff_t offset =
        cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component)
             : detail::kNotABase;
    it = offsets.emplace(type, offset).first;
  }
  if (it->second == detail::kNotABase) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + it->second);
}

}  // namespace engine
