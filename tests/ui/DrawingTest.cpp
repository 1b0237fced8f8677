// What widgets put into the draw list: image fills and rounded boxes (by covered area),
// sprites, shadows, group opacity, masks, and text quads from a cached layout.
#include <cmath>

#include "engine/object/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "ui/UiFixture.h"

namespace ui_test {
namespace {

// Area covered by the list's triangles (window pixels), per texture kind.
float area(const engine::DrawList2D& list) {
  float sum = 0;
  for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
    const auto& a = list.vertices[list.indices[i]];
    const auto& b = list.vertices[list.indices[i + 1]];
    const auto& c = list.vertices[list.indices[i + 2]];
    sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return sum;
}

class DrawingTest : public UiFixture {
 protected:
  engine::DrawList2D draw() {
    engine::DrawList2D list;
    ui->fill(list);
    return list;
  }
};

struct FillCase {
  const char* name;
  Image::FillMethod method;
  int origin;
  float amount;
  float coveredFraction;
};

TEST_F(DrawingTest, FillAmountCoversThatShareOfTheImage) {
  using M = Image::FillMethod;
  const FillCase cases[] = {
      {"horizontal half from the left", M::Horizontal, 0, 0.5f, 0.5f},
      {"horizontal quarter from the right", M::Horizontal, 1, 0.25f, 0.25f},
      {"vertical 30% from the bottom", M::Vertical, 0, 0.3f, 0.3f},
      {"vertical 70% from the top", M::Vertical, 1, 0.7f, 0.7f},
      {"radial quarter", M::Radial360, 0, 0.25f, 0.25f},
      {"radial three quarters", M::Radial360, 2, 0.75f, 0.75f},
      {"radial eighth", M::Radial360, 1, 0.125f, 0.125f},
      {"radial full", M::Radial360, 0, 1, 1},
      {"nothing", M::Horizontal, 0, 0, 0},
  };
  SceneObject& o = box("Star", nullptr, {0, 0}, {200, 200});
  auto& img = *o.getComponent<Image>();
  img.type = Image::Type::Filled;
  for (const FillCase& c : cases) {
    img.fillMethod = c.method;
    img.fillOrigin = c.origin;
    img.fillAmount = c.amount;
    EXPECT_NEAR(area(draw()), 200 * 200 * c.coveredFraction, 1.0f) << c.name;
  }
  // The horizontal fill from the left keeps the left part.
  img.fillMethod = M::Horizontal;
  img.fillOrigin = 0;
  img.fillAmount = 0.5f;
  const auto list = draw();
  for (const auto& v : list.vertices) EXPECT_LE(v.x, 540.01f);
}

TEST_F(DrawingTest, RoundedBoxCutsItsCornersAndSpritesSampleTheirImage) {
  SceneObject& o = box("Frame", nullptr, {0, 0}, {200, 100});
  auto& img = *o.getComponent<Image>();
  img.cornerRadius = 20;
  img.cornerSegments = 16;
  const float pi = 3.14159265f;
  EXPECT_NEAR(area(draw()), 200 * 100 - (4 - pi) * 20 * 20, 5.0f);  // arcs drawn as chords
  for (const auto& v : draw().vertices) {
    EXPECT_GE(v.x, 440 - 0.01f);
    EXPECT_LE(v.x, 640 + 0.01f);
  }
  EXPECT_EQ(draw().batches.front().texture.kind, engine::TextureKey::Kind::None);
  img.sprite = 7;
  EXPECT_EQ(draw().batches.front().texture, (engine::TextureKey{engine::TextureKey::Kind::Image, 7}));
  // A named sprite goes through the resolver once.
  int lookups = 0;
  ui->setSpriteResolver([&](const std::string& name) {
    ++lookups;
    return name == "star" ? 42u : 0u;
  });
  img.sprite = 0;
  img.spriteName = "star";
  draw();
  EXPECT_EQ(draw().batches.front().texture.id, 42u);
  EXPECT_EQ(lookups, 1);
}

TEST_F(DrawingTest, ShadowDrawsUnderneathAndSwitchesOff) {
  SceneObject& o = box("Button", nullptr, {0, 0}, {100, 100});
  auto& shadow = o.addComponent<Shadow>();
  shadow.effectDistance = {4, -6};
  auto list = draw();
  ASSERT_EQ(list.vertices.size(), 8u);
  EXPECT_EQ(list.vertices[0].r, 0);  // black shadow first
  EXPECT_NEAR(list.vertices[0].x, 490 + 4, 0.01f);
  EXPECT_NEAR(list.vertices[0].y, 910 + 6, 0.01f);
  EXPECT_EQ(list.vertices[4].r, 255);
  shadow.setEnabled(false);
  EXPECT_EQ(draw().vertices.size(), 4u);
}

TEST_F(DrawingTest, CanvasGroupAlphaMultipliesAndMasksClip) {
  SceneObject& panel = box("Panel", nullptr, {0, 0}, {400, 400});
  panel.addComponent<CanvasGroup>().alpha = 0.5f;
  SceneObject& inner = box("Inner", &panel, {0, 0}, {100, 100});
  inner.addComponent<CanvasGroup>().alpha = 0.5f;
  auto list = draw();
  EXPECT_EQ(list.vertices[0].a, 128);
  EXPECT_EQ(list.vertices[4].a, 64);

  panel.addComponent<RectMask>();
  SceneObject& outside = box("Outside", &panel, {300, 0}, {100, 100});
  list = draw();
  EXPECT_EQ(list.batches.front().clip.width, 0);  // the mask's own image is not cut
  EXPECT_NEAR(list.batches.back().clip.x, 340, 0.01f);
  EXPECT_NEAR(list.batches.back().clip.width, 400, 0.01f);
  // The part outside the mask is not hit either.
  EXPECT_TRUE(ui->raycastAll(screenOf(outside) + Vec2(40, 0)).empty());
}

TEST_F(DrawingTest, TextsDrawGlyphQuadsFromACachedLayout) {
  SceneObject& o = box("msgTxt", nullptr, {0, 0}, {600, 100}, false);
  auto& t = o.addComponent<Text>();
  t.text = "Level Completed";
  t.fontRole = engine::text::FontRole::General;
  t.fontSize = 40;
  t.alignment = Text::Alignment::MiddleCenter;
  auto list = draw();
  ASSERT_FALSE(list.batches.empty());
  EXPECT_EQ(list.batches.front().texture.kind, engine::TextureKey::Kind::GlyphAtlas);
  EXPECT_EQ(list.indices.size() / 6, 14u);  // one quad per visible letter
  for (const auto& v : list.vertices) {
    EXPECT_GT(v.x, 240);
    EXPECT_LT(v.x, 840);
  }
  draw();
  draw();
  EXPECT_EQ(t.layoutCount(), 1u);  // steady frames reuse the layout
  t.color = {1, 0, 0, 1};
  draw();
  EXPECT_EQ(t.layoutCount(), 1u);  // a colour is not a layout change
  t.text = "Score : 1000";
  draw();
  EXPECT_EQ(t.layoutCount(), 2u);

  // A smaller window lays out at its pixel size: the text shrinks with the canvas.
  ui->setScreenSize({540, 960});
  draw();
  EXPECT_EQ(t.lastLayout().sizePx, 20);

  // Best fit shrinks a long text into its box.
  ui->setScreenSize({1080, 1920});
  t.text = "A lost egg will be recovered once every fifteen minutes";
  t.bestFit = true;
  t.bestFitMinSize = 10;
  t.bestFitMaxSize = 60;
  t.fontSize = 60;
  draw();
  EXPECT_LT(t.lastLayout().sizePx, 60);
  EXPECT_TRUE(t.lastLayout().fits);
}

}  // namespace
}  // namespace ui_test
