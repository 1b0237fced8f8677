#pragma once
// The main loop and everything it owns. runFrame() is the frame; what it does, in order,
// is written down once, in docs/frame-order.md.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/World.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/storage/Paths.h"
#include "engine/storage/SettingsStore.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace engine {

class Engine {
 public:
  struct Options {
    Paths paths;
    bool headless = false;
    // The settings file inside the data folder; empty keeps settings in memory.
    std::string settingsFileName = "settings.json";
  };

  Engine(Options options, std::unique_ptr<Clock> clock);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  Time& time() { return time_; }
  Clock& clock() { return *clock_; }
  RoutineScheduler& routines() { return routines_; }
  World& world() { return *world_; }
  ComponentRegistry& registry() { return registry_; }
  TemplateLibrary& templates() { return *templates_; }
  SceneManager& scenes() { return *scenes_; }
  SettingsStore& settings() { return *settings_; }
  const Paths& paths() const { return options_.paths; }
  bool headless() const { return options_.headless; }

  // Systems run in the order they were added (docs/frame-order.md says in which order the
  // modules go in); the engine owns them and destroys them last added first, so a system
  // may keep pointers into those added before it.
  template <class T>
  T& addSystem(std::unique_ptr<T> system) {
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }

  void runFrame();
  void runFrames(int count);
  // Runs frames until `seconds` of game time have passed (or a quit is requested).
  void runGameSeconds(double seconds);

  void requestQuit();
  bool quitRequested() const { return quitRequested_; }
  // Window hidden or shown again; delivered to every component.
  void setPaused(bool paused);

 private:
  Options options_;
  std::unique_ptr<Clock> clock_;
  Time time_;
  RoutineScheduler routines_;
  ComponentRegistry registry_;
  std::unique_ptr<World> world_;
  std::unique_ptr<TemplateLibrary> templates_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<SettingsStore> settings_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  bool quitRequested_ = false;
  bool paused_ = false;
};

}  // namespace engine
