// The stats display draws real text over the frame with figures that match the renderer's,
// the last log lines, and nothing at all while hidden.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RenderFixture.h"
#include "engine/log/Log.h"
#include "engine/object/SceneObject.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshGenerators.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StatsOverlay.h"
#include "engine/text/TextSystem.h"

namespace {

using namespace engine;

class StatsOverlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    f = std::make_unique<render_test::RenderFixture>(Renderer::Mode::Offscreen, kWidth, kHeight);
    if (!f->renderer->drawing()) GTEST_SKIP() << "no EGL offscreen context here";
    f->renderer->setTextSystem(&texts);
    overlay = &f->engine->addSystem(std::make_unique<StatsOverlay>(*f->engine, *f->renderer, &texts));
    overlay->setRefreshSeconds(0);
    auto& cam = f->world().createObject("Camera");
    cam.transform().setPosition({0, 0, -3});
    Camera& c = cam.addComponent<Camera>();
    c.clearFlags = Camera::ClearFlags::SolidColor;
    c.backgroundColor = Color(0, 0.8f, 0);
    auto& box = f->world().createObject("Box");
    box.addComponent<MeshFilter>().setSharedMesh(
        std::make_shared<MeshData>(meshgen::box({0.5f, 0.5f, 0.5f})));
    box.addComponent<MeshRenderer>();
  }
  // Pixels of the display's corner that differ from the clear colour.
  int changedPixelsInTheCorner() {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    EXPECT_TRUE(f->renderer->readPixels(rgba, w, h));
    int changed = 0;
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        if (p[0] > 8 || p[1] < 196 || p[1] > 212 || p[2] > 8) ++changed;
      }
    return changed;
  }

  static constexpr int kWidth = 360, kHeight = 640;
  text::TextSystem texts;
  std::unique_ptr<render_test::RenderFixture> f;
  StatsOverlay* overlay = nullptr;
};

TEST_F(StatsOverlayTest, ShowsTheRenderersFiguresAndTheLastLogLine) {
  overlay->setVisible(true);
  log::warn("StatsOverlayTest : \nsomething to see");
  f->engine->runFrames(3);
  const auto& lines = overlay->lines();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_NE(lines[0].find("CPU"), std::string::npos) << lines[0];
  // The figures are those of the frame before the refresh: one box, one draw call for it.
  EXPECT_NE(lines[1].find("meshes 1 "), std::string::npos) << lines[1];
  EXPECT_NE(lines[1].find("draw calls " + std::to_string(f->renderer->stats().drawCalls)), std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find("MB"), std::string::npos) << lines[2];
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
    return l == "[W] StatsOverlayTest : something to see";
  }));
  // Real glyphs and the dark panel over the green clear colour.
  EXPECT_GT(changedPixelsInTheCorner(), 2000);
}

TEST_F(StatsOverlayTest, HiddenItDrawsNothingAndShownAgainStartsAfresh) {
  f->engine->runFrames(2);
  EXPECT_EQ(changedPixelsInTheCorner(), 0);
  EXPECT_TRUE(overlay->lines().empty());
  overlay->toggle();
  f->engine->runFrames(1);
  EXPECT_GT(changedPixelsInTheCorner(), 2000);
  overlay->toggle();
  f->engine->runFrames(1);
  EXPECT_EQ(changedPixelsInTheCorner(), 0);
  EXPECT_TRUE(overlay->lines().empty());
}

TEST_F(StatsOverlayTest, LongLogLinesAreCutOnACharacter) {
  overlay->setVisible(true);
  log::info("StatsOverlayTest : \n{}", std::string(60, 'x') + "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9");
  f->engine->runFrames(1);
  const std::string& last = overlay->lines().back();
  ASSERT_GE(last.size(), 3u);
  EXPECT_EQ(last.substr(last.size() - 3), "...");
  EXPECT_LE(last.size(), 72u);
  // No half of a two-byte character before the dots.
  const unsigned char beforeDots = static_cast<unsigned char>(last[last.size() - 4]);
  EXPECT_NE(beforeDots, 0xC3);
}

}  // namespace
