#include "engine/scene/SceneBuilder.h"

#include "engine/log/Log.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

namespace {
constexpr int kMaxTemplateDepth = 16;
}

class SceneBuilder::Context final : public FieldContext {
 public:
  Context(World& world, TemplateLibrary& templates, std::vector<SceneObject*>* roots,
          SceneObject* templateRoot)
      : world_(world), templates_(templates), roots_(roots), templateRoot_(templateRoot) {}

  SceneObject* resolveObject(std::string_view path) override {
    if (!path.empty() && path.front() == '/') return world_.findByPath(path);  // anywhere in the world
    if (templateRoot_) return (path.empty() || path == ".") ? templateRoot_ : templateRoot_->find(path);
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (roots_)
      for (SceneObject* root : *roots_)
        if (root->name() == first)
          if (SceneObject* found = root->find(rest)) return found;
    return nullptr;
  }
  bool hasTemplate(const std::string& name) const override { return templates_.has(name); }

 private:
  World& world_;
  TemplateLibrary& templates_;
  std::vector<SceneObject*>* roots_;
  SceneObject* templateRoot_;
};

SceneBuilder::SceneBuilder(World& world, const ComponentRegistry& registry, TemplateLibrary& templates,
                           std::string source)
    : world_(world), registry_(registry), templates_(templates), source_(std::move(source)) {}

void SceneBuilder::fail(const std::string& path, const std::string& message) {
  ++errors_;
  log::error("SceneBuilder : \n{}: \"{}\": {}", source_, path, message);
}

std::vector<SceneObject*> SceneBuilder::buildScene(const nlohmann::json& scene) {
  rootSets_.push_back(std::make_unique<std::vector<SceneObject*>>());
  std::vector<SceneObject*>* roots = rootSets_.back().get();
  const auto objects = scene.find("objects");
  if (objects == scene.end() || !objects->is_array()) {
    fail("", "a scene needs an \"objects\" list");
    return {};
  }
  for (const auto& desc : *objects)
    if (SceneObject* o = buildObject(desc, nullptr, roots, nullptr, "")) roots->push_back(o);
  return *roots;
}

SceneObject* SceneBuilder::buildTree(const nlohmann::json& object, SceneObject* parent) {
  rootSets_.push_back(std::make_unique<std::vector<SceneObject*>>());
  std::vector<SceneObject*>* ownRoots = rootSets_.back().get();
  const std::size_t firstPending = pending_.size();
  SceneObject* root = buildObject(object, parent, ownRoots, nullptr, "");
  // Paths inside a tree start at its root.
  if (root)
    for (std::size_t i = firstPending; i < pending_.size(); ++i)
      if (pending_[i].roots == ownRoots && !pending_[i].templateRoot) pending_[i].templateRoot = root;
  return root;
}

void SceneBuilder::applyTransform(SceneObject& object, const nlohmann::json& desc, const std::string& path) {
  std::string error;
  Context none(world_, templates_, nullptr, nullptr);
  Transform& t = object.transform();
  if (auto it = desc.find("position"); it != desc.end()) {
    Vec3 p;
    if (FieldCodec<Vec3>::read(*it, p, none, error))
      t.setLocalPosition(p);
    else
      fail(path, "position: " + error);
  }
  if (auto it = desc.find("rotation"); it != desc.end()) {
    Quat q;
    if (FieldCodec<Quat>::read(*it, q, none, error))
      t.setLocalRotation(q);
    else
      fail(path, "rotation: " + error);
  }
  if (auto it = desc.find("scale"); it != desc.end()) {
    Vec3 s;
    if (FieldCodec<Vec3>::read(*it, s, none, error))
      t.setLocalScale(s);
    else
      fail(path, "scale: " + error);
  }
}

SceneObject* SceneBuilder::buildObject(const nlohmann::json& desc, SceneObject* parent,
                                       std::vector<SceneObject*>* roots, SceneObject* templateRoot,
                                       const std::string& parentPath) {
  if (!desc.is_object()) {
    fail(parentPath, "an object must be a JSON object");
    return nullptr;
  }
  const std::string name = desc.value("name", desc.value("template", std::string("Object")));
  const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
  SceneObject* object = nullptr;

  if (auto tmpl = desc.find("template"); tmpl != desc.end()) {
    const std::string templateName = tmpl->is_string() ? tmpl->get<std::string>() : "";
    const nlohmann::json* source = templates_.find(templateName);
    if (!source) {
      fail(path, "no template named \"" + templateName + "\"");
    } else if (templateDepth_ >= kMaxTemplateDepth) {
      fail(path, "templates nest too deeply (a template that contains itself?)");
    } else {
      ++templateDepth_;
      object = buildTree(*source, parent);
      --templateDepth_;
      if (object) object->setName(name);
    }
  }
  if (!object) object = &world_.createObject(name, parent);

  if (auto it = desc.find("tag"); it != desc.end() && it->is_string()) object->setTag(it->get<std::string>());
  if (auto it = desc.find("layer"); it != desc.end() && it->is_number_integer())
    object->setLayer(it->get<int>());
  applyTransform(*object, desc, path);
  if (auto it = desc.find("components"); it != desc.end())
    addComponents(*object, *it, roots, templateRoot, path);
  // Field overrides for a template instance: {"Type": {"field": value}} on its root.
  if (auto it = desc.find("fields"); it != desc.end() && it->is_object()) {
    for (const auto& [typeName, values] : it->items()) {
      Component* c = object->getComponent(typeName);
      if (!c) {
        fail(path, "no component \"" + typeName + "\" to set fields on");
        continue;
      }
      pending_.push_back({c->handleBase(), &values, roots, templateRoot, path});
    }
  }
  if (auto it = desc.find("children"); it != desc.end()) {
    if (!it->is_array()) {
      fail(path, "\"children\" must be a list");
    } else {
      for (const auto& child : *it) buildObject(child, object, roots, templateRoot, path);
    }
  }
  if (auto it = desc.find("active"); it != desc.end() && it->is_boolean() && !it->get<bool>())
    object->setActive(false);
  return object;
}

void SceneBuilder::addComponents(SceneObject& object, const nlohmann::json& list,
                                 std::vector<SceneObject*>* roots, SceneObject* templateRoot,
                                 const std::string& path) {
  if (!list.is_array()) {
    fail(path, "\"components\" must be a list");
    return;
  }
  for (const auto& desc : list) {
    const std::string type = desc.is_object() ? desc.value("type", std::string()) : std::string();
    if (type.empty()) {
      fail(path, "a component needs a \"type\"");
      continue;
    }
    Component* c = registry_.addTo(object, type);
    if (!c) {
      ++errors_;
      continue;
    }
    if (auto it = desc.find("enabled"); it != desc.end() && it->is_boolean()) c->setEnabled(it->get<bool>());
    if (desc.size() > (desc.contains("enabled") ? 2u : 1u))
      pending_.push_back({c->handleBase(), &desc, roots, templateRoot, path});
  }
}

void SceneBuilder::applyFields() {
  for (auto& p : pending_) {
    Component* c = p.component.getBase();
    if (!c) continue;
    const ComponentType* type = registry_.find(c->typeName());
    Context context(world_, templates_, p.roots, p.templateRoot);
    for (const auto& [fieldName, value] : p.values->items()) {
      if (fieldName == "type" || fieldName == "enabled") continue;
      const ComponentType::Field* field = type ? type->field(fieldName) : nullptr;
      if (!field) {
        fail(p.objectPath, std::string(c->typeName()) + " has no field \"" + fieldName + "\"");
        continue;
      }
      std::string error;
      if (!field->read(*c, value, context, error))
        fail(p.objectPath, std::string(c->typeName()) + "." + fieldName + ": " + error);
    }
  }
  pending_.clear();
}

}  // namespace engine
