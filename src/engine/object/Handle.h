#pragma once
// Handles are small values naming a slot and the generation it was issued for. When the
// target is destroyed its slot's generation moves on, so a stale handle reads as empty
// instead of pointing at freed memory: `if (egg)` answers "does the egg still exist".
#include <cstdint>

#include "engine/object/ComponentCast.h"

namespace engine {

class World;
class SceneObject;
class Component;

struct SlotId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 is never issued
  bool operator==(const SlotId&) const = default;
};

class ObjectHandle {
 public:
  ObjectHandle() = default;
  ObjectHandle(World* world, SlotId id) : world_(world), id_(id) {}
  ObjectHandle(const SceneObject* object);  // NOLINT: a live object converts to its handle

  SceneObject* get() const;
  SceneObject* operator->() const { return get(); }
  SceneObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ObjectHandle& other) const { return world_ == other.world_ && id_ == other.id_; }
  SlotId id() const { return id_; }
  void reset() { *this = ObjectHandle(); }

 private:
  World* world_ = nullptr;
  SlotId id_;
};

class ComponentHandleBase {
 public:
  ComponentHandleBase() = default;
  ComponentHandleBase(World* world, SlotId id) : world_(world), id_(id) {}
  Component* getBase() const;
  SlotId id() const { return id_; }
  World* world() const { return world_; }

 protected:
  World* world_ = nullptr;
  SlotId id_;
};

template <class T>
class ComponentHandle : public ComponentHandleBase {
 public:
  ComponentHandle() = default;
  ComponentHandle(T* component);  // NOLINT: defined in Component.h
  T* get() const { return componentCast<T>(getBase()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const ComponentHandle& other) const { return world_ == other.world_ && id_ == other.id_; }
  void reset() { *this = ComponentHandle(); }
};

}  // namespace engine
