#pragma once
// Owns every scene object and component and drives their lifecycle. Objects live in
// generation-counted slots, so handles to destroyed objects read as empty.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/SceneObject.h"
#include "engine/object/TemplateRef.h"

namespace engine {

class Time;
class RoutineScheduler;
class ComponentRegistry;

class World {
 public:
  // Scene id of objects that survive scene loads.
  static constexpr int kPersistentScene = -1;

  World(Time& time, RoutineScheduler& routines);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Time& time() const { return time_; }
  RoutineScheduler& routines() const { return routines_; }
  const ComponentRegistry* registry() const { return registry_; }
  void setRegistry(const ComponentRegistry* registry) { registry_ = registry; }

  // Engine services (physics, input, audio, ...) that components look up by type; the
  // engine provides them at start-up. nullptr when a backend is not running.
  template <class T>
  void provide(T* service) {
    services_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* service() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }

  // Templates (prefabs) by name; set by the scene module.
  TemplateSource* templates() const { return templates_; }
  void setTemplates(TemplateSource* templates) { templates_ = templates; }
  // Builds "<template>(Clone)" at a position and rotation (the template's own if null),
  // optionally under a parent. nullptr, logged, when the template is unknown.
  SceneObject* instantiate(const TemplateRef& ref, const Vec3* position = nullptr,
                           const Quat* rotation = nullptr, SceneObject* parent = nullptr);

  // New objects join this scene (the scene manager sets it while loading).
  int currentScene() const { return currentScene_; }
  void setCurrentScene(int sceneId) { currentScene_ = sceneId; }

  SceneObject& createObject(std::string name, SceneObject* parent = nullptr);
  // Deferred: the object (and everything below it) goes at the end of the frame, or once
  // `delaySeconds` of game time have passed.
  void destroy(SceneObject& object, double delaySeconds = 0);
  void destroy(Component& component, double delaySeconds = 0);
  void destroyImmediate(SceneObject& object);
  // Keeps a root object (and its children) alive across single scene loads.
  void dontDestroyOnLoad(SceneObject& object);
  // Destroys every root object of `sceneId` at once (used by single scene loads).
  void destroyScene(int sceneId);

  SceneObject* object(SlotId id) const;
  Component* component(SlotId id) const;
  std::vector<SceneObject*> roots() const;
  std::vector<SceneObject*> roots(int sceneId) const;
  // First root named as the path's first part, then down the path.
  SceneObject* findByPath(std::string_view path) const;
  // The first active object with this name anywhere (roots in order, depth first).
  SceneObject* findByName(std::string_view name) const;
  std::vector<SceneObject*> findWithTag(std::string_view tag) const;
  std::size_t objectCount() const { return liveObjects_; }

  // While a batch is open, new components are not woken; closing the last batch wakes
  // and enables them in creation order. Scene loads and clones build inside a batch.
  void beginBatch() { ++batchDepth_; }
  void endBatch();

  // Invokes a method registered for the component's type; false when there is none.
  bool callMethod(Component& component, std::string_view method) const;

  // The main loop's phases (docs/frame-order.md).
  void runStarts();
  void fixedUpdate();
  void update();
  void lateUpdate();
  void processDestroys();
  // Application messages go to every live component.
  void broadcastPause(bool paused);
  void broadcastQuit();

  // Called by SceneObject and Component; not for game code.
  void registerComponent(Component& component, std::uint8_t callbacks);
  void onActiveChanged(SceneObject& root);
  void componentEnabledChanged(Component& component);
  std::uint64_t nextTransformStamp() { return ++transformStamp_; }
  void noteRootChanged(SceneObject& object);

 private:
  struct ObjectSlot {
    std::unique_ptr<SceneObject> object;
    std::uint32_t generation = 1;
  };
  struct ComponentSlot {
    Component* component = nullptr;
    std::uint32_t generation = 1;
  };
  struct DelayedDestroy {
    ObjectHandle object;
    ComponentHandleBase component;
    double when = 0;
  };

  void wake(Component& c);
  void refreshEnabled(Component& c);
  void destroyComponentNow(Component& c);
  void collectSubtree(SceneObject& root, std::vector<SceneObject*>& out) const;
  void retireComponent(Component& c);
  void retireObject(SceneObject& o);
  void flushGraveyard();
  template <class Fn>
  void forEachCallback(std::vector<Component*>& list, Fn&& fn);

  Time& time_;
  RoutineScheduler& routines_;
  const ComponentRegistry* registry_ = nullptr;
  TemplateSource* templates_ = nullptr;
  std::unordered_map<std::type_index, void*> services_;
  std::vector<ObjectSlot> objects_;
  std::vector<std::uint32_t> freeObjects_;
  std::vector<ComponentSlot> components_;
  std::vector<std::uint32_t> freeComponents_;
  std::vector<SceneObject*> rootOrder_;
  std::vector<std::unique_ptr<Component>> graveComponents_;
  std::vector<std::unique_ptr<SceneObject>> graveObjects_;
  std::vector<Component*> fixedUpdaters_, updaters_, lateUpdaters_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> pendingWake_;
  std::vector<ObjectHandle> destroyQueue_;
  std::vector<ComponentHandleBase> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayed_;
  std::size_t liveObjects_ = 0;
  std::size_t nulledEntries_ = 0;
  int batchDepth_ = 0;
  int currentScene_ = 0;
  std::uint64_t transformStamp_ = 1;
  bool tearingDown_ = false;
};

}  // namespace engine
