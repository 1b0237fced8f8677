#pragma once
// The interface backend: lays out every canvas, feeds input to the event system and fills
// the draw list the renderer draws last. Layout walks each canvas depth first in child
// order, skipping inactive objects; that order is the drawing order (later siblings on
// top) and, reversed, the ray cast order. Canvases go by sortOrder.
//
// Services it provides: UiSystem, EventSystem and its DrawList2D. Frame hooks: beginFrame
// lays out and routes input; at render time the interface is laid out again (after the
// game's updates) and drawn. A headless run that draws nothing lays out only when input
// needs a hit test. With a Renderer, register fill (or append) as the renderer's
// interface source, which also passes the window size; the own DrawList2D is then left
// empty. Without a renderer, render fills the own list for whoever reads it. Without an
// input source of its own it reads the Input service (add it after the Input system);
// without a sprite resolver it looks image names up in the TextureCache service.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/object/Handle.h"
#include "engine/object/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiInput.h"

namespace engine {
class World;
class SceneObject;
namespace text {
class TextSystem;
}
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class InputField;
class InputUiSource;

class UiSystem : public EngineSystem {
 public:
  // The text system is shared with the renderer; without one, texts are not drawn. The
  // world must not outlive the system with its services still pointing here (the engine
  // destroys the world first).
  explicit UiSystem(World& world, text::TextSystem* texts = nullptr);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  void setScreenSize(Vec2 pixels) { screen_ = pixels; }
  Vec2 screenSize() const { return screen_; }
  // The source must outlive this system (or be replaced first).
  void setInputSource(UiInputSource* source) { source_ = source; }
  UiInputSource* inputSource() const { return source_; }
  EventSystem& events() { return events_; }
  World& world() const { return world_; }
  text::TextSystem* textSystem() const { return texts_; }
  // Moves on when the glyph atlas was emptied, so cached text layouts are redone.
  std::uint32_t atlasEpoch() const { return atlasEpoch_; }

  // Turns an image name from a scene file into the renderer's image id (0: none).
  void setSpriteResolver(std::function<std::uint32_t(const std::string&)> resolver) {
    spriteResolver_ = std::move(resolver);
  }
  std::uint32_t resolveSprite(const std::string& name) const;

  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);

  void layout();
  // Lays out and writes the frame's interface geometry into `list` (cleared first).
  void fill(DrawList2D& list);
  // The same, appending to what the list already holds.
  void append(DrawList2D& list);
  const DrawList2D& drawList() const { return drawList_; }
  // Widgets under the point, top-most first (lays out first when outside a frame or when
  // the layout is from an earlier frame).
  std::vector<ObjectHandle> raycastAll(Vec2 screen);
  std::size_t widgetCount() const { return nodes_.size(); }

  void beginFrame(Engine& engine) override;
  void render(Engine& engine) override;
  // Without a renderer, whether render fills the own draw list (on by default, for whoever
  // reads it). A headless game that nobody watches turns it off; beginFrame still lays the
  // interface out for input.
  void setFillsListWithoutRenderer(bool fills) { fillsWithoutRenderer_ = fills; }

 private:
  struct Node {
    SceneObject* object = nullptr;  // valid during layout and fill only
    ObjectHandle handle;
    Graphic* graphic = nullptr;
    InputField* inputField = nullptr;
    Rect rect;
    Mat4 toScreen{1.0f};
    ClipRect clip;
    float alpha = 1;
    float scale = 1;
    bool blocksRaycasts = true;
    std::uint32_t end = 0;  // one past the last node of the subtree
  };
  struct Inherited {
    Mat4 toCanvas{1.0f};
    Mat4 canvasToScreen{1.0f};
    Rect rect;
    ClipRect clip;
    float alpha = 1;
    float scale = 1;
    bool blocks = true;
  };

  void visit(SceneObject& object, const Inherited& parent, bool isRoot);
  std::vector<Canvas*> rootCanvases();
  void adoptExistingCanvases();
  void followServices();

  World& world_;
  text::TextSystem* texts_;
  UiInputSource* source_ = nullptr;
  EventSystem events_;
  Vec2 screen_{1080, 1920};
  std::vector<ComponentHandle<Canvas>> canvases_;
  std::vector<Node> nodes_;
  DrawList2D drawList_;
  bool fillsWithoutRenderer_ = true;
  std::unique_ptr<InputUiSource> inputSource_;  // over the Input service, when no source is set
  std::function<std::uint32_t(const std::string&)> spriteResolver_;
  std::uint32_t atlasEpoch_ = 0;
  std::size_t lastGlyphCount_ = 0;
  std::int64_t layoutFrame_ = -1;
};

}  // namespace engine::ui
