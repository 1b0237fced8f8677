#include "zorvik/core/GameSetup.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "zorvik/camera/CameraComponents.h"
#include "zorvik/content/ContentComponents.h"
#include "zorvik/core/GameComponents.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/economy/EconomyComponents.h"
#include "zorvik/guide/GuideComponents.h"
#include "zorvik/level/LevelComponents.h"
#include "zorvik/map/MapComponents.h"
#include "zorvik/services/ServicesComponents.h"
#include "zorvik/ui/UiPanels.h"

namespace {

// Owned by the engine, so it goes with it: the manager's static access then stops
// pointing at an engine that no longer exists.
class GameEngineBinding final : public engine::EngineSystem {
 public:
  explicit GameEngineBinding(engine::Engine& engine) : engine_(engine) { Game_Manager::bindEngine(&engine); }
  ~GameEngineBinding() override {
    if (Game_Manager::boundEngine() == &engine_) Game_Manager::bindEngine(nullptr);
  }

 private:
  engine::Engine& engine_;
};

}  // namespace

void installGame(engine::Engine& engine) {
  // Each folder registers its own components.
  registerGameCoreComponents(engine.registry());
  registerUiPanels(engine.registry());
  registerServicesComponents(engine.registry());
  registerLevelComponents(engine.registry());
  registerCameraComponents(engine.registry());
  registerMapComponents(engine.registry());
  registerEconomyComponents(engine.registry());
  registerGuideComponents(engine.registry());
  registerContentComponents(engine.registry());
  engine.addSystem(std::make_unique<GameEngineBinding>(engine));
}
