#pragma once
// Runs every routine of a world. Routines are resumed only from here, at three points of
// the frame (see docs/frame-order.md): after update (most waits), inside each fixed step
// (NextFixedStep) and at the end of the frame (EndOfFrame). A routine belongs to a host
// (a component); stopHost() ends all of them, which is how routines end with their host.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Time;

enum class RoutinePhase { Update, FixedStep, EndOfFrame };

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time);
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs the routine at once up to its first wait, as a start from game code expects.
  RoutineHandle start(std::uint64_t host, Routine routine);
  void stop(const RoutineHandle& handle);
  void stopHost(std::uint64_t host);
  void stopAll();

  void tick(RoutinePhase phase);

  std::size_t runningCount() const { return live_; }
  std::size_t runningCount(std::uint64_t host) const;

 private:
  struct Entry {
    Routine::Handle coroutine;
    std::uint64_t host = 0;
    std::shared_ptr<RoutineState> state;
    RoutineWait wait;
    double until = 0;
    std::int64_t frameSet = 0;
    Entry* parent = nullptr;  // the routine that awaits this one in place
    Entry* child = nullptr;   // the routine this one awaits in place
    std::size_t slot = 0;     // index in entries_
    bool running = false;
    bool stopRequested = false;
  };

  Entry* adopt(std::uint64_t host, Routine::Handle coroutine, Entry* parent);
  void run(Entry* entry);
  bool ready(Entry& entry, RoutinePhase phase) const;
  bool satisfiedAtOnce(const Entry& entry) const;
  void recordWait(Entry& entry);
  void finish(Entry* entry, bool stopped);
  void requestStop(Entry* entry);
  void compactIfSparse();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<std::uint64_t, std::vector<Entry*>> byHost_;
  std::unordered_map<const RoutineState*, Entry*> byState_;
  std::uint64_t nextId_ = 1;
  std::size_t live_ = 0;
  std::size_t freedSlots_ = 0;
  int depth_ = 0;  // > 0 while a tick or a run is on the stack: slots must not move
};

}  // namespace engine
