/*
 * Starts the routine on the owner at construction and reads progress and results through the
 * handle returned.
 */
#include "zorvik/core/CoroutineWithDataClass.h"

CoroutineWithDataClass::CoroutineWithDataClass(engine::Component& owner, engine::Routine target)
    : _coroutine(owner.startRoutine(std::move(target))) {}

const std::any& CoroutineWithDataClass::result() const {
  // A static empty value gives the returned reference something lasting to point at.
  static const std::any kNothing;
  return _coroutine.hasValue() ? _coroutine.value() : kNothing;
}
