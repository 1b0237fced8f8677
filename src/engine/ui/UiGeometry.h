#pragma once
// Rectangles and matrices of widgets computed on demand, from the root canvas down. The
// per-frame layout computes the same values top-down for every widget at once; these
// serve widgets and game code that need one object's geometry between layouts.
#include "engine/object/Math.h"
#include "engine/object/SceneObject.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class Canvas;

struct NodeGeometry {
  Rect rect;                 // own rectangle, own space
  Mat4 toCanvas{1.0f};       // own space to the root canvas's space
  Canvas* canvas = nullptr;  // the root canvas
};

// The outermost canvas above (or on) the object; nullptr outside interfaces.
Canvas* rootCanvasOf(const SceneObject& object);
// False when the object is not under a canvas.
bool geometryOf(SceneObject& object, NodeGeometry& out);
// Own rectangle for a parent rectangle: the RectTransform's, or the parent's whole
// rectangle for an object without one (a plain grouping object).
Rect childRect(SceneObject& child, const Rect& parentRect);
// Parent space to own space from the Transform (position after syncing, rotation, scale).
Mat4 localMatrix(const SceneObject& object);
// Window pixels to the object's own space; false outside interfaces or when the widget
// is scaled to nothing.
bool screenToLocal(SceneObject& object, Vec2 screen, Vec2& local);
// The object's own space to window pixels.
bool localToScreen(SceneObject& object, Mat4& out);

}  // namespace engine::ui
