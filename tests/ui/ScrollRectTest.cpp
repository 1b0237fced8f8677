// Scroll views: the normalised position (1 top, 0 bottom), scrollbars, wheel steps, and
// coasting after a drag on unscaled time (it goes on while the game is paused).
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "ui/UiFixture.h"

namespace ui_test {
namespace {

class ScrollRectTest : public UiFixture {
 protected:
  ScrollRectTest() {
    SceneObject& view = box("viewport", nullptr, {0, 0}, {400, 400});
    scroll = &view.addComponent<ScrollRect>();
    SceneObject& c = widget("scrollContent", &view, {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1}, false);
    content = c.getComponent<RectTransform>();
    scroll->content = ComponentHandle<RectTransform>(content);
    frames();
  }
  // The content's top edge relative to the viewport's top edge, window pixels (0: aligned).
  float topGap() { return screenRect(content->object()).y - screenRect(scroll->object()).y; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromOneAtTheTopToZeroAtTheBottom) {
  struct Case {
    float value;
    float contentY;  // anchoredPosition.y: how far the content is pushed up
  } cases[] = {{1, 0}, {0, 600}, {0.5f, 300}, {0.25f, 450}};
  for (const Case& c : cases) {
    scroll->setVerticalNormalizedPosition(c.value);
    EXPECT_NEAR(content->anchoredPosition.y, c.contentY, 0.01f) << c.value;
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.value, 1e-4f);
  }
  scroll->setVerticalNormalizedPosition(1);
  ui->layout();
  EXPECT_NEAR(topGap(), 0, 0.01f);
  scroll->setVerticalNormalizedPosition(0);
  ui->layout();
  const auto view = screenRect(scroll->object());
  const auto body = screenRect(content->object());
  EXPECT_NEAR(body.y + body.height, view.y + view.height, 0.01f);
}

TEST_F(ScrollRectTest, ScrollbarFollowsAndDrivesThePosition) {
  SceneObject& bar = box("verticalScrollbar", nullptr, {300, 0}, {20, 400});
  auto& scrollbar = bar.addComponent<Scrollbar>();
  SceneObject& handle = widget("Handle", &bar, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  scrollbar.handleRect = ComponentHandle<RectTransform>(handle.getComponent<RectTransform>());
  scroll->verticalScrollbar = ComponentHandle<Scrollbar>(&scrollbar);  // linked after start
  frames();
  EXPECT_NEAR(scrollbar.size, 0.4f, 1e-4f);
  EXPECT_NEAR(scrollbar.value, 1, 1e-4f);
  // The credits' automatic scroll moves the bar from 1 to 0.
  scrollbar.setValue(0);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4f);
  frames();
  ui->layout();
  EXPECT_NEAR(screenRect(handle).y + screenRect(handle).height, screenRect(bar).y + 400, 0.01f);
}

TEST_F(ScrollRectTest, WheelStepsScroll) {
  input.move(kMousePointer, {540, 960});
  input.scroll({0, -2});  // towards the user: further down the list
  frames();
  EXPECT_NEAR(content->anchoredPosition.y, 2 * scroll->scrollSensitivity, 0.01f);
}

TEST_F(ScrollRectTest, DragThenCoastOnUnscaledTimeAndSpringBackAtTheEdge) {
  env.engine->time().setTimeScale(0);  // a panel is open: the game stands still
  const Vec2 start{540, 960};
  input.press(0, start);
  frames();
  for (int i = 1; i <= 6; ++i) {
    input.move(0, start - Vec2(0, 20.0f * i));
    frames();
  }
  EXPECT_NEAR(content->anchoredPosition.y, 100, 0.01f);  // the first 20 px went to the drag threshold
  input.release(0, start - Vec2(0, 120));
  frames();
  const float released = content->anchoredPosition.y;
  EXPECT_GT(scroll->velocity().y, 0);
  frames(10);
  EXPECT_GT(content->anchoredPosition.y, released);  // still coasting
  frames(300);
  EXPECT_EQ(scroll->velocity().y, 0);
  EXPECT_LE(content->anchoredPosition.y, 600.01f);

  // Pulled past the top, the content springs back.
  content->anchoredPosition.y = -150;
  frames(120);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-3f);
}

}  // namespace
}  // namespace ui_test
