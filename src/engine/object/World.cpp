/*
 * Owns the objects of all scenes in numbered slots and drives their components from awake through
 * enabling, start and frame calls to destruction. A handle names a slot and a generation; retiring
 * raises the generation, so old handles resolve to null. Destruction has two stages: retiring runs
 * the callbacks and frees the slot, and flushGraveyard later releases the memory, so pointers in
 * the frame lists stay readable in between. Frame calls reach only components that runStarts has
 * started, so it has to come before them.
 */
#include "engine/object/World.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/Time.h"

namespace engine {

SceneObject* ObjectHandle::get() const { return world_ ? world_->object(id_) : nullptr; }
Component* ComponentHandleBase::getBase() const { return world_ ? world_->component(id_) : nullptr; }

World::World(Time& time, RoutineScheduler& routines) : time_(time), routines_(routines) {}

World::~World() {
  tearingDown_ = true;
  // roots() returns a copy, which lets destroyImmediate erase from rootOrder_ during the loop.
  for (SceneObject* root : roots()) destroyImmediate(*root);
  flushGraveyard();
}

SceneObject* World::object(SlotId id) const {
  if (id.index >= objects_.size()) return nullptr;
  const ObjectSlot& slot = objects_[id.index];
  // After the object in slot 3, generation 1 is retired the slot is at 2, so a handle {3, 1} fails
  // here even when the slot holds a new object.
  return slot.generation == id.generation ? slot.object.get() : nullptr;
}

Component* World::component(SlotId id) const {
  if (id.index >= components_.size()) return nullptr;
  const ComponentSlot& slot = components_[id.index];
  return slot.generation == id.generation ? slot.component : nullptr;
}

SceneObject& World::createObject(std::string name, SceneObject* parent) {
  std::uint32_t index;
  if (!freeObjects_.empty()) {
    index = freeObjects_.back();
    freeObjects_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(objects_.size());
    objects_.emplace_back();
  }
  ObjectSlot& slot = objects_[index];
  // A reused slot keeps the generation raised at retirement, which sets the new id apart from the
  // old one.
  slot.object = std::make_unique<SceneObject>(*this, SlotId{index, slot.generation}, std::move(name));
  SceneObject& o = *slot.object;
  o.sceneId_ = currentScene_;
  ++liveObjects_;
  if (parent) {
    o.parent_ = parent;
    o.sceneId_ = parent->sceneId_;
    parent->children_.push_back(&o);
    // Assigned directly, without callbacks, because a new object has no components yet.
    o.activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    rootOrder_.push_back(&o);
  }
  return o;
}

// Expects parent_ to hold the new parent already. An object that becomes a root goes to the end of
// the order.
void World::noteRootChanged(SceneObject& object) {
  if (object.parent_ == nullptr) {
    rootOrder_.push_back(&object);
  } else {
    rootOrder_.erase(std::remove(rootOrder_.begin(), rootOrder_.end(), &object), rootOrder_.end());
  }
}

std::vector<SceneObject*> World::roots() const { return rootOrder_; }

std::vector<SceneObject*> World::roots(int sceneId) const {
  std::vector<SceneObject*> found;
  for (SceneObject* o : rootOrder_)
    if (o->sceneId_ == sceneId) found.push_back(o);
  return found;
}

// Leading slashes are dropped, so "/A/B" looks for a root "A" and then "B" below it. If the rest
// is not found, the next root of the same name is tried. Inactive objects are found too.
SceneObject* World::findByPath(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (SceneObject* root : rootOrder_)
    if (!root->pendingDestroy_ && root->name_ == first)
      if (SceneObject* found = root->find(rest)) return found;
  return nullptr;
}

SceneObject* World::findByName(std::string_view name) const {
  for (SceneObject* root : rootOrder_) {
    std::vector<SceneObject*> stack{root};
    while (!stack.empty()) {
      SceneObject* o = stack.back();
      stack.pop_back();
      // Skips the whole subtree, since nothing below an inactive object is active.
      if (!o->activeInHierarchy_ || o->pendingDestroy_) continue;
      if (o->name_ == name) return o;
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
    }
  }
  return nullptr;
}

std::vector<SceneObject*> World::findWithTag(std::string_view tag) const {
  std::vector<SceneObject*> found;
  // Results come in slot order, which differs from creation order once slots are reused.
  for (const ObjectSlot& slot : objects_)
    if (slot.object && slot.object->activeInHierarchy_ && slot.object->tag_ == tag &&
        !slot.object->pendingDestroy_)
      found.push_back(slot.object.get());
  return found;
}

void World::registerComponent(Component& c, std::uint8_t callbacks) {
  std::uint32_t index;
  if (!freeComponents_.empty()) {
    index = freeComponents_.back();
    freeComponents_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(components_.size());
    components_.emplace_back();
  }
  components_[index].component = &c;
  c.id_ = SlotId{index, components_[index].generation};
  c.callbacks_ = callbacks;
  if (callbacks & detail::kFixedUpdate) fixedUpdaters_.push_back(&c);
  if (callbacks & detail::kUpdate) updaters_.push_back(&c);
  if (callbacks & detail::kLateUpdate) lateUpdaters_.push_back(&c);
  // During a batch the component waits for endBatch, so its awake can see the finished object
  // tree. On an inactive object it stays asleep until onActiveChanged wakes it.
  if (batchDepth_ > 0) {
    pendingWake_.push_back(&c);
  } else if (c.owner_->activeInHierarchy_) {
    wake(c);
  }
}

void World::wake(Component& c) {
  if (c.awoken_ || c.destroyed_) return;
  // Set before awake() runs, so activity changes made inside it cannot wake the component a second
  // time.
  c.awoken_ = true;
  c.awake();
  refreshEnabled(c);
}

// Compares the wanted state with enableCalled_, which keeps onEnable and onDisable strictly
// alternating however often this is called. The flag changes before the callback, so a nested call
// sees the new state.
void World::refreshEnabled(Component& c) {
  const bool should = c.awoken_ && !c.destroyed_ && c.enabled_ && c.owner_->activeInHierarchy_;
  if (should && !c.enableCalled_) {
    c.enableCalled_ = true;
    // Queued on each enabling until start has run; runStarts passes over repeated entries.
    if (!c.started_) pendingStart_.push_back(&c);
    c.onEnable();
  } else if (!should && c.enableCalled_) {
    c.enableCalled_ = false;
    c.onDisable();
  }
}

void World::componentEnabledChanged(Component& c) {
  // Before awake there is nothing to report; wake() reads enabled_ itself later.
  if (c.awoken_) refreshEnabled(c);
}

void World::onActiveChanged(SceneObject& root) {
  // Walk the subtree, recomputing active-in-hierarchy from the parent; only objects whose
  // state really changes get callbacks.
  struct Item {
    SceneObject* object;
    bool parentActive;
  };
  // A root has no parent to hold it back, so it counts as having an active one.
  std::vector<Item> stack{{&root, root.parent_ ? root.parent_->activeInHierarchy_ : true}};
  while (!stack.empty()) {
    auto [o, parentActive] = stack.back();
    stack.pop_back();
    const bool was = o->activeInHierarchy_;
    o->refreshActiveInHierarchy(parentActive);
    const bool now = o->activeInHierarchy_;
    if (was != now) {
      // Copy handles: callbacks may add or remove components.
      std::vector<ComponentHandleBase> list;
      for (auto& c : o->components_) list.push_back(c->handleBase());
      for (auto& h : list) {
        Component* c = h.getBase();
        if (!c || c->destroyed_) continue;
        if (now) {
          if (!c->awoken_) {
            // In a batch the component is already in pendingWake_ or will be woken by a later
            // activation, so nothing runs here.
            if (batchDepth_ == 0) wake(*c);
          } else {
            refreshEnabled(*c);
          }
        } else {
          refreshEnabled(*c);
          // Deactivating an object also ends its components' routines and pending invokes;
          // refreshEnabled on its own leaves both running.
          routines_.stopHost(c->hostKey());
          c->invokes_.clear();
        }
      }
    }
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back({*it, now});
  }
}

void World::endBatch() {
  // Batches nest: at depth 2 the first call only drops to 1, and the second reaches 0 and wakes
  // the components. A call without an open batch does nothing.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  std::vector<Component*> list;
  list.swap(pendingWake_);
  std::vector<ComponentHandleBase> handles;
  handles.reserve(list.size());
  // An awake may destroy components further down the list; their handles then resolve to null.
  for (Component* c : list) handles.push_back(c->handleBase());
  for (auto& h : handles)
    if (Component* c = h.getBase())
      if (c->owner_->activeInHierarchy_) wake(*c);
}

void World::dontDestroyOnLoad(SceneObject& object) {
  SceneObject& root = object.root();
  if (&root != &object)
    log::warn("World : \ndontDestroyOnLoad applies to root objects; keeping \"{}\"", root.name_);
  std::vector<SceneObject*> subtree;
  collectSubtree(root, subtree);
  // destroyScene picks roots by scene id, so the new id keeps this tree out of a scene's removal.
  // The whole subtree is changed to agree with its root.
  for (SceneObject* o : subtree) o->sceneId_ = kPersistentScene;
}

void World::collectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const {
  std::vector<SceneObject*> stack{&root};
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    out.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
}

void World::destroy(SceneObject& object, double delaySeconds) {
  if (delaySeconds > 0) {
    // A delay of 2 at time 10 falls due at 12. The handle resolves to null if the object is gone
    // by then.
    delayed_.push_back({object.handle(), {}, time_.time() + delaySeconds});
    return;
  }
  // The flag keeps an object from being queued twice.
  if (object.pendingDestroy_) return;
  object.pendingDestroy_ = true;
  destroyQueue_.push_back(object.handle());
}

void World::destroy(Component& component, double delaySeconds) {
  if (delaySeconds > 0) {
    delayed_.push_back({{}, component.handleBase(), time_.time() + delaySeconds});
    return;
  }
  // Duplicates may be queued here: the first retires the component, and the second handle then
  // resolves to null.
  componentDestroyQueue_.push_back(component.handleBase());
}

// Runs the closing callbacks and frees the slot, but leaves the memory alone, because the frame
// lists may still point to it. The caller moves the component to the graveyard.
void World::retireComponent(Component& c) {
  if (c.destroyed_) return;
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.onDisable();
  }
  routines_.stopHost(c.hostKey());
  c.invokes_.clear();
  // A component that never woke gets no onDestroy, so the callback can count on awake having run.
  if (c.awoken_) c.onDestroy();
  c.destroyed_ = true;
  routines_.stopHost(c.hostKey());  // in case onDisable/onDestroy started one
  ComponentSlot& slot = components_[c.id_.index];
  slot.component = nullptr;
  // A counter that wraps to 0 moves on to 1, so a reused slot never carries generation 0.
  if (++slot.generation == 0) slot.generation = 1;
  freeComponents_.push_back(c.id_.index);
  ++nulledEntries_;
}

void World::destroyImmediate(SceneObject& object) {
  std::vector<SceneObject*> subtree;
  collectSubtree(object, subtree);
  // First everything is disabled (as when deactivated), then everything is destroyed.
  for (SceneObject* o : subtree) {
    for (auto& c : o->components_)
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->onDisable();
      }
  }
  for (SceneObject* o : subtree)
    for (std::size_t i = 0; i < o->components_.size(); ++i) retireComponent(*o->components_[i]);
  // Only the top object is unlinked; the links inside the subtree go away with the objects.
  if (object.parent_) {
    object.detachFromParent();
  } else {
    rootOrder_.erase(std::remove(rootOrder_.begin(), rootOrder_.end(), &object), rootOrder_.end());
  }
  for (SceneObject* o : subtree) retireObject(*o);
}

// Expects the components to be retired already. They move to the graveyard apart from the object
// so that flushGraveyard can release them first.
void World::retireObject(SceneObject& o) {
  o.pendingDestroy_ = true;
  o.activeInHierarchy_ = false;
  ObjectSlot& slot = objects_[o.id_.index];
  for (auto& c : o.components_) graveComponents_.push_back(std::move(c));
  o.components_.clear();
  graveObjects_.push_back(std::move(slot.object));
  if (++slot.generation == 0) slot.generation = 1;
  freeObjects_.push_back(o.id_.index);
  --liveObjects_;
}

void World::destroyScene(int sceneId) {
  for (SceneObject* root : roots(sceneId)) destroyImmediate(*root);
}

void World::flushGraveyard() {
  // The lists must be cleared of dead entries before the memory goes, since the test reads
  // destroyed_ through each pointer.
  if (nulledEntries_ > 0) {
    auto dead = [](Component* c) { return c->destroyed_; };
    std::erase_if(fixedUpdaters_, dead);
    std::erase_if(updaters_, dead);
    std::erase_if(lateUpdaters_, dead);
    std::erase_if(pendingStart_, dead);
    std::erase_if(pendingWake_, dead);
    nulledEntries_ = 0;
  }
  // Components go before objects, so an owner still exists while its components' destructors run.
  graveComponents_.clear();
  graveObjects_.clear();
}

void World::processDestroys() {
  if (!delayed_.empty()) {
    const double now = time_.time();
    std::vector<DelayedDestroy> due;
    std::erase_if(delayed_, [&](const DelayedDestroy& d) {
      if (d.when > now) return false;
      due.push_back(d);
      return true;
    });
    // Entries that are due were taken out of delayed_ first, so destroy() may run without
    // disturbing the scan.
    for (auto& d : due) {
      if (SceneObject* o = d.object.get()) destroy(*o);
      if (Component* c = d.component.getBase()) destroy(*c);
    }
  }
  // Repeats because callbacks may queue further destroys; each round handles components before
  // objects.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<ComponentHandleBase> components;
    components.swap(componentDestroyQueue_);
    for (auto& h : components) {
      Component* c = h.getBase();
      if (!c) continue;
      SceneObject& owner = *c->owner_;
      retireComponent(*c);
      // Searched for only after retiring, since the callbacks may have changed the owner's list.
      auto it = std::find_if(owner.components_.begin(), owner.components_.end(),
                             [c](const auto& p) { return p.get() == c; });
      if (it != owner.components_.end()) {
        graveComponents_.push_back(std::move(*it));
        owner.components_.erase(it);
      }
    }
    std::vector<ObjectHandle> objects;
    objects.swap(destroyQueue_);
    for (auto& h : objects)
      if (SceneObject* o = h.get()) destroyImmediate(*o);
  }
  flushGraveyard();
}

template <class Fn>
void World::forEachCallback(std::vector<Component*>& list, Fn&& fn) {
  // The count is fixed at the start, so a component added by a callback waits for the next pass.
  // Access is by index because such an addition may reallocate the list. flushGraveyard shrinks
  // these lists and must not run from inside a callback.
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (!c->destroyed_ && c->started_ && c->enableCalled_) fn(*c);
  }
}

void World::runStarts() {
  // Repeats so that components enabled by another's start are started in the same call.
  while (!pendingStart_.empty()) {
    std::vector<Component*> list;
    list.swap(pendingStart_);
    for (Component* c : list) {
      // One that was disabled before its start is dropped here; refreshEnabled queues it again on
      // the next enabling.
      if (c->destroyed_ || c->started_ || !c->enableCalled_) continue;
      c->started_ = true;
      c->start();
    }
  }
}

void World::fixedUpdate() {
  forEachCallback(fixedUpdaters_, [](Component& c) { c.fixedUpdate(); });
}

void World::update() {
  forEachCallback(updaters_, [](Component& c) { c.update(); });
}

void World::lateUpdate() {
  forEachCallback(lateUpdaters_, [](Component& c) { c.lateUpdate(); });
}

void World::broadcastPause(bool paused) {
  // Handles are gathered first, because a callback may add or remove components. Inactive and not
  // yet woken components are told as well.
  std::vector<ComponentHandleBase> list;
  for (auto& slot : components_)
    if (slot.component) list.push_back(slot.component->handleBase());
  for (auto& h : list)
    if (Component* c = h.getBase()) c->onApplicationPause(paused);
}

void World::broadcastQuit() {
  std::vector<ComponentHandleBase> list;
  for (auto& slot : components_)
    if (slot.component) list.push_back(slot.component->handleBase());
  for (auto& h : list)
    if (Component* c = h.getBase()) c->onApplicationQuit();
}

SceneObject* World::instantiate(const TemplateRef& ref, const Vec3* position, const Quat* rotation,
                                SceneObject* parent) {
  if (!templates_) {
    log::error("World : \nno template library to instantiate \"{}\" from", ref.name);
    return nullptr;
  }
  return templates_->instantiate(ref.name, position, rotation, parent);
}

bool World::callMethod(Component& component, std::string_view method) const {
  // Without a registry no method can be found, so the result is false.
  return registry_ && registry_->callMethod(component, method);
}

}  // namespace engine
