#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshLibrary.h"

namespace {

using namespace engine;

struct Case {
  const char* name;
  std::function<MeshData()> make;
};

// Every generator: indices in range, unit normals, and triangles wound clockwise seen from
// the front, i.e. the face normal cross(b - a, c - a) agrees with the vertex normals.
TEST(MeshGenerators, ValidGeometryFacingOutwards) {
  const Case cases[] = {
      {"box",
       [] {
         return meshgen::box({1, 2, 3});
       }},
      {"sphere", [] { return meshgen::ellipsoid(Vec3(0.5f), 16, 10); }},
      {"egg",
       [] {
         return meshgen::ellipsoid({0.4f, 0.55f, 0.4f}, 24, 16, 0.18f);
       }},
      {"cylinder", [] { return meshgen::cylinder(0.5f, 0.3f, 2, 12); }},
      {"cone", [] { return meshgen::cone(0.5f, 1, 12); }},
      {"torus", [] { return meshgen::torus(1, 0.2f, 24, 8); }},
      {"capsule", [] { return meshgen::capsule(0.3f, 2, 16, 6); }},
      {"bowl", [] { return meshgen::bowl({}); }},
      {"plane",
       [] {
         return meshgen::plane({4, 4}, 3);
       }},
      {"pathTube",
       [] {
         return meshgen::pathTube({{0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {3, 0, 2}}, 0.1f, 8);
       }},
      {"flat egg",
       [] {
         return meshgen::flatShaded(meshgen::ellipsoid({0.4f, 0.55f, 0.4f}, 8, 6, 0.18f));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MeshData m = c.make();
    ASSERT_FALSE(m.positions.empty());
    ASSERT_EQ(m.normals.size(), m.positions.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (auto i : m.indices) ASSERT_LT(i, m.positions.size());
    for (const Vec3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
    int checked = 0, wrong = 0;
    for (std::size_t t = 0; t < m.indices.size(); t += 3) {
      const auto a = m.indices[t], b = m.indices[t + 1], c2 = m.indices[t + 2];
      const Vec3 face = glm::cross(m.positions[b] - m.positions[a], m.positions[c2] - m.positions[a]);
      if (glm::length(face) < 1e-9f) continue;
      ++checked;
      if (glm::dot(face, m.normals[a] + m.normals[b] + m.normals[c2]) <= 0) ++wrong;
    }
    EXPECT_GT(checked, 0);
    EXPECT_EQ(wrong, 0) << wrong << " of " << checked << " triangles face inwards";
  }
}

TEST(MeshGenerators, BowlHasWallThicknessAndRim) {
  meshgen::BowlShape s;
  s.radius = 1;
  s.depth = 0.6f;
  s.wallThickness = 0.1f;
  const MeshData m = meshgen::bowl(s);
  Vec3 lo, hi;
  meshgen::bounds(m, lo, hi);
  EXPECT_NEAR(lo.y, 0, 1e-4f);
  EXPECT_NEAR(hi.x, 1, 1e-3f);
  // The rim rises half a wall above the outer skin's top.
  EXPECT_NEAR(hi.y, 0.6f + 0.05f, 1e-3f);
  // The inner floor lies one wall above the base at the centre, facing up.
  bool innerFloor = false;
  for (std::size_t i = 0; i < m.positions.size(); ++i)
    if (glm::length(Vec2(m.positions[i].x, m.positions[i].z)) < 1e-4f &&
        std::abs(m.positions[i].y - 0.1f) < 1e-4f)
      innerFloor = innerFloor || m.normals[i].y > 0.99f;
  EXPECT_TRUE(innerFloor);
}

TEST(MeshGenerators, EggIsNarrowerAtTheTop) {
  const MeshData m = meshgen::ellipsoid({0.4f, 0.5f, 0.4f}, 24, 16, 0.2f);
  float top = 0, bottom = 0;  // widest radius in the upper and lower quarter
  for (const Vec3& p : m.positions) {
    const float r = glm::length(Vec2(p.x, p.z));
    if (p.y > 0.25f) top = std::max(top, r);
    if (p.y < -0.25f) bottom = std::max(bottom, r);
  }
  EXPECT_LT(top, bottom * 0.9f);
}

TEST(MeshLibrary, DescriptionsBuildSharedMeshesAndReportFaults) {
  MeshLibrary library;
  std::string error;
  const auto j = nlohmann::json::parse(R"({"generator": "box", "size": [1, 2, 1], "color": "#FF0000",
      "blendShapes": [{"name": "Tall", "scale": [1, 2, 1]}]})");
  SharedMesh a = library.get(j, error);
  ASSERT_TRUE(a) << error;
  EXPECT_EQ(library.get(j, error), a);  // the same description gives the same mesh
  ASSERT_EQ(a->blendShapes.size(), 1u);
  EXPECT_EQ(a->colors.front(), Color(1, 0, 0, 1));
  // The top corners move up by their height (1) at full weight.
  for (std::size_t i = 0; i < a->positions.size(); ++i)
    EXPECT_NEAR(a->blendShapes[0].positionDeltas[i].y, a->positions[i].y, 1e-5f);

  const char* bad[] = {R"({"generator": "teapot"})", R"({"size": 1})",
                       R"({"generator": "box", "size": "big"})",
                       R"({"generator": "lathe", "profile": [[0, 0]]})",
                       R"({"generator": "compound", "parts": [{"generator": "nope"}]})"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    error.clear();
    EXPECT_FALSE(library.get(nlohmann::json::parse(text), error));
    EXPECT_FALSE(error.empty());
  }
}

// Coarser variants for drawing far away: round shapes get fewer triangles at each level and
// a larger step; shapes whose look is their facets, that deform or that have no curves keep
// full detail, as do meshes the library did not make.
TEST(MeshLibrary, CoarserVariantsOnlyForRoundShapes) {
  struct LodCase {
    const char* description;
    bool coarser;
  };
  const LodCase cases[] = {
      {R"({"generator": "bowl", "radius": 0.95, "depth": 0.55, "segments": 40, "rings": 10})", true},
      {R"({"generator": "torus", "majorRadius": 1, "minorRadius": 0.07, "segments": 24, "sides": 8})", true},
      {R"({"generator": "egg", "radii": [0.4, 0.55, 0.4], "segments": 24, "rings": 14})", true},
      {R"({"generator": "compound", "parts": [{"generator": "box"}, {"generator": "sphere"}]})", true},
      {R"({"generator": "sphere", "radius": 0.6, "segments": 7, "rings": 5})", false},  // already coarse
      {R"({"generator": "sphere", "segments": 24, "flat": true})", false},
      {R"({"generator": "sphere", "segments": 24, "blendShapes": [{"scale": [1, 2, 1]}]})", false},
      {R"({"generator": "box", "size": [1, 1, 1]})", false},
      {R"({"generator": "pathTube", "points": [[0, 0, 0], [0, 0, 2]], "sides": 8})", false},
  };
  MeshLibrary library;
  for (const LodCase& c : cases) {
    SCOPED_TRACE(c.description);
    std::string error;
    const SharedMesh full = library.get(nlohmann::json::parse(c.description), error);
    ASSERT_TRUE(full) << error;
    const auto& lods = library.lods(full.get());
    EXPECT_EQ(!lods.empty(), c.coarser);
    std::size_t triangles = full->indices.size() / 3;
    float step = 0;
    for (const auto& lod : lods) {
      ASSERT_TRUE(lod.mesh);
      EXPECT_LE(lod.mesh->indices.size() / 3, triangles * 7 / 10);
      EXPECT_GT(lod.step, step);
      EXPECT_LT(lod.step, 3.15f / 3);  // never coarser than a hexagon
      triangles = lod.mesh->indices.size() / 3;
      step = lod.step;
    }
    EXPECT_EQ(&library.lods(full.get()), &lods);  // built once
  }
  MeshData own = meshgen::bowl({});
  EXPECT_TRUE(library.lods(&own).empty());
}

}  // namespace
