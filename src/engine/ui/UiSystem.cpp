/*
 * Lays out the active canvases into a flat list of nodes, then uses that list both to draw and to
 * hit-test. visit walks the object tree parent first, passing rectangle, matrix, clip, alpha and
 * raycast blocking down, so list order is paint order and the reversed list runs front to back. In
 * a frame, beginFrame picks up the screen size and input source, lays out if something will be
 * drawn and feeds the events; render or an outside caller of append then lays out again and draws.
 * raycastAll reuses the layout of the current frame when there is one.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/object/World.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputUiSource.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutHook.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiGeometry.h"

namespace engine::ui {

namespace {

// A width of zero or less stands for no clipping, so the other rectangle wins unchanged.
ClipRect intersect(const ClipRect& a, const ClipRect& b) {
  if (a.width <= 0) return b;
  if (b.width <= 0) return a;
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // An empty intersection still clips (everything): keep a tiny positive width.
  return {x0, y0, std::max(x1 - x0, 1e-3f), std::max(y1 - y0, 0.0f)};
}

// Gives the axis-aligned box around the transformed corners, so a rotated mask clips to its
// bounding box, not to its tilted outline. The minimum width keeps a collapsed mask from reading
// as no clipping.
ClipRect screenBounds(const Mat4& m, const Rect& r) {
  const Vec2 corners[4] = {r.min(), {r.xMax(), r.y}, r.max(), {r.x, r.yMax()}};
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (const Vec2& c : corners) {
    const float x = m[0][0] * c.x + m[1][0] * c.y + m[3][0];
    const float y = m[0][1] * c.x + m[1][1] * c.y + m[3][1];
    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
  }
  return {x0, y0, std::max(x1 - x0, 1e-3f), y1 - y0};
}

bool clipContains(const ClipRect& c, Vec2 p) {
  return c.width <= 0 || (p.x >= c.x && p.x <= c.x + c.width && p.y >= c.y && p.y <= c.y + c.height);
}

}  // namespace

UiSystem::UiSystem(World& world, text::TextSystem* texts)
    : world_(world), texts_(texts ? texts : world.service<text::TextSystem>()), events_(*this) {
  world_.provide<UiSystem>(this);
  world_.provide<EventSystem>(&events_);
  world_.provide<DrawList2D>(&drawList_);
  // Canvases that were active before this system was built are found by a walk over the world;
  // addCanvas ignores duplicates.
  adoptExistingCanvases();
}

// The engine tears the world down before its systems, so the world is gone here and
// its service table with it; nothing to withdraw.
UiSystem::~UiSystem() = default;

std::uint32_t UiSystem::resolveSprite(const std::string& name) const {
  std::uint32_t id = 0;
  // A resolver that is set replaces the texture cache entirely: if it returns 0, the cache is not
  // asked. An id of 0 means no image and is logged.
  if (spriteResolver_)
    id = spriteResolver_(name);
  else if (const TextureCache* cache = world_.service<TextureCache>())
    id = cache->findByName(name);
  if (id == 0) log::warn("UiSystem : \nno image named \"{}\"", name);
  return id;
}

void UiSystem::adoptExistingCanvases() {
  std::vector<SceneObject*> stack = world_.roots();
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    for (Canvas* c : o->getComponents<Canvas>())
      if (c->isActiveAndEnabled()) addCanvas(*c);
    for (SceneObject* child : o->children()) stack.push_back(child);
  }
}

void UiSystem::addCanvas(Canvas& canvas) {
  const ComponentHandle<Canvas> h(&canvas);
  if (std::find(canvases_.begin(), canvases_.end(), h) == canvases_.end()) canvases_.push_back(h);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  const ComponentHandle<Canvas> h(&canvas);
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), h), canvases_.end());
}

std::vector<Canvas*> UiSystem::rootCanvases() {
  // Dead handles are dropped first because the loop below dereferences what is left without a null
  // check.
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const auto& h) { return !h; }),
                  canvases_.end());
  std::vector<Canvas*> roots;
  for (const auto& h : canvases_) {
    Canvas* c = h.get();
    // A canvas inside another one is laid out as part of it.
    if (c->isActiveAndEnabled() && rootCanvasOf(c->object()) == c) roots.push_back(c);
  }
  // Later roots are painted over earlier ones, so a higher sortOrder ends up on top. The stable
  // sort keeps registration order among equal values.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  return roots;
}

void UiSystem::layout() {
  if (texts_) {
    const std::size_t glyphs = texts_->atlas().glyphCount();
    // A shrinking glyph count shows that the atlas dropped glyphs, so texture coordinates in
    // cached layouts may be stale. The epoch is part of Text's cache key, and raising it makes
    // those texts lay out again.
    if (glyphs < lastGlyphCount_) ++atlasEpoch_;
    lastGlyphCount_ = glyphs;
  }
  nodes_.clear();
  for (Canvas* canvas : rootCanvases()) {
    canvas->setScreenSize(screen_);
    Inherited root;
    root.canvasToScreen = canvas->canvasToScreen();
    root.scale = canvas->scale();
    visit(canvas->object(), root, true);
  }
  // The frame stamp is what lets raycastAll tell whether nodes_ belongs to the current frame.
  layoutFrame_ = world_.time().frameCount();
}

// Appends the object and its active descendants to nodes_. Inherited state is copied for this
// object, so what a group or mask changes reaches its children but not its siblings.
void UiSystem::visit(SceneObject& object, const Inherited& parent, bool isRoot) {
  if (!object.activeInHierarchy()) return;
  Inherited here = parent;
  Graphic* graphic = nullptr;
  InputField* field = nullptr;
  LayoutGroup* group = nullptr;
  bool mask = false;
  Canvas* canvas = nullptr;
  Selectable* selectables[4];
  std::size_t selectableCount = 0;
  for (const auto& c : object.components()) {
    Component* comp = c.get();
    if (comp->isDestroyed()) continue;
    if (isRoot && !canvas) canvas = componentCast<Canvas>(comp);
    // A disabled selectable still shows its disabled tint.
    if (auto* s = componentCast<Selectable>(comp)) {
      if (selectableCount < std::size(selectables)) selectables[selectableCount] = s;
      // Counting goes on past the array's capacity; a count above four makes the code below fetch
      // the full list instead.
      ++selectableCount;
    }
    if (!comp->enabled()) continue;
    // Hooks run before the children are visited, so anchors that a hook such as Slider's writes on
    // descendants take effect in this same pass.
    if (auto* hook = componentCast<LayoutHook>(comp)) hook->beforeLayout();
    if (auto* g = componentCast<Graphic>(comp); g && !graphic) graphic = g;
    if (auto* f = componentCast<InputField>(comp)) field = f;
    if (auto* l = componentCast<LayoutGroup>(comp); l && !group) group = l;
    if (auto* cg = componentCast<CanvasGroup>(comp)) {
      // Alpha multiplies down the tree: a group at 0.5 inside another at 0.5 shows its content at
      // 0.25. With ignoreParentGroups it restarts at 0.5, and raycast blocking restarts likewise.
      if (cg->ignoreParentGroups) {
        here.alpha = cg->alpha;
        here.blocks = cg->blocksRaycasts;
      } else {
        here.alpha *= cg->alpha;
        here.blocks = here.blocks && cg->blocksRaycasts;
      }
    }
    if (componentCast<RectMask>(comp)) mask = true;
  }

  if (isRoot) {
    here.rect = canvas ? canvas->rootRect() : Rect{};
    here.toCanvas = Mat4(1.0f);
  } else {
    here.rect = childRect(object, parent.rect);
    here.toCanvas = parent.toCanvas * localMatrix(object);
  }
  const Mat4 toScreen = here.canvasToScreen * here.toCanvas;
  if (mask) here.clip = intersect(parent.clip, screenBounds(toScreen, here.rect));
  // The group needs this object's rectangle, and must place the children before the loop below
  // reads their rectangles.
  if (group) group->arrange(object, here.rect);
  if (selectableCount <= std::size(selectables)) {
    for (std::size_t i = 0; i < selectableCount; ++i) selectables[i]->refreshTint();
  } else {
    for (Selectable* s : object.getComponents<Selectable>()) s->refreshTint();
  }

  // An index is kept because the recursive calls grow nodes_ and may reallocate it, which would
  // leave a reference dangling.
  const auto index = static_cast<std::uint32_t>(nodes_.size());
  Node node;
  node.object = &object;
  node.handle = object.handle();
  node.graphic = graphic;
  node.inputField = field;
  node.rect = here.rect;
  node.toScreen = toScreen;
  // The mask clips what is below it; its own graphic (the viewport's) is not cut.
  node.clip = parent.clip;
  node.alpha = here.alpha;
  node.scale = here.scale;
  node.blocksRaycasts = here.blocks;
  nodes_.push_back(node);
  for (SceneObject* child : object.children()) visit(*child, here, false);
  // One past the last descendant: an object at index 3 with two leaf children at 4 and 5 gets end
  // 6, and a leaf gets its own index plus one.
  nodes_[index].end = static_cast<std::uint32_t>(nodes_.size());
}

void UiSystem::fill(DrawList2D& list) {
  list.clear();
  append(list);
}

void UiSystem::append(DrawList2D& list) {
  // A fresh layout renews the raw graphic and field pointers in nodes_ right before they are
  // followed.
  layout();
  struct Open {
    std::uint32_t end;
    InputField* field;
    float alpha;
  };
  // Focused input fields whose subtree is still being drawn. Subtree ranges nest, so the innermost
  // field is at the back and closes first.
  std::vector<Open> open;
  const auto closeUpTo = [&](std::uint32_t index) {
    // The overlay is drawn once the whole subtree is done, so it covers the field's children but
    // stays below later siblings. A field with end 6 gets it just before node 6 is drawn.
    while (!open.empty() && open.back().end <= index) {
      open.back().field->drawOverlay(list, open.back().alpha);
      open.pop_back();
    }
  };
  for (std::uint32_t i = 0; i < nodes_.size(); ++i) {
    closeUpTo(i);
    Node& n = nodes_[i];
    if (n.graphic && n.graphic->isActiveAndEnabled()) {
      DrawContext ctx{list, n.toScreen, n.rect, n.clip, n.alpha, n.scale, this};
      n.graphic->draw(ctx);
    }
    if (n.inputField && n.inputField->isFocused()) open.push_back({n.end, n.inputField, n.alpha});
  }
  // Closes fields whose subtree reaches the end of the list, which the loop has no later node to
  // trigger.
  closeUpTo(UINT32_MAX);
}

std::vector<ObjectHandle> UiSystem::raycastAll(Vec2 screen) {
  // Outside a frame the counter cannot show whether things have moved since the last layout, so
  // the layout is redone.
  if (!world_.time().inFrame() || layoutFrame_ != world_.time().frameCount()) layout();
  std::vector<ObjectHandle> hits;
  // Going backwards through paint order puts the front-most hit first in the result.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const Node& n = *it;
    if (!n.blocksRaycasts) continue;
    // The layout may date from earlier in the frame, so the object is looked up through its handle
    // and its active state checked again.
    SceneObject* o = n.handle.get();
    if (!o || !o->activeInHierarchy()) continue;
    bool target = false;
    for (Graphic* g : o->getComponents<Graphic>())
      if (g->raycastTarget && g->isActiveAndEnabled()) target = true;
    if (!target || !clipContains(n.clip, screen)) continue;
    const Mat4& m = n.toScreen;
    const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
    const float det = a * d - b * c;
    if (std::abs(det) < 1e-12f) continue;  // scaled to nothing
    const float px = screen.x - m[3][0], py = screen.y - m[3][1];
    // The point is taken into the widget's own space by inverting the 2D part of its matrix, so
    // rotated and scaled widgets are tested against their true outline.
    const Vec2 local{(d * px - b * py) / det, (-c * px + a * py) / det};
    if (n.rect.contains(local)) hits.push_back(n.handle);
  }
  return hits;
}

void UiSystem::followServices() {
  Input* input = world_.service<Input>();
  if (!input) return;
  // A zero size is ignored and the last usable one kept.
  if (input->screenSize().x > 0 && input->screenSize().y > 0) screen_ = input->screenSize();
  // The input service is wrapped only when no source is set, so an injected source keeps priority.
  if (!source_) {
    inputSource_ = std::make_unique<InputUiSource>(*input);
    source_ = inputSource_.get();
  }
}

void UiSystem::beginFrame(Engine&) {
  followServices();
  if (!source_) return;
  // A run that draws nothing lays the interface out only when input needs a hit test
  // (raycastAll lays out on demand); drawn frames keep their layout here for the game's
  // updates to see.
  if (world_.service<Renderer>() || fillsWithoutRenderer_) layout();
  // Events come after the layout so that their hit tests see this frame's positions.
  events_.process(source_->poll());
}

void UiSystem::render(Engine&) {
  followServices();
  // The renderer pulls the interface through its interface source instead.
  if (world_.service<Renderer>()) {
    drawList_.clear();
  } else if (fillsWithoutRenderer_) {
    fill(drawList_);
  } else {
    drawList_.clear();  // the next frame's beginFrame lays the interface out again
  }
}

}  // namespace engine::ui
