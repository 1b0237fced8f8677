/*
 * Shows the chapter look for one height, taken from the virtual height(), on the trunk material
 * and the sky tint. start finds both materials and puts the first look on the trunk, a routine
 * applies the look for the actual height one step later, and only then does update blend inside
 * the bands. Subclasses can change where the height comes from, which step is waited for and how
 * problems are reported, while the flow stays here.
 */
#include "zorvik/map/Theme_Changer_Moving_Cam.h"

#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "zorvik/core/Game_Manager.h"

void Theme_Changer_Moving_Cam::describe(engine::ComponentTypeBuilder<Theme_Changer_Moving_Cam>& type) {
  using T = Theme_Changer_Moving_Cam;
  type.field("Tree_Trunk_Renderer", &T::Tree_Trunk_Renderer)
      .field("Max_Y_Position", &T::Max_Y_Position)
      .custom("assignMaterials",
              [](T& t, const nlohmann::json& j, engine::FieldContext&, std::string& error) {
                return engine::MaterialLibrary::readFieldList(t.world(), j, t.assignMaterials, error);
              });
}

float Theme_Changer_Moving_Cam::height() const { return transform().position().y; }

void Theme_Changer_Moving_Cam::reportNoMaterials() const {
  engine::log::error("Tree materials can not be null.");
}

void Theme_Changer_Moving_Cam::start() {
  // The trunk is the renderer's second material slot; with fewer than two slots _trunk is not set
  // here and the trunk writes are skipped.
  if (engine::MeshRenderer* r = Tree_Trunk_Renderer.get(); r && r->sharedMaterials.size() > 1)
    _trunk = r->sharedMaterials[1];
  if (_trunk && !assignMaterials.empty() && assignMaterials[0])
    _trunk->copyPropertiesFrom(*assignMaterials[0]);
  Skybox_Material = MapTheme::skyMaterial(world());
  chapterTints = MapTheme::defaultTints();
  startRoutine(applyNextFrame(engine::ComponentHandle<Theme_Changer_Moving_Cam>(this)));
}

engine::Routine Theme_Changer_Moving_Cam::applyNextFrame(
    engine::ComponentHandle<Theme_Changer_Moving_Cam> self) {
  const bool physicsStep = self && self->waitsForPhysicsStep();
  if (physicsStep)
    co_await engine::NextFixedStep{};
  else
    co_await engine::NextFrame{};
  if (Theme_Changer_Moving_Cam* t = self.get()) {
    t->applyAt(t->height());
    // Holds update back until the first full look has been applied, since blendAt writes nothing
    // outside a band.
    t->_ready = true;
  }
}

void Theme_Changer_Moving_Cam::applyAt(float y) {
  const auto chapter = bands.chapterAt(y, Max_Y_Position);
  if (!chapter) return;
  const auto i = static_cast<std::size_t>(*chapter - 1);
  if (_trunk && i < assignMaterials.size() && assignMaterials[i])
    _trunk->copyPropertiesFrom(*assignMaterials[i]);
  if (Skybox_Material) Skybox_Material->setColor(MapTheme::kTint, chapterTints[i]);
  if (logsTheme())
    if (Game_Manager* gm = Game_Manager::existing()) gm->DebugLog(MapTheme::loadedMessage(*chapter));
}

void Theme_Changer_Moving_Cam::blendAt(float y) {
  if (assignMaterials.size() < 5) {
    reportNoMaterials();
    return;
  }
  const auto band = bands.bandAt(y);
  // The last look written therefore stays until a later band or onDisable replaces it.
  if (!band) return;  // no hold outside the bands
  const auto a = static_cast<std::size_t>(band->k - 2), b = static_cast<std::size_t>(band->k - 1);
  if (_trunk && assignMaterials[a] && assignMaterials[b])
    _trunk->lerp(*assignMaterials[a], *assignMaterials[b], band->f);
  if (Skybox_Material)
    Skybox_Material->setColor(MapTheme::kTint,
                              MapTheme::blendTint(chapterTints[a], chapterTints[b], band->f));
}

void Theme_Changer_Moving_Cam::update() {
  if (_ready) blendAt(height());
}

void Theme_Changer_Moving_Cam::onDisable() {
  // Both materials are shared objects changed in place, so the first chapter's look is put back
  // for whatever uses them next.
  if (Skybox_Material) Skybox_Material->setColor(MapTheme::kTint, chapterTints[0]);
  if (_trunk && !assignMaterials.empty() && assignMaterials[0])
    _trunk->copyPropertiesFrom(*assignMaterials[0]);
}
