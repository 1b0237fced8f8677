/*
 * Builds a clip from parsed JSON and gives up at the first bad curve, length or event, with the
 * reason in `error`. For each curve, the first key's value helps settle the property's kind; that
 * fixes the width and stepping with which the keys are then read. Curves come before "length" and
 * events come last, because the length defaults to the latest key and events are checked against
 * the final length.
 */
#include "engine/anim/AnimationClip.h"

#include <cmath>

#include "engine/object/FieldCodec.h"

namespace engine {

namespace {

// Text and lists both count as colours, so a number is what makes a material property a float.
bool isColorValue(const nlohmann::json& v) { return v.is_string() || v.is_array(); }

bool readValue(const nlohmann::json& v, const AnimatedProperty& p, std::array<float, 4>& out,
               std::string& error) {
  switch (p.kind) {
    case AnimatedProperty::Kind::Active:
      if (v.is_boolean()) {
        // Stored as 1 or 0, which the animator turns back into a flag by comparing with 0.5.
        out[0] = v.get<bool>() ? 1.0f : 0.0f;
        return true;
      }
      error = "expected true or false";
      return false;
    case AnimatedProperty::Kind::MaterialColor: {
      Color c;
      if (!detail::readColor(v, c, error)) return false;
      out = {c.r, c.g, c.b, c.a};
      return true;
    }
    default:
      // Width 1 covers material floats, blend shapes and single-axis curves; whole vectors go on
      // to the three-float read.
      if (p.width() == 1) {
        if (!v.is_number()) {
          error = "expected a number";
          return false;
        }
        out[0] = v.get<float>();
        return true;
      }
      return detail::readFloats(v, out.data(), 3, error);
  }
}

bool readCurve(const nlohmann::json& c, AnimationClip::Curve& out, std::string& error) {
  if (!c.is_object()) {
    error = "a curve must be an object";
    return false;
  }
  out.path = c.value("path", "");
  const std::string property = c.value("property", "");
  const auto keys = c.find("keys");
  if (keys == c.end() || !keys->is_array() || keys->empty()) {
    error = "curve \"" + property + "\" needs a non-empty \"keys\" list";
    return false;
  }
  // Hands out pointers into the JSON rather than copies, so they hold only as long as the key list
  // does.
  auto keyParts = [](const nlohmann::json& k, const nlohmann::json*& time, const nlohmann::json*& value) {
    if (k.is_array() && k.size() == 2) {
      time = &k[0];
      value = &k[1];
    } else if (k.is_object() && k.contains("time") && k.contains("value")) {
      time = &k["time"];
      value = &k["value"];
    } else {
      return false;
    }
    return true;
  };
  const nlohmann::json *time = nullptr, *value = nullptr;
  if (!keyParts((*keys)[0], time, value)) {
    error = "curve \"" + property + "\": a key is [time, value] or {\"time\": t, \"value\": v}";
    return false;
  }
  // The first key decides for the whole curve: if "material._X" starts with 0.5 it is a float, and
  // a later colour key fails with "expected a number".
  if (!AnimatedProperty::parse(property, isColorValue(*value), out.property, error)) return false;
  out.curve = AnimationCurve(out.property.width(), out.property.stepped());
  for (std::size_t i = 0; i < keys->size(); ++i) {
    AnimationCurve::Key key;
    std::string why;
    if (!keyParts((*keys)[i], time, value) || !time->is_number()) {
      why = "a key is [time, value] or {\"time\": t, \"value\": v}";
    } else {
      key.time = time->get<float>();
      if (readValue(*value, out.property, key.value, why)) out.curve.addKey(key, why);
    }
    // A failed step is noticed only through a non-empty `why`, so whatever reads or adds a key
    // must give a reason when it returns false.
    if (!why.empty()) {
      error = "curve \"" + property + "\" key " + std::to_string(i) + ": " + why;
      return false;
    }
  }
  return true;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::fromJson(const nlohmann::json& j, const std::string& name,
                                                       std::string& error) {
  if (!j.is_object()) {
    error = "a clip must be a JSON object";
    return nullptr;
  }
  auto clip = std::make_shared<AnimationClip>();
  clip->name_ = j.value("name", name);
  clip->loop_ = j.value("loop", false);
  if (const auto curves = j.find("curves"); curves != j.end()) {
    if (!curves->is_array()) {
      error = "\"curves\" must be a list";
      return nullptr;
    }
    for (const auto& c : *curves) {
      Curve curve;
      if (!readCurve(c, curve, error)) return nullptr;
      // Curves ending at 1.5 s and 2 s give a length of 2 s.
      clip->length_ = std::max(clip->length_, curve.curve.endTime());
      clip->curves_.push_back(std::move(curve));
    }
  }
  // An explicit length wins even when it is shorter than the curves: with keys up to 2 s and a
  // length of 1, playback stays within the first second.
  if (const auto length = j.find("length"); length != j.end()) {
    if (!length->is_number() || !std::isfinite(length->get<float>()) || length->get<float>() < 0) {
      error = "\"length\" must be a number of seconds, 0 or more";
      return nullptr;
    }
    clip->length_ = length->get<float>();
  }
  if (const auto events = j.find("events"); events != j.end()) {
    if (!events->is_array()) {
      error = "\"events\" must be a list";
      return nullptr;
    }
    for (const auto& e : *events) {
      if (!e.is_object() || !e.contains("time") || !e["time"].is_number() || !e.contains("function") ||
          !e["function"].is_string() || e["function"].get<std::string>().empty()) {
        error = "an event is {\"time\": seconds, \"function\": \"MethodName\"}";
        return nullptr;
      }
      AnimationEvent event{e["time"].get<float>(), e["function"].get<std::string>()};
      // Both ends are allowed, so an event may sit exactly at the clip's end.
      if (event.time < 0 || event.time > clip->length_) {
        error = "event \"" + event.function + "\" at " + std::to_string(event.time) +
                " s lies outside the clip (0 to " + std::to_string(clip->length_) + " s)";
        return nullptr;
      }
      clip->events_.push_back(std::move(event));
    }
  }
  return clip;
}

}  // namespace engine
