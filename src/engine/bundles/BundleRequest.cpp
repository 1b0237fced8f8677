/*
 * Ends a request exactly once: the first outcome stands, and later calls to finish or abort change
 * nothing.
 */
#include "engine/bundles/BundleRequest.h"

#include "engine/net/WebRequest.h"

namespace engine {

void BundleRequest::finish(Outcome outcome, std::string error) {
  if (isDone()) return;
  outcome_ = outcome;
  error_ = std::move(error);
  if (outcome == Outcome::Loaded) progress_ = 1;
}

void BundleRequest::abort() {
  if (isDone()) return;
  if (web_) web_->abort();
  finish(Outcome::Aborted, "Request aborted");
}

}  // namespace engine
