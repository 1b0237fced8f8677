/*
 * Finds a scene's JSON text by name, in the scene folders when the build list has the name and
 * then in the bundle source, and builds it into the World. A synchronous load reads and activates
 * in one call; an asynchronous one queues an operation that update() moves forward. Both end in
 * activate(), which checks the text before it touches the running scenes. activate() and
 * unloadScene() keep loaded_, active_ and the World's current scene in step.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/storage/DataFile.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
bool isPlainName(const std::string& name) {
  // The name becomes part of a file path, so separators and dot names such as ".." are turned
  // away. A NUL would end the path early in a C call. 128 bytes pass, 129 do not.
  if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}
}  // namespace

SceneManager::SceneManager(World& world, const ComponentRegistry& registry, TemplateLibrary& templates)
    : world_(world), registry_(registry), templates_(templates) {}

void SceneManager::setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }

int SceneManager::buildIndex(const std::string& name) const {
  // With a build list of "Menu", "Level", the name "Level" gives 1; a scene known to a bundle
  // alone gives -1.
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

void SceneManager::addFolder(const std::string& folder) { folders_.push_back(folder); }

std::optional<std::string> SceneManager::readScene(const std::string& name, std::string& why) const {
  if (!isPlainName(name)) {
    why = "it is not a plain scene name";
    return std::nullopt;
  }
  if (buildIndex(name) >= 0) {
    for (const auto& folder : folders_) {
      const std::string path = folder + "/" + name + ".json";
      data_file::Result file = data_file::read(path, data_file::Kind::Scene);
      if (file.ok()) return std::move(file.bytes);
      // Only a missing file sends the search on to the next folder or the bundles. One that exists
      // but cannot be read ends it, so the fault is reported instead of being hidden by another
      // copy.
      if (file.outcome != data_file::Outcome::Missing) {
        why = path + ": " + file.error;
        return std::nullopt;
      }
    }
  }
  if (bundleSource_)
    if (auto text = bundleSource_(name)) return text;
  why = buildIndex(name) >= 0 ? "it is in the build list but there is no file " + name + ".json"
                              : "it is not in the build list and no loaded bundle has it";
  return std::nullopt;
}

// Checks that a source exists, not that its content is usable: a file is not opened here, so
// loadScene() can still fail after true.
bool SceneManager::canLoad(const std::string& name) const {
  if (!isPlainName(name)) return false;
  if (buildIndex(name) >= 0)
    for (const auto& folder : folders_)
      if (std::filesystem::exists(folder + "/" + name + ".json")) return true;
  return bundleSource_ && bundleSource_(name).has_value();
}

bool SceneManager::loadScene(const std::string& name, LoadSceneMode mode) {
  std::string why;
  auto text = readScene(name, why);
  if (!text) {
    log::error("SceneManager : \nscene \"{}\" cannot be loaded: {}", name, why);
    return false;
  }
  return activate(name, *text, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  // The empty text marks the request as not yet read; update() does the reading.
  pending_.push_back({op, mode, std::nullopt});
  return op;
}

void SceneManager::update() {
  if (pending_.empty()) return;
  // One load at a time, in request order, as the loading panel expects.
  Pending& p = pending_.front();
  if (!p.text) {
    std::string why;
    p.text = readScene(p.operation->sceneName, why);
    if (!p.text) {
      log::error("SceneManager : \nscene \"{}\" cannot be loaded: {}", p.operation->sceneName, why);
      p.operation->failed = true;
      p.operation->isDone = true;
      p.operation->progress = 1;
      pending_.erase(pending_.begin());
      return;
    }
    // The text now stays in the queue entry, so later frames skip the read while activation is
    // held back. A held request also holds up those queued behind it.
    p.operation->progress = 0.9f;
  }
  if (!p.operation->allowSceneActivation) return;
  // The entry leaves the queue before activation, because a scene-loaded handler may call
  // loadSceneAsync() and grow pending_, which would leave p dangling.
  Pending ready = std::move(p);
  pending_.erase(pending_.begin());
  const bool ok = activate(ready.operation->sceneName, *ready.text, ready.mode);
  ready.operation->failed = !ok;
  ready.operation->progress = 1;
  // Set last, so whoever sees isDone also finds the final result in failed, and the handlers have
  // already run.
  ready.operation->isDone = true;
}

bool SceneManager::activate(const std::string& name, const std::string& text, LoadSceneMode mode) {
  // Bundles hand over text of any size; the file limit holds for them too.
  std::string why;
  std::optional<nlohmann::json> parsed;
  if (text.size() > data_file::maxBytes(data_file::Kind::Scene))
    why = "it is too large (" + std::to_string(text.size()) + " bytes, at most " +
          std::to_string(data_file::maxBytes(data_file::Kind::Scene)) + ")";
  else
    parsed = SceneBuilder::parse(text, why);
  if (!parsed) {
    log::error("SceneManager : \nscene \"{}\" is refused: {}; the current scene stays", name, why);
    return false;
  }
  const nlohmann::json& json = *parsed;
  SceneBuilder builder(world_, registry_, templates_, "scene " + name);
  // The last check that can refuse the load. It has to come before the destroyScene() calls below,
  // or a refused scene would leave the player with none.
  if (!builder.withinBudget(json, true)) {
    log::error("SceneManager : \nscene \"{}\" is refused; the current scene stays", name);
    return false;
  }
  if (mode == LoadSceneMode::Single) {
    for (const SceneInfo& s : loaded_) world_.destroyScene(s.id);
    loaded_.clear();
    world_.time().restartForScene();
  }
  SceneInfo info{name, nextSceneId_++, buildIndex(name)};
  const int previousScene = world_.currentScene();
  // An additive load becomes active only when no scene is, as at startup or after the last one was
  // unloaded.
  const bool becomesActive = mode == LoadSceneMode::Single || active_.name.empty();
  // The scene's own objects see it as the active scene while they wake.
  if (becomesActive) active_ = info;
  world_.setCurrentScene(info.id);
  // Building and setting fields share one batch, so that components wake with their fields already
  // set.
  world_.beginBatch();
  builder.buildScene(json);
  builder.applyFields();
  world_.endBatch();
  loaded_.push_back(info);
  if (!becomesActive) world_.setCurrentScene(previousScene);
  log::info("SceneManager : \nloaded scene \"{}\" ({} objects in the world)", name, world_.objectCount());
  auto handlers = handlers_;  // a handler may subscribe or unsubscribe
  for (auto& [token, handler] : handlers) handler(info, mode);
  return true;
}

bool SceneManager::unloadScene(const std::string& name) {
  auto it = std::find_if(loaded_.begin(), loaded_.end(), [&](const SceneInfo& s) { return s.name == name; });
  if (it == loaded_.end()) return false;
  world_.destroyScene(it->id);
  // Compared before the erase, which invalidates the iterator.
  const bool wasActive = it->id == active_.id;
  loaded_.erase(it);
  if (wasActive) {
    // The longest-loaded remaining scene takes over. With none left, the active scene has an empty
    // name and id 0, which no loaded scene has, as ids start at 1.
    active_ = loaded_.empty() ? SceneInfo{} : loaded_.front();
    world_.setCurrentScene(active_.id);
  }
  return true;
}

int SceneManager::onSceneLoaded(SceneLoadedHandler handler) {
  // Tokens count up from 1 and are not reused, so an old token cannot remove a newer handler.
  handlers_.emplace_back(nextToken_, std::move(handler));
  return nextToken_++;
}

void SceneManager::removeSceneLoaded(int token) {
  std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

}  // namespace engine
