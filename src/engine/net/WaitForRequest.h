#pragma once
// Waiting for a request inside a routine:
//
//   std::shared_ptr<WebRequest> r = net->send(def);
//   co_await waitForRequest(r);
//
// Use this (or a named predicate: `auto done = [r] { ... }; co_await WaitUntil{done};`)
// rather than a capturing lambda written inside the co_await expression: GCC 12 destroys
// such a lambda temporary twice, which releases the captured request one time too many.
#include <memory>
#include <utility>

#include "engine/net/WebRequest.h"
#include "engine/routine/Routine.h"

namespace engine {

inline WaitUntil waitForRequest(std::shared_ptr<WebRequest> request) {
  return WaitUntil{[request = std::move(request)] { return !request || request->isDone(); }};
}

}  // namespace engine
