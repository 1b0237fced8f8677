/*
 * Connects a component to its owner object and the owner's world. Routines run in the world's
 * scheduler under this component's host key, which lets them be stopped as a group. Delayed calls
 * are routines too, with their handles filed under the method name so they can be cancelled or
 * queried by it.
 */
#include "engine/object/Component.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
const Time& Component::time() const { return owner_->world().time(); }
ComponentHandleBase Component::handleBase() const { return ComponentHandleBase(&owner_->world(), id_); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled || destroyed_) return;
  // The flag changes before the world is told, so code run by the notification sees the new state.
  enabled_ = enabled;
  owner_->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabled_ && !destroyed_ && owner_->activeInHierarchy(); }

RoutineHandle Component::startRoutine(Routine routine) {
  // Looks at the object, not at the component's own enabled flag, so a disabled component on an
  // active object can still start routines.
  if (destroyed_ || !owner_->activeInHierarchy()) {
    log::warn("{} : \ncannot start a routine: object \"{}\" is inactive", typeName(), owner_->name());
    return {};
  }
  return world().routines().start(hostKey(), std::move(routine));
}

void Component::stopRoutine(const RoutineHandle& handle) { world().routines().stop(handle); }

void Component::stopAllRoutines() {
  world().routines().stopHost(hostKey());
  // The delayed calls ran under the same host key and are already stopped, so only their handles
  // are left to drop.
  invokes_.clear();
}

namespace {

// Parameters by value: the routine keeps its own copies.
Routine invokeRoutine(ComponentHandleBase target, std::string method, double delay, double repeat) {
  co_await WaitSeconds{delay};
  while (true) {
    // Looked up again after every wait, since the component may be gone by then. With delay 2 and
    // repeat 0.5 it waits 2 s, calls, then waits 0.5 s before each further call; a repeat of 0
    // ends after one call.
    Component* c = target.getBase();
    if (!c) co_return;
    c->world().callMethod(*c, method);
    if (repeat <= 0) co_return;
    co_await WaitSeconds{repeat};
  }
}

}  // namespace

void Component::invoke(const std::string& method, double delaySeconds) {
  invokeRepeating(method, delaySeconds, 0);
}

void Component::invokeRepeating(const std::string& method, double delaySeconds, double repeatSeconds) {
  // Finished calls don't remove their own entries, so they are swept out here before a new one is
  // added.
  std::erase_if(invokes_, [](const auto& entry) { return entry.second.done(); });
  RoutineHandle h = startRoutine(invokeRoutine(handleBase(), method, delaySeconds, repeatSeconds));
  // The handle is invalid when the object was inactive, and then nothing is recorded.
  if (h.valid()) invokes_.emplace(method, h);
}

void Component::cancelInvoke(const std::string& method) {
  auto [first, last] = invokes_.equal_range(method);
  for (auto it = first; it != last; ++it) world().routines().stop(it->second);
  invokes_.erase(first, last);
}

void Component::cancelInvoke() {
  for (auto& [name, handle] : invokes_) world().routines().stop(handle);
  invokes_.clear();
}

bool Component::isInvoking(const std::string& method) const {
  auto [first, last] = invokes_.equal_range(method);
  for (auto it = first; it != last; ++it)
    if (it->second.running()) return true;
  return false;
}

}  // namespace engine
