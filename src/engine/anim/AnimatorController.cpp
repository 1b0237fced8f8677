/*
 * Turns a JSON controller description into a checked, index-based state machine, and looks
 * parameters and states up by name. Parsing runs in a fixed order (inline clips, parameters,
 * states, default state, transitions) because states refer to clips, and transitions refer to
 * parameters and states by index. The first problem stops it with a message in `error` and a null
 * result, so a caller never gets a half-built controller. Indices stored in transitions and
 * conditions are therefore within range.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>

namespace engine {

namespace {

using Type = AnimatorController::ParameterType;
using Mode = AnimatorController::ConditionMode;

// Matches the exact lower-case word; on false `out` keeps its former value, so callers must check
// the result.
bool parseType(const std::string& text, Type& out) {
  if (text == "bool")
    out = Type::Bool;
  else if (text == "float")
    out = Type::Float;
  else if (text == "int")
    out = Type::Int;
  else if (text == "trigger")
    out = Type::Trigger;
  else
    return false;
  return true;
}

bool parseMode(const std::string& text, Mode& out) {
  static const std::pair<const char*, Mode> kModes[] = {
      {"if", Mode::If},     {"ifNot", Mode::IfNot},   {"greater", Mode::Greater},
      {"less", Mode::Less}, {"equals", Mode::Equals}, {"notEqual", Mode::NotEqual}};
  for (const auto& [name, mode] : kModes)
    if (text == name) {
      out = mode;
      return true;
    }
  return false;
}

// Decides which tests each type allows: a float gets no equality test, and a trigger can only be
// tested for being set. So "equals" on a float parameter makes the whole controller fail to load.
bool modeFits(Mode mode, Type type) {
  switch (type) {
    case Type::Bool:
      return mode == Mode::If || mode == Mode::IfNot;
    case Type::Trigger:
      return mode == Mode::If;
    case Type::Float:
      return mode == Mode::Greater || mode == Mode::Less;
    case Type::Int:
      return mode == Mode::Greater || mode == Mode::Less || mode == Mode::Equals || mode == Mode::NotEqual;
  }
  return false;
}

// Both spellings are reserved: states may not use them as names, so a transition's "from" is never
// ambiguous.
bool isAnyState(const std::string& s) { return s == "Any" || s == "*"; }

}  // namespace

// Linear search, exact match; names are unique because fromJson rejects repeats, so the first hit
// is the only one.
int AnimatorController::parameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == name) return static_cast<int>(i);
  return -1;
}

int AnimatorController::stateIndex(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::fromJson(const nlohmann::json& j,
                                                                 const std::string& name,
                                                                 const ClipResolver& clips,
                                                                 std::string& error) {
  if (!j.is_object()) {
    error = "a controller must be a JSON object";
    return nullptr;
  }
  auto c = std::make_shared<AnimatorController>();
  c->name_ = j.value("name", name);

  // Clips defined inside the controller file.
  std::unordered_map<std::string, std::shared_ptr<const AnimationClip>> inlineClips;
  if (const auto list = j.find("clips"); list != j.end()) {
    if (!list->is_array()) {
      error = "\"clips\" must be a list";
      return nullptr;
    }
    for (const auto& cj : *list) {
      const std::string clipName = cj.is_object() ? cj.value("name", "") : "";
      if (clipName.empty()) {
        error = "an inline clip needs a \"name\"";
        return nullptr;
      }
      std::string why;
      auto clip = AnimationClip::fromJson(cj, clipName, why);
      if (!clip) {
        error = "clip \"" + clipName + "\": " + why;
        return nullptr;
      }
      // A repeated clip name replaces the earlier entry, whereas repeated parameters and states
      // are errors.
      inlineClips[clipName] = std::move(clip);
    }
  }

  if (const auto list = j.find("parameters"); list != j.end()) {
    if (!list->is_array()) {
      error = "\"parameters\" must be a list";
      return nullptr;
    }
    for (const auto& pj : *list) {
      Parameter p;
      p.name = pj.is_object() ? pj.value("name", "") : "";
      if (p.name.empty() || !parseType(pj.value("type", ""), p.type)) {
        error = "a parameter is {\"name\": ..., \"type\": \"bool\" | \"float\" | \"int\" | \"trigger\"}";
        return nullptr;
      }
      if (c->parameterIndex(p.name) >= 0) {
        error = "parameter \"" + p.name + "\" is defined twice";
        return nullptr;
      }
      // A boolean becomes 1 or 0 whatever the type; a number for an int parameter loses its
      // fraction toward zero, so 2.7 becomes 2 and -2.7 becomes -2.
      if (const auto d = pj.find("default"); d != pj.end()) {
        if (d->is_boolean())
          p.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
        else if (d->is_number())
          p.defaultValue = p.type == Type::Int ? std::trunc(d->get<float>()) : d->get<float>();
        else {
          error = "parameter \"" + p.name + "\": \"default\" must be a number or a boolean";
          return nullptr;
        }
      }
      c->parameters_.push_back(std::move(p));
    }
  }

  const auto states = j.find("states");
  // At least one state must exist: defaultState_ starts at 0, so without a "defaultState" entry
  // the first state is the default and that index must be valid.
  if (states == j.end() || !states->is_array() || states->empty()) {
    error = "a controller needs a non-empty \"states\" list";
    return nullptr;
  }
  for (const auto& sj : *states) {
    State s;
    s.name = sj.is_object() ? sj.value("name", "") : "";
    if (s.name.empty() || isAnyState(s.name)) {
      error = "every state needs a \"name\" (not \"Any\" or \"*\")";
      return nullptr;
    }
    if (c->stateIndex(s.name) >= 0) {
      error = "state \"" + s.name + "\" is defined twice";
      return nullptr;
    }
    s.speed = sj.value("speed", 1.0f);
    // Negated so that NaN is refused as well as negative speeds; 0 is allowed.
    if (!(s.speed >= 0)) {
      error = "state \"" + s.name + "\": \"speed\" must be 0 or more";
      return nullptr;
    }
    const std::string clipName = sj.value("clip", "");
    if (!clipName.empty()) {
      // Inline clips win over the resolver. With no resolver, or one that finds nothing, s.clip
      // stays null and the named clip is an error; a state with no clip name is accepted.
      if (auto it = inlineClips.find(clipName); it != inlineClips.end())
        s.clip = it->second;
      else if (clips)
        s.clip = clips(clipName);
      if (!s.clip) {
        error = "state \"" + s.name + "\": no clip \"" + clipName + "\"";
        return nullptr;
      }
    }
    c->states_.push_back(std::move(s));
  }

  if (const auto d = j.find("defaultState"); d != j.end()) {
    // A value that isn't a string is treated like an unknown name.
    c->defaultState_ = d->is_string() ? c->stateIndex(d->get<std::string>()) : -1;
    if (c->defaultState_ < 0) {
      error = "\"defaultState\" names no state";
      return nullptr;
    }
  }

  if (const auto list = j.find("transitions"); list != j.end()) {
    if (!list->is_array()) {
      error = "\"transitions\" must be a list";
      return nullptr;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
      const auto& tj = (*list)[i];
      const std::string where = "transition " + std::to_string(i) + ": ";
      if (!tj.is_object()) {
        error = where + "must be an object";
        return nullptr;
      }
      Transition t;
      const std::string from = tj.value("from", "");
      const std::string to = tj.value("to", "");
      t.from = isAnyState(from) ? kAnyState : c->stateIndex(from);
      t.to = c->stateIndex(to);
      // kAnyState and a failed lookup are both -1, so the index alone can't tell them apart. For
      // "from": "Jmp" with no such state, t.from is -1 but isAnyState is false, and the transition
      // is refused. A missing "to" looks up "", which no state can be named, so it fails too.
      if ((t.from == -1 && !isAnyState(from)) || t.to < 0) {
        error = where + "\"from\" and \"to\" must name states (\"from\" may be \"Any\")";
        return nullptr;
      }
      if (const auto et = tj.find("exitTime"); et != tj.end()) {
        if (!et->is_number() || et->get<float>() < 0) {
          error = where + "\"exitTime\" must be a normalized time, 0 or more";
          return nullptr;
        }
        t.hasExitTime = true;
        t.exitTime = et->get<float>();
      }
      t.canTransitionToSelf = tj.value("canTransitionToSelf", false);
      if (const auto conds = tj.find("conditions"); conds != tj.end()) {
        if (!conds->is_array()) {
          error = where + "\"conditions\" must be a list";
          return nullptr;
        }
        for (const auto& cj : *conds) {
          Condition cond;
          const std::string param = cj.is_object() ? cj.value("parameter", "") : "";
          cond.parameter = c->parameterIndex(param);
          if (cond.parameter < 0) {
            error = where + "condition on unknown parameter \"" + param + "\"";
            return nullptr;
          }
          const Type type = c->parameters_[static_cast<std::size_t>(cond.parameter)].type;
          // Bools and triggers default to "if"; numeric parameters default to an empty mode, which
          // parseMode refuses, so they must name one.
          const std::string modeText =
              cj.value("mode", type == Type::Bool || type == Type::Trigger ? "if" : "");
          if (!parseMode(modeText, cond.mode) || !modeFits(cond.mode, type)) {
            error = where + "mode \"" + modeText + "\" does not fit parameter \"" + param + "\"";
            return nullptr;
          }
          // If and IfNot need no number, so a "value" given with them is ignored; the four
          // comparing modes require one.
          if (cond.mode != Mode::If && cond.mode != Mode::IfNot) {
            const auto v = cj.find("value");
            if (v == cj.end() || !v->is_number()) {
              error = where + "condition on \"" + param + "\" needs a numeric \"value\"";
              return nullptr;
            }
            cond.threshold = v->get<float>();
          }
          t.conditions.push_back(cond);
        }
      }
      // Without either, the transition would fire on every frame.
      if (t.conditions.empty() && !t.hasExitTime) {
        error = where + "needs conditions or an exit time";
        return nullptr;
      }
      // File order is kept, because the animator takes the first matching transition.
      c->transitions_.push_back(std::move(t));
    }
  }
  return c;
}

}  // namespace engine
