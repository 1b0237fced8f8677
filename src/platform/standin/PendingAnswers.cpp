/*
 * Holds requests with their due time and answers them when advance() is called with a later time.
 */
#include "platform/standin/PendingAnswers.h"

#include <utility>

void PendingAnswers::add(const StandInBehaviour& behaviour, double now, Answer answer) {
  pending_.push_back({now + behaviour.delaySeconds, behaviour.mode, std::move(answer)});
}

void PendingAnswers::advance(double now) {
  std::vector<std::pair<Answer, bool>> due;
  // Due answers are moved out first and called afterwards, because an answer may call add(), which
  // would change pending_ during the erase.
  std::erase_if(pending_, [&](Pending& p) {
    if (p.mode == StandInMode::Silent || now + 1e-9 < p.dueAt) return false;
    due.emplace_back(std::move(p.answer), p.mode == StandInMode::Answers);
    return true;
  });
  for (auto& [answer, ok] : due) answer(ok);
}
