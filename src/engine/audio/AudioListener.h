#pragma once
// The ears of the scene, usually on the camera: 3D sources are heard from its position
// and orientation. The most recently enabled listener is the one used.
#include "engine/object/Component.h"

namespace engine {

class AudioListener : public Component {
  ZK_COMPONENT(AudioListener)
 public:
  void onEnable() override;
  void onDisable() override;
};

}  // namespace engine
