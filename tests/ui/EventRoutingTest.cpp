// Pointer routing: the top-most widget wins, canvas groups block or let through, disabled
// buttons take clicks without acting, drags hand over to scroll views, selection, and
// presses that miss every widget reach 3D objects through the world raycaster.
#include "engine/object/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PickingWorldPointer.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UiFixture.h"

namespace ui_test {
namespace {

// Builds overlapping widgets, feeds them finger or mouse input and checks which listeners ran.
// Each test creates its objects, queues input through the fixture, runs frames so that the events
// are routed, then reads counters or a log string. Widgets placed at {0, 0} are centred on window
// point (540, 960), so a 200x200 box spans x 440 to 640 and a 400x400 box x 340 to 740. The tests
// pick their tap points from these spans. The last test adds a 3D object that is reached only when
// no widget is hit.
class EventRoutingTest : public UiFixture {
 protected:
  // The listener holds a reference to the caller's counter, so the counter must stay alive for as
  // long as the button can still be clicked.
  Button& button(const std::string& name, SceneObject* parent, Vec2 position, Vec2 size, int& clicks) {
    SceneObject& o = box(name, parent, position, size);
    auto& b = o.addComponent<Button>();
    b.addListener([&clicks] { ++clicks; });
    return b;
  }
  // Frames run after the tap, so a caller can check its counters straight away.
  void tapAt(Vec2 p) {
    input.tap(0, p);
    frames();
  }
};

TEST_F(EventRoutingTest, TopMostWidgetTakesTheClick) {
  int below = 0, above = 0;
  button("Below", nullptr, {0, 0}, {400, 400}, below);
  Button& top = button("Above", nullptr, {0, 0}, {200, 200}, above);
  tapAt({540, 960});  // inside both
  EXPECT_EQ(above, 1);
  EXPECT_EQ(below, 0);
  // x is 690: past the upper button's right edge at 640, but inside the lower one's at 740.
  tapAt({540 + 150, 960});  // only inside the lower one
  EXPECT_EQ(below, 1);

  // A label inside the button: the click climbs to the button.
  SceneObject& label = box("Label", &top.object(), {0, 0}, {50, 50});
  (void)label;
  tapAt({540, 960});
  EXPECT_EQ(above, 2);

  // Pressing on one and releasing on another clicks neither.
  input.press(0, {540, 960});
  // A frame runs between press and release so that the two are handled as separate steps.
  frames();
  input.release(0, {540 + 150, 960});
  frames();
  EXPECT_EQ(above, 2);
  EXPECT_EQ(below, 1);
}

// One combination of group flags with the clicks expected on the button inside the group and on
// the one beneath it.
struct GroupCase {
  const char* name;
  bool interactable;
  bool blocksRaycasts;
  int clicksAbove;
  int clicksBelow;
  // True in every row: when the group lets the pointer through, the lower button is still under
  // it.
  bool overUi;
};

// blocksRaycasts decides whether the group's widgets are hit at all, and interactable whether a
// hit button acts. With blocking on and interaction off, the click is swallowed and both counters
// stay at 0.
TEST_F(EventRoutingTest, CanvasGroupsBlockOrLetThrough) {
  const GroupCase cases[] = {
      {"interactable group", true, true, 1, 0, true},
      {"non-interactable, blocking", false, true, 0, 0, true},
      {"non-interactable, not blocking", false, false, 0, 1, true},
      {"interactable, not blocking", true, false, 0, 1, true},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    int below = 0, above = 0;
    Button& lower = button("Lower", nullptr, {0, 0}, {400, 400}, below);
    SceneObject& panel = box("Panel", nullptr, {0, 0}, {300, 300}, false);
    auto& group = panel.addComponent<CanvasGroup>();
    group.interactable = c.interactable;
    group.blocksRaycasts = c.blocksRaycasts;
    Button& upper = button("Upper", &panel, {0, 0}, {200, 200}, above);
    tapAt({540, 960});
    EXPECT_EQ(above, c.clicksAbove);
    EXPECT_EQ(below, c.clicksBelow);
    // The tap used finger 0. The hover query below takes no pointer id, so the mouse is moved over
    // the same point first.
    input.move(kMousePointer, {540, 960});
    frames();
    EXPECT_EQ(ui->events().isPointerOverUi(), c.overUi);
    // The button's own flag was never changed, so a false result here comes from the group above
    // it.
    EXPECT_EQ(upper.isInteractable(), c.interactable);
    // Both trees go before the next case, or their widgets would lie under the new ones and could
    // take its clicks. Their listeners also refer to counters that end with this pass.
    world().destroyImmediate(panel);
    world().destroyImmediate(lower.object());
  }
}

TEST_F(EventRoutingTest, DisabledButtonDoesNotClickAndStillCoversWhatIsBelow) {
  int below = 0, clicks = 0;
  button("Below", nullptr, {0, 0}, {400, 400}, below);
  Button& b = button("Disabled", nullptr, {0, 0}, {200, 200}, clicks);
  b.interactable = false;
  tapAt({540, 960});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(below, 0);
  // Its look is the disabled tint.
  EXPECT_EQ(b.state(), Selectable::State::Disabled);
  // The tint is read from the button's graphic, so this checks what is drawn and not just the
  // reported state.
  EXPECT_FLOAT_EQ(b.graphic()->tint().a, b.disabledColor.a);
  b.interactable = true;
  tapAt({540, 960});
  EXPECT_EQ(clicks, 1);
  // Code can press it too, with the same rule.
  b.press();
  // press() runs the listeners at once, with no pointer and no frame in between.
  EXPECT_EQ(clicks, 2);
  b.interactable = false;
  b.press();
  EXPECT_EQ(clicks, 2);
}

// The listeners append to one shared string, so the final comparison checks order and count
// together: a repeated or missing event changes the text.
TEST_F(EventRoutingTest, PointerListenersGetEnterDownUpClickExitInOrder) {
  SceneObject& o = box("Target", nullptr, {0, 0}, {200, 200});
  auto& events = o.addComponent<PointerEvents>();
  std::string log;
  events.onPointerEnter.push_back([&](PointerEventData&) { log += "enter "; });
  events.onPointerDown.push_back([&](PointerEventData&) { log += "down "; });
  events.onPointerUp.push_back([&](PointerEventData&) { log += "up "; });
  events.onPointerClick.push_back([&](PointerEventData&) { log += "click "; });
  events.onPointerExit.push_back([&](PointerEventData&) { log += "exit "; });
  input.move(kMousePointer, {540, 960});
  frames();
  input.press(kMousePointer, {540, 960});
  frames();
  // The release is 5 px from the press and still inside the target, which must still count as a
  // click.
  input.release(kMousePointer, {545, 960});
  frames();
  input.move(kMousePointer, {10, 10});
  frames();
  EXPECT_EQ(log, "enter down up click exit ");
}

TEST_F(EventRoutingTest, DragOverAButtonInAScrollViewScrollsWithoutClicking) {
  SceneObject& view = box("View", nullptr, {0, 0}, {400, 400});
  auto& scroll = view.addComponent<ScrollRect>();
  SceneObject& content = widget("Content", &view, {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1}, false);
  scroll.content = ComponentHandle<RectTransform>(content.getComponent<RectTransform>());
  int clicks = 0;
  button("Item", &content, {0, -100}, {300, 80}, clicks);
  // The item's place is known only after layout, so frames run before its screen point is read.
  frames();
  const Vec2 item = screenOf(*content.child(0));
  input.press(0, item);
  frames();
  input.move(0, item + Vec2(0, -20));  // past the threshold: the scroll view takes over
  frames();
  input.move(0, item + Vec2(0, -80));  // finger moves up: content follows
  frames();
  // The finger moved 80 px, but the first 20 went to starting the drag, so the content follows by
  // 60.
  EXPECT_NEAR(content.getComponent<RectTransform>()->anchoredPosition.y, 60, 0.01f);
  input.release(0, item + Vec2(0, -80));
  frames();
  // The finger lifts 20 px from the item's centre, still over the 80-high button, so it is the
  // handover to the scroll view that prevents the click.
  EXPECT_EQ(clicks, 0);
}

TEST_F(EventRoutingTest, PressingSelectsAndPressingElsewhereClearsTheSelection) {
  int clicks = 0;
  Button& b = button("B", nullptr, {0, 0}, {200, 200}, clicks);
  tapAt({540, 960});
  EXPECT_EQ(ui->events().selected(), &b.object());
  EXPECT_TRUE(b.isSelected());
  tapAt({10, 10});
  EXPECT_EQ(ui->events().selected(), nullptr);
  EXPECT_FALSE(b.isSelected());
  // Selecting and clearing from code take effect immediately, so no frame runs before the checks.
  ui->events().setSelected(&b.object());
  EXPECT_TRUE(b.isSelected());
  ui->events().clearSelection();
  EXPECT_FALSE(b.isSelected());
}

TEST_F(EventRoutingTest, RaycastAllListsEveryWidgetTopMostFirstAndTracksFingers) {
  SceneObject& a = box("A", nullptr, {0, 0}, {400, 400});
  SceneObject& b = box("B", nullptr, {0, 0}, {200, 200});
  SceneObject& noTarget = box("NoTarget", nullptr, {0, 0}, {200, 200});
  // This box was added last and would head the list if it counted as a target.
  noTarget.getComponent<Image>()->raycastTarget = false;
  const auto hits = ui->raycastAll({540, 960});
  // An assertion that stops the test, because the lines below index into the list.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].get(), &b);
  EXPECT_EQ(hits[1].get(), &a);

  EXPECT_FALSE(ui->events().isPointerOverUi(3));  // unknown finger
  input.press(3, {540, 960});
  frames();
  EXPECT_TRUE(ui->events().isPointerOverUi(3));
  input.release(3, {540, 960});
  frames();
  EXPECT_TRUE(ui->events().isPointerOverUi(3));  // still known in the frame it lifts
  // The finger is forgotten one frame after the one that handled its release.
  frames();
  EXPECT_FALSE(ui->events().isPointerOverUi(3));
}

// A component on an object with no widget, recording the callbacks it gets from the world pointer.
class Clickable3D : public engine::Component {
  ZK_COMPONENT(Clickable3D)
 public:
  std::string log;
  void onPointerDown() override { log += "down "; }
  void onPointerUp() override { log += "up "; }
  void onPointerClick() override { log += "click "; }
};

TEST_F(EventRoutingTest, PressesThatMissEveryWidgetReachTheWorldPointer) {
  SceneObject& cube = world().createObject("Cube");
  auto& target = cube.addComponent<Clickable3D>();
  box("Button", nullptr, {0, 0}, {200, 200}).addComponent<Button>();
  // The event system takes ownership of the pointer. The picking function replaces a real ray: any
  // point left of x = 300 hits the cube and any other point hits nothing.
  ui->events().setWorldPointer(
      std::make_unique<PickingWorldPointer>([&](Vec2 p) { return p.x < 300 ? &cube : nullptr; }));
  tapAt({100, 100});
  EXPECT_EQ(target.log, "down up click ");
  target.log.clear();
  tapAt({540, 960});  // on the button: the world never hears of it
  EXPECT_EQ(target.log, "");
  input.press(0, {100, 100});
  frames();
  input.release(0, {800, 100});
  frames();
  // The release at x = 800 picks nothing. The pressed object still gets its up event, so it is not
  // left held down, but no click.
  EXPECT_EQ(target.log, "down up ");
}

}  // namespace
}  // namespace ui_test
