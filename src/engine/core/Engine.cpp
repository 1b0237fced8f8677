/*
 * Builds the parts of the engine, drives them through each frame and takes them down in order. A
 * frame reads the clock, lets the systems take in events, runs the fixed steps due, then updates,
 * renders and processes destroys. Quit and pause are flags that are broadcast to the world when
 * they change.
 */
#include "engine/core/Engine.h"

#include "engine/log/Log.h"

namespace engine {

Engine::Engine(Options options, std::unique_ptr<Clock> clock)
    : options_(std::move(options)), clock_(std::move(clock)), routines_(time_) {
  // Order matters: the templates need the world, and the scenes need both.
  world_ = std::make_unique<World>(time_, routines_);
  world_->setRegistry(&registry_);
  templates_ = std::make_unique<TemplateLibrary>(*world_, registry_);
  world_->setTemplates(templates_.get());
  scenes_ = std::make_unique<SceneManager>(*world_, registry_, *templates_);
  // The path stays empty when there is no file name, no data folder or the folder cannot be made.
  std::string settingsPath;
  if (!options_.settingsFileName.empty() && !options_.paths.persistentDataPath.empty() &&
      Paths::ensureFolder(options_.paths.persistentDataPath))
    settingsPath = options_.paths.persistentDataPath + "/" + options_.settingsFileName;
  settings_ = std::make_unique<SettingsStore>(settingsPath);
  world_->provide<Engine>(this);
  world_->provide<SettingsStore>(settings_.get());
  world_->provide<SceneManager>(scenes_.get());
}

Engine::~Engine() {
  // Components go first (their onDestroy may still use the systems), then the systems,
  // last added first.
  world_.reset();
  while (!systems_.empty()) systems_.pop_back();
}

void Engine::runFrame() {
  time_.beginFrame(*clock_);
  scenes_->update();
  for (auto& s : systems_) s->beginFrame(*this);
  world_->runStarts();

  const int steps = time_.takeFixedSteps();
  for (int i = 0; i < steps; ++i) {
    time_.beginFixedStep();
    for (auto& s : systems_) s->fixedStep(*this);
    world_->fixedUpdate();
    routines_.tick(RoutinePhase::FixedStep);
    time_.endFixedStep();
  }

  world_->runStarts();
  world_->update();
  routines_.tick(RoutinePhase::Update);
  world_->lateUpdate();
  for (auto& s : systems_) s->render(*this);
  routines_.tick(RoutinePhase::EndOfFrame);
  world_->processDestroys();
  for (auto& s : systems_) s->endFrame(*this);
  time_.endFrame();
}

// A quit request lets the current frame finish; the flag is tested between frames.
void Engine::runFrames(int count) {
  for (int i = 0; i < count && !quitRequested_; ++i) runFrame();
}

void Engine::runGameSeconds(double seconds) {
  // For 2 seconds, the real-time limit is 2 * 4 + 1 = 9 seconds. The 1e-9 below keeps rounding
  // from costing an extra frame.
  const double end = time_.time() + seconds;
  // A time scale of 0 would never get there: give up after the real-time equivalent.
  const double realEnd = time_.realtimeSinceStartup() + seconds * 4 + 1;
  while (!quitRequested_ && time_.time() + 1e-9 < end && time_.realtimeSinceStartup() < realEnd) runFrame();
}

void Engine::requestQuit() {
  if (quitRequested_) return;
  // Set before the broadcast, so a handler that asks to quit again returns at once. The flush
  // comes last to include settings changed by the handlers.
  quitRequested_ = true;
  world_->broadcastQuit();
  settings_->flush();
}

void Engine::setPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  world_->broadcastPause(paused);
}

}  // namespace engine
