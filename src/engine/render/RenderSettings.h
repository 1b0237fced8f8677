#pragma once
// The scene-wide look: ambient light (a sky / horizon / ground gradient), fog and the sky
// material. One per world, provided as a service by the Renderer; RenderEnvironment
// components in scene files write into it.
#include "engine/render/Material.h"

namespace engine {

struct RenderSettings {
  enum class FogMode { Linear, Exponential, ExponentialSquared };

  Color ambientSky{0.62f, 0.68f, 0.78f};
  Color ambientEquator{0.5f, 0.5f, 0.52f};
  Color ambientGround{0.36f, 0.33f, 0.3f};
  float ambientIntensity = 1;

  bool fog = false;
  FogMode fogMode = FogMode::Linear;
  Color fogColor{0.75f, 0.82f, 0.9f};
  float fogStart = 20;
  float fogEnd = 150;
  float fogDensity = 0.01f;

  // Drawn behind everything by cameras that clear to the sky; nullptr uses the background colour.
  MaterialPtr skybox;
};

}  // namespace engine
