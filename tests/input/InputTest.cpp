/*
 * Checks how injected keys, pointer presses, touches, text, resizes and app messages turn into the
 * per-frame state that game code polls. The tests share one path: inject an event, run a frame,
 * then read the Input system or what a component or listener recorded. Edges such as down and up
 * hold for a single frame, so the number of frames run between two checks is part of what is
 * tested. Each test gets its own engine and Input, but state carries over between the steps inside
 * a test.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/EngineFixture.h"
#include "engine/log/Log.h"

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

class InputTest : public ::testing::Test {
 protected:
  zorvik_test::EngineFixture fx;
  // Must stay below fx: members are initialised in declaration order and this initializer already
  // uses fx.engine. The engine takes the unique_ptr, so the reference is only good while fx lives.
  Input& input = fx.engine->addSystem(std::make_unique<Input>(*fx.engine));
};

// What the game would have seen of one key during each frame.
struct KeyFrame {
  bool down, held, up;
  bool operator==(const KeyFrame&) const = default;
};

// The callback for f runs before frame f, so an event injected there shows in seen[f], not in the
// entry after it.
std::vector<KeyFrame> runAndRecord(zorvik_test::EngineFixture& fx, Input& input, Key key, int frames,
                                   const std::function<void(int)>& beforeFrame) {
  std::vector<KeyFrame> seen;
  for (int f = 0; f < frames; ++f) {
    beforeFrame(f);
    fx.engine->runFrame();
    seen.push_back({input.getKeyDown(key), input.getKey(key), input.getKeyUp(key)});
  }
  return seen;
}

TEST_F(InputTest, ProvidesItselfAsAService) { EXPECT_EQ(fx.world().service<Input>(), &input); }

TEST_F(InputTest, KeyEdgesLastExactlyOneFrame) {
  // Down goes in before frame 1 and up before frame 3, so held covers frames 1 and 2. In frame 3
  // held is already false while up is true.
  const auto seen = runAndRecord(fx, input, Key::Tab, 5, [&](int f) {
    if (f == 1) input.injectKeyDown(Key::Tab);
    if (f == 3) input.injectKeyUp(Key::Tab);
  });
  const std::vector<KeyFrame> expected{{false, false, false},
                                       {true, true, false},
                                       {false, true, false},
                                       {false, false, true},
                                       {false, false, false}};
  EXPECT_EQ(seen, expected);
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenInTwoFrames) {
  const auto seen = runAndRecord(fx, input, Key::A, 3, [&](int f) {
    // Both halves are queued before frame 0, yet the release is reported a frame later. Reporting
    // both at once would leave a game that polls held with no frame in which the key is down.
    if (f == 0) input.injectKeyPress(Key::A);
  });
  const std::vector<KeyFrame> expected{{true, true, false}, {false, false, true}, {false, false, false}};
  EXPECT_EQ(seen, expected);
}

TEST_F(InputTest, EscapeAndAndroidBackAreTheBackKey) {
  for (Key key : {Key::Escape, Key::AndroidBack}) {
    SCOPED_TRACE(static_cast<int>(key));
    input.injectKeyPress(key);
    fx.engine->runFrame();
    EXPECT_TRUE(input.backPressed());
    EXPECT_FALSE(input.backReleased());
    fx.engine->runFrame();
    EXPECT_FALSE(input.backPressed());
    EXPECT_TRUE(input.backReleased());
    // The third frame has no edge left, so the next key in the loop starts from a quiet state.
    fx.engine->runFrame();
    EXPECT_FALSE(input.backPressed() || input.backReleased());
  }
  // Counter-example: an ordinary key must not count as back.
  input.injectKeyPress(Key::Tab);
  fx.engine->runFrame();
  EXPECT_FALSE(input.backPressed());
}

TEST_F(InputTest, MouseIsThePrimaryPointerAndTouchZero) {
  input.injectPointerDown({10, 20});
  fx.engine->runFrame();
  EXPECT_TRUE(input.getMouseButtonDown(0));
  EXPECT_TRUE(input.getMouseButton(0));
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);

  input.injectPointerMove({15, 28});
  // The delta is measured from the press position: (15, 28) - (10, 20) = (5, 8), and mouse and
  // touch must agree on it.
  fx.engine->runFrame();
  EXPECT_FALSE(input.getMouseButtonDown(0));
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.touch(0).deltaPosition, Vec2(5, 8));
  EXPECT_EQ(input.mouseDelta(), Vec2(5, 8));

  // With no event queued the touch stays listed, but its delta must fall back to zero instead of
  // repeating (5, 8).
  fx.engine->runFrame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(input.touch(0).deltaPosition, Vec2(0, 0));

  input.injectPointerUp({15, 28});
  fx.engine->runFrame();
  EXPECT_TRUE(input.getMouseButtonUp(0));
  EXPECT_FALSE(input.getMouseButton(0));
  // An ended touch stays listed for one more frame so that its Ended phase can be read; the count
  // drops to 0 in the frame after.
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  fx.engine->runFrame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FALSE(input.getMouseButtonUp(0));
}

TEST_F(InputTest, RightButtonIsNoTouch) {
  // The second argument is the button. Button 1 sets its own state and touches neither button 0
  // nor the touch list.
  input.injectPointerDown({1, 1}, 1);
  fx.engine->runFrame();
  EXPECT_TRUE(input.getMouseButtonDown(1));
  EXPECT_FALSE(input.getMouseButton(0));
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(InputTest, FingersGetSmallIdsPhasesAndDriveThePointer) {
  // Raw finger ids can be any number; they are mapped to small ones in order of arrival, so 9001
  // becomes 0 and 42, a frame later, becomes 1.
  input.injectTouch(9001, TouchPhase::Began, {100, 200});
  fx.engine->runFrame();
  input.injectTouch(42, TouchPhase::Began, {300, 400});
  input.injectTouch(9001, TouchPhase::Moved, {110, 190});
  fx.engine->runFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  // (110, 190) - (100, 200) = (10, -10).
  EXPECT_EQ(input.touch(0).deltaPosition, Vec2(10, -10));
  EXPECT_EQ(input.touch(1).fingerId, 1);
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Began);
  // The first finger is the primary pointer; the second is not.
  EXPECT_TRUE(input.getMouseButton(0));
  EXPECT_EQ(input.mousePosition(), Vec2(110, 190));

  input.injectTouch(9001, TouchPhase::Ended, {110, 190});
  input.injectTouch(42, TouchPhase::Canceled, {300, 400});
  fx.engine->runFrame();
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(input.touch(1).phase, TouchPhase::Canceled);
  // The button goes up because finger 0, the primary pointer, ended.
  EXPECT_TRUE(input.getMouseButtonUp(0));
  fx.engine->runFrame();
  EXPECT_EQ(input.touchCount(), 0);

  // Ids are reused once free.
  input.injectTouch(7, TouchPhase::Began, {0, 0});
  fx.engine->runFrame();
  EXPECT_EQ(input.touch(0).fingerId, 0);
}

TEST_F(InputTest, TapWithinOneFrameIsBeganThenEnded) {
  // As with a key pressed and released in one frame, the end is held over to the next frame so
  // that neither phase is lost.
  input.injectTouch(5, TouchPhase::Began, {50, 50});
  input.injectTouch(5, TouchPhase::Ended, {50, 50});
  fx.engine->runFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  EXPECT_TRUE(input.getMouseButtonDown(0));
  fx.engine->runFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.getMouseButtonUp(0));
}

// A cancelled press, by the mouse or a finger, is no longer held and its release is no
// "up"; the next press is a press again.
TEST_F(InputTest, CancelledPressesLeaveNoEdges) {
  struct Way {
    const char* name;
    std::function<void()> press, release;
  };
  const std::vector<Way> ways{
      {"mouse",
       [&] {
         input.injectPointerDown({5, 5});
       },
       [&] {
         input.injectPointerUp({5, 5});
       }},
      {"finger",
       [&] {
         input.injectTouch(3, TouchPhase::Began, {5, 5});
       },
       [&] {
         input.injectTouch(3, TouchPhase::Ended, {5, 5});
       }},
  };
  for (const Way& way : ways) {
    way.press();
    fx.engine->runFrame();
    ASSERT_TRUE(input.getMouseButton(0)) << way.name;
    // Takes effect at once: the button reads as not held before another frame has run.
    input.cancelPointerPresses();
    EXPECT_FALSE(input.getMouseButton(0)) << way.name;
    // The real release still arrives after the cancel and must be swallowed, giving neither an up
    // edge nor a touch entry.
    way.release();
    fx.engine->runFrame();
    EXPECT_FALSE(input.getMouseButtonUp(0)) << way.name;
    EXPECT_EQ(input.touchCount(), 0) << way.name;
    // The finger case presses with raw id 3 again, so the swallowed release must not leave that id
    // blocked.
    way.press();
    fx.engine->runFrame();
    EXPECT_TRUE(input.getMouseButtonDown(0)) << way.name;
    ASSERT_EQ(input.touchCount(), 1) << way.name;
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Began) << way.name;
    way.release();
    fx.engine->runFrame();
    EXPECT_TRUE(input.getMouseButtonUp(0)) << way.name;
    // Lets the ended touch leave the list before the next way starts.
    fx.engine->runFrame();
  }
}

// Writes each message down as a word in order of arrival, so one comparison checks which messages
// came, how often and in what order.
class AppMessages : public engine::Component {
  ZK_COMPONENT(AppMessages)
 public:
  std::vector<std::string> seen;
  void onApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
  void onApplicationQuit() override { seen.push_back("quit"); }
};

TEST_F(InputTest, PauseResumeAndQuitReachComponents) {
  auto& c = fx.world().createObject("Listener").addComponent<AppMessages>();
  input.injectPause(true);
  input.injectPause(true);  // a second hide changes nothing
  fx.engine->runFrame();
  EXPECT_EQ(c.seen, (std::vector<std::string>{"pause"}));
  input.injectPause(false);
  fx.engine->runFrame();
  input.injectQuit();
  fx.engine->runFrame();
  EXPECT_EQ(c.seen, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_TRUE(fx.engine->quitRequested());
}

TEST_F(InputTest, TextArrivesOnlyWhileTextInputIsOn) {
  // Text sent while input is off is dropped, not kept: it must not turn up in front of the text
  // read after startTextInput below.
  input.injectText("ignored");
  fx.engine->runFrame();
  EXPECT_EQ(input.textThisFrame(), "");

  input.startTextInput();
  input.injectText("Zo");
  // The two pieces arrive in one frame and are joined in order. The bytes C3 A9 are one two-byte
  // UTF-8 character.
  input.injectText("rvik \xC3\xA9");
  fx.engine->runFrame();
  EXPECT_EQ(input.textThisFrame(), "Zorvik \xC3\xA9");
  fx.engine->runFrame();
  EXPECT_EQ(input.textThisFrame(), "");

  engine::log::setStderrEnabled(false);
  engine::log::startCapture();
  // C3 opens a two-byte UTF-8 sequence, but "(" cannot continue it, so the whole string is
  // refused, the readable "bad " included. Capture stops before the next frame, so the error has
  // to be logged by this call itself.
  input.injectText("bad \xC3(");
  const auto logged = engine::log::stopCapture();
  engine::log::setStderrEnabled(true);
  fx.engine->runFrame();
  EXPECT_EQ(input.textThisFrame(), "");
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].level, engine::log::Level::Error);
}

TEST_F(InputTest, ResizeReachesListenersUntilRemoved) {
  std::vector<std::pair<int, int>> sizes;
  const int id = input.addResizeListener([&](int w, int h) { sizes.emplace_back(w, h); });
  input.injectResize(720, 1280);
  fx.engine->runFrame();
  EXPECT_EQ(input.screenSize(), Vec2(720, 1280));
  // Removal silences only the listener: sizes keeps its single entry while screenSize still
  // follows the second resize.
  input.removeResizeListener(id);
  input.injectResize(360, 640);
  fx.engine->runFrame();
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{720, 1280}}));
  EXPECT_EQ(input.screenSize(), Vec2(360, 640));
}

// A component reading input in update sees the frame's edges (input comes before update).
class TapCounter : public engine::Component {
  ZK_COMPONENT(TapCounter)
 public:
  int downs = 0, ups = 0;
  // Counts one per frame in which an edge is visible, so an edge that lasted two frames or was
  // missed would change the totals.
  void update() override {
    auto* in = world().service<Input>();
    if (in->getMouseButtonDown(0)) ++downs;
    if (in->getMouseButtonUp(0)) ++ups;
  }
};

TEST_F(InputTest, ComponentsSeeEachEdgeOnce) {
  auto& counter = fx.world().createObject("Counter").addComponent<TapCounter>();
  for (int i = 0; i < 3; ++i) {
    input.injectPointerDown({1, 1});
    input.injectPointerUp({1, 1});
    // Per round, the down shows in the first frame, the up in the second, and the third is quiet;
    // three rounds give 3 and 3.
    fx.engine->runFrames(3);
  }
  EXPECT_EQ(counter.downs, 3);
  EXPECT_EQ(counter.ups, 3);
}

}  // namespace
