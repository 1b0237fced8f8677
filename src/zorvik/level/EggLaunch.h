#pragma once
// What every launcher does to the live egg when a tap launches it: the egg leaves its bowl
// or barrel as a free body that may not fire again until it lands somewhere.
namespace engine {
class RigidBody;
}
class Level_Controller;

namespace egg_launch {

// Unparents the live egg, stops firing and makes the egg active; nullptr without an egg.
engine::RigidBody* release(Level_Controller& level);
// Releases the live egg and pushes it straight up with `verticalForce` for one physics step;
// false without an egg.
bool toss(Level_Controller& level, float verticalForce);

}  // namespace egg_launch
