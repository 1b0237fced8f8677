/*
 * Moves widgets by interpolating from start positions captured once, so the path stays linear
 * whatever the frame times.
 */
#include "zorvik/ui/AnchoredTween.h"

#include <algorithm>

#include "engine/object/World.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

engine::Routine AnchoredTween::slide(std::vector<Move> moves, double seconds, bool realTime) {
  std::vector<engine::Vec2> from;
  engine::World* world = nullptr;
  for (const Move& m : moves) {
    // A missing widget still gets an entry, keeping the indexes of from and moves aligned.
    from.push_back(m.rect ? m.rect->anchoredPosition : m.to);
    if (m.rect) world = &m.rect->world();
  }
  if (!world) co_return;
  double elapsed = 0;
  // The tolerance avoids an extra frame from rounding; zero seconds skips the loop and its
  // division.
  while (elapsed + 1e-9 < seconds) {
    co_await engine::NextFrame{};
    const engine::Time& time = world->time();
    elapsed += realTime ? time.unscaledDeltaTime() : time.deltaTime();
    const float t = static_cast<float>(std::clamp(elapsed / seconds, 0.0, 1.0));
    for (std::size_t i = 0; i < moves.size(); ++i)
      if (engine::ui::RectTransform* r = moves[i].rect.get())
        r->anchoredPosition = from[i] + (moves[i].to - from[i]) * t;
  }
  for (const Move& m : moves)
    if (engine::ui::RectTransform* r = m.rect.get()) r->anchoredPosition = m.to;
}
