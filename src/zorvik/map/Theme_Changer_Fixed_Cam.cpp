#include "zorvik/map/Theme_Changer_Fixed_Cam.h"

#include "engine/object/SceneObject.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "zorvik/core/Game_Manager.h"

void Theme_Changer_Fixed_Cam::describe(engine::ComponentTypeBuilder<Theme_Changer_Fixed_Cam>& type) {
  using T = Theme_Changer_Fixed_Cam;
  type.field("groundGroup", &T::groundGroup)
      // The inherited fields, named on this type.
      .field("Tree_Trunk_Renderer",
             static_cast<engine::ComponentHandle<engine::MeshRenderer> T::*>(&T::Tree_Trunk_Renderer))
      .field("Max_Y_Position", static_cast<float T::*>(&T::Max_Y_Position))
      .custom("assignMaterials",
              [](T& t, const nlohmann::json& j, engine::FieldContext&, std::string& error) {
                return engine::MaterialLibrary::readFieldList(t.world(), j, t.assignMaterials, error);
              });
}

// Every threshold negated and every comparison mirrored is the same as the moving-camera
// bands read on the ground's depth.
float Theme_Changer_Fixed_Cam::height() const {
  return groundGroup ? -groundGroup->transform().position().y : 0.0f;
}

void Theme_Changer_Fixed_Cam::reportNoMaterials() const {
  if (Game_Manager* gm = Game_Manager::existing()) gm->DebugLog("Tree materials can not be null.");
}
