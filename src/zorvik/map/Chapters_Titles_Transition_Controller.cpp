/*
 * Slides the chapter headers and titles apart according to the camera's height. The start step
 * collects one header and one title for each entry in chapters, fills in their texts, records the
 * shared slide end points and hides the chapter of the latest level on later visits. Each update
 * then asks bandAt which chapter's band holds the camera and how far through it is, and places
 * that chapter's pair by interpolation. The position depends on height alone, so moving back down
 * reverses the slide.
 */
#include "zorvik/map/Chapters_Titles_Transition_Controller.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/map/MapRecord.h"
#include "zorvik/services/LocalizationManagerClass.h"
#include "zorvik/ui/UiTexts.h"

namespace {

using C = Chapters_Titles_Transition_Controller;

// Each chapter's band, written once: its fields' names and members.
struct Band {
  const char* startName;
  // Pointers to members let one table serve both the field registration in describe and the lookup
  // in bandAt.
  float C::*start;
  const char* endName;
  float C::*end;
};
// The order matters: entry i belongs to chapter i + 1, and bandAt returns i as the index into
// Chapter_Header and Chapter_Title.
constexpr Band kBands[] = {
    {"Chapter_1_Transition_Start_Position", &C::Chapter_1_Transition_Start_Position,
     "Chapter_1_Transition_End_Position", &C::Chapter_1_Transition_End_Position},
    {"Chapter_2_Transition_Start_Position", &C::Chapter_2_Transition_Start_Position,
     "Chapter_2_Transition_End_Position", &C::Chapter_2_Transition_End_Position},
    {"Chapter_3_Transition_Start_Position", &C::Chapter_3_Transition_Start_Position,
     "Chapter_3_Transition_End_Position", &C::Chapter_3_Transition_End_Position},
    {"Chapter_4_Transition_Start_Position", &C::Chapter_4_Transition_Start_Position,
     "Chapter_4_Transition_End_Position", &C::Chapter_4_Transition_End_Position},
    {"Chapter_5_Transition_Start_Position", &C::Chapter_5_Transition_Start_Position,
     "Chapter_5_Transition_End_Position", &C::Chapter_5_Transition_End_Position},
};

// "Chapter n" over the chapter's name, in the player's language.
void fillTitles(engine::SceneObject* header, engine::SceneObject* title, int chapter) {
  Game_Manager* gm = Game_Manager::existing();
  std::string word = "Chapter";
  // The English word stays in place when there is no manager, no loaded dictionary, or the lookup
  // throws a standard exception.
  if (gm && gm->LocalizationManager && !gm->LocalizationManager->langsDictionary.empty()) {
    try {
      word = gm->LocalizationManager->GetKeyValue("dKey_msgTxt_chapter", false);
    } catch (const std::exception&) {
    }
  }
  if (header) UiTexts::fixed(UiTexts::find(header, "headerTxt"), word + " " + std::to_string(chapter), 30);
  if (title)
    UiTexts::localize(UiTexts::find(title, "titleTxt"), "dKey_mapTxt_chapterName_" + std::to_string(chapter),
                      27);
}

}  // namespace

void Chapters_Titles_Transition_Controller::describe(
    engine::ComponentTypeBuilder<Chapters_Titles_Transition_Controller>& type) {
  type.field("cameraGameobject", &C::cameraGameobject).field("chapters", &C::chapters);
  for (const Band& b : kBands) type.field(b.startName, b.start).field(b.endName, b.end);
}

void Chapters_Titles_Transition_Controller::start() {
  Chapter_Header.clear();
  Chapter_Title.clear();
  // An unset chapter still adds an empty handle to both lists, so that their indices keep matching
  // the chapter numbers.
  for (const engine::ObjectHandle& c : chapters) {
    Chapter_Header.push_back(c ? engine::ObjectHandle(Game_Manager::getChildGameObject(c.get(), "Header"))
                               : engine::ObjectHandle());
    Chapter_Title.push_back(c ? engine::ObjectHandle(Game_Manager::getChildGameObject(c.get(), "Title"))
                              : engine::ObjectHandle());
  }
  for (std::size_t i = 0; i < Chapter_Header.size(); ++i)
    fillTitles(Chapter_Header[i].get(), Chapter_Title[i].get(), static_cast<int>(i) + 1);
  // Only the first chapter's header is measured; update uses its rest position for every chapter,
  // so the headers must share one local layout. The titles work the same way.
  if (!Chapter_Header.empty() && Chapter_Header[0]) {
    Header_Start_Position = Chapter_Header[0]->transform().localPosition();
    Header_End_Position = Header_Start_Position + engine::Vec3(kSlide, 0, 0);
  }
  if (!Chapter_Title.empty() && Chapter_Title[0]) {
    Title_Start_Position = Chapter_Title[0]->transform().localPosition();
    Title_End_Position = Title_Start_Position - engine::Vec3(kSlide, 0, 0);
  }
  latestUnlockedLevel = map_record::latestUnlockedLevel("LevelButton_Controller");
  Game_Manager* gm = Game_Manager::existing();
  First_Launch_Check = gm && gm->First_Launch;
  for (const engine::ObjectHandle& c : chapters)
    if (c) c->setActive(true);
  // Levels come ten to a chapter: level 10 gives (10 - 1) / 10 = 0, the first chapter, and level
  // 11 gives 1, the second. Levels outside 1 to 50 hide nothing.
  if (!First_Launch_Check && latestUnlockedLevel >= 1 && latestUnlockedLevel <= 50) {
    const std::size_t i = static_cast<std::size_t>((latestUnlockedLevel - 1) / 10);
    if (i < chapters.size() && chapters[i]) chapters[i]->setActive(false);
  }
}

int Chapters_Titles_Transition_Controller::bandAt(float y, float& f) const {
  for (int i = 0; i < 5; ++i) {
    const float start = this->*kBands[i].start, end = this->*kBands[i].end;
    // In a band from 500 to 600, a height of 525 gives f = 0.25. A band of zero length gives 0
    // instead of dividing by zero. Where bands overlap, the lower chapter wins.
    if (y >= start && y <= end) {
      const float span = end - start;
      f = span != 0 ? std::clamp((y - start) / span, 0.0f, 1.0f) : 0.0f;
      return i;
    }
  }
  return -1;
}

void Chapters_Titles_Transition_Controller::update() {
  if (!cameraGameobject) return;
  float f = 0;
  const int i = bandAt(cameraGameobject->transform().position().y, f);
  // Between bands nothing is moved, so each title keeps the place it was last given.
  if (i < 0) return;
  const auto n = static_cast<std::size_t>(i);
  // At f = 0.25 the header stands 175 units right of its start, a quarter of kSlide.
  if (n < Chapter_Header.size() && Chapter_Header[n])
    Chapter_Header[n]->transform().setLocalPosition(Header_Start_Position +
                                                    f * (Header_End_Position - Header_Start_Position));
  if (n < Chapter_Title.size() && Chapter_Title[n])
    Chapter_Title[n]->transform().setLocalPosition(Title_Start_Position +
                                                   f * (Title_End_Position - Title_Start_Position));
}
