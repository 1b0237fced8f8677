/*
 * Builds meshes from plain numbers and returns them by value, keeping nothing between calls. The
 * round shapes work out a 2D profile and pass it to lathe, which makes their rings, normals and
 * triangles, so a change to lathe reaches them too; box, pathTube and plane emit vertices
 * themselves. The later functions rework a finished mesh, and have to keep its per-vertex arrays
 * and blend shape deltas in step with the positions.
 */
#include "engine/render/MeshGenerators.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"

namespace engine::meshgen {

namespace {

constexpr float kPi = 3.14159265358979f;

// A segment going straight up, tangent (0, 1), yields (1, 0), away from the axis. A profile
// therefore has to run up its outer side and down its inner side; the reverse would turn normals
// and triangles inwards.
Vec2 profileNormal(Vec2 from, Vec2 to) {
  const Vec2 t = to - from;
  const float len = glm::length(t);
  if (len <= 1e-8f) return {0, 0};
  return Vec2(t.y, -t.x) / len;  // the tangent turned clockwise: outwards for the profiles we build
}

void pushTriangle(MeshData& m, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  m.indices.insert(m.indices.end(), {a, b, c});
}

}  // namespace

MeshData lathe(const std::vector<Vec2>& profile, int segments, float creaseDegrees) {
  MeshData m;
  m.name = "Lathe";
  if (profile.size() < 2 || segments < 3) {
    log::error("MeshGenerators : \nlathe needs at least 2 profile points and 3 segments (got {} and {})",
               profile.size(), segments);
    return m;
  }
  const std::size_t n = profile.size();
  // A profile that returns to its first point, as the torus does, also gets its last and first
  // segments blended across the seam.
  const bool closed = glm::length(profile.front() - profile.back()) < 1e-6f;
  std::vector<Vec2> segN(n - 1);
  for (std::size_t s = 0; s + 1 < n; ++s) {
    segN[s] = profileNormal(profile[s], profile[s + 1]);
    // A repeated point borrows the normal before it, so the joint after it is judged against the
    // last real segment instead of a zero vector.
    if (segN[s] == Vec2(0, 0) && s > 0) segN[s] = segN[s - 1];
  }
  const float creaseCos = std::cos(creaseDegrees * kPi / 180.0f);
  auto blended = [&](std::size_t before, std::size_t after) {
    // A limit of 40 degrees has a cosine of about 0.766, so a straight cylinder's wall and cap,
    // with a dot product of 0, stay a crease. Opposite normals cancel in the sum and stay apart
    // whatever the limit.
    if (glm::dot(segN[before], segN[after]) >= creaseCos) {
      const Vec2 sum = segN[before] + segN[after];
      if (glm::length(sum) > 1e-6f) return glm::normalize(sum);
    }
    return Vec2(0, 0);  // crease: keep the segment's own normal
  };
  float totalLength = 0;
  for (std::size_t s = 0; s + 1 < n; ++s) totalLength += glm::length(profile[s + 1] - profile[s]);
  if (totalLength <= 0) totalLength = 1;

  float along = 0;
  auto emitRing = [&](Vec2 point, Vec2 normal, float v) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    // Writes segments + 1 vertices, 25 for 24 segments: the last lies on the first but has u = 1,
    // so the texture doesn't run backwards over the closing strip.
    for (int j = 0; j <= segments; ++j) {
      const float theta = 2 * kPi * static_cast<float>(j) / static_cast<float>(segments);
      const float c = std::cos(theta), sn = std::sin(theta);
      m.positions.emplace_back(point.x * c, point.y, point.x * sn);
      m.normals.push_back(glm::normalize(Vec3(normal.x * c, normal.y, normal.x * sn)));
      m.uvs.emplace_back(static_cast<float>(j) / static_cast<float>(segments), v);
    }
    return base;
  };
  // A smooth joint shares one ring between its two segments; a crease gets two.
  bool havePrevious = false;
  std::uint32_t previousEnd = 0;
  Vec2 previousNormal(0);
  for (std::size_t s = 0; s + 1 < n; ++s) {
    const float segLength = glm::length(profile[s + 1] - profile[s]);
    if (segLength <= 1e-8f) continue;
    Vec2 nStart = segN[s], nEnd = segN[s];
    if (s > 0) {
      if (Vec2 b = blended(s - 1, s); b != Vec2(0, 0)) nStart = b;
    } else if (closed) {
      if (Vec2 b = blended(n - 2, 0); b != Vec2(0, 0)) nStart = b;
    }
    if (s + 2 < n) {
      if (Vec2 b = blended(s, s + 1); b != Vec2(0, 0)) nEnd = b;
    } else if (closed) {
      if (Vec2 b = blended(s, 0); b != Vec2(0, 0)) nEnd = b;
    }
    // Exact comparison works because both sides of a smooth joint call blended with the same pair
    // of segments and get identical floats. At a crease each side has its own segment's normal, so
    // a new ring is emitted.
    const std::uint32_t a = havePrevious && previousNormal == nStart
                                ? previousEnd
                                : emitRing(profile[s], nStart, along / totalLength);
    const std::uint32_t b = emitRing(profile[s + 1], nEnd, (along + segLength) / totalLength);
    // On the axis a ring shrinks to one point, so the triangle with two corners there would have
    // no area. Leaving it out turns a cap or pole into a fan.
    const bool startOnAxis = std::abs(profile[s].x) < 1e-6f;
    const bool endOnAxis = std::abs(profile[s + 1].x) < 1e-6f;
    for (int j = 0; j < segments; ++j) {
      const std::uint32_t a0 = a + j, a1 = a + j + 1, b0 = b + j, b1 = b + j + 1;
      if (!startOnAxis) pushTriangle(m, a0, b0, a1);
      if (!endOnAxis) pushTriangle(m, a1, b0, b1);
    }
    havePrevious = true;
    previousEnd = b;
    previousNormal = nEnd;
    along += segLength;
  }
  return m;
}

// Traces the cross-section from the centre of the underside up the outer wall, over the rim and
// down the inner wall to the axis, the direction lathe needs for outward normals.
MeshData bowl(const BowlShape& s) {
  // The order of these limits matters: the wall depends on the radius, then depth and foot depend
  // on the wall. Radius 1 with a wall of 0.9 gives a wall of 0.5, a depth of at least 0.75 and a
  // foot of at most 0.5.
  const float radius = std::max(s.radius, 0.01f);
  const float wall = std::clamp(s.wallThickness, 0.001f, radius * 0.5f);
  const float depth = std::max(s.depth, wall * 1.5f);
  const float base = std::clamp(s.baseRadius, 0.0f, radius - wall);
  const int rings = std::max(s.rings, 2);
  std::vector<Vec2> outer, inner;
  for (int i = 0; i <= rings; ++i) {
    const float a = (kPi / 2) * static_cast<float>(i) / static_cast<float>(rings);
    const Vec2 p(base + (radius - base) * std::sin(a), depth * (1 - std::cos(a)));
    // The outer wall is a quarter ellipse with half-axes radius - base and depth, hence the
    // swapped factors. The normal goes from (0, -1) at the foot to (1, 0) at the rim, and the
    // inner skin lies one wall behind it.
    Vec2 normal = glm::normalize(Vec2(depth * std::sin(a), -(radius - base) * std::cos(a)));
    outer.push_back(p);
    Vec2 q = p - wall * normal;
    q.x = std::max(q.x, 0.0f);
    inner.push_back(q);
  }
  std::vector<Vec2> profile{{0, 0}};
  profile.insert(profile.end(), outer.begin(), outer.end());
  const int rimSteps = 4;
  const Vec2 rimCentre(radius - wall / 2, depth);
  // The half circle's ends, k = 0 and k = 4, are the last outer and inner points, so just the
  // three between are added. With the default shape the middle one is (0.96, 0.64), a little above
  // depth.
  for (int k = 1; k < rimSteps; ++k) {
    const float t = kPi * static_cast<float>(k) / static_cast<float>(rimSteps);
    profile.emplace_back(rimCentre.x + wall / 2 * std::cos(t),
                         depth + wall / 2 * std::sin(t) * std::clamp(s.rimRoundness, 0.05f, 1.0f));
  }
  // Inner skin back down to the centre of the floor.
  inner.back() = Vec2(radius - wall, depth);
  for (auto it = inner.rbegin(); it != inner.rend(); ++it) profile.push_back(*it);
  profile.emplace_back(0, wall);
  MeshData m = lathe(profile, std::max(s.segments, 3), 40);
  m.name = "Bowl";
  return m;
}

// Turns a profile of unit width, then stretches x and z, so one round lathe can give three
// different radii. The width is multiplied by 1 - taper * yn, which narrows the upper half and
// widens the lower one when taper is positive.
MeshData ellipsoid(Vec3 radii, int segments, int rings, float taper) {
  rings = std::max(rings, 3);
  std::vector<Vec2> profile;
  for (int i = 0; i <= rings; ++i) {
    const float phi = kPi * static_cast<float>(i) / static_cast<float>(rings);
    const float yn = -std::cos(phi);
    float r = std::sin(phi) * (1 - taper * yn);
    if (i == 0 || i == rings) r = 0;
    profile.emplace_back(r, yn * radii.y);
  }
  MeshData m = lathe(profile, segments, 90);
  for (auto& p : m.positions) {
    p.x *= radii.x;
    p.z *= radii.z;
  }
  // Normals take the inverse of the stretch: with radii.x = 2 positions double in x and normals
  // halve. y stays 1 because the profile already included radii.y.
  const Vec3 inv(1 / std::max(radii.x, 1e-6f), 1, 1 / std::max(radii.z, 1e-6f));
  for (auto& nrm : m.normals) nrm = glm::normalize(nrm * inv);
  m.name = taper != 0 ? "Egg" : "Ellipsoid";
  return m;
}

// Each face has four vertices of its own, 24 in all, because a shared corner could hold just one
// normal.
MeshData box(Vec3 size) {
  MeshData m;
  m.name = "Box";
  const Vec3 h = size * 0.5f;
  const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const Vec3& n : normals) {
    const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
    const Vec3 v = glm::cross(u, n);  // cross(v, u) == n gives the winding we want
    const Vec3 c = n * h;
    const Vec3 du = u * h, dv = v * h;
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    const Vec3 corners[4] = {c - du - dv, c - du + dv, c + du + dv, c + du - dv};
    const Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int k = 0; k < 4; ++k) {
      m.positions.push_back(corners[k]);
      m.normals.push_back(n);
      m.uvs.push_back(uv[k]);
    }
    pushTriangle(m, base, base + 1, base + 2);
    pushTriangle(m, base, base + 2, base + 3);
  }
  return m;
}

// When capped, the profile starts at the bottom centre. With radiusTop at 0 the wall already ends
// on the axis and needs no top cap; with radiusBottom at 0 the first two points coincide and lathe
// skips that segment.
MeshData cylinder(float radiusBottom, float radiusTop, float height, int segments, bool caps) {
  const float h = height / 2;
  std::vector<Vec2> profile;
  if (caps) profile.emplace_back(0, -h);
  profile.emplace_back(radiusBottom, -h);
  profile.emplace_back(radiusTop, h);
  if (caps && radiusTop > 0) profile.emplace_back(0, h);
  MeshData m = lathe(profile, segments, 40);
  m.name = radiusTop > 0 ? "Cylinder" : "Cone";
  return m;
}

MeshData cone(float radius, float height, int segments) {
  return cylinder(radius, 0, height, segments, true);
}

MeshData torus(float majorRadius, float minorRadius, int segments, int sides) {
  sides = std::max(sides, 3);
  std::vector<Vec2> profile;
  for (int i = 0; i <= sides; ++i) {
    const float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    profile.emplace_back(majorRadius + minorRadius * std::cos(t), minorRadius * std::sin(t));
  }
  // The sine of a rounded full turn isn't exactly 0, so the first point is copied to close the
  // loop for lathe's test.
  profile.back() = profile.front();
  MeshData m = lathe(profile, segments, 90);
  m.name = "Torus";
  return m;
}

// Makes a quarter circle for each end; the wall is the segment between them. Radius 0.5 and height
// 2 give straight = 0.5 and ends at y = -1 and 1. A height below two radii gives a sphere of that
// radius, taller than asked for.
MeshData capsule(float radius, float height, int segments, int rings) {
  rings = std::max(rings, 2);
  const float straight = std::max(height / 2 - radius, 0.0f);
  std::vector<Vec2> profile;
  for (int i = 0; i <= rings; ++i) {
    const float phi = (kPi / 2) * static_cast<float>(i) / static_cast<float>(rings);
    profile.emplace_back(i == 0 ? 0 : radius * std::sin(phi), -straight - radius * std::cos(phi));
  }
  for (int i = 0; i <= rings; ++i) {
    const float phi = kPi / 2 + (kPi / 2) * static_cast<float>(i) / static_cast<float>(rings);
    profile.emplace_back(i == rings ? 0 : radius * std::sin(phi), straight - radius * std::cos(phi));
  }
  MeshData m = lathe(profile, segments, 90);
  m.name = "Capsule";
  return m;
}

// Sweeps a ring along the points and then caps it. Repeats of the last kept point are dropped
// because each end tangent comes from a single step, which must have a length to be normalised.
MeshData pathTube(const std::vector<Vec3>& points, float radius, int sides) {
  MeshData m;
  m.name = "PathTube";
  std::vector<Vec3> pts;
  for (const Vec3& p : points)
    if (pts.empty() || glm::length(p - pts.back()) > 1e-6f) pts.push_back(p);
  if (pts.size() < 2 || sides < 3) {
    log::error("MeshGenerators : \npathTube needs two distinct points and 3 sides (got {} and {})",
               pts.size(), sides);
    return m;
  }
  const std::size_t n = pts.size();
  std::vector<Vec3> tangents(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 a = pts[i == 0 ? 0 : i - 1], b = pts[i + 1 < n ? i + 1 : n - 1];
    tangents[i] = glm::normalize(b - a);
  }
  // The helper axis must not be parallel to the path: on a path going straight up nothing of (0,
  // 1, 0) is left once the part along the tangent is removed.
  Vec3 axis = std::abs(tangents[0].y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
  Vec3 normal = glm::normalize(axis - tangents[0] * glm::dot(axis, tangents[0]));
  // Ring i starts at vertex i * ringSize. The side triangles and the caps rely on this, so no
  // other vertex may be pushed between the rings.
  const int ringSize = sides + 1;
  float along = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 t = tangents[i];
    if (i > 0) {
      along += glm::length(pts[i] - pts[i - 1]);
      Vec3 transported = normal - t * glm::dot(normal, t);  // parallel transport: no twisting
      if (glm::length(transported) > 1e-6f) normal = glm::normalize(transported);
    }
    const Vec3 side = glm::cross(normal, t);
    for (int k = 0; k <= sides; ++k) {
      const float theta = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
      const Vec3 d = normal * std::cos(theta) + side * std::sin(theta);
      m.positions.push_back(pts[i] + d * radius);
      m.normals.push_back(d);
      m.uvs.emplace_back(static_cast<float>(k) / static_cast<float>(sides), along);
    }
    if (i > 0) {
      const auto a = static_cast<std::uint32_t>((i - 1) * ringSize),
                 b = static_cast<std::uint32_t>(i * ringSize);
      for (int k = 0; k < sides; ++k) {
        pushTriangle(m, a + k, b + k, a + k + 1);
        pushTriangle(m, a + k + 1, b + k, b + k + 1);
      }
    }
  }
  // Caps: copies of the end rings with flat normals.
  for (int end = 0; end < 2; ++end) {
    const std::size_t ring = end == 0 ? 0 : n - 1;
    const Vec3 capNormal = end == 0 ? -tangents[0] : tangents[n - 1];
    const auto centre = static_cast<std::uint32_t>(m.positions.size());
    m.positions.push_back(pts[ring]);
    m.normals.push_back(capNormal);
    m.uvs.emplace_back(0.5f, 0.5f);
    for (int k = 0; k <= sides; ++k) {
      m.positions.push_back(m.positions[ring * ringSize + k]);
      m.normals.push_back(capNormal);
      m.uvs.emplace_back(0.5f, 0.5f);
    }
    for (int k = 0; k < sides; ++k) {
      const std::uint32_t r0 = centre + 1 + k, r1 = centre + 2 + k;
      // Both end rings turn the same way round while the caps face opposite ways, so one cap needs
      // its corners swapped.
      if (end == 0)
        pushTriangle(m, centre, r0, r1);
      else
        pushTriangle(m, centre, r1, r0);
    }
  }
  return m;
}

MeshData plane(Vec2 size, int subdivisions) {
  MeshData m;
  m.name = "Plane";
  const int n = std::max(subdivisions, 1);
  for (int iz = 0; iz <= n; ++iz)
    for (int ix = 0; ix <= n; ++ix) {
      const float u = static_cast<float>(ix) / static_cast<float>(n),
                  v = static_cast<float>(iz) / static_cast<float>(n);
      m.positions.emplace_back((u - 0.5f) * size.x, 0, (v - 0.5f) * size.y);
      m.normals.emplace_back(0, 1, 0);
      m.uvs.emplace_back(u, v);
    }
  for (int iz = 0; iz < n; ++iz)
    for (int ix = 0; ix < n; ++ix) {
      const auto i00 = static_cast<std::uint32_t>(iz * (n + 1) + ix);
      const std::uint32_t i10 = i00 + 1, i01 = i00 + n + 1, i11 = i01 + 1;
      pushTriangle(m, i00, i01, i10);
      pushTriangle(m, i10, i01, i11);
    }
  return m;
}

// Copies three new vertices for each triangle it keeps. uvs and colours are carried over only if
// the source has one for each vertex.
MeshData flatShaded(const MeshData& src) {
  MeshData m;
  m.name = src.name;
  const bool hasUv = src.uvs.size() == src.positions.size();
  const bool hasColor = src.colors.size() == src.positions.size();
  m.blendShapes.resize(src.blendShapes.size());
  for (std::size_t b = 0; b < src.blendShapes.size(); ++b) m.blendShapes[b].name = src.blendShapes[b].name;
  for (std::size_t t = 0; t + 2 < src.indices.size(); t += 3) {
    const std::uint32_t idx[3] = {src.indices[t], src.indices[t + 1], src.indices[t + 2]};
    if (idx[0] >= src.positions.size() || idx[1] >= src.positions.size() || idx[2] >= src.positions.size())
      continue;
    const Vec3 a = src.positions[idx[0]], b = src.positions[idx[1]], c = src.positions[idx[2]];
    const Vec3 cr = glm::cross(b - a, c - a);
    const float len = glm::length(cr);
    if (len < 1e-12f) continue;  // degenerate triangles would only add black specks
    const Vec3 n = cr / len;
    for (std::uint32_t k : idx) {
      m.indices.push_back(static_cast<std::uint32_t>(m.positions.size()));
      m.positions.push_back(src.positions[k]);
      m.normals.push_back(n);
      if (hasUv) m.uvs.push_back(src.uvs[k]);
      if (hasColor) m.colors.push_back(src.colors[k]);
      for (std::size_t bs = 0; bs < src.blendShapes.size(); ++bs) {
        const auto& d = src.blendShapes[bs].positionDeltas;
        // Pushes a zero when the source list is short, so the deltas stay in step with the new
        // positions.
        m.blendShapes[bs].positionDeltas.push_back(k < d.size() ? d[k] : Vec3(0));
      }
    }
  }
  return m;
}

void setVertexColor(MeshData& mesh, const Color& color) { mesh.colors.assign(mesh.positions.size(), color); }

void setVertexGradient(MeshData& mesh, const Color& bottom, const Color& top) {
  Vec3 lo, hi;
  bounds(mesh, lo, hi);
  const float span = hi.y - lo.y;
  mesh.colors.resize(mesh.positions.size());
  for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
    const float t = span > 1e-6f ? (mesh.positions[i].y - lo.y) / span : 0.5f;
    mesh.colors[i] = Color::lerp(bottom, top, t);
  }
}

void transform(MeshData& mesh, const Mat4& matrix) {
  // The inverse transpose keeps normals perpendicular to the surface under uneven scale. It needs
  // an invertible 3x3 part, so no axis may be scaled to 0.
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
  for (auto& p : mesh.positions) p = Vec3(matrix * Vec4(p, 1));
  for (auto& n : mesh.normals) n = glm::normalize(normalMatrix * n);
  for (auto& shape : mesh.blendShapes)
    for (auto& d : shape.positionDeltas) d = glm::mat3(matrix) * d;
  if (glm::determinant(glm::mat3(matrix)) < 0)  // a mirror turns the triangles inside out
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3)
      std::swap(mesh.indices[t + 1], mesh.indices[t + 2]);
}

// Into and part must be different objects, as a vector can't insert its own range. The part's
// blend shapes aren't taken over.
void append(MeshData& into, const MeshData& part) {
  const auto base = static_cast<std::uint32_t>(into.positions.size());
  const std::size_t oldCount = into.positions.size();
  // Leaves dst with one entry per merged vertex: 4 old vertices without uvs and a part of 3 with
  // them give 4 fallbacks, then the 3 real ones.
  auto fill = [&](auto& dst, const auto& src, auto fallback) {
    dst.resize(oldCount, fallback);
    if (src.size() == part.positions.size())
      dst.insert(dst.end(), src.begin(), src.end());
    else
      dst.resize(oldCount + part.positions.size(), fallback);
  };
  const bool anyColor = !into.colors.empty() || !part.colors.empty();
  into.positions.insert(into.positions.end(), part.positions.begin(), part.positions.end());
  fill(into.normals, part.normals, Vec3(0, 1, 0));
  fill(into.uvs, part.uvs, Vec2(0));
  if (anyColor) fill(into.colors, part.colors, Color());
  for (std::uint32_t i : part.indices) into.indices.push_back(base + i);
  for (auto& shape : into.blendShapes) shape.positionDeltas.resize(into.positions.size(), Vec3(0));
}

void bounds(const MeshData& mesh, Vec3& min, Vec3& max) {
  if (mesh.positions.empty()) {
    min = max = Vec3(0);
    return;
  }
  min = max = mesh.positions.front();
  for (const auto& p : mesh.positions) {
    min = glm::min(min, p);
    max = glm::max(max, p);
  }
}

// Stores how far each vertex moves and leaves the positions alone, so several shapes can be added
// against the same base.
void addBlendShape(MeshData& mesh, const std::string& name, const Deformation& d) {
  BlendShape shape;
  shape.name = name;
  shape.positionDeltas.reserve(mesh.positions.size());
  for (const Vec3& p : mesh.positions) {
    float w = 1;
    // With fromY = 1 and falloff = 0.5, a vertex at y = 1.25 gets half the movement. Without a
    // falloff the band is a step that includes fromY itself.
    if (d.banded)
      w = d.falloff > 1e-6f ? std::clamp((p.y - d.fromY) / d.falloff, 0.0f, 1.0f)
                            : (p.y >= d.fromY ? 1.0f : 0.0f);
    const Vec3 target = d.pivot + (p - d.pivot) * d.scale + d.offset;
    shape.positionDeltas.push_back((target - p) * w);
  }
  mesh.blendShapes.push_back(std::move(shape));
}

}  // namespace engine::meshgen
