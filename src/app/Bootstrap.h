#pragma once
// Puts the game binary together: the backends the run needs (a window with sound for play;
// no window, no sound device for --headless) and the run's per-frame duties.
#include "app/AppOptions.h"
#include "engine/core/Engine.h"

namespace app {

// The engine's modules for this run (installModules), the window keys, the version the game
// reports. False (logged) when a backend the run needs could not start.
bool installApp(engine::Engine& engine, const AppOptions& options);
// What the boot reads before the first scene: the content folder's catalogue (it records
// each bundle's size and digest) and, for development, a language chosen beforehand.
bool prepareBoot(engine::Engine& engine, const AppOptions& options);
// For --level: the level reads the player record, which the boot scene would load. Loads
// the local save file, or makes a new player's record when there is none (never over an
// existing file). False (logged) when no record could be had.
bool preparePlayerRecord();
// Called once per frame by the loop: screenshots and the like. False when the run must end.
bool afterFrame(engine::Engine& engine, const AppOptions& options, int frame);

}  // namespace app
