#pragma once
// The chapter titles on the map: as the camera climbs through the first hundred units of a
// chapter, its header slides 700 units right and its title 700 units left. On later visits
// the title of the chapter the player is in is not shown at all.
#include <array>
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
  // Bands of the carrier height, chapters 1 to 5: [start, end], both included.
  std::array<float, 5> bandStart{0, 500, 1000, 1490, 2000};
  std::array<float, 5> bandEnd{100, 600, 1100, 1590, 2100};
  int latestUnlockedLevel = 0;
  bool First_Launch_Check = false;

  static void describe(engine::ComponentTypeBuilder<Chapters_Titles_Transition_Controller>& type);
  void start() override;
  void update() override;
  // The slide of chapter i (0-based) at height y, or -1 when y is in no band.
  int bandAt(float y, float& f) const;
};
