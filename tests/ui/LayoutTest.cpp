// Anchored rectangles at two window sizes, canvas scaling, sibling drawing order and
// layout groups.
#include <cmath>

#include "engine/object/World.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "ui/UiFixture.h"

namespace ui_test {
namespace {

// Checks where layout puts widgets in the window, and in which order they are drawn and hit. The
// usual path is to build widgets, call layout() and compare screenRect() with numbers worked out
// by hand; drawing order is read from the filled draw list and from raycastAll(). Canvas positions
// grow upwards from the anchor while window y grows downwards, so a positive y offset gives a
// smaller window y. Later tests cover scaling, nested transforms, layout groups and the sort order
// of two canvases.
struct AnchorCase {
  const char* name;
  // Anchors are fractions of the parent, with (0, 0) at the bottom left. The size is added to the
  // span between the anchors, so -40 on a full 1080 stretch gives 1040.
  Vec2 anchorMin, anchorMax, position, size, pivot;
  // Expected window rectangles (x, y, width, height) at 1080x1920 and at 540x960.
  engine::ClipRect full, half;
};

class LayoutTest : public UiFixture {};

// For the centre moved up-right, the anchor point (540, 960) shifted by (100, 200) is window point
// (640, 760). With a centred pivot and size 200x100, the left edge is 540 and the top 710. At the
// half-size window every number halves.
TEST_F(LayoutTest, AnchoredRectsAtTwoWindowSizes) {
  const AnchorCase cases[] = {
      {"centre",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {0, 0},
       {200, 100},
       {0.5f, 0.5f},
       {440, 910, 200, 100},
       {220, 455, 100, 50}},
      {"centre moved up-right",
       {0.5f, 0.5f},
       {0.5f, 0.5f},
       {100, 200},
       {200, 100},
       {0.5f, 0.5f},
       {540, 710, 200, 100},
       {270, 355, 100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {20, -30}, {100, 50}, {0, 1}, {20, 30, 100, 50}, {10, 15, 50, 25}},
      {"bottom-right corner",
       {1, 0},
       {1, 0},
       {-10, 10},
       {300, 60},
       {1, 0},
       {770, 1850, 300, 60},
       {385, 925, 150, 30}},
      {"stretched with insets",
       {0, 0},
       {1, 1},
       {0, 0},
       {-40, -100},
       {0.5f, 0.5f},
       {20, 50, 1040, 1820},
       {10, 25, 520, 910}},
      {"bottom bar",
       {0, 0},
       {1, 0},
       {0, 50},
       {0, 100},
       {0.5f, 0.5f},
       {0, 1820, 1080, 100},
       {0, 910, 540, 50}},
      {"right half",
       {0.5f, 0},
       {1, 1},
       {0, 0},
       {0, 0},
       {0.5f, 0.5f},
       {540, 0, 540, 1920},
       {270, 0, 270, 960}},
  };
  for (const AnchorCase& c : cases) {
    SceneObject& o = widget(c.name, nullptr, c.anchorMin, c.anchorMax, c.position, c.size, c.pivot);
    // The same object is laid out at both sizes, so the second pass also shows that a resize
    // replaces the earlier result.
    for (int pass = 0; pass < 2; ++pass) {
      ui->setScreenSize(pass == 0 ? Vec2(1080, 1920) : Vec2(540, 960));
      ui->layout();
      const engine::ClipRect want = pass == 0 ? c.full : c.half;
      const engine::ClipRect got = screenRect(o);
      SCOPED_TRACE(std::string(c.name) + (pass == 0 ? " at 1080x1920" : " at 540x960"));
      EXPECT_NEAR(got.x, want.x, 0.01f);
      EXPECT_NEAR(got.y, want.y, 0.01f);
      EXPECT_NEAR(got.width, want.width, 0.01f);
      EXPECT_NEAR(got.height, want.height, 0.01f);
    }
    world().destroyImmediate(o);
  }
}

// The blend multiplies ratios instead of averaging them. At 2160x1920 the width ratio is 2 and the
// height ratio 1, so a match of 0.5 gives the square root of 2, about 1.414, and not 1.5.
TEST_F(LayoutTest, CanvasScaleMatchesWidthHeightOrABlend) {
  struct Case {
    Vec2 screen;
    float match;
    // Window pixels per canvas unit.
    float scale;
  } cases[] = {
      {{1080, 1920}, 0, 1},
      {{540, 960}, 0, 0.5f},
      {{2160, 1920}, 0, 2},
      {{2160, 1920}, 1, 1},
      {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
      {{1080, 960}, 0.5f, std::sqrt(0.5f)},
  };
  for (const Case& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    ui->setScreenSize(c.screen);
    ui->layout();
    EXPECT_NEAR(canvas->scale(), c.scale, 1e-4f) << c.screen.x << "x" << c.screen.y << " match " << c.match;
    // The root rectangle is in canvas units, so width times scale must give back the window width
    // whatever the match value.
    EXPECT_NEAR(canvas->rootRect().width * c.scale, c.screen.x, 1e-2f);
  }
}

TEST_F(LayoutTest, NestedRectsFollowParentScaleAndTransformMoves) {
  SceneObject& frame = box("Frame", nullptr, {0, 0}, {400, 400});
  SceneObject& child = widget("Child", &frame, {0, 1}, {0, 1}, {0, 0}, {100, 100}, {0, 1});
  ui->layout();
  EXPECT_NEAR(screenRect(child).x, 340, 0.01f);
  EXPECT_NEAR(screenRect(child).y, 760, 0.01f);

  // A panel animation scales the frame about its pivot: the child moves in with it.
  frame.transform().setLocalScale({0.5f, 0.5f, 1});
  ui->layout();
  // The frame's pivot is its centre at x = 540. Half of its 200 half-width puts the left edge, and
  // the child with it, at 440.
  EXPECT_NEAR(screenRect(child).x, 440, 0.01f);
  EXPECT_NEAR(screenRect(child).width, 50, 0.01f);

  // Sliding through the Transform shifts anchoredPosition by the same amount.
  frame.transform().setLocalScale({1, 1, 1});
  // Layout settles the position at full scale before it is read, so the 25 is added to a current
  // value.
  ui->layout();
  const engine::Vec3 p = frame.transform().localPosition();
  frame.transform().setLocalPosition(p + engine::Vec3(0, 25, 0));
  ui->layout();
  EXPECT_NEAR(frame.getComponent<RectTransform>()->anchoredPosition.y, 25, 1e-4f);
  // Moving up by 25 takes the frame's top from 760 to 735.
  EXPECT_NEAR(screenRect(frame).y, 735, 0.01f);

  // A frame scaled to nothing draws nothing that can be hit.
  frame.transform().setLocalScale({0, 0, 0});
  ui->layout();
  EXPECT_TRUE(ui->raycastAll({540, 960}).empty());
}

TEST_F(LayoutTest, LaterSiblingsDrawOnTopAndInactiveObjectsAreNotDrawn) {
  SceneObject& a = box("A", nullptr, {0, 0}, {100, 100});
  SceneObject& b = box("B", nullptr, {0, 0}, {100, 100});
  a.getComponent<Image>()->color = {1, 0, 0, 1};
  b.getComponent<Image>()->color = {0, 0, 1, 1};
  // Turns the draw list into letters, bottom-most first. It takes the first of every four
  // vertices, so it relies on each image being one plain quad, and it tells A from B by full red
  // alone.
  const auto colours = [&] {
    engine::DrawList2D list;
    ui->fill(list);
    std::string order;
    for (size_t i = 0; i < list.vertices.size(); i += 4) order += list.vertices[i].r == 255 ? "A" : "B";
    return order;
  };
  EXPECT_EQ(colours(), "AB");
  a.setAsLastSibling();
  EXPECT_EQ(colours(), "BA");
  // Hits are listed top-most first, the reverse of drawing order, so the last one drawn is at the
  // front.
  EXPECT_EQ(ui->raycastAll({540, 960}).front().get(), &a);
  // The next-to-last place keeps one sibling above.
  a.setSiblingIndex(static_cast<int>(canvasObject->childCount()) - 2);
  EXPECT_EQ(colours(), "AB");
  b.setActive(false);
  EXPECT_EQ(colours(), "A");
  canvasObject->setActive(false);
  // A is still active itself; switching off its canvas is enough to hide it.
  EXPECT_EQ(colours(), "");
}

// The group overrides the children's own positions, which are all {0, 0} here. r1 starts at 760 +
// 10 = 770, r2 at 770 + 50 + 5 = 825 and r3 at 825 + 60 + 5 = 890. The inactive child takes up
// neither height nor spacing.
TEST_F(LayoutTest, LayoutGroupsPlaceChildrenWithPaddingSpacingAndMirroring) {
  SceneObject& column = box("Column", nullptr, {0, 0}, {300, 400});
  auto& v = column.addComponent<VerticalLayoutGroup>();
  v.paddingTop = 10;
  v.paddingLeft = 20;
  v.spacing = 5;
  SceneObject& r1 = box("r1", &column, {0, 0}, {100, 50});
  SceneObject& r2 = box("r2", &column, {0, 0}, {120, 60});
  SceneObject& hidden = box("hidden", &column, {0, 0}, {100, 50});
  hidden.setActive(false);
  SceneObject& r3 = box("r3", &column, {0, 0}, {80, 40});
  ui->layout();
  // Column top-left is (390, 760).
  EXPECT_NEAR(screenRect(r1).x, 410, 0.01f);
  EXPECT_NEAR(screenRect(r1).y, 770, 0.01f);
  EXPECT_NEAR(screenRect(r2).y, 825, 0.01f);
  EXPECT_NEAR(screenRect(r3).y, 890, 0.01f);

  // Upper-right alignment and reversed order: the right-to-left form of a list.
  v.childAlignment = LayoutGroup::Alignment::UpperRight;
  v.reverseArrangement = true;
  ui->layout();
  EXPECT_NEAR(screenRect(r3).y, 770, 0.01f);
  // The column spans x 390 to 690 and no right padding was set, so the child's right edge meets
  // the column's.
  EXPECT_NEAR(screenRect(r3).x + screenRect(r3).width, 690, 0.01f);
  EXPECT_NEAR(screenRect(r1).y, 770 + 40 + 5 + 60 + 5, 0.01f);

  SceneObject& row = box("Row", nullptr, {0, 0}, {400, 100});
  auto& h = row.addComponent<HorizontalLayoutGroup>();
  h.spacing = 10;
  // Control lets the group set the children's sizes, and expansion shares out the free room, so
  // their own 10x10 no longer counts.
  h.childControlWidth = h.childForceExpandWidth = true;
  h.childControlHeight = h.childForceExpandHeight = true;
  SceneObject& c1 = box("c1", &row, {0, 0}, {10, 10});
  SceneObject& c2 = box("c2", &row, {0, 0}, {10, 10});
  ui->layout();
  // The 400-wide row less one gap of 10 leaves 390 for two children, 195 each. The second starts
  // 195 + 10 = 205 from the row's left edge at 340.
  EXPECT_NEAR(screenRect(c1).width, 195, 0.01f);
  EXPECT_NEAR(screenRect(c2).x, 340 + 205, 0.01f);
  EXPECT_NEAR(screenRect(c2).height, 100, 0.01f);
}

}  // namespace
}  // namespace ui_test

namespace ui_test {
namespace {

class CanvasOrderTest : public UiFixture {};

// The overlay is created last, yet at -1 it lies beneath the fixture's canvas, so sort order
// outranks creation order. Each change shows in the next raycast without an explicit layout call.
TEST_F(CanvasOrderTest, HigherSortOrderCanvasDrawsAndTakesPointersOnTop) {
  SceneObject& under = box("Under", nullptr, {0, 0}, {100, 100});
  SceneObject& overlayObject = world().createObject("OverlayCanvas");
  auto& overlay = overlayObject.addComponent<Canvas>();
  SceneObject& over = box("Over", &overlayObject, {0, 0}, {100, 100});
  overlay.sortOrder = -1;
  EXPECT_EQ(ui->raycastAll({540, 960}).front().get(), &under);
  overlay.sortOrder = 5;
  EXPECT_EQ(ui->raycastAll({540, 960}).front().get(), &over);
  overlayObject.setActive(false);
  // Only the widget on the fixture's canvas is left to hit.
  EXPECT_EQ(ui->raycastAll({540, 960}).size(), 1u);
}

}  // namespace
}  // namespace ui_test
