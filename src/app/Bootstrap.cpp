#include "app/Bootstrap.h"

namespace app {

bool installModules(engine::Engine& /*engine*/, const AppOptions& /*options*/) { return true; }

void afterFrame(engine::Engine& /*engine*/, const AppOptions& /*options*/) {}

}  // namespace app
