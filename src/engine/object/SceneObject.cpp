/*
 * Moves objects around the hierarchy, looks them up by name or path, and passes their components
 * on to the world. A change of parent or active flag updates this object's own fields first and
 * then calls World::onActiveChanged, which recomputes the active state of the subtree and runs the
 * callbacks. Parent and child links are two sides of one relation and have to change together, and
 * the world is told when an object becomes or stops being a root.
 */
#include "engine/object/SceneObject.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/World.h"

namespace engine {

// A null object gives a handle with no world, which get() resolves to nullptr.
ObjectHandle::ObjectHandle(const SceneObject* object)
    : world_(object ? &object->world() : nullptr), id_(object ? object->id() : SlotId{}) {}

SceneObject::SceneObject(World& world, SlotId id, std::string name)
    : world_(world), id_(id), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // activeSelf_ must be set before this call, because the walk reads it through
  // refreshActiveInHierarchy. Under an inactive parent the combined state stays false and no
  // callback runs.
  world_.onActiveChanged(*this);
}

void SceneObject::refreshActiveInHierarchy(bool parentActive) {
  activeInHierarchy_ = parentActive && activeSelf_;
}

void SceneObject::detachFromParent() {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
  }
}

void SceneObject::setParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // An object below its own descendant would form a loop, and the walks up through parent_ would
  // not end.
  if (parent == this || (parent && parent->isChildOf(*this))) {
    log::error("SceneObject : \ncannot parent \"{}\" under its own descendant \"{}\"", name_, parent->name());
    return;
  }
  // Read before detaching, since all three are computed through the old parent.
  const Vec3 worldPosition = transform_.position();
  const Quat worldRotation = transform_.rotation();
  const Vec3 worldScale = transform_.lossyScale();
  const bool wasRoot = parent_ == nullptr;
  detachFromParent();
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
    sceneId_ = parent->sceneId_;
  }
  // parent_ must already be updated, because noteRootChanged reads it to choose between adding and
  // removing. A move from one parent to another skips the call.
  if (wasRoot != (parent == nullptr)) world_.noteRootChanged(*this);
  if (worldPositionStays) {
    transform_.setPositionAndRotation(worldPosition, worldRotation);
    if (parent) {
      const Vec3 ps = parent->transform_.lossyScale();
      // Divides out the new parent's scale: a world scale of 3 under a parent of 2 stores 1.5. An
      // axis where the parent is 0 stores 0 instead of dividing by zero.
      transform_.localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                    ps.z != 0 ? worldScale.z / ps.z : 0);
    } else {
      transform_.localScale_ = worldScale;
    }
  }
  transform_.markStale();
  world_.onActiveChanged(*this);
}

bool SceneObject::isChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

int SceneObject::siblingIndex() const {
  if (!parent_) {
    auto roots = world_.roots(sceneId_);
    auto it = std::find(roots.begin(), roots.end(), this);
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
  }
  auto& s = parent_->children_;
  return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void SceneObject::setSiblingIndex(int index) {
  if (!parent_) return;  // roots keep their creation order
  auto& s = parent_->children_;
  s.erase(std::remove(s.begin(), s.end(), this), s.end());
  // Clamped after the removal: with children A, B, C, moving A to 3 finds two left, clamps to 2
  // and gives B, C, A.
  index = std::clamp(index, 0, static_cast<int>(s.size()));
  s.insert(s.begin() + index, this);
}

void SceneObject::setAsLastSibling() {
  if (parent_) setSiblingIndex(static_cast<int>(parent_->children_.size()));
}

void SceneObject::setAsFirstSibling() { setSiblingIndex(0); }

SceneObject* SceneObject::find(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty() && current) {
    const std::size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // Skips empty parts, so "A//B" finds the same object as "A/B".
    if (part.empty()) continue;
    // The first child with the name wins; a later sibling of the same name is not tried if the
    // rest of the path fails.
    const SceneObject* next = nullptr;
    for (SceneObject* c : current->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    current = next;
  }
  return const_cast<SceneObject*>(current);
}

SceneObject* SceneObject::findDescendant(std::string_view name) {
  std::vector<SceneObject*> stack{this};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o->name_ == name) return o;
    // Pushed in reverse so that the first child is popped first.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component, std::uint8_t callbacks) {
  Component& ref = *component;
  // The owner and the list entry come before registering, because registerComponent reads the
  // owner and may run awake at once.
  ref.owner_ = this;
  components_.push_back(std::move(component));
  world_.registerComponent(ref, callbacks);
  return ref;
}

Component* SceneObject::getComponent(std::string_view typeName) const {
  for (const auto& c : components_)
    if (!c->isDestroyed() && c->typeName() == typeName) return c.get();
  return nullptr;
}

bool SceneObject::sendMessage(std::string_view method) {
  bool handled = false;
  // Copy: a method may add components.
  std::vector<ComponentHandleBase> targets;
  // Handles rather than pointers, so a component removed by an earlier method resolves to null and
  // is skipped.
  for (const auto& c : components_) targets.push_back(c->handleBase());
  for (const auto& h : targets)
    if (Component* c = h.getBase()) handled |= world_.callMethod(*c, method);
  return handled;
}

}  // namespace engine
