#pragma once
// Builds object trees from the JSON of scene and template files (docs/scene-format.md).
// Objects and components are created first, fields are set once the whole tree exists
// (so references by path can point anywhere in it), and only then are the components
// woken. Faults in the data are logged with the object's path and skipped.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/object/FieldCodec.h"

namespace engine {

class World;
class ComponentRegistry;
class TemplateLibrary;

class SceneBuilder {
 public:
  SceneBuilder(World& world, const ComponentRegistry& registry, TemplateLibrary& templates,
               std::string source);

  // Builds a scene's root objects ("objects" array). Returns the roots.
  std::vector<SceneObject*> buildScene(const nlohmann::json& scene);
  // Builds one object tree (a template) under `parent`; its paths resolve from its root.
  SceneObject* buildTree(const nlohmann::json& object, SceneObject* parent);
  // Sets every recorded field. Call once after the build calls.
  void applyFields();

  int errorCount() const { return errors_; }

 private:
  class Context;
  struct PendingFields {
    ComponentHandleBase component;
    const nlohmann::json* values;      // lives as long as the build: the scene document or a cached template
    std::vector<SceneObject*>* roots;  // where paths start: scene roots or a template root
    SceneObject* templateRoot;
    std::string objectPath;
  };

  SceneObject* buildObject(const nlohmann::json& desc, SceneObject* parent, std::vector<SceneObject*>* roots,
                           SceneObject* templateRoot, const std::string& parentPath);
  void addComponents(SceneObject& object, const nlohmann::json& list, std::vector<SceneObject*>* roots,
                     SceneObject* templateRoot, const std::string& path);
  void applyTransform(SceneObject& object, const nlohmann::json& desc, const std::string& path);
  void fail(const std::string& path, const std::string& message);

  World& world_;
  const ComponentRegistry& registry_;
  TemplateLibrary& templates_;
  std::string source_;
  std::vector<PendingFields> pending_;
  std::vector<std::unique_ptr<std::vector<SceneObject*>>> rootSets_;
  int errors_ = 0;
  int templateDepth_ = 0;
};

}  // namespace engine
