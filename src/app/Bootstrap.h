#pragma once
// Puts the game together: registers every module's components and adds the backends the
// run needs (a window with sound for play; none of them for --headless).
#include <memory>

#include "app/AppOptions.h"
#include "engine/core/Engine.h"

namespace engine::text {
class TextSystem;
}
namespace engine::ui {
class InputUiSource;
}

namespace app {

// What the app owns beside the engine. Declared before the engine in main(), so it is
// destroyed after it: the engine's systems keep pointers into it.
struct AppContext {
  AppContext();
  ~AppContext();
  std::unique_ptr<engine::text::TextSystem> texts;
  std::unique_ptr<engine::ui::InputUiSource> uiInput;
};

// False (logged) when a backend the run needs could not start.
bool installModules(engine::Engine& engine, AppContext& context, const AppOptions& options);
// For --level: the level reads the player record, which the boot scene would load. Loads
// the local save file, or makes a new player's record when there is none (never over an
// existing file). False (logged) when no record could be had.
bool preparePlayerRecord();
// Called once per frame by the loop: screenshots and the like. False when the run must end.
bool afterFrame(engine::Engine& engine, const AppOptions& options, int frame);

}  // namespace app
