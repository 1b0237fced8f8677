#pragma once
// Loads animator controllers and clips from JSON files in one folder (the game's
// assets/animations) and keeps them by name, so every animator using "Crusher" shares
// one controller. Added to the engine as a system so the engine owns it; it does no
// per-frame work. Animators find it as the world's AnimationLibrary service.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AnimationLibrary : public EngineSystem {
 public:
  // Reads from <streaming assets>/animations.
  explicit AnimationLibrary(Engine& engine);
  AnimationLibrary(Engine& engine, std::string folder);

  const std::string& folder() const { return folder_; }

  // "Crusher" or "Crusher.json", from the folder. nullptr (logged once) when the file
  // is missing or is not a valid controller / clip.
  std::shared_ptr<const AnimatorController> controller(const std::string& name);
  std::shared_ptr<const AnimationClip> clip(const std::string& name);

  // Adds a controller or clip from JSON already in memory (tests, generated content).
  std::shared_ptr<const AnimatorController> addController(const std::string& name, const nlohmann::json& j);
  std::shared_ptr<const AnimationClip> addClip(const std::string& name, const nlohmann::json& j);

 private:
  static std::string stem(const std::string& name);
  bool readFile(const std::string& name, const char* expectedType, nlohmann::json& out);

  std::string folder_;
  std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
  std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
  std::map<std::string, bool> failed_;  // names already reported as unusable
};

}  // namespace engine
