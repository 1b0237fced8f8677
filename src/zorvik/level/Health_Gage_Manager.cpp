/*
 * Copies the egg's shared health into a blend shape on every frame and hides the mesh at full
 * health. start finds the renderer that update then drives.
 */
#include "zorvik/level/Health_Gage_Manager.h"

#include <algorithm>

#include "engine/object/SceneObject.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "zorvik/level/Level_Controller.h"

void Health_Gage_Manager::describe(engine::ComponentTypeBuilder<Health_Gage_Manager>& type) {
  type.field("skinnedMesh_GameObject", &Health_Gage_Manager::skinnedMesh_GameObject);
}

void Health_Gage_Manager::start() {
  if (skinnedMesh_GameObject)
    _skinnedMeshRenderer = skinnedMesh_GameObject->getComponent<engine::SkinnedMeshRenderer>();
  _localHealth = 100;
  if (_skinnedMeshRenderer && Level_Controller::_The_Egg_Manager.Current_Health >= 100)
    _skinnedMeshRenderer->setEnabled(false);
}

void Health_Gage_Manager::update() {
  Level_Controller* level = Level_Controller::Instance();
  // A gauge that is not the level's current clone, or has no egg to follow, keeps its last look.
  if (!level || level->Health_Gage_Clone.get() != &object() || !level->The_Egg_Clone) return;
  const float health = Level_Controller::_The_Egg_Manager.Current_Health;
  _localHealth = health;
  if (!_skinnedMeshRenderer) return;
  // Clamped to the weight range, so a health of -5 shows as 0.
  _skinnedMeshRenderer->setBlendShapeWeight(0, std::clamp(health, 0.0f, 100.0f));
  _skinnedMeshRenderer->setEnabled(health < 100);
}
