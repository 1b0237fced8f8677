#pragma once
// A reference to a template (prefab) by name, as scene files write it. Instantiating one
// goes through the world's template source (the scene module's template library).
#include <string>

#include "engine/object/Math.h"

namespace engine {

class SceneObject;

struct TemplateRef {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

class TemplateSource {
 public:
  virtual ~TemplateSource() = default;
  virtual bool has(const std::string& name) const = 0;
  // Builds a new object tree named "<template>(Clone)"; nullptr (logged) if unknown.
  virtual SceneObject* instantiate(const std::string& name, const Vec3* position, const Quat* rotation,
                                   SceneObject* parent) = 0;
};

}  // namespace engine
