/*
 * Decides at start whether a chapter's lock stays visible on the map, and turns a tap on it into a
 * request to the chapter-unlock panel. The start step compares chapterNumber with the latest
 * unlocked chapter in the record and publishes one lock through Game_Manager. Taps pass a drag
 * check first and then go to the panel held in Game_Manager's Controllers.
 */
#include "zorvik/map/ChapterLock_Controller.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/economy/ChapterLockPanel_Controller.h"
#include "zorvik/map/MapRecord.h"

void ChapterLock_Controller::describe(engine::ComponentTypeBuilder<ChapterLock_Controller>& type) {
  type.field("chapterNumber", &ChapterLock_Controller::chapterNumber)
      .method("Click_Action", &ChapterLock_Controller::Click_Action);
}

void ChapterLock_Controller::start() {
  if (!map_record::playerFileExists()) {
    object().setActive(false);
    return;
  }
  const int latest = map_record::latestUnlockedChapter();
  // With chapter 2 the latest, lock 3 registers itself, locks 1 and 2 are hidden below, and lock 4
  // stays visible without registering.
  if (Game_Manager* gm = Game_Manager::existing(); gm && chapterNumber == latest + 1) {
    gm->Latest_ChapterLock_Transform = object().handle();
    gm->Registered_GameObjects._Latest_ChapterLock = object().handle();
  }
  if (latest >= chapterNumber) object().setActive(false);
}

void ChapterLock_Controller::onPointerClick() {
  Game_Manager* gm = Game_Manager::existing();
  if (gm && gm->isDragging) return;
  Click_Action();
}

void ChapterLock_Controller::Click_Action() {
  Game_Manager* gm = Game_Manager::existing();
  if (ChapterLockPanel_Controller* panel = gm ? gm->Controllers.ChapterLockPanel.get() : nullptr)
    panel->Activate(chapterNumber);
  else
    engine::log::warn("ChapterLock_Controller : \nChapterLockPanel is not registered; chapter {} not offered",
                      chapterNumber);
}
