/*
 * Plays a controller's state machine and writes the current state's clip onto the scene. Each
 * update() calls advance(), which moves the state time, fires the events passed, takes at most one
 * transition and applies the pose. Parameters are kept as floats in values_, in the controller's
 * order; the setters write them and the transition conditions read them. setController() fills
 * that list and enters the default state, so until it has run parameter calls only warn and
 * advance() does nothing. Event handlers may change all of this in mid-step, hence the handles and
 * re-checks.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimatedPropertyTarget.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/RendererPropertyTarget.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/World.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

using Type = AnimatorController::ParameterType;

const char* parameterTypeName(Type t) {
  switch (t) {
    case Type::Bool:
      return "bool";
    case Type::Float:
      return "float";
    case Type::Int:
      return "int";
    case Type::Trigger:
      return "trigger";
  }
  return "?";
}

// Clip time of a state time: wrapped for looping clips, held at the end otherwise.
float clipTime(const AnimationClip& clip, double stateTime) {
  // With a length of 2 s, a state time of 5 s gives 1 s for a looping clip and 2 s for any other.
  const double length = clip.length();
  // Also keeps a zero length away from fmod, which would return NaN.
  if (length <= 0) return 0;
  if (clip.loop()) return static_cast<float>(std::fmod(stateTime, length));
  return static_cast<float>(std::min(stateTime, length));
}

}  // namespace

void Animator::awake() {
  // A controller set before awake() takes precedence over the name.
  if (controller_ || controllerName.empty()) return;
  auto* library = world().service<AnimationLibrary>();
  if (!library) {
    log::error("Animator : \n\"{}\" wants controller \"{}\" but no animation library is running",
               object().name(), controllerName);
    return;
  }
  if (auto c = library->controller(controllerName))
    setController(std::move(c));
  else
    log::error("Animator : \n\"{}\" has no usable controller \"{}\"", object().name(), controllerName);
}

void Animator::update() { advance(unscaledTime ? time().unscaledDeltaTime() : time().deltaTime()); }

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  // Bindings are keyed by clip address and belong to the old controller's clips. They must go with
  // it, since a later clip could reuse an address.
  bindings_.clear();
  values_.clear();
  state_ = -1;
  stateTime_ = 0;
  // Without a controller state_ stays -1, and advance() returns at once.
  if (!controller_) return;
  // Triggers start unset, whatever default the controller gives them.
  for (const auto& p : controller_->parameters())
    values_.push_back(p.type == Type::Trigger ? 0.0f : p.defaultValue);
  enterState(controller_->defaultState(), 0);
}

// The key decides what counts as a repeat. Its prefix ("param:", "type:", "event:", "prop:") keeps
// different problems with the same name apart.
void Animator::warnOnce(const std::string& key, const std::string& message) const {
  if (warned_.insert(key).second) log::warn("Animator : \n{}", message);
}

// Returns the index into values_, or -1 after a warning when the name is unknown or the type does
// not fit. Setters then write nothing and getters return false or 0.
int Animator::parameter(std::string_view name, Type type, bool forWrite) const {
  const int index = controller_ ? controller_->parameterIndex(name) : -1;
  if (index < 0) {
    warnOnce("param:" + std::string(name),
             "parameter \"" + std::string(name) + "\" does not exist on \"" + object().name() + "\"");
    return -1;
  }
  const Type actual = controller_->parameters()[static_cast<std::size_t>(index)].type;
  // Reading a trigger as a bool is allowed: it tells whether it is still set.
  if (actual != type && !(type == Type::Bool && actual == Type::Trigger && !forWrite)) {
    warnOnce("type:" + std::string(name), "parameter \"" + std::string(name) + "\" on \"" + object().name() +
                                              "\" is a " + parameterTypeName(actual) + ", not a " +
                                              parameterTypeName(type));
    return -1;
  }
  return index;
}

void Animator::setBool(std::string_view name, bool value) {
  if (int i = parameter(name, Type::Bool, true); i >= 0)
    values_[static_cast<std::size_t>(i)] = value ? 1.0f : 0.0f;
}
bool Animator::getBool(std::string_view name) const {
  const int i = parameter(name, Type::Bool, false);
  return i >= 0 && values_[static_cast<std::size_t>(i)] != 0;
}
void Animator::setFloat(std::string_view name, float value) {
  if (int i = parameter(name, Type::Float, true); i >= 0) values_[static_cast<std::size_t>(i)] = value;
}
float Animator::getFloat(std::string_view name) const {
  const int i = parameter(name, Type::Float, false);
  return i >= 0 ? values_[static_cast<std::size_t>(i)] : 0.0f;
}
// Integers share the float storage, which holds every whole number exactly up to 16,777,216.
void Animator::setInteger(std::string_view name, int value) {
  if (int i = parameter(name, Type::Int, true); i >= 0)
    values_[static_cast<std::size_t>(i)] = static_cast<float>(value);
}
int Animator::getInteger(std::string_view name) const {
  const int i = parameter(name, Type::Int, false);
  return i >= 0 ? static_cast<int>(values_[static_cast<std::size_t>(i)]) : 0;
}
// Stays set across frames until a transition that tests it is taken or resetTrigger() clears it.
void Animator::setTrigger(std::string_view name) {
  if (int i = parameter(name, Type::Trigger, true); i >= 0) values_[static_cast<std::size_t>(i)] = 1.0f;
}
void Animator::resetTrigger(std::string_view name) {
  if (int i = parameter(name, Type::Trigger, true); i >= 0) values_[static_cast<std::size_t>(i)] = 0.0f;
}
bool Animator::hasParameter(std::string_view name) const {
  return controller_ && controller_->parameterIndex(name) >= 0;
}

std::string_view Animator::currentStateName() const {
  if (!controller_ || state_ < 0) return {};
  return controller_->states()[static_cast<std::size_t>(state_)].name;
}

// Counts on past 1 whether or not the clip loops: 5 s into a 2 s clip gives 2.5. A state without a
// clip, or with one of zero length, is treated as 1 s long.
double Animator::normalizedTime() const {
  if (!controller_ || state_ < 0) return 0;
  const auto& clip = controller_->states()[static_cast<std::size_t>(state_)].clip;
  const double length = clip && clip->length() > 0 ? clip->length() : 1.0;
  return stateTime_ / length;
}

bool Animator::play(std::string_view stateName, double normalized) {
  const int index = controller_ ? controller_->stateIndex(stateName) : -1;
  if (index < 0) {
    log::error("Animator : \n\"{}\" has no state \"{}\"", object().name(), stateName);
    return false;
  }
  const auto& clip = controller_->states()[static_cast<std::size_t>(index)].clip;
  const double length = clip && clip->length() > 0 ? clip->length() : 1.0;
  // A start of 0.5 in a 2 s clip enters at 1 s, and negative starts count as 0. The pose is not
  // written here but by the next advance().
  enterState(index, std::max(0.0, normalized) * length);
  return true;
}

void Animator::enterState(int index, double time) {
  state_ = index;
  stateTime_ = time;
  // Makes the next advance() include events exactly at the entry time. Otherwise an event at 0 s
  // would be missed on entry, because a step excludes its own start.
  entryPending_ = true;
}

void Animator::advance(double seconds) {
  if (!controller_ || state_ < 0) return;
  // Event handlers may replace the controller or destroy this component.
  const auto keep = controller_;
  // Tests false once the component is destroyed, so it can be checked after handlers have run
  // without touching a member.
  const ComponentHandle<Animator> self(this);
  const auto& state = keep->states()[static_cast<std::size_t>(state_)];
  const double from = stateTime_;
  // Negative `seconds` or animator speed count as 0. The state's own speed is not clamped, and
  // fireEvents() ignores a step that runs backwards.
  stateTime_ += std::max(0.0, seconds) * state.speed * std::max(0.0f, speed);
  // Read and cleared before the events fire, because a handler that calls play() sets the flag
  // again for the state it enters.
  const bool includeFrom = entryPending_;
  entryPending_ = false;
  fireEvents(from, stateTime_, includeFrom);
  // `self` has to be tested first, since the other two tests read members. A replaced controller
  // ends the step; a mere play() lets it go on with the newly entered state.
  if (!self || controller_ != keep || state_ < 0) return;

  const int t = pickTransition();
  if (t >= 0) {
    const auto& transition = keep->transitions()[static_cast<std::size_t>(t)];
    // Only the triggers this transition tests are consumed; others stay set for later transitions.
    for (const auto& c : transition.conditions)
      if (keep->parameters()[static_cast<std::size_t>(c.parameter)].type == Type::Trigger)
        values_[static_cast<std::size_t>(c.parameter)] = 0;
    // Time left over from the old state is not carried across. The new state shows its pose at 0
    // in this same step, and its events at 0 fire in the next one.
    enterState(transition.to, 0);
  }
  applyPose();
}

// A step covers the times after `from` up to and including `to`, so an event on the border of two
// steps fires once. `includeFrom` adds the start itself right after a state is entered.
void Animator::fireEvents(double from, double to, bool includeFrom) {
  const auto& clip = controller_->states()[static_cast<std::size_t>(state_)].clip;
  if (!clip || clip->events().empty() || to < from) return;
  // Names are gathered before any is sent, so a handler that switches state or controller cannot
  // disturb the walk over the events.
  std::vector<std::string> due;
  const auto passes = [&](double at) { return (at > from || (includeFrom && at == from)) && at <= to; };
  const double length = clip->length();
  // State time keeps growing past the end of a clip that does not loop, but no event lies beyond
  // its length, so each fires once per pass.
  if (!clip->loop() || length <= 0) {
    for (const auto& e : clip->events())
      if (passes(e.time)) due.push_back(e.function);
  } else {
    // Every lap passed fires the lap's events; a huge step is capped to keep a frame bounded.
    constexpr int kMaxLaps = 64;
    // Begins with the lap that contains `from`. With a length of 2, a step from 3.5 to 6.5 visits
    // laps starting at 2, 4 and 6, so an event at 0.2 fires twice, for 4.2 and 6.2.
    double lapStart = std::floor(from / length) * length;
    for (int lap = 0; lap < kMaxLaps && lapStart <= to; ++lap, lapStart += length)
      for (const auto& e : clip->events())
        if (passes(lapStart + e.time)) due.push_back(e.function);
  }
  const ComponentHandle<Animator> self(this);
  const ObjectHandle owner(&object());
  const std::string clipName = clip->name();
  for (const auto& function : due) {
    // An earlier handler may have destroyed the object or just this component; the remaining
    // events are then dropped.
    if (!owner || !self) return;
    if (!owner->sendMessage(function))
      warnOnce("event:" + function, "animation event \"" + function + "\" of clip \"" + clipName +
                                        "\" has no receiver on \"" + owner->name() + "\"");
  }
}

bool Animator::conditionHolds(const AnimatorController::Condition& c) const {
  const float v = values_[static_cast<std::size_t>(c.parameter)];
  using Mode = AnimatorController::ConditionMode;
  switch (c.mode) {
    case Mode::If:
      return v != 0;
    case Mode::IfNot:
      return v == 0;
    case Mode::Greater:
      return v > c.threshold;
    case Mode::Less:
      return v < c.threshold;
    case Mode::Equals:
      // Both sides are rounded, so a float parameter of 2.4 equals a threshold of 2 while 2.6 does
      // not.
      return std::lround(v) == std::lround(c.threshold);
    case Mode::NotEqual:
      return std::lround(v) != std::lround(c.threshold);
  }
  return false;
}

// Returns the index of the first eligible transition, or -1. Transitions from any state are tried
// before those of the current state, and within each group the controller's order sets the
// priority.
int Animator::pickTransition() const {
  const auto& all = controller_->transitions();
  const double normalized = normalizedTime();
  const auto eligible = [&](const AnimatorController::Transition& t) {
    // Exit time is in clip lengths: 0.9 on a 2 s clip opens the transition at 1.8 s, and it stays
    // open from then on.
    if (t.hasExitTime && normalized < t.exitTime) return false;
    for (const auto& c : t.conditions)
      if (!conditionHolds(c)) return false;
    return true;
  };
  // A transition into the current state needs canTransitionToSelf; otherwise a condition that
  // keeps holding would restart the state on every step.
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].from == AnimatorController::kAnyState && (all[i].to != state_ || all[i].canTransitionToSelf) &&
        eligible(all[i]))
      return static_cast<int>(i);
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].from == state_ && eligible(all[i])) return static_cast<int>(i);
  return -1;
}

void Animator::applyPose() {
  const auto& clip = controller_->states()[static_cast<std::size_t>(state_)].clip;
  // A state without a clip writes nothing, so the objects keep their last pose.
  if (!clip) return;
  // One binding per curve, at the same index, remembers the object found so that its path is not
  // searched on every step.
  auto& bindings = bindings_[clip.get()];
  bindings.resize(clip->curves().size());
  const float t = clipTime(*clip, stateTime_);
  const ComponentHandle<Animator> self(this);
  // Stops as soon as applying a curve has destroyed this component, because `bindings` is gone
  // with it.
  for (std::size_t i = 0; i < clip->curves().size() && self; ++i)
    applyCurve(clip->curves()[i], bindings[i], t);
}

// Takes the first match in component order and skips destroyed components, which can still be in
// the list.
AnimatedPropertyTarget* Animator::propertyTarget(SceneObject& target) const {
  for (const auto& c : target.components())
    if (!c->isDestroyed())
      if (auto* t = componentCast<AnimatedPropertyTarget>(c.get())) return t;
  return nullptr;
}

void Animator::applyCurve(const AnimationClip::Curve& curve, Binding& binding, float time) {
  // The handle gives null before the first lookup and after the object is destroyed. Either way
  // the path is searched again, so a child created later is picked up.
  SceneObject* target = binding.object.get();
  if (!target) {
    target = curve.path.empty() ? &object() : object().find(curve.path);
    if (!target) {
      // The search is repeated on each step, but the warning appears once per binding.
      if (!binding.missingReported)
        log::warn("Animator : \nno object \"{}\" below \"{}\" for property \"{}\"", curve.path,
                  object().name(), curve.property.name);
      binding.missingReported = true;
      return;
    }
    binding.object = ObjectHandle(target);
  }
  const auto v = curve.curve.sample(time);
  const auto& p = curve.property;
  Transform& tr = target->transform();
  // Only real changes are written: transforms count every write as a move.
  const auto merged = [&](Vec3 current) {
    // A "localPosition.y" curve at 2 turns (1, 5, 3) into (1, 2, 3).
    if (p.axis < 0) return Vec3(v[0], v[1], v[2]);
    current[p.axis] = v[0];
    return current;
  };
  using Kind = AnimatedProperty::Kind;
  switch (p.kind) {
    case Kind::LocalPosition: {
      const Vec3 next = merged(tr.localPosition());
      if (next != tr.localPosition()) tr.setLocalPosition(next);
      return;
    }
    case Kind::LocalScale: {
      const Vec3 next = merged(tr.localScale());
      if (next != tr.localScale()) tr.setLocalScale(next);
      return;
    }
    case Kind::LocalEuler: {
      // A single-axis curve takes the other two angles from the current rotation; a whole-vector
      // curve replaces all three, so there is no need to read them.
      const Quat next = math::fromEuler(merged(p.axis < 0 ? Vec3{} : tr.localEulerAngles()));
      if (next != tr.localRotation()) tr.setLocalRotation(next);
      return;
    }
    case Kind::Active: {
      const bool on = v[0] >= 0.5f;
      if (on != target->activeSelf()) target->setActive(on);
      return;
    }
    case Kind::MaterialFloat:
    case Kind::MaterialColor:
    case Kind::BlendShape: {
      // A component of the object's own comes first; else the object's renderer.
      RendererPropertyTarget renderer(*target);
      // Looked up on each application rather than kept in the binding, so components added or
      // removed in between are noticed.
      AnimatedPropertyTarget* t = propertyTarget(*target);
      if (!t && renderer.valid()) t = &renderer;
      const bool ok =
          t && (p.kind == Kind::MaterialColor ? t->setAnimatedColor(p.name, Color(v[0], v[1], v[2], v[3]))
                                              : t->setAnimatedFloat(p.name, v[0]));
      // Covers both the lack of any target and a target that refuses the name.
      if (!ok)
        warnOnce("prop:" + curve.path + ":" + p.name,
                 "\"" + target->name() + "\" has no component taking animated property \"" + p.name + "\"");
      return;
    }
  }
}

}  // namespace engine
