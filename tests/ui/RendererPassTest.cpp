// The interface drawn by the real renderer offscreen: a panel's images and texts land
// where their anchors put them, over the scene, with later siblings on top.
#include <vector>

#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Text.h"
#include "ui/UiFixture.h"

namespace ui_test {
namespace {

TEST(RendererPassTest, PanelIsDrawnOverTheSceneWhereItsAnchorsPutIt) {
  constexpr int kWidth = 270, kHeight = 480;
  engine::text::TextSystem texts;
  zorvik_test::EngineFixture env;
  engine::Renderer::Options ro;
  ro.mode = engine::Renderer::Mode::Offscreen;
  ro.width = kWidth;
  ro.height = kHeight;
  ro.msaaSamples = 0;
  auto& renderer = env.engine->addSystem(std::make_unique<engine::Renderer>(*env.engine, ro));
  if (renderer.mode() != engine::Renderer::Mode::Offscreen) GTEST_SKIP() << "no offscreen context here";
  renderer.setTextSystem(&texts);
  auto& ui = env.engine->addSystem(std::make_unique<UiSystem>(env.world(), &texts));
  // As the app wires it: the renderer pulls the interface every frame.
  renderer.addInterfaceSource([&ui](engine::DrawList2D& list, Vec2 size) {
    ui.setScreenSize(size);
    ui.fill(list);
  });

  auto& cam = env.world().createObject("Main Camera").addComponent<engine::Camera>();
  cam.clearFlags = engine::Camera::ClearFlags::SolidColor;
  cam.backgroundColor = {0, 0, 0, 1};
  SceneObject& canvas = env.world().createObject("GameCanvas");
  canvas.addComponent<Canvas>();
  const auto make = [&](const char* name, SceneObject& parent, Vec2 anchor, Vec2 pos, Vec2 size,
                        engine::Color c) {
    SceneObject& o = env.world().createObject(name, &parent);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = anchor;
    rt.anchoredPosition = pos;
    rt.sizeDelta = size;
    o.addComponent<Image>().color = c;
    return &o;
  };
  // Canvas units are 4 window pixels here (1080 wide on 270).
  make("TopLeft", canvas, {0, 1}, {100, -100}, {80, 80}, {1, 0, 0, 1});
  SceneObject* frame = make("Frame", canvas, {0.5f, 0.5f}, {0, 0}, {400, 400}, {0, 0, 1, 1});
  make("Cover", canvas, {0.5f, 0.5f}, {100, 0}, {200, 200}, {0, 1, 0, 1});
  SceneObject& label = env.world().createObject("msgTxt", frame);
  auto& lrt = label.addComponent<RectTransform>();
  lrt.anchorMin = {0, 0};
  lrt.anchorMax = {1, 0.5f};
  lrt.sizeDelta = {0, 0};
  auto& t = label.addComponent<Text>();
  t.text = "OK";
  t.fontSize = 120;
  t.bold = true;
  t.alignment = Text::Alignment::MiddleCenter;
  t.color = {1, 1, 1, 1};

  env.engine->runFrames(2);
  std::vector<std::uint8_t> rgba;
  int w = 0, h = 0;
  ASSERT_TRUE(renderer.readPixels(rgba, w, h));
  ASSERT_EQ(w, kWidth);
  const auto at = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
    return std::vector<int>{rgba[i], rgba[i + 1], rgba[i + 2]};
  };
  EXPECT_EQ(at(25, 25), (std::vector<int>{255, 0, 0}));    // red, 100 units in from the top-left
  EXPECT_EQ(at(5, 5), (std::vector<int>{0, 0, 0}));        // the scene around it
  EXPECT_EQ(at(110, 230), (std::vector<int>{0, 0, 255}));  // the blue frame, centred
  EXPECT_EQ(at(160, 240), (std::vector<int>{0, 255, 0}));  // a later sibling covers it
  int bright = 0;  // the label's glyphs: white pixels in the frame's lower half
  for (int y = 245; y < 285; ++y)
    for (int x = 85; x < 135; ++x)
      if (at(x, y)[0] > 200 && at(x, y)[2] > 200 && at(x, y)[1] > 200) ++bright;
  EXPECT_GT(bright, 30);
}

}  // namespace
}  // namespace ui_test
