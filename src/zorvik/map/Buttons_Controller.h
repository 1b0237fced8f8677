#pragma once
// The legacy whole-map button controller: one object whose direct children are the level
// buttons, named by number. It colours them locked or unlocked from the record, marks the
// latest level, and finds the unlocked button under the pointer for Touch_Controller.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/object/TemplateRef.h"
#include "engine/render/Material.h"

class Buttons_Controller : public engine::Component {
  ZK_COMPONENT(Buttons_Controller)

 public:
  // The layer the map's buttons are on (the "World_Map" layer).
  static constexpr int kWorldMapLayer = 8;
  static constexpr float kRayLength = 300;

  engine::MaterialPtr lockedMat;
  engine::MaterialPtr unlockedMat;
  engine::TemplateRef latestUnlockedLevelParticles;
  int latestUnlockedLevel = 0;
  std::string Target_Name;
  engine::ObjectHandle Latest_UnlockedLevel_Transform;
  engine::ObjectHandle Pre_Latest_UnlockedLevel_Transform;
  bool Check_1 = false;
  bool Check_2 = false;
  bool Processing = true;

  static void describe(engine::ComponentTypeBuilder<Buttons_Controller>& type);
  void start() override;

  engine::SceneObject* Get_Latest_UnlockedLevel_Transform() const {
    return Latest_UnlockedLevel_Transform.get();
  }
  engine::SceneObject* Get_Pre_Latest_UnlockedLevel_Transform() const {
    return Pre_Latest_UnlockedLevel_Transform.get();
  }
  const std::string& Get_Target_Name() const { return Target_Name; }
  // Whether the pointer is over an unlocked level button (its number in Target_Name).
  bool Invoke_RayCast_To_Buttons();
  void Animation_Controller(const std::string& Object_Name, const std::string& Bool_Name, bool value);
};
