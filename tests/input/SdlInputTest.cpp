// The SDL side of the input system, on SDL's dummy video driver (no display needed):
// events pushed into SDL's queue come out as the same edges as injected ones.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/EngineFixture.h"
#include "engine/input/Input.h"

namespace {

using engine::Input;
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;

class SdlInputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    window = SDL_CreateWindow("input test", 0, 0, 360, 640, SDL_WINDOW_HIDDEN);
    if (!window) GTEST_SKIP() << SDL_GetError();
    fx.engine->runFrame();  // drain whatever SDL queued at start-up
  }
  void TearDown() override {
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
  void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

  zorvik_test::EngineFixture fx;
  Input& input = fx.engine->addSystem(std::make_unique<Input>(*fx.engine));
  SDL_Window* window = nullptr;
};

TEST_F(SdlInputTest, SdlEventsBecomeFrameEdges) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  push(key);
  SDL_Event finger{};
  finger.type = SDL_FINGERDOWN;
  finger.tfinger.touchId = 1;
  finger.tfinger.fingerId = 77;
  finger.tfinger.x = 0.5f;
  finger.tfinger.y = 0.25f;
  finger.tfinger.windowID = SDL_GetWindowID(window);
  push(finger);
  // SDL's mouse copy of the finger is not a second pointer.
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.which = SDL_TOUCH_MOUSEID;
  mouse.button.button = SDL_BUTTON_LEFT;
  push(mouse);
  fx.engine->runFrame();
  EXPECT_TRUE(input.backPressed());
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(input.touch(0).position, Vec2(180, 160));
  EXPECT_TRUE(input.getMouseButtonDown(0));

  key.type = SDL_KEYUP;
  push(key);
  finger.type = SDL_FINGERUP;
  push(finger);
  fx.engine->runFrame();
  EXPECT_TRUE(input.backReleased());
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(input.getMouseButtonUp(0));

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  fx.engine->runFrame();
  EXPECT_TRUE(fx.engine->quitRequested());
}

TEST_F(SdlInputTest, TextInputFollowsTheSwitch) {
  input.startTextInput();
  fx.engine->runFrame();
  EXPECT_TRUE(SDL_IsTextInputActive());
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "ok");
  push(text);
  fx.engine->runFrame();
  EXPECT_EQ(input.textThisFrame(), "ok");
  input.stopTextInput();
  EXPECT_FALSE(SDL_IsTextInputActive());
}

// The window's events pass a filter, injected ones do not: a replay keeps the player's
// clicks out and lets Escape through while its own taps still land.
TEST_F(SdlInputTest, TheWindowFilterDropsOnlyTheWindowsEvents) {
  input.setWindowEventFilter([](const engine::InputEvent& e) {
    return e.type == engine::InputEvent::Type::KeyDown || e.type == engine::InputEvent::Type::KeyUp;
  });
  SDL_Event mouse{};
  mouse.type = SDL_MOUSEBUTTONDOWN;
  mouse.button.button = SDL_BUTTON_LEFT;
  mouse.button.x = 10;
  mouse.button.y = 10;
  push(mouse);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
  push(key);
  fx.engine->runFrame();
  EXPECT_TRUE(input.backPressed());
  EXPECT_FALSE(input.getMouseButton(0));
  input.injectPointerDown({20, 20});
  fx.engine->runFrame();
  EXPECT_TRUE(input.getMouseButtonDown(0));
  input.injectPointerUp({20, 20});
  fx.engine->runFrame();
  // Without a filter the window's clicks count again.
  input.setWindowEventFilter({});
  push(mouse);
  fx.engine->runFrame();
  EXPECT_TRUE(input.getMouseButtonDown(0));
}

}  // namespace
