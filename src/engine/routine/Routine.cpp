/*
 * Owns coroutine frames and records how a routine suspended or failed. A parent that awaits a
 * child takes the frame out of the child's Routine and leaves its address in its own wait, where
 * the scheduler picks it up and runs it.
 */
#include "engine/routine/Routine.h"

#include <exception>

#include "engine/log/Log.h"

namespace engine {

const std::any& RoutineHandle::value() const {
  static const std::any kEmpty;
  return state_ ? state_->value : kEmpty;
}

void Routine::promise_type::unhandled_exception() {
  failed = true;
  try {
    // Rethrown to learn its type; swallowing it here lets the coroutine reach its final suspend,
    // so done() turns true.
    throw;
  } catch (const std::exception& e) {
    log::error("Routine : \nstopped by an exception: {}", e.what());
  } catch (...) {
    log::error("Routine : \nstopped by an unknown exception");
  }
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  return ChildAwaiter{child.release()};
}

void Routine::promise_type::ChildAwaiter::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Child;
  w.child = child.address();
  w.childState = child.promise().state;
  parent.promise().wait = std::move(w);
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

}  // namespace engine
