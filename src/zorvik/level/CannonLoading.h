#pragma once
// What both cannons do when an egg enters their mouth: the cannon's body becomes the active
// bowl (camera included), and the live egg is held passive at the body's origin, ready.
namespace engine {
class SceneObject;
}

namespace cannon_loading {

// Returns false when there is no egg to take (only the active bowl was updated).
bool centerEgg(engine::SceneObject& body, engine::SceneObject* cameraPoint, float cameraLerpTime);
// Releases the loaded egg and sends it along the barrel; false without an egg.
bool shoot(float force, bool gravityOnEgg);

}  // namespace cannon_loading
