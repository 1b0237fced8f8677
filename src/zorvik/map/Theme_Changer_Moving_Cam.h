#pragma once
// The standalone theme of a map whose camera moves: the tower trunk's second material and
// the sky tint blend by this object's height inside the bands; the fixed-camera form reads
// the height of the ground group moving down instead (the bands mirrored).
#include <array>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/ComponentRegistry.h"
#include "engine/object/Handle.h"
#include "engine/render/Material.h"
#include "engine/routine/Routine.h"
#include "zorvik/map/MapTheme.h"

namespace engine {
class MeshRenderer;
}

class Theme_Changer_Moving_Cam : public engine::Component {
  ZK_COMPONENT(Theme_Changer_Moving_Cam)

 public:
  engine::ComponentHandle<engine::MeshRenderer> Tree_Trunk_Renderer;
  std::vector<engine::MaterialPtr> assignMaterials;
  float Max_Y_Position = 2525;
  engine::MaterialPtr Skybox_Material;
  std::array<engine::Color, 5> chapterTints = MapTheme::defaultTints();
  MapThemeBands bands;

  static void describe(engine::ComponentTypeBuilder<Theme_Changer_Moving_Cam>& type);
  void start() override;
  void update() override;
  void onDisable() override;

  // The trunk's material this component drives (its second one).
  engine::MaterialPtr trunkMaterial() const { return _trunk; }

 protected:
  // The height the looks follow.
  virtual float height() const;
  // Whether the chapter's theme is logged when first applied.
  virtual bool logsTheme() const { return true; }
  virtual void reportNoMaterials() const;
  // The start theme waits a frame here, a physics step on the fixed-camera map.
  virtual bool waitsForPhysicsStep() const { return false; }
  bool ready() const { return _ready; }
  void applyAt(float y);
  void blendAt(float y);
  engine::MaterialPtr _trunk;

 private:
  static engine::Routine applyNextFrame(engine::ComponentHandle<Theme_Changer_Moving_Cam> self);
  bool _ready = false;
};
