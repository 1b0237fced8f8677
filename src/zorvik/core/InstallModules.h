#pragma once
// The one place the engine is put together: every module's components go into the
// registry, and the systems asked for are added in the frame order of
// docs/frame-order.md. The game binary, the level session, the tests and the tools fill a
// ModuleOptions and call installModules; none of them adds an engine system of its own
// before these.
#include <optional>
#include <string>

#include "engine/render/Renderer.h"
#include "platform/assetdelivery/AssetDeliverySettings.h"

namespace engine {
class Engine;
class Input;
class WebRequests;
class PhysicsWorld;
class AnimationLibrary;
class Audio;
class BundleSystem;
namespace ui {
class UiSystem;
}
namespace text {
class TextSystem;
}
}  // namespace engine

// Defaults: the whole game in a window.
struct ModuleOptions {
  bool input = true;
  bool webRequests = true;
  // Content bundles and their cache (needs webRequests); the cache folder defaults to
  // "<persistent data>/bundles".
  bool bundles = true;
  std::string bundleCacheFolder;
  // The local stand-ins of the store's asset-pack service and expansion-file downloader,
  // when given.
  std::optional<AssetDeliverySettings> assetDelivery;
  bool physics = true;
  bool animations = true;  // the shipped animation controllers
  bool text = true;        // fonts for the interface and the renderer, owned by the engine
  bool interface = true;
  bool render = true;
  engine::Renderer::Options renderer;  // mode None: the render services, nothing drawn
  bool audio = true;                   // silent when the engine is headless
  bool game = true;                    // the game's components and the manager's binding
};

// The systems added (nullptr: not asked for), owned by the engine.
struct InstalledModules {
  engine::Input* input = nullptr;
  engine::WebRequests* webRequests = nullptr;
  engine::BundleSystem* bundles = nullptr;
  engine::PhysicsWorld* physics = nullptr;
  engine::AnimationLibrary* animations = nullptr;
  engine::text::TextSystem* text = nullptr;
  engine::ui::UiSystem* interface = nullptr;
  engine::Renderer* renderer = nullptr;
  engine::Audio* audio = nullptr;
};

// Call once on a new engine, before the first scene loads.
InstalledModules installModules(engine::Engine& engine, const ModuleOptions& options = {});
