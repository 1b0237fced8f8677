/*
 * Ties together the tree links, the transform and the components of one object, and finds
 * components by type through templates. The world creates objects and owns them in its slots, so
 * parent and child links here are plain pointers, while live components belong to their object.
 * Adding a component by type works out at compile time which frame callbacks the type overrides
 * and hands the result on for registration. Searches by type pass over components already
 * destroyed.
 */
#pragma once
// A named object in a scene: a transform, children in order, and components it owns.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"

namespace engine {

class World;

// Neither copied nor moved, because its components, its children and its transform hold its
// address.
class SceneObject {
 public:
  SceneObject(World& world, SlotId id, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  World& world() const { return world_; }
  SlotId id() const { return id_; }
  // Holds only the world and the slot id, so it may outlive the object and then resolves to null.
  ObjectHandle handle() const { return ObjectHandle(&world_, id_); }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  int layer() const { return layer_; }
  void setLayer(int layer) { layer_ = layer; }
  int sceneId() const { return sceneId_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  // True once a destroy is queued; the object stays in place until World::processDestroys retires
  // it.
  bool isPendingDestroy() const { return pendingDestroy_; }

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  // Hierarchy. Children keep their order; later siblings draw on top in interfaces.
  SceneObject* parent() const { return parent_; }
  // With worldPositionStays the local values are recomputed to keep the world ones; without it the
  // local values stay and the object shifts with its new parent.
  void setParent(SceneObject* parent, bool worldPositionStays = true);
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
  }
  const std::vector<SceneObject*>& children() const { return children_; }
  int siblingIndex() const;
  void setSiblingIndex(int index);
  void setAsLastSibling();
  void setAsFirstSibling();
  bool isChildOf(const SceneObject& ancestor) const;
  SceneObject& root();

  // "Group/Bowls/Bowl_1": a path of child names below this object; "" is the object itself.
  SceneObject* find(std::string_view path) const;
  // Depth-first search by exact name over this object and all below it (inactive ones
  // too), the object itself first, then each child's subtree in order.
  SceneObject* findDescendant(std::string_view name);

  // Components.
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  // Takes ownership. A frame callback whose bit is missing from `callbacks` is not run by the
  // world, even if the type overrides it.
  Component& addComponent(std::unique_ptr<Component> component, std::uint8_t callbacks);
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  template <class T>
  T* getComponentInChildren(bool includeInactive = false);
  template <class T>
  T* getComponentInParent() const;
  Component* getComponent(std::string_view typeName) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Calls a registered method by name on every component that has it; false if none did.
  bool sendMessage(std::string_view method);

 private:
  friend class World;
  friend class Transform;
  void refreshActiveInHierarchy(bool parentActive);
  void detachFromParent();

  World& world_;
  SlotId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  // Copied from the parent when one is set; World::destroyScene compares it on roots.
  int sceneId_ = 0;
  bool activeSelf_ = true;
  // The parent's state combined with activeSelf_, stored so that reading it needs no walk up the
  // tree.
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  Transform transform_;
  SceneObject* parent_ = nullptr;
  // Not owned; the order here is the sibling order.
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

namespace detail {
// The address of an inherited member has the type of the class that declares it, so &T::update
// matches Component's only if neither T nor a base in between overrides it. A type that overrides
// just update gets kUpdate alone and stays off the other frame lists. The members must be
// accessible and not overloaded in T, or this does not compile.
template <class T>
constexpr std::uint8_t callbacksOf() {
  std::uint8_t bits = 0;
  if constexpr (!std::is_same_v<decltype(&T::fixedUpdate), decltype(&Component::fixedUpdate)>)
    bits |= kFixedUpdate;
  if constexpr (!std::is_same_v<decltype(&T::update), decltype(&Component::update)>) bits |= kUpdate;
  if constexpr (!std::is_same_v<decltype(&T::lateUpdate), decltype(&Component::lateUpdate)>)
    bits |= kLateUpdate;
  if constexpr (!std::is_same_v<decltype(&T::onTriggerStay), decltype(&Component::onTriggerStay)>)
    bits |= kTriggerStay;
  return bits;
}
}  // namespace detail

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  // Taken before the move empties the pointer; the component itself keeps its address.
  T& ref = *component;
  // T cannot be deduced from these arguments, so the call picks the non-template overload.
  addComponent(std::move(component), detail::callbacksOf<T>());
  return ref;
}

template <class T>
T* SceneObject::getComponent() const {
  for (const auto& c : components_)
    if (!c->isDestroyed())
      if (auto* t = componentCast<T>(c.get())) return t;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> found;
  for (const auto& c : components_)
    if (!c->isDestroyed())
      if (auto* t = componentCast<T>(c.get())) found.push_back(t);
  return found;
}

// Depth-first from this object itself, children in order. An inactive object is skipped with
// everything below it unless includeInactive is set, so an inactive starting object gives null.
template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) {
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (T* t = o->getComponent<T>()) return t;
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

// Starts at this object, and unlike the search downwards it ignores the active state.
template <class T>
T* SceneObject::getComponentInParent() const {
  for (const SceneObject* o = this; o; o = o->parent_)
    if (T* t = o->getComponent<T>()) return t;
  return nullptr;
}

}  // namespace engine
