#include "engine/ui/UiCall.h"

#include "engine/log/Log.h"

namespace engine::ui {

void runCalls(const std::vector<UiCall>& calls, const char* owner) {
  // A copy: a call may change the widget that holds the list.
  const std::vector<UiCall> copy = calls;
  for (const UiCall& call : copy) {
    SceneObject* target = call.target.get();
    if (!target) {
      log::warn("{} : \nthe target of \"{}\" no longer exists", owner, call.method);
      continue;
    }
    if (!target->sendMessage(call.method))
      log::error("{} : \n\"{}\" has no method \"{}\"", owner, target->name(), call.method);
  }
}

}  // namespace engine::ui
