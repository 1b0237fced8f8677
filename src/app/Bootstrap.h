#pragma once
// Puts the game together: registers every module's components and adds the backends the
// run needs (a window with sound for play; none of them for --headless).
#include "app/AppOptions.h"
#include "engine/core/Engine.h"

namespace app {

// False (logged) when a backend the run needs could not start.
bool installModules(engine::Engine& engine, const AppOptions& options);
// Called once per frame by the loop: screenshots and the like.
void afterFrame(engine::Engine& engine, const AppOptions& options);

}  // namespace app
