#include "app/Bootstrap.h"

#include "app/WindowKeys.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/net/WebRequests.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayHit.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/StatsOverlay.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputUiSource.h"
#include "engine/ui/PhysicsWorldPointer.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "zorvik/core/CommonMethodsClass.h"
#include "zorvik/core/GameSetup.h"
#include "zorvik/core/Game_Manager.h"
#include "zorvik/data/Data_Vault.h"

namespace app {

AppContext::AppContext() = default;
AppContext::~AppContext() = default;

bool installModules(engine::Engine& engine, AppContext& context, const AppOptions& options) {
  auto& registry = engine.registry();
  engine::registerPhysicsComponents(registry);
  engine::registerRenderComponents(registry);
  engine::registerAnimComponents(registry);
  engine::registerAudioComponents(registry);
  engine::ui::registerUiComponents(registry);

  // Frame order of the backends: input first, then downloads, physics in the fixed
  // steps, the interface before the renderer draws it, sound last.
  auto& input = engine.addSystem(std::make_unique<engine::Input>(engine));
  engine.addSystem(std::make_unique<engine::WebRequests>(engine));
  auto& physics = engine.addSystem(std::make_unique<engine::PhysicsWorld>(engine));
  engine.addSystem(std::make_unique<engine::AnimationLibrary>(engine));

  context.texts = std::make_unique<engine::text::TextSystem>();
  auto& ui = engine.addSystem(std::make_unique<engine::ui::UiSystem>(engine.world(), context.texts.get()));
  context.uiInput = std::make_unique<engine::ui::InputUiSource>(input);
  ui.setInputSource(context.uiInput.get());
  ui.events().setWorldPointer(std::make_unique<engine::ui::PhysicsWorldPointer>(engine.world()));

  engine::Renderer::Options ro;
  const bool wantsPicture = !options.screenshotFile.empty();
  ro.mode = options.headless
                ? (wantsPicture ? engine::Renderer::Mode::Offscreen : engine::Renderer::Mode::None)
                : engine::Renderer::Mode::Window;
  ro.fullscreen = options.fullscreen;
  auto& renderer = engine.addSystem(std::make_unique<engine::Renderer>(engine, ro));
  if (!options.headless && !renderer.drawing()) {
    engine::log::error("zorvik : \nno window could be opened; play under Xvfb or run with --headless");
    return false;
  }
  if (wantsPicture && !renderer.drawing()) {
    engine::log::error("zorvik : \n--screenshot needs offscreen rendering, which could not start here");
    return false;
  }
  renderer.setTextSystem(context.texts.get());
  ui.setScreenSize(renderer.screenSize());
  ui.setSpriteResolver([&renderer](const std::string& name) { return renderer.textures().findByName(name); });
  renderer.addInterfaceSource([&ui](engine::DrawList2D& list, engine::Vec2 size) {
    ui.setScreenSize(size);
    ui.fill(list);
  });
  input.addResizeListener([&renderer](int width, int height) { renderer.setScreenSize(width, height); });
  engine.addSystem(std::make_unique<WindowKeys>(input, renderer));
  if (renderer.drawing())
    engine.addSystem(std::make_unique<engine::StatsOverlay>(engine, renderer, context.texts.get()))
        .setVisible(options.stats);

  // Particles collide with physics colliders; mesh colliders take the drawn mesh.
  renderer.registry().particleCollisionQuery =
      [&physics](engine::Vec3 from, engine::Vec3 to, engine::Vec3& hit, engine::SceneObject*& hitObject) {
        engine::RayHit h;
        if (!physics.particleHit(from, to, engine::PhysicsWorld::kAllLayers, h)) return false;
        hit = h.point;
        hitObject = h.object();
        return hitObject != nullptr;
      };
  physics.setMeshResolver([](engine::SceneObject& object) -> engine::SharedMesh {
    auto* filter = object.getComponent<engine::MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
  });

  engine.addSystem(std::make_unique<engine::Audio>(engine));

  CommonMethodsClass::setApplicationInfo(ZORVIK_VERSION_TEXT, "com.vantor.zorvik");
  installGame(engine);
  return true;
}

bool preparePlayerRecord() {
  Game_Manager* manager = Game_Manager::Instance();
  if (!manager || !manager->StorageManager) {
    engine::log::error("zorvik : \nno game manager to hold the player record");
    return false;
  }
  StorageManagerClass& storage = *manager->StorageManager;
  if (storage.IsThereAFileToLoad()) {
    if (auto record = storage.readLocalFile()) {
      Data_Vault::playerData = std::move(*record);
      storage.fileLoaded = true;
      return true;
    }
    engine::log::error("zorvik : \nthe save file {} could not be read; it is left as it is",
                       storage.playerFilePath());
    return false;
  }
  storage.SaveData_NewUser("Player");
  return true;
}

bool afterFrame(engine::Engine& engine, const AppOptions& options, int frame) {
  if (options.screenshotFile.empty() || frame != options.screenshotFrame) return true;
  auto* renderer = engine.world().service<engine::Renderer>();
  if (!renderer || !renderer->screenshot(options.screenshotFile)) {
    engine::log::error("zorvik : \ncould not write the screenshot {}", options.screenshotFile);
    return true;
  }
  engine::log::info("zorvik : \nwrote {}", options.screenshotFile);
  return true;
}

}  // namespace app
