#pragma once
// A dynamic_cast for components that remembers its answer per class. A plain dynamic_cast
// walks the class graph and compares type names as strings at each step (names are
// compared by content, as a class may have copies of its type info in several libraries);
// the interface layout, the physics and the component look-ups ask the same few questions
// of the same few hundred classes every frame. For one most-derived class the distance
// from its component part to a given base is fixed, so it is worked out once with
// dynamic_cast and kept, per thread, keyed by the class's type info (a class with two
// copies of its type info simply gets two entries with the same answer). Classes are never
// unloaded, so a key is never reused by another class.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

namespace engine {

namespace detail {

inline constexpr std::ptrdiff_t kNotABase = std::numeric_limits<std::ptrdiff_t>::min();

// Open addressing over a power-of-two table: the look-up is on every hot path, and a
// node-based map's division and pointer chase cost more than the answer saves.
class CastOffsets {
 public:
  // Null when the class has not been seen yet.
  const std::ptrdiff_t* find(const std::type_info* type) const {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = indexOf(type);; i = (i + 1) & (slots_.size() - 1)) {
      const Slot& s = slots_[i];
      if (s.type == type) return &s.offset;
      if (!s.type) return nullptr;
    }
  }
  void insert(const std::type_info* type, std::ptrdiff_t offset) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    place(type, offset);
    ++count_;
  }

 private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  std::size_t indexOf(const std::type_info* type) const {
    const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(type));
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
  }
  void place(const std::type_info* type, std::ptrdiff_t offset) {
    std::size_t i = indexOf(type);
    while (slots_[i].type) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = {type, offset};
  }
  void grow() {
    std::vector<Slot> old(slots_.empty() ? 32 : slots_.size() * 2);
    old.swap(slots_);
    for (const Slot& s : old)
      if (s.type) place(s.type, s.offset);
  }
  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace detail

// `C` is Component (a template parameter only so this header needs no definition of it).
template <class T, class C>
T* componentCast(C* component) {
  if (!component) return nullptr;
  thread_local detail::CastOffsets offsets;
  const std::type_info* type = &typeid(*component);
  const std::ptrdiff_t* known = offsets.find(type);
  std::ptrdiff_t offset = known ? *known : 0;
  if (!known) {
    T* cast = dynamic_cast<T*>(component);
    offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component)
                  : detail::kNotABase;
    offsets.insert(type, offset);
  }
  if (offset == detail::kNotABase) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
}

}  // namespace engine
