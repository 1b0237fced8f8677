#pragma once
// Routines: work that spans frames, written as C++20 coroutines.
//
//   Routine blink(ComponentHandle<Lamp> lamp) {
//     for (int i = 0; i < 3; ++i) {
//       co_await WaitSeconds{0.5};
//       if (lamp) lamp->toggle();
//     }
//   }
//
// A routine only ever suspends back to the RoutineScheduler, which resumes it from its own
// loop when its wait is over; routines never resume each other directly, so a chain of a
// million waits uses no stack. Parameters are taken by value (a coroutine keeps copies of
// them; references would dangle), and capturing lambdas must not be coroutines.
#include <any>
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Routine;

// What a suspended routine waits for. The scheduler reads it after each suspension.
struct RoutineWait {
  enum class Kind {
    None,
    NextFrame,
    EndOfFrame,
    NextFixedStep,
    GameSeconds,
    RealSeconds,
    Until,
    While,
    Child
  };
  Kind kind = Kind::None;
  double seconds = 0;               // for the two timed waits: how long, from the moment of suspension
  std::function<bool()> predicate;  // Until / While
  void* child = nullptr;            // Child: the address of a routine started in place of the parent
  std::shared_ptr<struct RoutineState> childState;  // Child: waiting on a handle's routine

  static RoutineWait of(Kind kind, double seconds = 0, std::function<bool()> predicate = {}) {
    RoutineWait w;
    w.kind = kind;
    w.seconds = seconds;
    w.predicate = std::move(predicate);
    return w;
  }
};

// Shared between a running routine and every handle to it.
struct RoutineState {
  std::uint64_t id = 0;
  bool done = false;     // finished, stopped or failed
  bool stopped = false;  // ended by a stop rather than by finishing
  bool hasValue = false;
  std::any value;  // the last value the routine yielded
};

class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool valid() const { return state_ != nullptr; }
  bool done() const { return !state_ || state_->done; }
  bool running() const { return state_ && !state_->done; }
  bool hasValue() const { return state_ && state_->hasValue; }
  const std::any& value() const;
  template <class T>
  const T* valueAs() const {
    return state_ ? std::any_cast<T>(&state_->value) : nullptr;
  }
  std::uint64_t id() const { return state_ ? state_->id : 0; }
  const std::shared_ptr<RoutineState>& state() const { return state_; }
  bool operator==(const RoutineHandle& other) const { return state_ == other.state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::shared_ptr<RoutineState> state = std::make_shared<RoutineState>();
    bool failed = false;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    // `co_yield value` keeps the value as the routine's result and waits one frame.
    template <class T>
    std::suspend_always yield_value(T&& value) {
      state->value = std::forward<T>(value);
      state->hasValue = true;
      wait = RoutineWait{};
      wait.kind = RoutineWait::Kind::NextFrame;
      return {};
    }

    // Another routine awaited in place: the parent resumes when it finishes.
    struct ChildAwaiter {
      std::coroutine_handle<promise_type> child;
      bool await_ready() const noexcept { return !child; }
      void await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
      void await_resume() const noexcept {}
    };
    ChildAwaiter await_transform(Routine&& child);

    template <class A>
    A&& await_transform(A&& awaitable) {
      return std::forward<A>(awaitable);
    }
  };

  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over (to the scheduler); the Routine is empty afterwards.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

namespace detail {
// Base of the simple waits: records itself in the promise and suspends.
template <class Derived>
struct WaitAwaiter {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = static_cast<const Derived*>(this)->describe(); }
  void await_resume() const noexcept {}
};
}  // namespace detail

struct NextFrame : detail::WaitAwaiter<NextFrame> {
  RoutineWait describe() const { return RoutineWait::of(RoutineWait::Kind::NextFrame); }
};
struct EndOfFrame : detail::WaitAwaiter<EndOfFrame> {
  RoutineWait describe() const { return RoutineWait::of(RoutineWait::Kind::EndOfFrame); }
};
struct NextFixedStep : detail::WaitAwaiter<NextFixedStep> {
  RoutineWait describe() const { return RoutineWait::of(RoutineWait::Kind::NextFixedStep); }
};
// Game time: stands still while the time scale is 0, runs at half speed at 0.5.
struct WaitSeconds : detail::WaitAwaiter<WaitSeconds> {
  double seconds = 0;
  explicit WaitSeconds(double s) : seconds(s) {}
  RoutineWait describe() const { return RoutineWait::of(RoutineWait::Kind::GameSeconds, seconds); }
};
// Real time: unaffected by the time scale (panel animations, the level clock's ticks).
struct WaitRealSeconds : detail::WaitAwaiter<WaitRealSeconds> {
  double seconds = 0;
  explicit WaitRealSeconds(double s) : seconds(s) {}
  RoutineWait describe() const { return RoutineWait::of(RoutineWait::Kind::RealSeconds, seconds); }
};
// Checked once per frame after update; resumes in the first frame the predicate holds.
//
// GCC 12 destroys a lambda written inside a co_await expression twice when it captures
// anything with a destructor (a shared_ptr, a handle, a string): name it first.
//     auto loaded = [op] { return op->isDone; };   // safe
//     co_await WaitUntil{loaded};
//     co_await WaitUntil{[op] { return op->isDone; }};   // NOT safe: double destruction
// Captures of plain values and raw pointers are unaffected.
struct WaitUntil : detail::WaitAwaiter<WaitUntil> {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  RoutineWait describe() const { return RoutineWait::of(RoutineWait::Kind::Until, 0, predicate); }
};
struct WaitWhile : detail::WaitAwaiter<WaitWhile> {
  std::function<bool()> predicate;
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  RoutineWait describe() const { return RoutineWait::of(RoutineWait::Kind::While, 0, predicate); }
};
// Waits for a routine started elsewhere (through its handle) to finish.
struct WaitFor : detail::WaitAwaiter<WaitFor> {
  RoutineHandle handle;
  explicit WaitFor(RoutineHandle h) : handle(std::move(h)) {}
  RoutineWait describe() const {
    RoutineWait w = RoutineWait::of(RoutineWait::Kind::Child);
    w.childState = handle.state();
    return w;
  }
};

}  // namespace engine
