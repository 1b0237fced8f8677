#pragma once
// Procedural meshes for the low-poly look: every shape the levels need is built from a few
// parameters, so content stays small and physics can collide with the very same geometry.
// Conventions: +Y up, shapes centred on the origin unless stated, triangles wound clockwise
// seen from the front (cross(b - a, c - a) points outwards). No GPU state here.
#include <vector>

#include "engine/object/MeshData.h"

namespace engine::meshgen {

// Revolves a profile of (radius, height) points about the Y axis. Consecutive profile
// segments meeting at more than `creaseDegrees` get separate normals (hard edge).
MeshData lathe(const std::vector<Vec2>& profile, int segments, float creaseDegrees = 50);

struct BowlShape {
  float radius = 1;    // outer radius at the rim
  float depth = 0.6f;  // outer height from the base to the rim
  float wallThickness = 0.08f;
  float baseRadius = 0.45f;  // flat foot under the bowl
  float rimRoundness = 1;    // 0 flat rim, 1 half-round rim
  int segments = 24;
  int rings = 6;  // profile steps along each wall
};
// A bowl with a real wall: the outer skin, a rounded rim and the inner skin (base at y = 0).
MeshData bowl(const BowlShape& shape);

// An ellipsoid; `taper` > 0 narrows the top (an egg), 0 gives a plain ellipsoid.
MeshData ellipsoid(Vec3 radii, int segments = 24, int rings = 16, float taper = 0);
MeshData box(Vec3 size);
// Centred on the origin, axis along Y. radiusTop 0 gives a cone.
MeshData cylinder(float radiusBottom, float radiusTop, float height, int segments = 24, bool caps = true);
MeshData cone(float radius, float height, int segments = 24);
// In the XZ plane around the Y axis.
MeshData torus(float majorRadius, float minorRadius, int segments = 32, int sides = 12);
// Total height includes the two half-spheres; axis along Y.
MeshData capsule(float radius, float height, int segments = 24, int rings = 8);
// A round tube through the points (path legs, rails, pipes), capped at both ends.
MeshData pathTube(const std::vector<Vec3>& points, float radius, int sides = 10);
// A flat square in the XZ plane facing +Y.
MeshData plane(Vec2 size, int subdivisions = 1);

// Unshares vertices so every triangle gets its own face normal (faceted look).
MeshData flatShaded(const MeshData& mesh);
void setVertexColor(MeshData& mesh, const Color& color);
// Shades vertex colours from `bottom` to `top` along Y (soft painted gradients).
void setVertexGradient(MeshData& mesh, const Color& bottom, const Color& top);
void transform(MeshData& mesh, const Mat4& matrix);
void append(MeshData& into, const MeshData& part);
// Axis-aligned bounds of the positions (zero box for an empty mesh).
void bounds(const MeshData& mesh, Vec3& min, Vec3& max);

// Blend shape from a deformation of the base positions: vertices are scaled about `pivot`
// and moved by `offset`; with a falloff band only vertices above `fromY` move, reaching full
// effect at `fromY + falloff` (a cannon mouth closing, a blower squeezing).
struct Deformation {
  Vec3 scale{1, 1, 1};
  Vec3 pivot{0, 0, 0};
  Vec3 offset{0, 0, 0};
  bool banded = false;
  float fromY = 0;
  float falloff = 0;
};
void addBlendShape(MeshData& mesh, const std::string& name, const Deformation& deformation);

}  // namespace engine::meshgen
