#pragma once
// The chapter titles on the map: as the camera climbs through the first hundred units of a
// chapter, its header slides 700 units right and its title 700 units left. On later visits
// the title of the chapter the player is in is not shown at all.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"

class Chapters_Titles_Transition_Controller : public engine::Component {
  ZK_COMPONENT(Chapters_Titles_Transition_Controller)

 public:
  static constexpr float kSlide = 700;

  engine::ObjectHandle cameraGameobject;
  std::vector<engine::ObjectHandle> Chapter_Header;
  std::vector<engine::ObjectHandle> Chapter_Title;
  std::vector<engine::ObjectHandle> chapters;
  engine::Vec3 Header_Start_Position{0};
  engine::Vec3 Header_End_Position{0};
  engine::Vec3 Title_Start_Position{0};
  engine::Vec3 Title_End_Position{0};
  // Bands of the carrier height, chapters 1 to 5: [start, end], both included. A map whose
  // camera cannot go as low as a band's start sets the band to begin where the camera rests.
  float Chapter_1_Transition_Start_Position = 0, Chapter_1_Transition_End_Position = 100;
  float Chapter_2_Transition_Start_Position = 500, Chapter_2_Transition_End_Position = 600;
  float Chapter_3_Transition_Start_Position = 1000, Chapter_3_Transition_End_Position = 1100;
  float Chapter_4_Transition_Start_Position = 1490, Chapter_4_Transition_End_Position = 1590;
  float Chapter_5_Transition_Start_Position = 2000, Chapter_5_Transition_End_Position = 2100;
  int latestUnlockedLevel = 0;
  bool First_Launch_Check = false;

  static void describe(engine::ComponentTypeBuilder<Chapters_Titles_Transition_Controller>& type);
  void start() override;
  void update() override;
  // The slide of chapter i (0-based) at height y, or -1 when y is in no band.
  int bandAt(float y, float& f) const;
};
