#pragma once
// A call a scene file binds to a widget event: a method registered for the components of
// the target object, called by name (as sendMessage does). Game code adds std::function
// listeners instead; both kinds run.
#include <string>
#include <vector>

#include "engine/object/FieldCodec.h"
#include "engine/object/FieldKind.h"

namespace engine::ui {

struct UiCall {
  ObjectHandle target;
  std::string method;
};

// Runs each call whose target still exists; a missing target or method is logged.
void runCalls(const std::vector<UiCall>& calls, const char* owner);

}  // namespace engine::ui

namespace engine {

// Written {"target": "Canvas/Panel", "method": "Close_Panel"}.
template <>
struct FieldCodec<ui::UiCall> {
  static bool read(const nlohmann::json& j, ui::UiCall& out, FieldContext& ctx, std::string& error) {
    if (!j.is_object() || !j.contains("target") || !j.contains("method") || !j["method"].is_string()) {
      error = "expected {\"target\": path, \"method\": name}";
      return false;
    }
    if (!FieldCodec<ObjectHandle>::read(j["target"], out.target, ctx, error)) return false;
    out.method = j["method"].get<std::string>();
    return true;
  }
};

template <>
struct FieldKind<ui::UiCall> {
  static std::string name() { return "call {\"target\": path, \"method\": name}"; }
  static nlohmann::json value(const ui::UiCall&) { return nullptr; }
};

}  // namespace engine
