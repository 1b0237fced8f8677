/*
 * Builds convex polygons in a widget's own space, cuts them with half-planes and writes them to
 * the draw list as quads. Texture coordinates travel with the vertices, so a cut shape shows the
 * matching part of its image; the mapping to window pixels and the colour conversion happen last,
 * in toVertex.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

std::uint8_t toByte(float unit) {
  // Clamping comes first because an out-of-range value would wrap in the cast. 0.5 becomes 127.5
  // and rounds to 128.
  return static_cast<std::uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f));
}

Vertex2D toVertex(const Mat4& m, const UiVertex& v, const Color& color) {
  Vertex2D out;
  // The matrix is indexed by column, so m[3] holds the translation. Widgets lie in the plane z =
  // 0, so the z column is left out.
  out.x = m[0][0] * v.pos.x + m[1][0] * v.pos.y + m[3][0];
  out.y = m[0][1] * v.pos.x + m[1][1] * v.pos.y + m[3][1];
  out.u = v.uv.x;
  out.v = v.uv.y;
  out.r = toByte(color.r);
  out.g = toByte(color.g);
  out.b = toByte(color.b);
  out.a = toByte(color.a);
  return out;
}

namespace {
Vec2 uvAt(const Rect& r, Vec2 p) {
  const float u = r.width != 0 ? (p.x - r.x) / r.width : 0;
  // v is flipped because own space is y up while v = 0 is the top of the image. A zero-sized side
  // yields 0 instead of a division by zero.
  const float v = r.height != 0 ? 1.0f - (p.y - r.y) / r.height : 0;
  return {u, v};
}
}  // namespace

Polygon rectPolygon(const Rect& r) {
  // Own space is y up, so the top edge is yMax; on screen these run clockwise.
  return {{{r.x, r.yMax()}, {0, 0}},
          {{r.xMax(), r.yMax()}, {1, 0}},
          {{r.xMax(), r.y}, {1, 1}},
          {{r.x, r.y}, {0, 1}}};
}

Polygon roundedRectPolygon(const Rect& r, float radius, int segments) {
  radius = std::clamp(radius, 0.0f, std::min(std::abs(r.width), std::abs(r.height)) * 0.5f);
  if (radius <= 0) return rectPolygon(r);
  segments = std::clamp(segments, 1, 32);
  Polygon poly;
  poly.reserve(static_cast<size_t>(4 * (segments + 1)));
  // Corner centres in screen-clockwise order (top-left, top-right, bottom-right, bottom-left)
  // with the angle each arc starts at, in own space (y up).
  const Vec2 centres[4] = {{r.x + radius, r.yMax() - radius},
                           {r.xMax() - radius, r.yMax() - radius},
                           {r.xMax() - radius, r.y + radius},
                           {r.x + radius, r.y + radius}};
  const float pi = 3.14159265358979f;
  const float starts[4] = {pi, pi * 0.5f, 0, -pi * 0.5f};
  for (int c = 0; c < 4; ++c)
    for (int s = 0; s <= segments; ++s) {
      // Angles decrease, which runs clockwise on screen: the top-left arc goes from pi (its left
      // end) to pi/2 (its top end). The next arc starts at pi/2, so the straight edges arise from
      // joining consecutive arcs.
      const float a = starts[c] - (pi * 0.5f) * static_cast<float>(s) / static_cast<float>(segments);
      const Vec2 p = centres[c] + radius * Vec2(std::cos(a), std::sin(a));
      poly.push_back({p, uvAt(r, p)});
    }
  return poly;
}

void clipHalfPlane(Polygon& poly, Vec2 point, Vec2 normal) {
  if (poly.empty()) return;
  Polygon out;
  out.reserve(poly.size() + 2);
  for (size_t i = 0; i < poly.size(); ++i) {
    const UiVertex& a = poly[i];
    const UiVertex& b = poly[(i + 1) % poly.size()];
    const float da = glm::dot(a.pos - point, normal);
    const float db = glm::dot(b.pos - point, normal);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) {
      // The two distances lie on different sides, so the divisor is not zero. With da = 3 and db =
      // -1, t is 0.75 and the new vertex sits three quarters of the way from a to b.
      const float t = da / (da - db);
      out.push_back({a.pos + (b.pos - a.pos) * t, a.uv + (b.uv - a.uv) * t});
    }
  }
  poly = std::move(out);
}

void emitPolygon(DrawList2D& list, const Polygon& poly, const Mat4& toScreen, const Color& color,
                 TextureKey texture, ClipRect clip) {
  if (poly.size() < 3) return;
  const Vertex2D first = toVertex(toScreen, poly[0], color);
  // Stepping by two covers two fan triangles per quad. Six vertices give (0,1,2,3) and (0,3,4,5);
  // five give (0,1,2,3) and (0,3,4,4), where the repeated corner leaves a single triangle.
  for (size_t i = 1; i + 1 < poly.size(); i += 2) {
    Vertex2D q[4];
    q[0] = first;
    q[1] = toVertex(toScreen, poly[i], color);
    q[2] = toVertex(toScreen, poly[i + 1], color);
    q[3] = i + 2 < poly.size() ? toVertex(toScreen, poly[i + 2], color) : q[2];
    list.addQuad(q, texture, clip);
  }
}

}  // namespace engine::ui
