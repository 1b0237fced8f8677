#pragma once
// Turning widget shapes into draw-list quads. Shapes are convex polygons in the widget's
// own space with texture coordinates; fills cut them with half-planes before they are
// mapped to window pixels and fanned into quads (a convex polygon's fan pairs up into
// quads v0, vi, vi+1, vi+2, the last one folded when the count is odd).
#include <vector>

#include "engine/object/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

struct UiVertex {
  Vec2 pos;
  Vec2 uv;
};

using Polygon = std::vector<UiVertex>;

std::uint8_t toByte(float unit);
Vertex2D toVertex(const Mat4& toScreen, const UiVertex& v, const Color& color);

// A rectangle, corners clockwise on screen from the top-left, uv (0,0) top-left.
Polygon rectPolygon(const Rect& r);
// A rectangle with rounded corners (radius clamped to half the shorter side).
Polygon roundedRectPolygon(const Rect& r, float radius, int segmentsPerCorner);
// Keeps the part where dot(p - point, normal) >= 0; uv follows the cut.
void clipHalfPlane(Polygon& poly, Vec2 point, Vec2 normal);

void emitPolygon(DrawList2D& list, const Polygon& poly, const Mat4& toScreen, const Color& color,
                 TextureKey texture, ClipRect clip);

}  // namespace engine::ui
