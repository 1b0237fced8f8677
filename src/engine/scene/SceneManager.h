#pragma once
// Scene loading: single loads replace every scene but the objects kept with
// dontDestroyOnLoad; additive loads add to them. Loads requested asynchronously advance
// once per frame, at their place in docs/frame-order.md.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/AsyncOperation.h"

namespace engine {

class World;
class ComponentRegistry;
class TemplateLibrary;

enum class LoadSceneMode { Single, Additive };

struct SceneInfo {
  std::string name;
  int id = 0;
  int buildIndex = -1;
};

class SceneManager {
 public:
  // Returns a scene's JSON text when a loaded content bundle holds it.
  using BundleSceneSource = std::function<std::optional<std::string>(const std::string& sceneName)>;
  using SceneLoadedHandler = std::function<void(const SceneInfo&, LoadSceneMode)>;

  SceneManager(World& world, const ComponentRegistry& registry, TemplateLibrary& templates);

  // Built-in scenes in build order; their files are "<name>.json" in the scene folders.
  void setBuildList(std::vector<std::string> names);
  const std::vector<std::string>& buildList() const { return buildList_; }
  int buildIndex(const std::string& name) const;
  void addFolder(const std::string& folder);
  void setBundleSceneSource(BundleSceneSource source) { bundleSource_ = std::move(source); }

  // True when the name is a built-in scene whose file exists, or a bundle provides it.
  bool canLoad(const std::string& name) const;

  // Loads at once (tools, tests, the first scene). False, logged, when it cannot.
  bool loadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name,
                                                 LoadSceneMode mode = LoadSceneMode::Single);
  bool unloadScene(const std::string& name);

  // Called by the engine once per frame.
  void update();

  const SceneInfo& activeScene() const { return active_; }
  const std::string& activeSceneName() const { return active_.name; }
  std::vector<SceneInfo> loadedScenes() const { return loaded_; }

  int onSceneLoaded(SceneLoadedHandler handler);
  void removeSceneLoaded(int token);

 private:
  struct Pending {
    std::shared_ptr<AsyncOperation> operation;
    LoadSceneMode mode;
    std::optional<std::string> text;
  };

  // The scene's text; nothing, with `why` set, when it cannot be had.
  std::optional<std::string> readScene(const std::string& name, std::string& why) const;
  bool activate(const std::string& name, const std::string& text, LoadSceneMode mode);

  World& world_;
  const ComponentRegistry& registry_;
  TemplateLibrary& templates_;
  std::vector<std::string> buildList_;
  std::vector<std::string> folders_;
  BundleSceneSource bundleSource_;
  std::vector<Pending> pending_;
  std::vector<SceneInfo> loaded_;
  SceneInfo active_;
  int nextSceneId_ = 1;
  std::vector<std::pair<int, SceneLoadedHandler>> handlers_;
  int nextToken_ = 1;
};

}  // namespace engine
