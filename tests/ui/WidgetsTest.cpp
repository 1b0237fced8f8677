// Sliders (progress bars and draggable ones) and toggles.
#include <cmath>
#include <limits>

#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "ui/UiFixture.h"

namespace ui_test {
namespace {

// Checks how a slider turns its value into a fill rectangle, bounds bad values and follows the
// pointer, and how a toggle flips its checkmark. Each test builds widgets under the fixture's
// canvas, then either runs layout directly or queues pointer input and runs frames so that the
// interface system handles it. Widgets are placed from the canvas centre with y up, while pointer
// positions and expected rectangles are window pixels with y down.
class WidgetsTest : public UiFixture {
 protected:
  // Fill area and fill both stretch over their parent (anchors 0 to 1, no extra size), so a full
  // slider's fill is the whole 400 by 40.
  Slider& slider(Slider::Direction direction) {
    SceneObject& o = box("slider", nullptr, {0, 0}, {400, 40});
    SceneObject& area = widget("Fill Area", &o, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, false);
    SceneObject& fill = widget("Fill", &area, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto& s = o.addComponent<Slider>();
    s.fillRect = ComponentHandle<RectTransform>(fill.getComponent<RectTransform>());
    s.direction = direction;
    return s;
  }
  SceneObject& fillOf(Slider& s) { return s.fillRect->object(); }
};

struct FillCase {
  Slider::Direction direction;
  float value;
  engine::ClipRect fill;  // window pixels; the slider spans x 340..740, y 940..980
};

TEST_F(WidgetsTest, SliderValueSetsTheFillFromItsDirection) {
  using D = Slider::Direction;
  // RightToLeft at 0.25 covers 100 of the 400 pixels and ends at the right edge, 740, so it starts
  // at 640.
  const FillCase cases[] = {
      {D::LeftToRight, 0.25f, {340, 940, 100, 40}}, {D::RightToLeft, 0.25f, {640, 940, 100, 40}},
      {D::BottomToTop, 0.5f, {340, 960, 400, 20}},  {D::TopToBottom, 0.5f, {340, 940, 400, 20}},
      {D::LeftToRight, 1, {340, 940, 400, 40}},     {D::LeftToRight, 0, {340, 940, 0, 40}},
  };
  for (const FillCase& c : cases) {
    Slider& s = slider(c.direction);
    s.value = c.value;  // written directly, as the lives timers do
    // A direct write bypasses setValue, so layout alone has to bring the fill up to date.
    ui->layout();
    const auto r = screenRect(fillOf(s));
    EXPECT_NEAR(r.x, c.fill.x, 0.01f);
    EXPECT_NEAR(r.y, c.fill.y, 0.01f);
    EXPECT_NEAR(r.width, c.fill.width, 0.01f);
    EXPECT_NEAR(r.height, c.fill.height, 0.01f);
    engine::World& w = world();
    w.destroyImmediate(s.object());
  }
}

TEST_F(WidgetsTest, SliderClampsRoundsAndRefusesBadValues) {
  Slider& s = slider(Slider::Direction::LeftToRight);
  s.minValue = 0;
  s.maxValue = 12;
  s.wholeNumbers = true;
  s.setValue(7.6f);
  EXPECT_EQ(s.value, 8);
  s.setValue(40);
  EXPECT_EQ(s.value, 12);
  // NaN fails every comparison, so it needs its own handling; here it must end as 0, the minimum.
  s.setValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s.value, 0);
  EXPECT_NEAR(s.normalizedValue(), 0, 1e-6f);
}

TEST_F(WidgetsTest, DraggingAnInteractableSliderSetsItsValue) {
  Slider& s = slider(Slider::Direction::LeftToRight);
  float reported = -1;
  s.onValueChanged.push_back([&](float v) { reported = v; });
  frames();
  // x 640 is 300 of 400 pixels along the slider, so the press alone gives 0.75.
  input.press(0, {340 + 300, 960});
  frames();
  EXPECT_NEAR(s.value, 0.75f, 1e-4f);
  EXPECT_NEAR(reported, 0.75f, 1e-4f);
  input.move(0, {340 + 100, 960});
  frames();
  input.move(0, {340 + 40, 960});
  frames();
  input.release(0, {340 + 40, 960});
  frames();
  EXPECT_NEAR(s.value, 0.1f, 1e-4f);

  // A progress bar (not interactable) ignores the pointer.
  s.interactable = false;
  input.tap(0, {340 + 300, 960});
  frames();
  EXPECT_NEAR(s.value, 0.1f, 1e-4f);
}

TEST_F(WidgetsTest, ToggleFlipsItsCheckmarkWhileInteractable) {
  SceneObject& o = box("musicToggle", nullptr, {0, 0}, {80, 80});
  SceneObject& mark = box("musicBanImage", &o, {0, 0}, {60, 60});
  auto& t = o.addComponent<Toggle>();
  t.checkmark = ComponentHandle<Graphic>(mark.getComponent<Image>());
  std::vector<bool> changes;
  t.onValueChanged.push_back([&](bool on) { changes.push_back(on); });
  t.refreshCheckmark();
  EXPECT_FALSE(mark.getComponent<Image>()->enabled());
  input.tap(0, {540, 960});
  frames();
  EXPECT_TRUE(t.isOn);
  EXPECT_TRUE(mark.getComponent<Image>()->enabled());
  input.tap(0, {540, 960});
  frames();
  EXPECT_FALSE(t.isOn);
  t.interactable = false;
  input.tap(0, {540, 960});
  frames();
  EXPECT_FALSE(t.isOn);
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  // The toggle is still not interactable: that stops taps, not code. The checkmark follows while
  // the count stays at 2.
  t.setIsOn(true, false);  // set quietly from the saved switch
  EXPECT_EQ(changes.size(), 2u);
  EXPECT_TRUE(mark.getComponent<Image>()->enabled());
}

}  // namespace
}  // namespace ui_test
