#pragma once
// Builds object trees from the JSON of scene and template files (docs/scene-format.md).
// Objects and components are created first, fields are set once the whole tree exists
// (so references by path can point anywhere in it), and only then are the components
// woken. Faults in the data are logged with the object's path and skipped. What one load
// may build is bounded (nesting depth, number of objects), so a file cannot exhaust the
// stack or memory.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/object/FieldCodec.h"

namespace engine {

class World;
class ComponentRegistry;
class TemplateLibrary;

class SceneBuilder {
 public:
  // Objects within objects, templates included: far beyond any real scene.
  static constexpr int kMaxNesting = 256;
  // Objects one load (a scene, or one template built at run time) may make.
  static constexpr std::size_t kMaxObjects = 20000;
  static constexpr int kMaxTemplateDepth = 16;
  // JSON nesting in a scene or template text; deeper text is refused before parsing.
  static constexpr int kMaxJsonNesting = 1024;

  SceneBuilder(World& world, const ComponentRegistry& registry, TemplateLibrary& templates,
               std::string source);

  // Parses a scene or template text; nothing, with `error` set, when it is not JSON, is
  // nested too deeply or is not a JSON object.
  static std::optional<nlohmann::json> parse(std::string_view text, std::string& error);

  // False (logged) when building `document` would make more than kMaxObjects objects;
  // nothing is built then. `isScene`: a scene's "objects" list rather than one tree.
  bool withinBudget(const nlohmann::json& document, bool isScene);

  // Builds a scene's root objects ("objects" array). Returns the roots.
  std::vector<SceneObject*> buildScene(const nlohmann::json& scene);
  // Builds one object tree (a template) under `parent`; its paths resolve from its root.
  SceneObject* buildTree(const nlohmann::json& object, SceneObject* parent);
  // Sets every recorded field. Call once after the build calls.
  void applyFields();

  int errorCount() const { return errors_; }
  // The last build was refused as a whole (over the object budget).
  bool refused() const { return refused_; }

 private:
  class Context;
  struct PendingFields {
    ComponentHandleBase component;
    const nlohmann::json* values;      // lives as long as the build: the scene document or a cached template
    std::vector<SceneObject*>* roots;  // where paths start: scene roots or a template root
    SceneObject* templateRoot;
    int node;  // the object's entry in nodes_
  };
  // One entry per object built, pointing at its parent's: paths for messages are put
  // together only when one is written, so deep trees cost no more than flat ones.
  struct PathNode {
    int parent;
    std::string name;
    int source;  // the file it comes from, in sources_
  };
  static constexpr int kNoNode = -1;

  SceneObject* buildTreeAt(const nlohmann::json& object, SceneObject* parent, int depth);
  SceneObject* buildObject(const nlohmann::json& desc, SceneObject* parent, std::vector<SceneObject*>* roots,
                           SceneObject* templateRoot, int parentNode, int depth, std::size_t index);
  void addComponents(SceneObject& object, const nlohmann::json& list, std::vector<SceneObject*>* roots,
                     SceneObject* templateRoot, int node);
  void applyTransform(SceneObject& object, const nlohmann::json& desc, int node);
  // {"Type": {"field": value}} on `object`'s components, set with the other fields.
  void setFields(SceneObject& object, const nlohmann::json& fields, std::vector<SceneObject*>* roots,
                 SceneObject* templateRoot, int node);
  // {"path/inside": {"position": ..., "fields": {...}}} on the parts of a template instance.
  void applyOverrides(SceneObject& instance, const nlohmann::json& overrides, const std::string& templateName,
                      std::vector<SceneObject*>* roots, SceneObject* templateRoot, int node);
  void countObjects(const nlohmann::json& desc, int depth, int templateDepth, std::size_t& total) const;
  int addNode(int parent, std::string name);
  std::string pathOf(int node) const;
  void fail(int node, const std::string& message);

  World& world_;
  const ComponentRegistry& registry_;
  TemplateLibrary& templates_;
  std::vector<std::string> sources_;  // the file being built first, then the templates it uses
  int currentSource_ = 0;
  std::vector<PendingFields> pending_;
  std::vector<std::unique_ptr<std::vector<SceneObject*>>> rootSets_;
  std::vector<PathNode> nodes_;
  int errors_ = 0;
  int templateDepth_ = 0;
  const nlohmann::json* checked_ = nullptr;  // the document withinBudget() last passed
  std::size_t planned_ = 0;                  // objects counted against the budget so far
  bool refused_ = false;
};

}  // namespace engine
