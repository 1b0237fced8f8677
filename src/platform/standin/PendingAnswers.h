#pragma once
// Requests a stand-in has taken and not yet answered. Each is answered once, on the main
// thread, when its delay of real time has passed: with success in the "answers" mode,
// with failure in the "fails" mode; in the "silent" mode it is kept and never answered.
#include <functional>
#include <vector>

#include "platform/standin/StandInBehaviour.h"

class PendingAnswers {
 public:
  using Answer = std::function<void(bool succeeded)>;

  void add(const StandInBehaviour& behaviour, double now, Answer answer);
  // Answers every request whose delay has passed; answers may add new requests.
  void advance(double now);
  // Requests still waiting (the silent ones included).
  std::size_t waiting() const { return pending_.size(); }
  void clear() { pending_.clear(); }

 private:
  struct Pending {
    double dueAt = 0;
    StandInMode mode = StandInMode::Answers;
    Answer answer;
  };
  std::vector<Pending> pending_;
};
