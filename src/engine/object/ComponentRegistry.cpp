/*
 * Resolves component types and their methods from names known only at run time. Adding a component
 * and calling a method both start from find; an unknown type is logged when adding, while a failed
 * call only returns false.
 */
#include "engine/object/ComponentRegistry.h"

#include "engine/log/Log.h"

namespace engine {

const ComponentType::Field* ComponentType::field(std::string_view fieldName) const {
  for (const Field& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

Component* ComponentRegistry::addTo(SceneObject& object, std::string_view typeName) const {
  const ComponentType* type = find(typeName);
  if (!type) {
    log::error("ComponentRegistry : \nunknown component type \"{}\" on \"{}\"", typeName, object.name());
    return nullptr;
  }
  return &type->addTo(object);
}

bool ComponentRegistry::callMethod(Component& component, std::string_view method) const {
  const ComponentType* type = find(component.typeName());
  if (!type) return false;
  // The method map has no lookup by string_view, so the name is copied into a std::string first.
  auto it = type->methods.find(std::string(method));
  if (it == type->methods.end()) return false;
  it->second(component);
  return true;
}

std::vector<std::string> ComponentRegistry::typeNames() const {
  std::vector<std::string> names;
  // types_ is an ordered map, so the names come out sorted.
  for (const auto& [name, type] : types_) names.push_back(name);
  return names;
}

}  // namespace engine
