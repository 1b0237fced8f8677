/*
 * Checks that blend shape weights deform a skinned mesh on the CPU, with no GPU present. One test
 * sets weights through the renderer and compares the deformed positions with the untouched shared
 * mesh. The other feeds the same component through its registered fields, where weights can arrive
 * before the mesh that gives them meaning.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/object/SceneObject.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace {

using namespace engine;

SharedMesh tallBox() {
  auto m = std::make_shared<MeshData>(meshgen::box({1, 1, 1}));
  meshgen::addBlendShape(*m, "Tall", {.scale = {1, 3, 1}});
  return m;
}

TEST(SkinnedMeshRenderer, WeightsMoveVerticesAndHoldHeadless) {
  render_test::RenderFixture f;  // no GPU at all
  auto& r = f.world().createObject("Gauge").addComponent<SkinnedMeshRenderer>();
  r.setSharedMesh(tallBox());
  ASSERT_EQ(r.blendShapeCount(), 1);
  EXPECT_EQ(r.blendShapeIndex("Tall"), 0);
  EXPECT_EQ(r.deformedPositions(), nullptr);  // weight 0 draws the mesh as it is
  r.setBlendShapeWeight(0, 50);
  // Running frames must leave a weight set by hand as it is.
  f.engine->runFrames(5);
  EXPECT_EQ(r.getBlendShapeWeight(0), 50);
  const auto* p = r.deformedPositions();
  ASSERT_NE(p, nullptr);
  const auto& base = r.sharedMesh()->positions;
  for (std::size_t i = 0; i < base.size(); ++i) {
    // y * (1 + (3 - 1) * 0.5): top corners go from 0.5 to 1.0.
    EXPECT_NEAR((*p)[i].y, base[i].y * 2, 1e-5f);
    EXPECT_NEAR((*p)[i].x, base[i].x, 1e-6f);
  }
  r.setBlendShapeWeight(0, 100);
  // No frame runs after the new weight, so asking for the positions must already give the full
  // shape: y * 3. The pointer is fetched again, not reused.
  EXPECT_NEAR((*r.deformedPositions())[0].y, base[0].y * 3, 1e-5f);
  r.setBlendShapeWeight(3, 10);  // no such shape: logged, nothing changes
  EXPECT_EQ(r.getBlendShapeWeight(3), 0);
}

TEST(SkinnedMeshRenderer, WeightsFromSceneDataFitTheMesh) {
  render_test::RenderFixture f;
  auto& o = f.world().createObject("Cannon");
  const ComponentType* type = f.engine->registry().find("SkinnedMeshRenderer");
  ASSERT_NE(type, nullptr);
  auto& r = static_cast<SkinnedMeshRenderer&>(type->addTo(o));
  // Neither field read below refers to an object or template, so this context can answer that
  // there are none.
  struct NoRefs : FieldContext {
    SceneObject* resolveObject(std::string_view) override { return nullptr; }
    bool hasTemplate(const std::string&) const override { return false; }
  } ctx;
  std::string error;
  // Name order puts the weights before the mesh.
  ASSERT_TRUE(type->field("blendShapeWeights")->read(r, nlohmann::json::parse("[40, 70]"), ctx, error))
      << error;
  ASSERT_TRUE(type->field("mesh")->read(
      r, nlohmann::json::parse(R"({"generator": "box", "blendShapes": [{"scale": [2, 2, 2]}]})"), ctx, error))
      << error;
  // The mesh has one shape: the early 40 is kept for it, and the surplus 70 reads back as 0.
  EXPECT_EQ(r.getBlendShapeWeight(0), 40);
  EXPECT_EQ(r.getBlendShapeWeight(1), 0);
}

}  // namespace
