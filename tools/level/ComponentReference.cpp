#include "ComponentReference.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "zorvik/level/LevelComponents.h"

namespace {

std::string number(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return fmt::format("{}", static_cast<long long>(v));
  return fmt::format("{:.6g}", v);
}

// A value as a scene file writes it, short: numbers to six digits.
std::string text(const nlohmann::json& j) {
  if (j.is_null()) return "none";
  if (j.is_number_float()) return number(j.get<double>());
  if (j.is_array()) {
    std::string out = "[";
    for (std::size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + text(j[i]);
    return out + "]";
  }
  return j.dump();
}

std::string cell(std::string s) {
  std::string out;
  for (char c : s) out += c == '|' ? std::string("\\|") : std::string(1, c);
  return out;
}

// Methods a file may call by name (animation events, interface calls, sendMessage).
std::string methodsOf(const engine::ComponentType& type) {
  std::vector<std::string> names;
  for (const auto& [name, call] : type.methods) names.push_back(name);
  std::sort(names.begin(), names.end());
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + ("`" + n + "`");
  return out.empty() ? "" : "Methods called by name: " + out + ".\n\n";
}

void describeType(const engine::ComponentType& type, engine::SceneObject& scratch, std::string& out) {
  out += fmt::format("### {}\n\n", type.name);
  if (type.fields.empty()) {
    out += "No fields.\n\n" + methodsOf(type);
    return;
  }
  engine::Component* made = &type.addTo(scratch);
  out += "| Field | Kind | Default |\n|---|---|---|\n";
  for (const auto& f : type.fields) {
    std::string value = "—";
    if (f.value) {
      const nlohmann::json v = f.value(*made);
      value = v.is_null() ? "none" : "`" + cell(text(v)) + "`";
    }
    out += fmt::format("| `{}` | {} | {} |\n", f.name, cell(f.kind), value);
  }
  out += "\n" + methodsOf(type);
}

}  // namespace

std::string componentReference(const engine::ComponentRegistry& registry, engine::World& world) {
  engine::ComponentRegistry levelOnly;
  registerLevelComponents(levelOnly);
  const auto levelNames = levelOnly.typeNames();
  const std::set<std::string> level(levelNames.begin(), levelNames.end());

  // Inactive, so nothing the components do on waking changes what they start with.
  engine::SceneObject& scratch = world.createObject("Component defaults");
  scratch.setActive(false);

  std::string out =
      "# Level components\n\n"
      "Every component a level file may use, its fields, what a file writes for each (see\n"
      "[scene-format.md](scene-format.md) for the syntax) and the value a field has when the\n"
      "file does not set it. Generated from the component registry: do not edit by hand;\n"
      "after changing a component run\n\n"
      "```\nbuild/<dir>/tools/level/zorvik-level components > docs/level-components.md\n```\n\n"
      "(CTest fails while this file differs from what the code says.) Every component also\n"
      "takes `\"enabled\": true/false`.\n\n"
      "## Level\n\n";
  for (const auto& name : levelNames)
    if (const engine::ComponentType* t = registry.find(name)) describeType(*t, scratch, out);
  out += "## Engine and game\n\n";
  for (const auto& name : registry.typeNames())
    if (!level.count(name)) describeType(*registry.find(name), scratch, out);
  world.destroyImmediate(scratch);
  return out;
}
