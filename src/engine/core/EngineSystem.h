#pragma once
// A backend plugged into the main loop (input, physics, rendering, audio). Where each hook
// runs in the frame, and in which order the systems run, is in docs/frame-order.md.
namespace engine {

class Engine;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  // Read what came in since the last frame: input, window events, finished downloads.
  virtual void beginFrame(Engine& /*engine*/) {}
  // Once per fixed step: simulate and report contacts.
  virtual void fixedStep(Engine& /*engine*/) {}
  // Draw the frame.
  virtual void render(Engine& /*engine*/) {}
  // The frame is over: hand its results on (sound to the output).
  virtual void endFrame(Engine& /*engine*/) {}
};

}  // namespace engine
