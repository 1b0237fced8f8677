// Draws small scenes with the EGL offscreen renderer and checks pixels that only come out
// right when cameras, materials, the sky, blend shapes, sorting and the interface pass do.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "RenderFixture.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Shaders.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/storage/SettingsStore.h"

namespace {

using namespace engine;

struct Rgb {
  int r, g, b;
};

class OffscreenRender : public ::testing::Test {
 protected:
  void SetUp() override {
    f = std::make_unique<render_test::RenderFixture>(Renderer::Mode::Offscreen, kWidth, kHeight);
    if (!f->renderer->drawing())
      GTEST_SKIP() << "no EGL offscreen context here (Mesa surfaceless platform missing)";
  }

  Camera& camera(Vec3 position, Vec3 euler = {0, 0, 0}) {
    auto& o = world().createObject("Camera");
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    return o.addComponent<Camera>();
  }
  MaterialPtr unlit(Color c, Material::Blend blend = Material::Blend::Opaque) {
    auto m = std::make_shared<Material>("Test", Material::Shader::Unlit);
    m->setColor(c);
    m->setBlend(blend);
    return m;
  }
  MeshRenderer& mesh(const char* name, MeshData data, MaterialPtr material, Vec3 position) {
    auto& o = world().createObject(name);
    o.transform().setPosition(position);
    o.addComponent<MeshFilter>().setSharedMesh(std::make_shared<MeshData>(std::move(data)));
    auto& r = o.addComponent<MeshRenderer>();
    r.setSharedMaterial(std::move(material));
    return r;
  }
  MaterialPtr sky(Color top, Color tint, float exposure) {
    auto m = std::make_shared<Material>("Sky", Material::Shader::Sky);
    m->setColor("_TopColor", top);
    m->setColor("_HorizonColor", Color(0.9f, 0.9f, 0.9f));
    m->setColor("_Tint", tint);
    m->setFloat("_Exposure", exposure);
    m->setFloat("_SunSize", 0);
    f->renderer->settings().skybox = m;
    return m;
  }
  void frame() {
    f->engine->runFrames(1);
    int w = 0, h = 0;
    ASSERT_TRUE(f->renderer->readPixels(pixels, w, h));
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
  }
  Rgb at(Vec2 p) const { return at(static_cast<int>(p.x), static_cast<int>(p.y)); }
  Rgb at(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * kWidth + x) * 4;
    return {pixels[i], pixels[i + 1], pixels[i + 2]};
  }
  static void expectNear(Rgb got, Rgb want, int tolerance) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
  }
  World& world() { return f->world(); }

  static constexpr int kWidth = 180, kHeight = 320;
  std::unique_ptr<render_test::RenderFixture> f;
  std::vector<std::uint8_t> pixels;
};

TEST_F(OffscreenRender, EggColourAtItsProjectedPosition) {
  Camera& cam = camera({0, 1, -6});
  cam.clearFlags = Camera::ClearFlags::SolidColor;
  cam.backgroundColor = Color(0, 0, 0.2f);
  const Vec3 eggAt(0.6f, 1.4f, 1);
  mesh("Egg", meshgen::ellipsoid({0.4f, 0.55f, 0.4f}, 24, 16, 0.18f), unlit(Color(1, 0.5f, 0.25f)), eggAt);
  frame();
  const Vec3 p = cam.worldToScreenPoint(eggAt);
  ASSERT_GT(p.z, 0);
  expectNear(at(Vec2(p)), {255, 128, 64}, 2);
  expectNear(at(5, 5), {0, 0, 51}, 1);  // background elsewhere
}

// A library bowl small on screen is drawn from a coarser variant, still in its own colour;
// close up it keeps every triangle.
TEST_F(OffscreenRender, FarMeshesDrawFewerTriangles) {
  Camera& cam = camera({0, 0.3f, -4});
  cam.clearFlags = Camera::ClearFlags::SolidColor;
  cam.backgroundColor = Color(0, 0, 0);
  std::string error;
  const SharedMesh bowl = f->renderer->meshes().get(
      nlohmann::json::parse(
          R"({"generator": "bowl", "radius": 1, "depth": 0.6, "segments": 40, "rings": 10})"),
      error);
  ASSERT_TRUE(bowl) << error;
  auto& o = world().createObject("Bowl");
  o.addComponent<MeshFilter>().setSharedMesh(bowl);
  o.addComponent<MeshRenderer>().setSharedMaterial(unlit(Color(0, 1, 0)));
  const long full = static_cast<long>(bowl->indices.size() / 3);
  struct Distance {
    float z;
    bool coarser;
  };
  for (const Distance d : {Distance{0, false}, Distance{40, true}}) {
    SCOPED_TRACE(d.z);
    o.transform().setPosition({0, 0, d.z});
    frame();
    const long drawn = f->renderer->stats().triangles;
    if (d.coarser)
      EXPECT_LT(drawn, full);
    else
      EXPECT_EQ(drawn, full);
    const Vec3 p = cam.worldToScreenPoint(Vec3(0, 0.3f, d.z));
    expectNear(at(Vec2(p)), {0, 255, 0}, 2);
  }
}

TEST_F(OffscreenRender, LitSideOfTheEggIsBrighterThanItsShadedSide) {
  Camera& cam = camera({0, 0, -4});
  cam.clearFlags = Camera::ClearFlags::SolidColor;
  auto& sun = world().createObject("Sun");
  sun.transform().setEulerAngles({0, 90, 0});  // light travels along +X: the egg's left is lit
  sun.addComponent<Light>();
  auto lit = std::make_shared<Material>("Shell");
  lit->setColor(Color(0.9f, 0.8f, 0.6f));
  mesh("Egg", meshgen::ellipsoid(Vec3(0.8f), 24, 16), lit, {0, 0, 0});
  frame();
  const Rgb left = at(Vec2(cam.worldToScreenPoint({-0.6f, 0, -0.4f})));
  const Rgb right = at(Vec2(cam.worldToScreenPoint({0.6f, 0, -0.4f})));
  EXPECT_GT(left.r, right.r + 40);
  EXPECT_GT(left.r, left.b);  // the shell's warm colour survives the lighting
}

TEST_F(OffscreenRender, SkyTintAndExposureAtTheTop) {
  camera({0, 0, 0}, {-90, 0, 0});  // straight up: the middle of the view is the zenith
  MaterialPtr s = sky(Color(0.2f, 0.4f, 0.6f), Color(0.5f, 0.5f, 0.5f, 0.5f), 1);
  frame();
  expectNear(at(kWidth / 2, kHeight / 2), {51, 102, 153}, 3);  // mid-grey tint leaves the colour
  s->setColor("_Tint", Color(0.25f, 0.5f, 0.75f, 0.5f));
  frame();
  expectNear(at(kWidth / 2, kHeight / 2), {26, 102, 230}, 3);
  s->setColor("_Tint", Color(0.5f, 0.5f, 0.5f, 0.5f));
  s->setFloat("_Exposure", 1.5f);
  frame();
  expectNear(at(kWidth / 2, kHeight / 2), {77, 153, 230}, 3);
}

TEST_F(OffscreenRender, SkyTopRowFollowsTheTint) {
  camera({0, 0, 0}, {-20, 0, 0});
  MaterialPtr s = sky(Color(0.2f, 0.4f, 0.8f), Color(0.5f, 0.5f, 0.5f, 0.5f), 1);
  frame();
  const Rgb plain = at(kWidth / 2, 0);
  s->setColor("_Tint", Color(0.25f, 0.5f, 0.5f, 0.5f));  // halves red only
  frame();
  const Rgb tinted = at(kWidth / 2, 0);
  EXPECT_NEAR(tinted.r, plain.r / 2.0, 2);
  EXPECT_NEAR(tinted.g, plain.g, 1);
  EXPECT_GT(plain.b, plain.r);  // the top of the view is sky blue, not the horizon
}

// The dome's colours, worked out per vertex, stay within a step or two of the gradient
// computed exactly for each pixel's direction, below and above the horizon.
TEST_F(OffscreenRender, SkyGradientMatchesTheExactCurveAcrossTheView) {
  const Color top(0.2f, 0.4f, 0.8f), horizon(0.9f, 0.9f, 0.9f), bottom(0.55f, 0.56f, 0.6f);
  Camera& cam = camera({0, 0, 0});
  sky(top, Color(0.5f, 0.5f, 0.5f, 0.5f), 1);
  for (const float pitch : {0.0f, -40.0f}) {
    SCOPED_TRACE(pitch);
    cam.transform().setEulerAngles({pitch, 30, 0});
    frame();
    for (int y = 2; y < kHeight; y += 22)
      for (int x : {3, kWidth / 2, kWidth - 3}) {
        const Vec3 d = glm::normalize(cam.screenPointToRay(Vec2(x + 0.5f, y + 0.5f)).direction);
        const bool up = d.y >= 0;
        const float g = std::pow(std::abs(d.y), up ? 0.55f : 0.45f);
        const Color& end = up ? top : bottom;
        auto channel = [&](float h, float e) {
          return static_cast<int>(std::lround((h + (e - h) * g) * 255));
        };
        SCOPED_TRACE(testing::Message() << x << "," << y << " dir.y " << d.y);
        expectNear(at(x, y),
                   {channel(horizon.r, end.r), channel(horizon.g, end.g), channel(horizon.b, end.b)}, 3);
      }
  }
}

// The sun's disc is drawn where the light comes from and nowhere else.
TEST_F(OffscreenRender, SunDiscTowardsTheLight) {
  auto& sun = world().createObject("Sun");
  sun.transform().setEulerAngles({30, 180, 0});  // shining down, towards -Z
  const Vec3 towardsSun = -sun.addComponent<Light>().direction();
  Camera& cam = camera({0, 0, 0}, {-30, 0, 0});  // looking up, towards +Z: at the sun
  MaterialPtr s = sky(Color(0.2f, 0.4f, 0.8f), Color(0.5f, 0.5f, 0.5f, 0.5f), 1);
  s->setFloat("_SunSize", 1);
  s->setColor("_SunColor", Color(1, 1, 1));
  frame();
  const Vec3 c = cam.worldToScreenPoint(towardsSun * 10.0f);
  ASSERT_GT(c.z, 0);
  const Rgb centre = at(Vec2(c));
  EXPECT_GE(centre.r, 250);
  EXPECT_GE(centre.g, 250);
  EXPECT_GE(centre.b, 250);
  // 25 degrees off: past the disc, only the faint glow on the gradient.
  const Vec3 off = glm::angleAxis(glm::radians(25.0f), Vec3(0, 1, 0)) * towardsSun;
  const Vec3 p = cam.worldToScreenPoint(off * 10.0f);
  ASSERT_GT(p.z, 0);
  const Rgb beside = at(Vec2(p));
  EXPECT_LT(beside.r, 240);
  s->setFloat("_SunSize", 0);
  frame();
  EXPECT_LT(at(Vec2(c)).r, 240);  // no sun, no disc
}

TEST_F(OffscreenRender, BlendShapeMovesTheDrawnVertices) {
  Camera& cam = camera({0, 0.5f, -5});
  cam.clearFlags = Camera::ClearFlags::SolidColor;
  cam.backgroundColor = Color(0, 0, 0);
  auto box = std::make_shared<MeshData>(meshgen::box({1, 1, 1}));
  meshgen::addBlendShape(*box, "Grow", {.offset = {0, 1, 0}, .banded = true, .fromY = 0.4f});
  auto& o = world().createObject("Gauge");
  auto& r = o.addComponent<SkinnedMeshRenderer>();
  r.setSharedMesh(box);
  r.setSharedMaterial(unlit(Color(0, 1, 0)));
  const Vec2 above = Vec2(cam.worldToScreenPoint({0, 0.8f, -0.5f}));  // above the rest top (0.5)
  const Vec2 higher = Vec2(cam.worldToScreenPoint({0, 1.3f, -0.5f}));
  frame();
  EXPECT_LT(at(above).g, 10);
  r.setBlendShapeWeight(0, 50);  // top at 1.0
  frame();
  EXPECT_GT(at(above).g, 245);
  EXPECT_LT(at(higher).g, 10);
  r.setBlendShapeWeight(0, 100);  // top at 1.5
  frame();
  EXPECT_GT(at(higher).g, 245);
}

TEST_F(OffscreenRender, TransparentMeshesDrawBackToFront) {
  Camera& cam = camera({0, 0, -5});
  cam.clearFlags = Camera::ClearFlags::SolidColor;
  cam.backgroundColor = Color(0, 0, 0);
  // Registered near first, so only sorting puts the far one underneath.
  mesh("Near", meshgen::box({2, 2, 0.1f}), unlit(Color(0, 0, 1, 0.5f), Material::Blend::Transparent),
       {0, 0, 0});
  mesh("Far", meshgen::box({2, 2, 0.1f}), unlit(Color(1, 0, 0, 0.5f), Material::Blend::Transparent),
       {0, 0, 2});
  frame();
  const Rgb c = at(Vec2(cam.worldToScreenPoint({0, 0, 0})));
  EXPECT_NEAR(c.b, 128, 3);  // blue on top: half of it
  EXPECT_NEAR(c.r, 64, 3);   // red below: a quarter
}

// Matte and glossy, textured or not, each take their own program; the texture unit is
// shared, so a material that comes back after another's texture must bind its own again.
TEST_F(OffscreenRender, EveryMeshProgramShowsItsTextureAndColour) {
  Camera& cam = camera({0, 0, -6});
  cam.clearFlags = Camera::ClearFlags::SolidColor;
  cam.backgroundColor = Color(0, 0, 0);
  const std::uint32_t red = f->renderer->textures().add(1, 1, {255, 0, 0, 255}, "Red");
  const std::uint32_t green = f->renderer->textures().add(1, 1, {0, 255, 0, 255}, "Green");
  auto lit = [](float gloss, std::uint32_t tex) {
    auto m = std::make_shared<Material>("Lit");
    m->setColor(Color(1, 1, 1));
    m->setFloat("_Glossiness", gloss);
    if (tex) m->setTexture("_MainTex", tex);
    return m;
  };
  const MaterialPtr glossyRed = lit(0.8f, red);
  struct Case {
    const char* name;
    MaterialPtr material;
    Vec3 position;
    float size;
    Rgb want;
  };
  // No light: a face turned to the camera shows the horizon ambient (about half) times
  // its texture. Nearest first, so the last glossy red box comes after the green texture.
  const Case cases[] = {
      {"GlossyRed", glossyRed, {-1.8f, 1.2f, 0}, 1.0f, {128, 0, 0}},
      {"MatteGreen", lit(0.1f, green), {1.8f, 1.2f, 1}, 1.0f, {0, 128, 0}},
      {"GlossyRedAgain", glossyRed, {-1.8f, -1.2f, 2}, 1.1f, {128, 0, 0}},
      {"MattePlain", lit(0.1f, 0), {1.8f, -1.2f, 3}, 1.2f, {128, 128, 133}},
      {"GlossyPlain", lit(0.8f, 0), {0, 0, 4}, 0.8f, {128, 128, 133}},
  };
  for (const Case& c : cases) mesh(c.name, meshgen::box(Vec3(c.size)), c.material, c.position);
  frame();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(at(Vec2(cam.worldToScreenPoint(c.position - Vec3(0, 0, c.size / 2)))), c.want, 6);
  }
}

TEST_F(OffscreenRender, CamerasDrawInDepthOrderIntoTheirViewports) {
  Camera& back = camera({0, 0, 0});
  back.clearFlags = Camera::ClearFlags::SolidColor;
  back.backgroundColor = Color(1, 0, 0);
  back.depth = -1;
  Camera& front = camera({0, 0, 0});
  front.clearFlags = Camera::ClearFlags::SolidColor;
  front.backgroundColor = Color(0, 0, 1);
  front.viewportRect = {0.5f, 0, 0.5f, 1};
  frame();
  expectNear(at(10, kHeight / 2), {255, 0, 0}, 1);
  expectNear(at(kWidth - 10, kHeight / 2), {0, 0, 255}, 1);
}

TEST_F(OffscreenRender, InterfaceDrawsLastInPixelSpace) {
  Camera& cam = camera({0, 0, -3});
  cam.clearFlags = Camera::ClearFlags::SolidColor;
  cam.backgroundColor = Color(0, 0, 0);
  mesh("Wall", meshgen::box({20, 20, 0.1f}), unlit(Color(0, 1, 0)), {0, 0, 0});
  f->renderer->addInterfaceSource([](DrawList2D& list, Vec2) {
    Vertex2D q[4];
    const float xy[4][2] = {{10, 20}, {60, 20}, {60, 50}, {10, 50}};
    for (int k = 0; k < 4; ++k) q[k] = {xy[k][0], xy[k][1], 0, 0, 255, 0, 0, 255};
    list.addQuad(q, {});
    // Half-transparent white, clipped to its left half.
    for (int k = 0; k < 4; ++k) q[k] = {xy[k][0] + 80, xy[k][1], 0, 0, 255, 255, 255, 128};
    list.addQuad(q, {}, ClipRect{90, 0, 25, 100});
  });
  frame();
  expectNear(at(30, 30), {255, 0, 0}, 1);       // top-left origin, y down
  expectNear(at(30, 60), {0, 255, 0}, 1);       // below the quad: the scene
  expectNear(at(100, 30), {128, 255, 128}, 2);  // blended over the scene
  expectNear(at(130, 30), {0, 255, 0}, 1);      // clipped away
}

TEST_F(OffscreenRender, ProgramsBuildAfterTheCompilerIsLetGoAndTheSceneStillDraws) {
  // The renderer let the compiler go after start-up; each build below brings it back.
  const int errorsBefore = log::errorCount();
  for (int round = 0; round < 2; ++round) {
    ShaderProgram late;
    late.prepare("Late", shaders::kParticleVertex, shaders::kParticleFragment);
    EXPECT_TRUE(late.ready()) << "round " << round;
    ShaderProgram::releaseCompiler();
  }
  EXPECT_EQ(log::errorCount(), errorsBefore);
  camera({0, 0, -5});
  mesh("Box", meshgen::box({2, 2, 2}), unlit(Color(0.2f, 0.8f, 0.4f)), {0, 0, 0});
  frame();
  expectNear(at(kWidth / 2, kHeight / 2), {51, 204, 102}, 3);
}

// Flat, textured and blended quads in turns within one list, each with its own program,
// still in pixel space after the screen changes size.
TEST_F(OffscreenRender, InterfaceBatchesOfEveryKindDrawInTurn) {
  Camera& cam = camera({0, 0, -3});
  cam.clearFlags = Camera::ClearFlags::SolidColor;
  cam.backgroundColor = Color(0, 0, 0);
  const std::uint32_t greenBlue = f->renderer->textures().add(2, 1, {0, 255, 0, 255, 0, 0, 255, 255}, "GB");
  struct Quad {
    float x, y;
    TextureKey texture;
    std::uint8_t r, g, b, a;
  };
  const TextureKey flat{};
  const TextureKey image{TextureKey::Kind::Image, greenBlue};
  const Quad quads[] = {
      {10, 10, flat, 255, 0, 0, 255},        // red
      {10, 60, image, 255, 255, 255, 255},   // the image: green left, blue right
      {10, 110, flat, 255, 255, 255, 128},   // half white over black
      {10, 160, image, 128, 128, 128, 255},  // the image at half brightness
  };
  f->renderer->addInterfaceSource([&](DrawList2D& list, Vec2) {
    for (const Quad& q : quads) {
      Vertex2D v[4];
      const float xy[4][2] = {{q.x, q.y}, {q.x + 80, q.y}, {q.x + 80, q.y + 40}, {q.x, q.y + 40}};
      const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      for (int k = 0; k < 4; ++k) v[k] = {xy[k][0], xy[k][1], uv[k][0], uv[k][1], q.r, q.g, q.b, q.a};
      list.addQuad(v, q.texture);
    }
  });
  struct Probe {
    int x, y;
    Rgb want;
  };
  const Probe probes[] = {{30, 30, {255, 0, 0}},      {30, 80, {0, 255, 0}},  {70, 80, {0, 0, 255}},
                          {50, 130, {128, 128, 128}}, {30, 180, {0, 128, 0}}, {70, 180, {0, 0, 128}},
                          {150, 30, {0, 0, 0}}};
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    frame();
    for (const Probe& p : probes) {
      SCOPED_TRACE(testing::Message() << p.x << "," << p.y);
      expectNear(at(p.x, p.y), p.want, 4);  // the image is filtered
    }
  }
  f->renderer->setScreenSize(kWidth / 2, kHeight / 2);
  f->engine->runFrames(1);
  int w = 0, h = 0;
  ASSERT_TRUE(f->renderer->readPixels(pixels, w, h));
  ASSERT_EQ(w, kWidth / 2);
  const auto half = [&](int x, int y) {
    const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
    return Rgb{pixels[i], pixels[i + 1], pixels[i + 2]};
  };
  expectNear(half(30, 30), {255, 0, 0}, 4);  // pixels stay pixels on the smaller screen
  expectNear(half(70, 80), {0, 0, 255}, 4);
}

// Opaque shapes may be drawn ahead of the rest, but overlaps come out as painted in list
// order: a later shape covers an earlier one whatever their opacity, clip rectangles hold,
// and the scene's depth hides nothing of the interface.
TEST_F(OffscreenRender, InterfaceOverlapsComeOutAsPaintedInListOrder) {
  Camera& cam = camera({0, 0, -3});
  cam.clearFlags = Camera::ClearFlags::SolidColor;
  cam.backgroundColor = Color(0, 0, 0);
  mesh("Wall", meshgen::box({20, 20, 0.1f}), unlit(Color(0, 1, 0)), {0, 0, -1.5f});  // by the near plane
  struct Quad {
    float x0, y0, x1, y1;
    std::uint8_t r, g, b, a;
    ClipRect clip;
  };
  const Quad quads[] = {
      {10, 10, 90, 90, 255, 0, 0, 255, {}},                    // opaque red
      {50, 10, 130, 50, 255, 255, 255, 128, {}},               // half white over red and the wall
      {70, 40, 110, 80, 0, 0, 255, 255, {}},                   // opaque blue over both
      {20, 60, 60, 100, 0, 0, 0, 128, {}},                     // half black over red and the wall
      {10, 110, 90, 150, 255, 255, 0, 255, {10, 0, 40, 320}},  // opaque yellow, left half only
      {30, 120, 50, 140, 0, 0, 255, 255, {}},                  // opaque blue on the yellow
  };
  f->renderer->addInterfaceSource([&](DrawList2D& list, Vec2) {
    for (const Quad& q : quads) {
      Vertex2D v[4];
      const float xy[4][2] = {{q.x0, q.y0}, {q.x1, q.y0}, {q.x1, q.y1}, {q.x0, q.y1}};
      for (int k = 0; k < 4; ++k) v[k] = {xy[k][0], xy[k][1], 0, 0, q.r, q.g, q.b, q.a};
      list.addQuad(v, {}, q.clip);
    }
  });
  struct Probe {
    const char* what;
    int x, y;
    Rgb want;
  };
  const Probe probes[] = {
      {"red", 20, 20, {255, 0, 0}},
      {"white over red", 60, 20, {255, 128, 128}},
      {"white over the wall", 120, 20, {128, 255, 128}},
      {"blue over white over red", 80, 45, {0, 0, 255}},
      {"blue over the wall", 105, 75, {0, 0, 255}},
      {"black over red", 40, 70, {128, 0, 0}},
      {"black over the wall", 40, 95, {0, 128, 0}},
      {"yellow", 20, 130, {255, 255, 0}},
      {"blue on yellow", 40, 130, {0, 0, 255}},
      {"yellow clipped away", 70, 130, {0, 255, 0}},
  };
  frame();
  for (const Probe& p : probes) {
    SCOPED_TRACE(p.what);
    expectNear(at(p.x, p.y), p.want, 2);
  }
}

TEST_F(OffscreenRender, ScreenshotWritesAPng) {
  camera({0, 0, 0}).clearFlags = Camera::ClearFlags::SolidColor;
  frame();
  const auto path = std::filesystem::temp_directory_path() /
                    ("zorvik-render-test-shot-" + std::to_string(::getpid()) + ".png");
  std::filesystem::remove(path);
  ASSERT_TRUE(f->renderer->screenshot(path.string()));
  std::ifstream in(path, std::ios::binary);
  char sig[8] = {};
  in.read(sig, 8);
  EXPECT_EQ(std::string(sig + 1, 3), "PNG");
  std::filesystem::remove(path);
}

TEST_F(OffscreenRender, SampleSceneLoadsCleanAndShowsTheEgg) {
  const char* source = std::getenv("ZORVIK_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "ZORVIK_SOURCE_DIR not set";
  const std::string assets = std::string(source) + "/assets";
  f->engine->scenes().addFolder(assets + "/scenes");
  f->engine->templates().addFolder(assets + "/templates");
  f->engine->scenes().setBuildList({"Sample"});
  const int errorsBefore = log::errorCount();
  ASSERT_TRUE(f->engine->scenes().loadScene("Sample"));
  f->engine->runFrames(10);
  frame();
  EXPECT_EQ(log::errorCount(), errorsBefore);
  SceneObject* egg = world().findByPath("Group/The_Egg");
  ASSERT_NE(egg, nullptr);
  Camera* cam = Camera::main(world());
  ASSERT_NE(cam, nullptr);
  const Rgb shell = at(Vec2(cam->worldToScreenPoint(egg->transform().position())));
  EXPECT_GT(shell.r, 200);  // a light, warm shell
  EXPECT_GT(shell.g, 190);
  EXPECT_GE(shell.r, shell.b);
  const Rgb top = at(kWidth / 2, 2);
  EXPECT_GT(top.b, top.r);  // blue sky above
  EXPECT_GT(f->renderer->stats().meshes, 15);
  EXPECT_GT(f->renderer->stats().particles, 0);
}

}  // namespace

namespace {

// The antiAliasing setting decides the samples; with them a slanted edge gets pixels between
// its two colours, without them none.
TEST(RendererAntiAliasing, TheSettingDecidesTheSamples) {
  using namespace engine;
  struct Case {
    int setting;
    int samples;
    bool blendedEdge;
  };
  for (const Case c : {Case{0, 0, false}, Case{4, 4, true}}) {
    SCOPED_TRACE(c.setting);
    Engine::Options options;
    options.headless = true;
    options.settingsFileName = "";
    Engine engine(options, std::make_unique<VirtualClock>(1.0 / 60.0));
    registerRenderComponents(engine.registry());
    engine.settings().setInt(Renderer::kAntiAliasingKey, c.setting);
    Renderer::Options ro;
    ro.mode = Renderer::Mode::Offscreen;
    ro.width = 96;
    ro.height = 96;
    auto& renderer = engine.addSystem(std::make_unique<Renderer>(engine, ro));
    if (!renderer.drawing()) GTEST_SKIP() << "no EGL offscreen context here";
    EXPECT_EQ(renderer.samples(), c.samples);
    auto& cam = engine.world().createObject("Camera");
    cam.transform().setPosition({0, 0, -3});
    Camera& camera = cam.addComponent<Camera>();
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    camera.backgroundColor = Color(0, 0, 0);
    auto& box = engine.world().createObject("Box");
    box.transform().setEulerAngles({0, 0, 17});
    box.addComponent<MeshFilter>().setSharedMesh(std::make_shared<MeshData>(meshgen::box({1, 1, 1})));
    auto white = std::make_shared<Material>("White", Material::Shader::Unlit);
    white->setColor(Color(1, 1, 1));
    box.addComponent<MeshRenderer>().setSharedMaterial(white);
    engine.runFrames(1);
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.readPixels(rgba, w, h));
    int between = 0;
    for (std::size_t i = 0; i < rgba.size(); i += 4) between += rgba[i] > 10 && rgba[i] < 245;
    EXPECT_EQ(between > 0, c.blendedEdge) << between;
  }
}

}  // namespace
