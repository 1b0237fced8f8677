/*
 * Resolves a name to a shared clip or controller by trying the cache, then the record of failures,
 * then a JSON file that is parsed, checked for its "type" and built. Building a controller calls
 * back into clip() for the clips it names, so those are cached along the way. Successes and
 * failures are both remembered, which spares repeated lookups the file access and the log line.
 */
#include "engine/anim/AnimationLibrary.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/storage/DataFile.h"

namespace engine {

AnimationLibrary::AnimationLibrary(Engine& engine)
    : AnimationLibrary(engine, engine.paths().streamingAssetsPath + "/animations") {}

AnimationLibrary::AnimationLibrary(Engine& engine, std::string folder) : folder_(std::move(folder)) {
  // Animator::awake() finds the library through this registration.
  engine.world().provide<AnimationLibrary>(this);
}

std::string AnimationLibrary::stem(const std::string& name) {
  constexpr std::string_view kExt = ".json";
  // Makes "Crusher.json" and "Crusher" share one cache entry; a name that is just ".json" is kept
  // whole.
  if (name.size() > kExt.size() && name.compare(name.size() - kExt.size(), kExt.size(), kExt) == 0)
    return name.substr(0, name.size() - kExt.size());
  return name;
}

bool AnimationLibrary::readFile(const std::string& name, const char* expectedType, nlohmann::json& out) {
  const std::string path = folder_ + "/" + name + ".json";
  const data_file::Result file = data_file::read(path, data_file::Kind::Animation);
  if (!file.ok()) {
    log::error("AnimationLibrary : \nno {} \"{}\" ({} cannot be read: {})", expectedType, name, path,
               file.error);
    return false;
  }
  // The last argument turns exceptions off, so bad text comes back as a discarded value.
  out = nlohmann::json::parse(file.bytes, nullptr, false);
  if (out.is_discarded()) {
    log::error("AnimationLibrary : \n{} is not valid JSON", path);
    return false;
  }
  // A root that is not an object counts as having an empty type and is refused below.
  const std::string type = out.is_object() ? out.value("type", "") : "";
  if (type != expectedType) {
    log::error("AnimationLibrary : \n{} is a \"{}\" file, not a {}", path, type, expectedType);
    return false;
  }
  return true;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::clip(const std::string& requested) {
  const std::string name = stem(requested);
  // The cache is consulted before the failures, so a clip supplied later through addClip() is
  // found even if its file failed earlier.
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  // Clips and controllers share failed_; the prefix keeps equal names apart.
  if (failed_.count("clip:" + name)) return nullptr;
  nlohmann::json j;
  if (readFile(name, "clip", j)) {
    if (auto c = addClip(name, j)) return c;
  }
  failed_["clip:" + name] = true;
  return nullptr;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::controller(const std::string& requested) {
  const std::string name = stem(requested);
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
  if (failed_.count("controller:" + name)) return nullptr;
  nlohmann::json j;
  if (readFile(name, "controller", j)) {
    if (auto c = addController(name, j)) return c;
  }
  failed_["controller:" + name] = true;
  return nullptr;
}

std::shared_ptr<const AnimationClip> AnimationLibrary::addClip(const std::string& name,
                                                               const nlohmann::json& j) {
  std::string error;
  auto c = AnimationClip::fromJson(j, name, error);
  if (!c) {
    log::error("AnimationLibrary : \nclip \"{}\": {}", name, error);
    return nullptr;
  }
  // Adding a name again replaces the cached clip, while holders of the earlier pointer keep the
  // old one.
  clips_[name] = c;
  return c;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::addController(const std::string& name,
                                                                          const nlohmann::json& j) {
  std::string error;
  // Each clip the controller asks for by name may load a further file from the folder.
  auto c = AnimatorController::fromJson(
      j, name, [this](const std::string& clipName) { return clip(clipName); }, error);
  if (!c) {
    log::error("AnimationLibrary : \ncontroller \"{}\": {}", name, error);
    return nullptr;
  }
  controllers_[name] = c;
  return c;
}

}  // namespace engine
