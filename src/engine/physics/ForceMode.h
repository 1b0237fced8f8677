#pragma once
// How RigidBody::addForce interprets its vector. All four change the velocity once, in the
// next fixed step (Δt = the fixed step, m = the body's mass):
//   Force           Δv = F·Δt / m   (a force held for one step)
//   Impulse         Δv = F / m
//   Acceleration    Δv = F·Δt       (mass ignored)
//   VelocityChange  Δv = F          (mass ignored)
namespace engine {

enum class ForceMode { Force, Impulse, Acceleration, VelocityChange };

}  // namespace engine
