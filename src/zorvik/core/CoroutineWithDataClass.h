#pragma once
#include <any>

#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

// Runs a routine on `owner` and keeps the last value it yielded as its result. The
// caller waits for coroutine() (co_await engine::WaitFor{cd.coroutine()}) and then reads
// the result.
class CoroutineWithDataClass {
 public:
  CoroutineWithDataClass(engine::Component& owner, engine::Routine target);

  const engine::RoutineHandle& coroutine() const { return _coroutine; }
  bool done() const { return _coroutine.done(); }
  // The last yielded value; empty before the first yield (and when the owner refused the
  // routine, which it logs).
  const std::any& result() const;
  template <class T>
  const T* resultAs() const {
    return _coroutine.valueAs<T>();
  }

 private:
  engine::RoutineHandle _coroutine;
};
