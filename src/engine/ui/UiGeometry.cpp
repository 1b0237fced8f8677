/*
 * Finds one object's rectangle and matrix by recursing up to the root canvas and combining the
 * results on the way back down. The screen conversions build on geometryOf and add the canvas's
 * own mapping to window pixels.
 */
#include "engine/ui/UiGeometry.h"

#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Canvas* rootCanvasOf(const SceneObject& object) {
  Canvas* found = nullptr;
  // The walk continues to the top instead of stopping at the first canvas, so the last one found
  // is the outermost.
  for (const SceneObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->getComponent<Canvas>()) found = c;
  return found;
}

Rect childRect(SceneObject& child, const Rect& parentRect) {
  if (RectTransform* rt = child.getComponent<RectTransform>()) {
    rt->syncPosition(parentRect);
    return rt->rectIn(parentRect);
  }
  return parentRect;
}

Mat4 localMatrix(const SceneObject& object) {
  const Transform& t = object.transform();
  // Points are scaled first, then rotated, then moved.
  Mat4 m = glm::translate(Mat4(1.0f), t.localPosition());
  m *= glm::mat4_cast(t.localRotation());
  m = glm::scale(m, t.localScale());
  return m;
}

bool geometryOf(SceneObject& object, NodeGeometry& out) {
  Canvas* canvas = rootCanvasOf(object);
  if (!canvas) return false;
  if (&canvas->object() == &object) {
    out = {canvas->rootRect(), Mat4(1.0f), canvas};
    return true;
  }
  NodeGeometry parent;
  if (!object.parent() || !geometryOf(*object.parent(), parent)) return false;
  // childRect has to run before localMatrix: it syncs the position that localMatrix then reads
  // from the Transform.
  out.rect = childRect(object, parent.rect);
  out.toCanvas = parent.toCanvas * localMatrix(object);
  out.canvas = canvas;
  return true;
}

bool localToScreen(SceneObject& object, Mat4& out) {
  NodeGeometry g;
  if (!geometryOf(object, g)) return false;
  out = g.canvas->canvasToScreen() * g.toCanvas;
  return true;
}

bool screenToLocal(SceneObject& object, Vec2 screen, Vec2& local) {
  Mat4 m;
  if (!localToScreen(object, m)) return false;
  // Only the plane z = 0 of the widget matters: invert the 2D part.
  const float a = m[0][0], b = m[1][0], c = m[0][1], d = m[1][1];
  const float det = a * d - b * c;
  // A near-zero determinant means the widget is collapsed to a line or point, and dividing by it
  // would give meaningless coordinates.
  if (std::abs(det) < 1e-12f) return false;
  const float px = screen.x - m[3][0], py = screen.y - m[3][1];
  local = {(d * px - b * py) / det, (-c * px + a * py) / det};
  return true;
}

}  // namespace engine::ui
