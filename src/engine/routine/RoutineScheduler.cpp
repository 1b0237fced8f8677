#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr double kWaitTolerance = 1e-9;  // far below a frame, far above the clocks' rounding
}  // namespace

// Entries are freed the moment their routine ends (a million short child routines must
// not pile up); their slot in entries_ is left empty and squeezed out once nothing is
// iterating over the list.

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e && e->coroutine) e->coroutine.destroy();
}

RoutineHandle RoutineScheduler::start(std::uint64_t host, Routine routine) {
  if (!routine) return {};
  Entry* entry = adopt(host, routine.release(), nullptr);
  RoutineHandle handle(entry->state);
  run(entry);
  compactIfSparse();
  return handle;
}

RoutineScheduler::Entry* RoutineScheduler::adopt(std::uint64_t host, Routine::Handle coroutine,
                                                 Entry* parent) {
  auto entry = std::make_unique<Entry>();
  entry->coroutine = coroutine;
  entry->host = host;
  entry->state = coroutine.promise().state;
  entry->state->id = nextId_++;
  entry->parent = parent;
  entry->slot = entries_.size();
  if (parent) parent->child = entry.get();
  Entry* raw = entry.get();
  entries_.push_back(std::move(entry));
  byHost_[host].push_back(raw);
  byState_[raw->state.get()] = raw;
  ++live_;
  return raw;
}

void RoutineScheduler::recordWait(Entry& entry) {
  entry.wait = std::move(entry.coroutine.promise().wait);
  entry.coroutine.promise().wait = RoutineWait{};
  // A wait set between frames ends in the next frame that runs.
  entry.frameSet = time_.inFrame() ? time_.frameCount() : time_.frameCount() - 1;
  if (entry.wait.kind == RoutineWait::Kind::GameSeconds) entry.until = time_.time() + entry.wait.seconds;
  if (entry.wait.kind == RoutineWait::Kind::RealSeconds)
    entry.until = time_.realtimeSinceStartup() + entry.wait.seconds;
}

bool RoutineScheduler::satisfiedAtOnce(const Entry& entry) const {
  // Waiting on a routine that has already finished (or on none) costs no frame.
  return entry.wait.kind == RoutineWait::Kind::Child && !entry.wait.child &&
         (!entry.wait.childState || entry.wait.childState->done);
}

// Resumes `entry` and follows the chain it starts: a routine awaiting another in place
// hands over to the child, and a finished child hands back to its parent. Iterative, so
// no chain of routines ever deepens the stack.
void RoutineScheduler::run(Entry* entry) {
  ++depth_;
  Entry* current = entry;
  while (current) {
    current->running = true;
    current->coroutine.resume();
    current->running = false;
    if (current->stopRequested) {
      // Stopped from inside: the whole in-place chain it belongs to ends.
      Entry* top = current;
      while (top->parent) top = top->parent;
      finish(top, true);
      break;
    }
    if (current->coroutine.done()) {
      Entry* parent = current->parent;
      finish(current, false);
      current = (parent && !parent->stopRequested) ? parent : nullptr;
      continue;
    }
    recordWait(*current);
    if (current->wait.kind == RoutineWait::Kind::Child && current->wait.child) {
      Routine::Handle childCoroutine = Routine::Handle::from_address(current->wait.child);
      current->wait.child = nullptr;
      current = adopt(current->host, childCoroutine, current);
      continue;
    }
    if (satisfiedAtOnce(*current)) continue;
    break;
  }
  --depth_;
}

bool RoutineScheduler::ready(Entry& e, RoutinePhase phase) const {
  using K = RoutineWait::Kind;
  switch (e.wait.kind) {
    case K::NextFixedStep:
      return phase == RoutinePhase::FixedStep;
    case K::EndOfFrame:
      return phase == RoutinePhase::EndOfFrame;
    default:
      break;
  }
  if (phase != RoutinePhase::Update) return false;
  switch (e.wait.kind) {
    case K::None:
    case K::NextFrame:
      return time_.frameCount() > e.frameSet;
    // The clocks are sums of frame times, so `until` carries their rounding: without the
    // tolerance a wait of a whole number of frames ends a frame late or not, depending on
    // how long the game has run.
    case K::GameSeconds:
      return time_.time() + kWaitTolerance >= e.until;
    case K::RealSeconds:
      return time_.realtimeSinceStartup() + kWaitTolerance >= e.until;
    case K::Until:
      return !e.wait.predicate || e.wait.predicate();
    case K::While:
      return !e.wait.predicate || !e.wait.predicate();
    case K::Child:
      // An in-place child resumes its parent itself; a handle wait is polled.
      return e.child == nullptr && (!e.wait.childState || e.wait.childState->done);
    default:
      return false;
  }
}

void RoutineScheduler::tick(RoutinePhase phase) {
  ++depth_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry* e = entries_[i].get();
    if (!e || e->running || e->stopRequested) continue;
    if (ready(*e, phase)) run(e);
  }
  --depth_;
  compactIfSparse();
}

void RoutineScheduler::finish(Entry* entry, bool stopped) {
  Entry* child = entry->child;
  Entry* parent = entry->parent;
  --live_;
  entry->state->done = true;
  entry->state->stopped = stopped || entry->coroutine.promise().failed;
  byState_.erase(entry->state.get());
  auto it = byHost_.find(entry->host);
  if (it != byHost_.end()) {
    auto& list = it->second;
    list.erase(std::remove(list.begin(), list.end(), entry), list.end());
    if (list.empty()) byHost_.erase(it);
  }
  if (parent && parent->child == entry) parent->child = nullptr;
  if (child) child->parent = nullptr;
  entry->coroutine.destroy();
  entries_[entry->slot].reset();  // frees `entry`
  ++freedSlots_;
  // An in-place child is part of its parent: it ends with it.
  if (child) requestStop(child);
}

void RoutineScheduler::requestStop(Entry* entry) {
  if (entry->running) {
    // It is stopping itself (or its host) from inside: end it once it suspends.
    entry->stopRequested = true;
    return;
  }
  // The parents that await it in place end with it, from the outermost down.
  Entry* top = entry;
  while (top->parent) top = top->parent;
  if (top->running) {
    top->stopRequested = true;
    return;
  }
  finish(top, true);
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
  if (!handle.valid()) return;
  auto it = byState_.find(handle.state().get());
  if (it != byState_.end()) requestStop(it->second);
}

void RoutineScheduler::stopHost(std::uint64_t host) {
  auto it = byHost_.find(host);
  if (it == byHost_.end()) return;
  // Stopping one may end others (its in-place children): look each up again.
  std::vector<std::shared_ptr<RoutineState>> victims;
  for (Entry* e : it->second) victims.push_back(e->state);
  for (auto& state : victims) stop(RoutineHandle(state));
}

void RoutineScheduler::stopAll() {
  std::vector<std::shared_ptr<RoutineState>> victims;
  for (auto& e : entries_)
    if (e) victims.push_back(e->state);
  for (auto& state : victims) stop(RoutineHandle(state));
}

std::size_t RoutineScheduler::runningCount(std::uint64_t host) const {
  auto it = byHost_.find(host);
  return it == byHost_.end() ? 0 : it->second.size();
}

void RoutineScheduler::compactIfSparse() {
  if (depth_ > 0 || freedSlots_ < 64 || freedSlots_ * 2 < entries_.size()) return;
  std::erase_if(entries_, [](const auto& e) { return !e; });
  for (std::size_t i = 0; i < entries_.size(); ++i) entries_[i]->slot = i;
  freedSlots_ = 0;
}

}  // namespace engine
