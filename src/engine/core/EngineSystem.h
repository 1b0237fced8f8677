#pragma once
// A backend plugged into the main loop (input, physics, rendering, audio). Each hook runs
// at its fixed place in the frame; see docs/frame-order.md.
namespace engine {

class Engine;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Right after the clock: read input, window events.
  virtual void beginFrame(Engine& /*engine*/) {}
  // Once per fixed step, before the components' fixedUpdate: simulate and report contacts.
  virtual void fixedStep(Engine& /*engine*/) {}
  // After late update: draw the frame.
  virtual void render(Engine& /*engine*/) {}
  // After the deferred destroys: the frame is over.
  virtual void endFrame(Engine& /*engine*/) {}
};

}  // namespace engine
