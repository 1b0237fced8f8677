/*
 * Turns parsed scene and template JSON into objects in a World, in two passes. The first creates
 * objects, components and hierarchy, and queues each component's field values; applyFields() then
 * writes them, once every object a value may refer to exists. Before anything is created, the
 * whole document is counted with its templates expanded, so an oversized one is refused outright.
 * Other faults are logged with the file and object path, counted, and building goes on. The queue
 * points into the JSON, so documents and templates must stay alive and in place until
 * applyFields() has run.
 */
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <climits>

#include "engine/log/Log.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {

namespace {
std::string typeOf(const nlohmann::json& j) { return j.type_name(); }

// Takes whole numbers in int range only: 2147483647 passes, while 2147483648 and 3.0 do not. On
// false, `out` is untouched.
bool readInt(const nlohmann::json& j, int& out) {
  // Unsigned goes first because is_number_integer() is true for it as well: 18446744073709551615
  // read as int64 would come out as -1 and pass the range check.
  if (j.is_number_unsigned()) {
    if (j.get<std::uint64_t>() > static_cast<std::uint64_t>(INT_MAX)) return false;
  } else if (j.is_number_integer()) {
    const std::int64_t v = j.get<std::int64_t>();
    if (v < INT_MIN || v > INT_MAX) return false;
  } else {
    return false;
  }
  out = j.get<int>();
  return true;
}
}  // namespace

// Resolves the object paths found in field values. Inside a template they start at that template's
// root, in a scene at its list of roots, and with a leading slash at the world.
class SceneBuilder::Context final : public FieldContext {
 public:
  Context(World& world, TemplateLibrary& templates, std::vector<SceneObject*>* roots,
          SceneObject* templateRoot)
      : world_(world), templates_(templates), roots_(roots), templateRoot_(templateRoot) {}

  SceneObject* resolveObject(std::string_view path) override {
    if (!path.empty() && path.front() == '/') return world_.findByPath(path);  // anywhere in the world
    if (templateRoot_) return (path.empty() || path == ".") ? templateRoot_ : templateRoot_->find(path);
    // In a scene the first segment picks the root and the rest is searched below it:
    // "Table/Bowl/Rim" gives "Table" and "Bowl/Rim". Roots may share a name, so a miss under one
    // goes on to the next.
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
    : world_(world), registry_(registry), templates_(templates), sources_{std::move(source)} {}

std::optional<nlohmann::json> SceneBuilder::parse(std::string_view text, std::string& error) {
  // The parser itself copes with any depth, but much of what is done with a parsed tree
  // later (copies, comparisons, dumps) recurses: a file nested deeper than any real one is
  // refused here, before it is parsed.
  int depth = 0;
  // Brackets inside a string are text and must not count, hence the tracking of quotes. A
  // backslash skips the character after it, so an escaped quote does not end the string.
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > kMaxJsonNesting) {
        error = "it is nested more than " + std::to_string(kMaxJsonNesting) + " levels deep";
        return std::nullopt;
      }
    } else if (c == '}' || c == ']') {
      // Unbalanced closers can take this below zero; that text is left for the parser to reject.
      --depth;
    }
  }
  // No callback and no exceptions: bad text comes back as a discarded value, tested next.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded()) {
    error = "it is not valid JSON";
    return std::nullopt;
  }
  if (!json.is_object()) {
    error = "it is not a JSON object";
    return std::nullopt;
  }
  return json;
}

// Climbs from the node to its root, then joins the names in reverse, giving for example
// "Table/Bowl/Rim". kNoNode gives an empty path.
std::string SceneBuilder::pathOf(int node) const {
  std::vector<const std::string*> names;
  for (int n = node; n != kNoNode; n = nodes_[static_cast<std::size_t>(n)].parent)
    names.push_back(&nodes_[static_cast<std::size_t>(n)].name);
  std::string path;
  for (auto it = names.rbegin(); it != names.rend(); ++it) {
    if (!path.empty()) path += '/';
    path += **it;
  }
  return path;
}

// Nodes exist for messages only and are named by index, which stays good while the list grows.
// Each keeps the source current at its creation, because field faults are reported later, when
// currentSource_ has moved on.
int SceneBuilder::addNode(int parent, std::string name) {
  nodes_.push_back({parent, std::move(name), currentSource_});
  return static_cast<int>(nodes_.size() - 1);
}

void SceneBuilder::fail(int node, const std::string& message) {
  ++errors_;
  const int source = node == kNoNode ? currentSource_ : nodes_[static_cast<std::size_t>(node)].source;
  log::error("SceneBuilder : \n{}: \"{}\": {}", sources_[static_cast<std::size_t>(source)], pathOf(node),
             message);
}

// Predicts how many objects buildObject() would make, following templates and stopping at the same
// depth limits. A plain root with three children, each an instance of a ten-object template,
// counts 1 + 3 * 10 = 31. Keep it in step with buildObject(), or the budget no longer matches what
// is built.
void SceneBuilder::countObjects(const nlohmann::json& desc, int depth, int templateDepth,
                                std::size_t& total) const {
  // Once the total is over the limit every further call returns here, so a template that
  // multiplies itself cannot keep the count running.
  if (total > kMaxObjects || depth >= kMaxNesting || !desc.is_object()) return;
  const nlohmann::json* source = nullptr;
  if (auto t = desc.find("template"); t != desc.end() && t->is_string() && templateDepth < kMaxTemplateDepth)
    source = templates_.find(t->get_ref<const std::string&>());
  // A missing or too deeply nested template still counts one, since buildObject() then makes a
  // plain object in its place.
  if (source)
    countObjects(*source, depth, templateDepth + 1, total);  // its root is this object
  else
    ++total;
  if (auto c = desc.find("children"); c != desc.end() && c->is_array())
    for (const auto& child : *c) countObjects(child, depth + 1, templateDepth, total);
}

bool SceneBuilder::withinBudget(const nlohmann::json& document, bool isScene) {
  // Starts from what earlier documents of this builder have planned, so the limit covers them all
  // together. A refused document adds nothing to planned_.
  std::size_t total = planned_;
  if (!isScene) {
    countObjects(document, 0, templateDepth_, total);
  } else if (auto objects = document.find("objects"); objects != document.end() && objects->is_array()) {
    for (const auto& desc : *objects) countObjects(desc, 0, templateDepth_, total);
  }
  if (total > kMaxObjects) {
    refused_ = true;
    fail(kNoNode, "it would make more than " + std::to_string(kMaxObjects) +
                      " objects (a template that contains itself?); nothing of it is built");
    return false;
  }
  planned_ = total;
  // Remembers the document by address, so that buildScene() or buildTree() does not count it a
  // second time after a caller has checked it.
  checked_ = &document;
  return true;
}

std::vector<SceneObject*> SceneBuilder::buildScene(const nlohmann::json& scene) {
  // Queued fields keep a pointer to this list after the function returns, so it lives on the heap
  // and belongs to the builder. It fills as roots are built, and applyFields() sees it complete.
  rootSets_.push_back(std::make_unique<std::vector<SceneObject*>>());
  std::vector<SceneObject*>* roots = rootSets_.back().get();
  const auto objects = scene.find("objects");
  if (objects == scene.end() || !objects->is_array()) {
    fail(kNoNode, "a scene needs an \"objects\" list");
    return {};
  }
  if (checked_ != &scene && !withinBudget(scene, true)) return {};
  for (std::size_t i = 0; i < objects->size(); ++i)
    if (SceneObject* o = buildObject((*objects)[i], nullptr, roots, nullptr, kNoNode, 0, i))
      roots->push_back(o);
  return *roots;
}

SceneObject* SceneBuilder::buildTree(const nlohmann::json& object, SceneObject* parent) {
  if (checked_ != &object && !withinBudget(object, false)) return nullptr;
  return buildTreeAt(object, parent, 0);
}

// Builds one tree, either a whole document or a template in the middle of another build. It makes
// no budget check itself: countObjects() has already followed the templates.
SceneObject* SceneBuilder::buildTreeAt(const nlohmann::json& object, SceneObject* parent, int depth) {
  rootSets_.push_back(std::make_unique<std::vector<SceneObject*>>());
  // Stays empty. Its address marks the queued fields that belong to this tree, as opposed to those
  // of templates nested in it, which have lists of their own.
  std::vector<SceneObject*>* ownRoots = rootSets_.back().get();
  const std::size_t firstPending = pending_.size();
  SceneObject* root = buildObject(object, parent, ownRoots, nullptr, kNoNode, depth, 0);
  // Paths inside a tree start at its root.
  if (root)
    for (std::size_t i = firstPending; i < pending_.size(); ++i)
      if (pending_[i].roots == ownRoots && !pending_[i].templateRoot) pending_[i].templateRoot = root;
  return root;
}

// Changes only the keys present, so an instance keeps its template's values for the others. Each
// is read into a local first; a value that fails to read leaves that part of the transform alone.
void SceneBuilder::applyTransform(SceneObject& object, const nlohmann::json& desc, int node) {
  std::string error;
  Context none(world_, templates_, nullptr, nullptr);
  Transform& t = object.transform();
  if (auto it = desc.find("position"); it != desc.end()) {
    Vec3 p;
    if (FieldCodec<Vec3>::read(*it, p, none, error))
      t.setLocalPosition(p);
    else
      fail(node, "position: " + error);
  }
  if (auto it = desc.find("rotation"); it != desc.end()) {
    Quat q;
    if (FieldCodec<Quat>::read(*it, q, none, error))
      t.setLocalRotation(q);
    else
      fail(node, "rotation: " + error);
  }
  if (auto it = desc.find("scale"); it != desc.end()) {
    Vec3 s;
    if (FieldCodec<Vec3>::read(*it, s, none, error))
      t.setLocalScale(s);
    else
      fail(node, "scale: " + error);
  }
}

// Builds one object and everything below it, and returns null only when the object itself is not
// built. The order of the steps matters: the template comes first, then the object's own keys on
// top of it. Fields are queued in that same order and written in it, so a value in "fields" or
// "overrides" lands after the template's own value for that field.
SceneObject* SceneBuilder::buildObject(const nlohmann::json& desc, SceneObject* parent,
                                       std::vector<SceneObject*>* roots, SceneObject* templateRoot,
                                       int parentNode, int depth, std::size_t index) {
  if (!desc.is_object()) {
    fail(parentNode, "an object must be a JSON object, not " + typeOf(desc));
    return nullptr;
  }
  if (depth >= kMaxNesting) {
    fail(parentNode,
         "objects nest more than " + std::to_string(kMaxNesting) + " deep; the deeper ones are not built");
    return nullptr;
  }
  const auto nameIt = desc.find("name");
  const auto tmpl = desc.find("template");
  for (auto [it, key] : {std::pair{nameIt, "name"}, std::pair{tmpl, "template"}}) {
    if (it == desc.end() || it->is_string()) continue;
    // The name may be the very key at fault, so the message uses the position in the list instead,
    // as in "(object 3)".
    fail(addNode(parentNode, "(object " + std::to_string(index) + ")"),
         std::string("\"") + key + "\" must be a text, not " + typeOf(*it) + "; the object is not built");
    return nullptr;
  }
  // The last branch is a temporary, which makes the whole expression a copy; binding it to the
  // reference keeps that copy alive to the end of the function.
  const std::string& name = nameIt != desc.end() ? nameIt->get_ref<const std::string&>()
                            : tmpl != desc.end() ? tmpl->get_ref<const std::string&>()
                                                 : std::string("Object");
  const int node = addNode(parentNode, name);
  SceneObject* object = nullptr;
  bool fromTemplate = false;

  // A template that cannot be used is reported but does not lose the object: a plain one is
  // created below, and its own keys and children still apply.
  if (tmpl != desc.end()) {
    const std::string& templateName = tmpl->get_ref<const std::string&>();
    const nlohmann::json* source = templates_.find(templateName);
    if (!source) {
      fail(node, "no template named \"" + templateName + "\"");
    } else if (templateDepth_ >= kMaxTemplateDepth) {
      fail(node, "templates nest too deeply (a template that contains itself?)");
    } else {
      // Faults inside the template are the template file's.
      const int outerSource = currentSource_;
      sources_.push_back("template " + templateName);
      currentSource_ = static_cast<int>(sources_.size() - 1);
      ++templateDepth_;
      // Same depth, not one more, because the template's root becomes this object.
      object = buildTreeAt(*source, parent, depth);
      --templateDepth_;
      currentSource_ = outerSource;
      // The root was created under the name in the template file; the instance's name, or failing
      // that the template's key, replaces it.
      if (object) object->setName(name);
      fromTemplate = object != nullptr;
    }
  }
  if (!object) object = &world_.createObject(name, parent);

  if (auto it = desc.find("tag"); it != desc.end()) {
    if (it->is_string())
      object->setTag(it->get<std::string>());
    else
      fail(node, "\"tag\" must be a text, not " + typeOf(*it));
  }
  if (auto it = desc.find("layer"); it != desc.end()) {
    int layer = 0;
    if (readInt(*it, layer))
      object->setLayer(layer);
    else
      fail(node, "\"layer\" must be a whole number");
  }
  applyTransform(*object, desc, node);
  if (auto it = desc.find("components"); it != desc.end())
    addComponents(*object, *it, roots, templateRoot, node);
  // Field overrides for a template instance: {"Type": {"field": value}} on its root.
  if (auto it = desc.find("fields"); it != desc.end()) setFields(*object, *it, roots, templateRoot, node);
  // Runs before this object's own children are built, so a path here can meet only parts that came
  // from the template. When the template failed to build, overrides are passed over, as each path
  // would only add another error.
  if (auto it = desc.find("overrides"); it != desc.end()) {
    if (tmpl == desc.end())
      fail(node, "\"overrides\" change the parts of a template instance, and this object has no template");
    else if (fromTemplate)
      applyOverrides(*object, *it, tmpl->get_ref<const std::string&>(), roots, templateRoot, node);
  }
  if (auto it = desc.find("children"); it != desc.end()) {
    if (!it->is_array()) {
      fail(node, "\"children\" must be a list");
    } else {
      for (std::size_t i = 0; i < it->size(); ++i)
        buildObject((*it)[i], object, roots, templateRoot, node, depth + 1, i);
    }
  }
  // Comes last, after the components and children are in place.
  if (auto it = desc.find("active"); it != desc.end()) {
    if (!it->is_boolean())
      fail(node, "\"active\" must be true or false");
    else if (!it->get<bool>())
      object->setActive(false);
  }
  return object;
}

// Queues values for components the object already has, from its template or its own "components"
// list, which is why it runs after addComponents().
void SceneBuilder::setFields(SceneObject& object, const nlohmann::json& fields,
                             std::vector<SceneObject*>* roots, SceneObject* templateRoot, int node) {
  if (!fields.is_object()) {
    fail(node, "\"fields\" must be an object of component types, not " + typeOf(fields));
    return;
  }
  for (const auto& [typeName, values] : fields.items()) {
    Component* c = object.getComponent(typeName);
    if (!c) {
      fail(node, "no component \"" + typeName + "\" to set fields on");
    } else if (!values.is_object()) {
      fail(node, "the fields of \"" + typeName + "\" must be an object, not " + typeOf(values));
    } else {
      // A handle rather than a pointer, since the component may be gone by the time the values are
      // written. The values are pointed to, not copied.
      pending_.push_back({c->handleBase(), &values, roots, templateRoot, node});
    }
  }
}

// Changes parts inside a template instance, each found by its path from the instance's root.
// Object paths within the new values still resolve from the tree that holds the instance, because
// its roots and templateRoot are passed on, not the template's.
void SceneBuilder::applyOverrides(SceneObject& instance, const nlohmann::json& overrides,
                                  const std::string& templateName, std::vector<SceneObject*>* roots,
                                  SceneObject* templateRoot, int node) {
  if (!overrides.is_object()) {
    fail(node, "\"overrides\" must be an object of paths inside the template, not " + typeOf(overrides));
    return;
  }
  for (const auto& [path, change] : overrides.items()) {
    // Messages name the part as it will be found: "Bowl_2/CameraPoint".
    const int part = addNode(node, path);
    if (path.empty() || path == ".") {
      fail(part, "overrides: the instance's own keys change its root; an override names a part inside it");
      continue;
    }
    SceneObject* target = instance.find(path);
    if (!target) {
      fail(part, "overrides: the template \"" + templateName + "\" has no object at \"" + path +
                     "\"; nothing is changed");
      continue;
    }
    if (!change.is_object()) {
      fail(part, "overrides: the change of \"" + path + "\" must be an object, not " + typeOf(change));
      continue;
    }
    // All keys are checked before anything is changed, so one unknown key drops the whole
    // override, and each unknown key gets its message. A bad value under a known key costs only
    // that key.
    bool known = true;
    for (const auto& [key, value] : change.items())
      if (key != "position" && key != "rotation" && key != "scale" && key != "tag" && key != "layer" &&
          key != "active" && key != "fields") {
        fail(part, "overrides: \"" + key +
                       "\" cannot be overridden (position, rotation, scale, tag, layer, active, fields); "
                       "nothing of this override is changed");
        known = false;
      }
    if (!known) continue;
    if (auto it = change.find("tag"); it != change.end()) {
      if (it->is_string())
        target->setTag(it->get<std::string>());
      else
        fail(part, "\"tag\" must be a text, not " + typeOf(*it));
    }
    if (auto it = change.find("layer"); it != change.end()) {
      int layer = 0;
      if (readInt(*it, layer))
        target->setLayer(layer);
      else
        fail(part, "\"layer\" must be a whole number");
    }
    applyTransform(*target, change, part);
    if (auto it = change.find("fields"); it != change.end())
      setFields(*target, *it, roots, templateRoot, part);
    if (auto it = change.find("active"); it != change.end()) {
      if (!it->is_boolean())
        fail(part, "\"active\" must be true or false");
      else
        target->setActive(it->get<bool>());
    }
  }
}

// Adds the components at once but leaves their fields for applyFields(). A faulty entry is skipped
// and the rest of the list goes on.
void SceneBuilder::addComponents(SceneObject& object, const nlohmann::json& list,
                                 std::vector<SceneObject*>* roots, SceneObject* templateRoot, int node) {
  if (!list.is_array()) {
    fail(node, "\"components\" must be a list");
    return;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& desc = list[i];
    const std::string which = "component " + std::to_string(i);
    if (!desc.is_object()) {
      fail(node, which + " must be a JSON object, not " + typeOf(desc));
      continue;
    }
    const auto typeIt = desc.find("type");
    if (typeIt == desc.end() || (typeIt->is_string() && typeIt->get_ref<const std::string&>().empty())) {
      fail(node, "a component needs a \"type\"");
      continue;
    }
    if (!typeIt->is_string()) {
      fail(node,
           which + ": \"type\" must be a text, not " + typeOf(*typeIt) + "; the component is not added");
      continue;
    }
    Component* c = registry_.addTo(object, typeIt->get_ref<const std::string&>());
    if (!c) {
      // Counted directly, not through fail(), so the builder logs no line of its own here.
      ++errors_;
      continue;
    }
    if (auto it = desc.find("enabled"); it != desc.end()) {
      if (it->is_boolean())
        c->setEnabled(it->get<bool>());
      else
        fail(node, which + ": \"enabled\" must be true or false");
    }
    // Queues only when a real field is left. "type" is present by now, so {"type", "enabled"} has
    // size 2 and is not queued, while {"type", "speed"} also has size 2 but exceeds 1 and is.
    if (desc.size() > (desc.contains("enabled") ? 2u : 1u))
      pending_.push_back({c->handleBase(), &desc, roots, templateRoot, node});
  }
}

// The second pass, which the caller runs after building; neither buildScene() nor buildTree()
// does. Several documents may be built before one call.
void SceneBuilder::applyFields() {
  for (auto& p : pending_) {
    Component* c = p.component.getBase();
    if (!c) continue;
    const ComponentType* type = registry_.find(c->typeName());
    Context context(world_, templates_, p.roots, p.templateRoot);
    for (const auto& [fieldName, value] : p.values->items()) {
      // Not fields: addComponents() has already dealt with both.
      if (fieldName == "type" || fieldName == "enabled") continue;
      const ComponentType::Field* field = type ? type->field(fieldName) : nullptr;
      if (!field) {
        fail(p.node, std::string(c->typeName()) + " has no field \"" + fieldName + "\"");
        continue;
      }
      std::string error;
      try {
        if (!field->read(*c, value, context, error))
          fail(p.node, std::string(c->typeName()) + "." + fieldName + ": " + error);
      } catch (const nlohmann::json::exception& e) {
        // A reader that took a value for a type it is not: the field stays as it was.
        fail(p.node, std::string(c->typeName()) + "." + fieldName + ": " + e.what());
      }
    }
  }
  // Drops the pointers into the JSON, so a second call does not write the same values again.
  pending_.clear();
}

}  // namespace engine
