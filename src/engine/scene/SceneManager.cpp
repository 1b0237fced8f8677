#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/storage/AtomicFile.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
bool isPlainName(const std::string& name) {
  if (name.empty() || name.size() > 128 || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string::npos && name.find('\0') == std::string::npos;
}
}  // namespace

SceneManager::SceneManager(World& world, const ComponentRegistry& registry, TemplateLibrary& templates)
    : world_(world), registry_(registry), templates_(templates) {}

void SceneManager::setBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }

int SceneManager::buildIndex(const std::string& name) const {
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

void SceneManager::addFolder(const std::string& folder) { folders_.push_back(folder); }

std::optional<std::string> SceneManager::readScene(const std::string& name) const {
  if (!isPlainName(name)) return std::nullopt;
  if (buildIndex(name) >= 0) {
    for (const auto& folder : folders_) {
      const std::string path = folder + "/" + name + ".json";
      if (std::filesystem::exists(path)) return atomic_file::read(path);
    }
  }
  if (bundleSource_) return bundleSource_(name);
  return std::nullopt;
}

bool SceneManager::canLoad(const std::string& name) const {
  if (!isPlainName(name)) return false;
  if (buildIndex(name) >= 0)
    for (const auto& folder : folders_)
      if (std::filesystem::exists(folder + "/" + name + ".json")) return true;
  return bundleSource_ && bundleSource_(name).has_value();
}

bool SceneManager::loadScene(const std::string& name, LoadSceneMode mode) {
  auto text = readScene(name);
  if (!text) {
    log::error("SceneManager : \nscene \"{}\" cannot be loaded: not in the build list or no file", name);
    return false;
  }
  return activate(name, *text, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = name;
  pending_.push_back({op, mode, std::nullopt});
  return op;
}

void SceneManager::update() {
  if (pending_.empty()) return;
  // One load at a time, in request order, as the loading panel expects.
  Pending& p = pending_.front();
  if (!p.text) {
    p.text = readScene(p.operation->sceneName);
    if (!p.text) {
      log::error("SceneManager : \nscene \"{}\" cannot be loaded: not in the build list or no file",
                 p.operation->sceneName);
      p.operation->failed = true;
      p.operation->isDone = true;
      p.operation->progress = 1;
      pending_.erase(pending_.begin());
      return;
    }
    p.operation->progress = 0.9f;
  }
  if (!p.operation->allowSceneActivation) return;
  Pending ready = std::move(p);
  pending_.erase(pending_.begin());
  const bool ok = activate(ready.operation->sceneName, *ready.text, ready.mode);
  ready.operation->failed = !ok;
  ready.operation->progress = 1;
  ready.operation->isDone = true;
}

bool SceneManager::activate(const std::string& name, const std::string& text, LoadSceneMode mode) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    log::error("SceneManager : \nscene \"{}\" is not valid JSON; the current scene stays", name);
    return false;
  }
  if (mode == LoadSceneMode::Single) {
    for (const SceneInfo& s : loaded_) world_.destroyScene(s.id);
    loaded_.clear();
    world_.time().restartForScene();
  }
  SceneInfo info{name, nextSceneId_++, buildIndex(name)};
  const int previousScene = world_.currentScene();
  const bool becomesActive = mode == LoadSceneMode::Single || active_.name.empty();
  // The scene's own objects see it as the active scene while they wake.
  if (becomesActive) active_ = info;
  world_.setCurrentScene(info.id);
  world_.beginBatch();
  SceneBuilder builder(world_, registry_, templates_, "scene " + name);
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
  const bool wasActive = it->id == active_.id;
  loaded_.erase(it);
  if (wasActive) {
    active_ = loaded_.empty() ? SceneInfo{} : loaded_.front();
    world_.setCurrentScene(active_.id);
  }
  return true;
}

int SceneManager::onSceneLoaded(SceneLoadedHandler handler) {
  handlers_.emplace_back(nextToken_, std::move(handler));
  return nextToken_++;
}

void SceneManager::removeSceneLoaded(int token) {
  std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
}

}  // namespace engine
