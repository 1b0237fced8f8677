/*
 * Checks how materials blend, how renderers share them and how a library resolves them by name.
 * Sharing rests on pointer identity: renderers holding one material see each other's changes until
 * one asks for its own instance, and a library name keeps one material from first mention through
 * definition.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace engine;

TEST(Material, LerpBlendsColoursAndNumbers) {
  Material a("A"), b("B");
  a.setColor("_Tint", Color(128 / 255.f, 128 / 255.f, 128 / 255.f, 128 / 255.f));
  b.setColor("_Tint", Color(116 / 255.f, 108 / 255.f, 76 / 255.f, 128 / 255.f));
  a.setFloat("_Glossiness", 0.2f);
  b.setFloat("_Glossiness", 0.6f);
  // Only b has this number. At t = 0.5 the result is 3, not 1.5: a value missing on one side is
  // taken over whole, not blended with zero.
  b.setFloat("_Only", 3);
  Material out;
  out.lerp(a, b, 0.5f);
  const Color t = out.getColor("_Tint");
  EXPECT_NEAR(t.r * 255, (116 + 128) / 2.0f, 1e-3f);
  EXPECT_NEAR(t.g * 255, (108 + 128) / 2.0f, 1e-3f);
  EXPECT_NEAR(t.b * 255, (76 + 128) / 2.0f, 1e-3f);
  EXPECT_NEAR(t.a * 255, 128, 1e-3f);
  EXPECT_NEAR(out.getFloat("_Glossiness"), 0.4f, 1e-6f);
  EXPECT_EQ(out.getFloat("_Only"), 3);
  // Blending into one of the inputs works too.
  a.lerp(a, b, 1);
  // Compared without tolerance: at t = 1 the colour must be exactly b's, even though a is both
  // input and output.
  EXPECT_EQ(a.getColor("_Tint"), b.getColor("_Tint"));
}

TEST(Material, SharedMaterialsAndInstances) {
  render_test::RenderFixture f;
  auto shared = std::make_shared<Material>("Stone");
  shared->setColor(Color(0.5f, 0.5f, 0.5f));
  auto& a = f.world().createObject("A").addComponent<MeshRenderer>();
  auto& b = f.world().createObject("B").addComponent<MeshRenderer>();
  a.setSharedMaterial(shared);
  b.setSharedMaterial(shared);
  shared->setColor(Color(1, 0, 0));
  EXPECT_EQ(b.sharedMaterial()->color(), Color(1, 0, 0));  // shared: both see the change
  a.material()->setColor(Color(0, 1, 0));                  // instance: only A changes
  // material() also put the new instance in the renderer's shared slot, so sharedMaterial() on A
  // now returns the instance and no longer the common one.
  EXPECT_EQ(a.sharedMaterial()->color(), Color(0, 1, 0));
  EXPECT_EQ(b.sharedMaterial()->color(), Color(1, 0, 0));
  EXPECT_EQ(shared->color(), Color(1, 0, 0));
  EXPECT_EQ(a.material(), a.material());  // the instance is made once
}

TEST(MaterialLibrary, NamesShareOneMaterialWhateverTheOrder) {
  MaterialLibrary lib;
  std::string error;
  MaterialPtr early, defined, again;
  ASSERT_TRUE(lib.read("Glaze", early, error));
  EXPECT_TRUE(early->placeholder());
  ASSERT_TRUE(lib.read(nlohmann::json::parse(R"({"name": "Glaze", "color": "#FF8000", "glossiness": 0.5,
      "shader": "Unlit", "blend": "Transparent", "floats": {"_Exposure": 2}})"),
                       defined, error))
      << error;
  ASSERT_TRUE(lib.read("Glaze", again, error));
  // The definition fills in the placeholder instead of replacing it, so whoever took the pointer
  // early sees the finished material.
  EXPECT_EQ(early, defined);
  EXPECT_EQ(again, defined);
  EXPECT_FALSE(early->placeholder());
  EXPECT_NEAR(early->color().g, 128 / 255.f, 1e-3f);
  EXPECT_EQ(early->shader(), Material::Shader::Unlit);
  EXPECT_TRUE(early->isTransparent());
  EXPECT_EQ(early->getFloat("_Exposure"), 2);

  // In turn: an unknown shader, a colour that cannot be read, a misspelt key, a texture path that
  // climbs out of its folder, and JSON of the wrong type.
  const char* bad[] = {R"({"shader": "Chrome"})", R"({"color": "red"})", R"({"colour": [1, 0, 0]})",
                       R"({"textures": {"_MainTex": "../../etc/passwd"}})", R"(42)"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    MaterialPtr m;
    // Cleared each round, so an earlier message cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(lib.read(nlohmann::json::parse(text), m, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
