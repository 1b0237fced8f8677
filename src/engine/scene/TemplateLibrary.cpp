/*
 * Keeps parsed template JSON by name and builds object trees from it on request. find() fills the
 * cache from the template folders on first use, addTemplate() fills it from text, and
 * instantiate() runs a SceneBuilder over the cached document. The builder is also handed this
 * library, so that templates can use other templates.
 */
#include "engine/scene/TemplateLibrary.h"

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/storage/DataFile.h"

namespace engine {

namespace {
// Template names come from data files, some of them downloaded: a name is a plain file
// name, never a path.
bool isPlainName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}
}  // namespace

TemplateLibrary::TemplateLibrary(World& world, const ComponentRegistry& registry)
    : world_(world), registry_(registry) {}

void TemplateLibrary::addFolder(const std::string& folder) { folders_.push_back(folder); }

bool TemplateLibrary::addTemplate(const std::string& name, const std::string& jsonText) {
  std::string why;
  std::optional<nlohmann::json> parsed;
  if (jsonText.size() > data_file::maxBytes(data_file::Kind::Template))
    why = "it is too large (" + std::to_string(jsonText.size()) + " bytes, at most " +
          std::to_string(data_file::maxBytes(data_file::Kind::Template)) + ")";
  else
    parsed = SceneBuilder::parse(jsonText, why);
  if (!parsed) {
    log::error("TemplateLibrary : \ntemplate \"{}\" is refused: {}", name, why);
    return false;
  }
  // Replaces what was cached under the name, including a remembered miss, so a registered text
  // wins over a file.
  cache_[name] = std::move(*parsed);
  return true;
}

const nlohmann::json* TemplateLibrary::find(const std::string& name) const {
  auto it = cache_.find(name);
  if (it == cache_.end()) {
    std::optional<nlohmann::json> loaded;
    if (isPlainName(name)) {
      for (const auto& folder : folders_) {
        const std::string path = folder + "/" + name + ".json";
        data_file::Result file = data_file::read(path, data_file::Kind::Template);
        // The first folder holding the file decides. A broken file there ends the search rather
        // than falling through to a later folder.
        if (file.outcome == data_file::Outcome::Missing) continue;
        std::string why = file.error;
        if (file.ok()) loaded = SceneBuilder::parse(file.bytes, why);
        if (!loaded) log::error("TemplateLibrary : \n{} is not a usable template file: {}", path, why);
        break;
      }
    }
    // Failures are cached too, as an empty entry: a bad template is read and logged once, and a
    // folder added afterwards is not searched for that name.
    it = cache_.emplace(name, std::move(loaded)).first;
  }
  // Map entries do not move when others are added, so the pointer stays good while a build looks
  // up further templates.
  return it->second ? &*it->second : nullptr;
}

bool TemplateLibrary::has(const std::string& name) const { return find(name) != nullptr; }

SceneObject* TemplateLibrary::instantiate(const std::string& name, const Vec3* position, const Quat* rotation,
                                          SceneObject* parent) {
  const nlohmann::json* source = find(name);
  if (!source) {
    log::error("TemplateLibrary : \nno template named \"{}\"", name);
    return nullptr;
  }
  world_.beginBatch();
  SceneBuilder builder(world_, registry_, *this, "template " + name);
  // May be null; the code below still runs through to endBatch(), so the batch is closed either
  // way.
  SceneObject* object = builder.buildTree(*source, parent);
  if (object) {
    object->setName(name + "(Clone)");
    // A null position or rotation leaves that part as the template set it. Placing happens before
    // the batch ends, so components wake at the final place.
    if (position && rotation)
      object->transform().setPositionAndRotation(*position, *rotation);
    else if (position)
      object->transform().setPosition(*position);
    else if (rotation)
      object->transform().setRotation(*rotation);
  }
  builder.applyFields();
  world_.endBatch();
  return object;
}

}  // namespace engine
