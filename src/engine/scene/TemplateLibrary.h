#pragma once
// Templates (prefabs): object trees kept as JSON files named "<template>.json" in the
// template folders, read once and then built on demand.
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/TemplateRef.h"

namespace engine {

class World;
class ComponentRegistry;

class TemplateLibrary final : public TemplateSource {
 public:
  TemplateLibrary(World& world, const ComponentRegistry& registry);

  void addFolder(const std::string& folder);
  // Registers a template from text (content bundles, tests). False, logged, if malformed.
  bool addTemplate(const std::string& name, const std::string& jsonText);

  bool has(const std::string& name) const override;
  SceneObject* instantiate(const std::string& name, const Vec3* position, const Quat* rotation,
                           SceneObject* parent) override;
  // The parsed template, loading it on first use; nullptr when unknown or malformed.
  const nlohmann::json* find(const std::string& name) const;

 private:
  World& world_;
  const ComponentRegistry& registry_;
  std::vector<std::string> folders_;
  mutable std::map<std::string, std::optional<nlohmann::json>> cache_;
};

}  // namespace engine
