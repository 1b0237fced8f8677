#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

RoutineScheduler::RoutineScheduler(const Time& time) : time_(time) {}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) {
    if (!e->dead && e->coroutine) e->coroutine.destroy();
  }
}

RoutineHandle RoutineScheduler::start(std::uint64_t host, Routine routine) {
  if (!routine) return {};
  Entry* entry = adopt(host, routine.release(), nullptr);
  RoutineHandle handle(entry->state);
  run(entry);
  return handle;
}

RoutineScheduler::Entry* RoutineScheduler::adopt(std::uint64_t host, Routine::Handle coroutine, Entry* parent) {
  auto entry = std::make_unique<Entry>();
  entry->coroutine = coroutine;
  entry->host = host;
  entry->state = coroutine.promise().state;
  entry->state->id = nextId_++;
  entry->parent = parent;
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
  entry.frameSet = time_.frameCount();
  if (entry.wait.kind == RoutineWait::Kind::GameSeconds) entry.until = time_.time() + entry.wait.seconds;
  if (entry.wait.kind == RoutineWait::Kind::RealSeconds)
    entry.until = time_.realtimeSinceStartup() + entry.wait.seconds;
}

bool RoutineScheduler::satisfiedAtOnce(const Entry& entry) const {
  // Waiting on a routine that has already finished costs no frame.
  return entry.wait.kind == RoutineWait::Kind::Child && !entry.wait.child && entry.wait.childState &&
         entry.wait.childState->done;
}

// Resumes `entry` and follows the chain it starts: a routine awaiting another in place
// hands over to the child, and a finished child hands back to its parent. Iterative, so
// no chain of routines ever deepens the stack.
void RoutineScheduler::run(Entry* entry) {
  ++tickDepth_;
  Entry* current = entry;
  while (current) {
    current->running = true;
    current->coroutine.resume();
    current->running = false;
    if (current->stopRequested) {
      // Stopped from inside: the whole in-place chain it belongs to ends.
      Entry* top = current;
      while (top->parent && !top->parent->dead) top = top->parent;
      finish(top, true);
      if (!current->dead) finish(current, true);
      break;
    }
    if (current->coroutine.done()) {
      Entry* parent = current->parent;
      finish(current, false);
      current = (parent && !parent->dead && !parent->stopRequested) ? parent : nullptr;
      if (current) current->child = nullptr;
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
  --tickDepth_;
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
    case K::GameSeconds:
      return time_.time() >= e.until;
    case K::RealSeconds:
      return time_.realtimeSinceStartup() >= e.until;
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
  ++tickDepth_;
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry* e = entries_[i].get();
    if (e->dead || e->running || e->stopRequested) continue;
    if (ready(*e, phase)) run(e);
  }
  --tickDepth_;
  if (tickDepth_ == 0 && deadCount_ > 64 && deadCount_ * 2 > entries_.size()) compact();
}

void RoutineScheduler::finish(Entry* entry, bool stopped) {
  if (entry->dead) return;
  entry->dead = true;
  ++deadCount_;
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
  Entry* child = entry->child;
  if (entry->parent && entry->parent->child == entry) entry->parent->child = nullptr;
  entry->child = nullptr;
  entry->coroutine.destroy();
  entry->coroutine = {};
  // An in-place child is part of its parent: it ends with it.
  if (child && !child->dead) {
    child->parent = nullptr;
    requestStop(child);
  }
}

void RoutineScheduler::requestStop(Entry* entry) {
  if (entry->dead) return;
  if (entry->running) {
    // It is stopping itself (or its host) from inside: end it once it suspends.
    entry->stopRequested = true;
    return;
  }
  // Also stop the parents that await it in place, from the outermost down.
  Entry* top = entry;
  while (top->parent && !top->parent->dead) top = top->parent;
  if (top != entry && !top->running) {
    finish(top, true);
    return;
  }
  finish(entry, true);
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
  if (!handle.valid()) return;
  auto it = byState_.find(handle.state().get());
  if (it != byState_.end()) requestStop(it->second);
}

void RoutineScheduler::stopHost(std::uint64_t host) {
  auto it = byHost_.find(host);
  if (it == byHost_.end()) return;
  std::vector<Entry*> victims = it->second;
  for (Entry* e : victims) requestStop(e);
}

void RoutineScheduler::stopAll() {
  std::vector<Entry*> victims;
  for (auto& e : entries_)
    if (!e->dead) victims.push_back(e.get());
  for (Entry* e : victims) requestStop(e);
}

std::size_t RoutineScheduler::runningCount(std::uint64_t host) const {
  auto it = byHost_.find(host);
  return it == byHost_.end() ? 0 : it->second.size();
}

void RoutineScheduler::compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                 entries_.end());
  deadCount_ = 0;
}

}  // namespace engine
