/*
 * Maps chapters to achievement identifiers and passes unlocks to one shared callback; an unlock
 * made before setUnlocker is logged and not kept for later.
 */
#include "zorvik/economy/Achievements.h"

#include "engine/log/Log.h"

namespace {
Achievements::Unlocker& unlocker() {
  // Built on first use, so it does not depend on static initialisation order.
  static Achievements::Unlocker u;
  return u;
}
}  // namespace

const char* Achievements::forChapter(int chapter) {
  switch (chapter) {
    case 2:
      return "achievement_chapter_2";
    case 3:
      return "achievement_chapter_3";
    case 4:
      return "achievement_chapter_4";
    case 5:
      return "achievement_chapter_5";
    case 6:
      return "achievement_all_chapters";
    default:
      // Chapters outside 2 to 6 have no achievement; callers must test for null.
      return nullptr;
  }
}

void Achievements::setUnlocker(Unlocker u) { unlocker() = std::move(u); }

void Achievements::UnlockAchievement(const std::string& id) {
  if (!unlocker()) {
    engine::log::info("Achievements : \nno game service; \"{}\" skipped", id);
    return;
  }
  unlocker()(id);
}
