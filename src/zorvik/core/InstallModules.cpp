#include "zorvik/core/InstallModules.h"

#include <memory>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/RegisterAnimComponents.h"
#include "engine/audio/Audio.h"
#include "engine/audio/RegisterAudioComponents.h"
#include "engine/bundles/BundleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequests.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RayHit.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PhysicsWorldPointer.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/UiSystem.h"
#include "platform/InstallPlatform.h"
#include "platform/assetdelivery/LocalAssetPackService.h"
#include "platform/assetdelivery/LocalExpansionFileService.h"
#include "zorvik/core/GameSetup.h"

namespace {

// Holds the text stack for the engine: added before the interface and the renderer, so it
// outlives both (the engine destroys its systems last added first).
class TextHolder final : public engine::EngineSystem {
 public:
  explicit TextHolder(engine::Engine& engine) { engine.world().provide<engine::text::TextSystem>(&texts); }
  engine::text::TextSystem texts;
};

// Without a renderer, particle systems still simulate (headless runs and tools) and still
// hit colliders: they register with this registry instead of the renderer's.
class ParticleRegistryHolder final : public engine::EngineSystem {
 public:
  explicit ParticleRegistryHolder(engine::Engine& engine) {
    engine.world().provide<engine::RenderRegistry>(&registry);
  }
  engine::RenderRegistry registry;
};

void registerEngineComponents(engine::ComponentRegistry& registry) {
  engine::registerPhysicsComponents(registry);
  engine::registerRenderComponents(registry);
  engine::registerAnimComponents(registry);
  engine::registerAudioComponents(registry);
  engine::ui::registerUiComponents(registry);
}

// Particles collide with physics colliders; mesh colliders without a mesh of their own take
// the one the object shows.
void connectPhysics(engine::PhysicsWorld& physics, engine::RenderRegistry* registry) {
  physics.setMeshResolver([](engine::SceneObject& object) -> engine::SharedMesh {
    auto* filter = object.getComponent<engine::MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
  });
  if (!registry) return;
  registry->particleCollisionQuery = [&physics](engine::Vec3 from, engine::Vec3 to, engine::Vec3& hit,
                                                engine::SceneObject*& hitObject) {
    engine::RayHit h;
    if (!physics.particleHit(from, to, engine::PhysicsWorld::kAllLayers, h)) return false;
    hit = h.point;
    hitObject = h.object();
    return hitObject != nullptr;
  };
}

// The renderer draws the interface last, at the window's size; images are found by name.
void connectInterface(engine::ui::UiSystem& ui, engine::Renderer& renderer) {
  ui.setScreenSize(renderer.screenSize());
  ui.setSpriteResolver([&renderer](const std::string& name) { return renderer.textures().findByName(name); });
  renderer.addInterfaceSource([&ui](engine::DrawList2D& list, engine::Vec2 size) {
    ui.setScreenSize(size);
    ui.fill(list);
  });
}

}  // namespace

InstalledModules installModules(engine::Engine& engine, const ModuleOptions& options) {
  registerEngineComponents(engine.registry());

  // The order below is the order of the systems' hooks in every frame; docs/frame-order.md
  // gives the reasons.
  InstalledModules m;
  if (options.input) m.input = &engine.addSystem(std::make_unique<engine::Input>(engine));
  if (options.webRequests) m.webRequests = &engine.addSystem(std::make_unique<engine::WebRequests>(engine));
  if (options.bundles && m.webRequests) {
    const std::string cache = options.bundleCacheFolder.empty()
                                  ? engine.paths().persistentDataPath + "/bundles"
                                  : options.bundleCacheFolder;
    m.bundles = &engine.addSystem(std::make_unique<engine::BundleSystem>(engine, cache));
  }
  if (options.assetDelivery) {
    engine.addSystem(std::make_unique<LocalAssetPackService>(engine, *options.assetDelivery));
    engine.addSystem(std::make_unique<LocalExpansionFileService>(engine, *options.assetDelivery));
  }
  if (options.physics) m.physics = &engine.addSystem(std::make_unique<engine::PhysicsWorld>(engine));
  if (options.animations)
    m.animations = &engine.addSystem(std::make_unique<engine::AnimationLibrary>(engine));
  if (options.text) m.text = &engine.addSystem(std::make_unique<TextHolder>(engine)).texts;
  if (options.interface) {
    // Without an input source of its own it reads the Input service.
    m.interface = &engine.addSystem(std::make_unique<engine::ui::UiSystem>(engine.world(), m.text));
    if (m.physics)
      m.interface->events().setWorldPointer(
          std::make_unique<engine::ui::PhysicsWorldPointer>(engine.world()));
    // Headless with nothing drawn, the interface's shapes would be built for no one.
    if (!options.render) m.interface->setFillsListWithoutRenderer(false);
  }
  if (options.render) {
    m.renderer = &engine.addSystem(std::make_unique<engine::Renderer>(engine, options.renderer));
    if (m.text) m.renderer->setTextSystem(m.text);
    if (m.interface) connectInterface(*m.interface, *m.renderer);
    if (m.input)
      m.input->addResizeListener(
          [r = m.renderer](int width, int height) { r->setScreenSize(width, height); });
  }
  if (m.physics) {
    engine::RenderRegistry* particles = m.renderer ? &m.renderer->registry() : nullptr;
    if (!particles) particles = &engine.addSystem(std::make_unique<ParticleRegistryHolder>(engine)).registry;
    connectPhysics(*m.physics, particles);
  }
  if (options.audio) m.audio = &engine.addSystem(std::make_unique<engine::Audio>(engine));
  if (options.platform) installPlatformServices(engine, options.platformSettings);
  if (options.game) installGame(engine);
  return m;
}
