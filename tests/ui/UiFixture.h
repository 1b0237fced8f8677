#pragma once
// A headless engine with the interface system, an injected input queue and one text
// system for the whole suite (font start-up is the slow part). Widgets are built in code
// with small helpers; the canvas matches the reference resolution unless a test resizes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/EngineFixture.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"
#include "engine/ui/UiInputQueue.h"
#include "engine/ui/UiSystem.h"

namespace ui_test {

using engine::ComponentHandle;
using engine::SceneObject;
using engine::Vec2;
using namespace engine::ui;

class UiFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { texts_ = std::make_unique<engine::text::TextSystem>(); }
  static void TearDownTestSuite() { texts_.reset(); }

  UiFixture() {
    ui = &env.engine->addSystem(std::make_unique<UiSystem>(env.world(), texts_.get()));
    ui->setInputSource(&input);
    canvasObject = &env.world().createObject("Canvas");
    canvas = &canvasObject->addComponent<Canvas>();
  }

  static engine::text::TextSystem& texts() { return *texts_; }
  engine::World& world() { return env.world(); }

  // A widget with a white image, anchored and sized in canvas units.
  SceneObject& widget(const std::string& name, SceneObject* parent, Vec2 anchorMin, Vec2 anchorMax,
                      Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}, bool withImage = true) {
    SceneObject& o = world().createObject(name, parent ? parent : canvasObject);
    auto& rt = o.addComponent<RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    rt.pivot = pivot;
    if (withImage) o.addComponent<Image>();
    return o;
  }
  // A centred widget: position of its centre from the canvas centre, y up.
  SceneObject& box(const std::string& name, SceneObject* parent, Vec2 position, Vec2 size,
                   bool withImage = true) {
    return widget(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size, {0.5f, 0.5f}, withImage);
  }

  // The widget's rectangle in window pixels: x, y of the top-left corner, width, height.
  engine::ClipRect screenRect(SceneObject& o) {
    engine::Mat4 m;
    NodeGeometry g;
    EXPECT_TRUE(geometryOf(o, g));
    EXPECT_TRUE(localToScreen(o, m));
    const Vec2 corners[2] = {g.rect.min(), g.rect.max()};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vec2& c : corners) {
      const float x = m[0][0] * c.x + m[1][0] * c.y + m[3][0];
      const float y = m[0][1] * c.x + m[1][1] * c.y + m[3][1];
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }

  // Where a canvas point (centre origin, y up) lies in window pixels.
  Vec2 screenOf(SceneObject& o) {
    const auto r = screenRect(o);
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }

  void frames(int n = 1) { env.engine->runFrames(n); }

  UiInputQueue input;  // outlives the engine: teardown may switch text input off
  zorvik_test::EngineFixture env;
  UiSystem* ui = nullptr;
  SceneObject* canvasObject = nullptr;
  Canvas* canvas = nullptr;

 private:
  static inline std::unique_ptr<engine::text::TextSystem> texts_;
};

}  // namespace ui_test
