#pragma once
// Touches, the mouse as the primary pointer, the keyboard, text input and the window's
// application events, read once at the start of every frame (the beginFrame hook).
//
// When SDL video is running (a window exists) the input system owns the SDL event pump.
// Tests, bots and --headless runs inject the same events instead; both kinds go through
// one queue, so the game sees identical edges either way:
//   - "down" and "up" queries answer for exactly the frame in which the press or release
//     was applied; "held" answers from the press until the release;
//   - a release of something pressed in the same frame is applied one frame later, so a
//     quick tap is always seen as down in one frame and up in a later one;
//   - pause / resume go to Engine::setPaused, quit to Engine::requestQuit, in queue order.
// The mouse is the primary pointer (button 0) and, while its left button is held, touch 0.
// On a touch screen the first finger down drives the primary pointer.
#include <bitset>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/Key.h"
#include "engine/input/Touch.h"
#include "engine/object/Math.h"

namespace engine {

class SdlEventSource;

class Input : public EngineSystem {
 public:
  static constexpr int kMouseButtons = 3;
  using ResizeListener = std::function<void(int width, int height)>;

  // Provides itself to the engine's world as the Input service.
  explicit Input(Engine& engine);
  ~Input() override;

  void beginFrame(Engine& engine) override;

  // Keyboard.
  bool getKey(Key key) const;
  bool getKeyDown(Key key) const;
  bool getKeyUp(Key key) const;
  // Pressed this frame by holding the key down (the system's key repeat), for text editing.
  bool getKeyRepeat(Key key) const;
  // Escape or the Android back button.
  bool backPressed() const;
  bool backReleased() const;

  // Mouse buttons; button 0 is the primary pointer, also driven by the first finger.
  bool getMouseButton(int button) const;
  bool getMouseButtonDown(int button) const;
  bool getMouseButtonUp(int button) const;
  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseDelta() const { return mouseDelta_; }
  Vec2 scrollDelta() const { return scroll_; }

  // Touches of this frame, in the order the fingers came down.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  // An index outside 0..touchCount()-1 is logged and answers an ended touch.
  const Touch& touch(int index) const;
  std::vector<Touch> touches() const;

  // Text input for input fields: typed text arrives only while it is on.
  void startTextInput();
  void stopTextInput();
  bool textInputActive() const { return textInput_; }
  // UTF-8 text typed this frame.
  const std::string& textThisFrame() const { return text_; }

  // Window size in pixels as last reported (0 x 0 until a window or a resize says so).
  Vec2 screenSize() const { return screenSize_; }
  // The renderer subscribes to learn about window resizes. Returns an id for removal.
  int addResizeListener(ResizeListener listener);
  void removeResizeListener(int id);

  // Takes away every press of the pointer, the mouse buttons and the fingers at once, as
  // a system cancels touches: they stop being held, and their later moves and releases
  // are ignored (no "up" edge), so a press begun before cannot act on what comes after
  // (a bot or tool loading the next level with a press still held).
  void cancelPointerPresses();

  // Injected input: queued and applied at the start of the next frame, like SDL's.
  void injectPointerDown(Vec2 position, int button = 0);
  void injectPointerMove(Vec2 position);
  void injectPointerUp(Vec2 position, int button = 0);
  void injectScroll(Vec2 steps);
  // A finger of a touch screen; `finger` is the device's id (any number).
  void injectTouch(std::int64_t finger, TouchPhase phase, Vec2 position);
  void injectKeyDown(Key key, bool repeat = false);
  void injectKeyUp(Key key);
  // Convenience: key down now, key up (deferred as any same-frame release) after it.
  void injectKeyPress(Key key);
  void injectText(std::string utf8);
  void injectPause(bool paused);
  void injectQuit();
  void injectResize(int width, int height);
  void inject(InputEvent event);

  // Events from the window (the player's) that `keep` refuses are dropped; injected ones
  // always pass. A replayed solution keeps the player's hands off the level this way. An
  // empty function keeps everything.
  using EventFilter = std::function<bool(const InputEvent&)>;
  void setWindowEventFilter(EventFilter keep) { windowFilter_ = std::move(keep); }

 private:
  struct TouchSlot {
    std::int64_t device = 0;  // kMouseFinger for the mouse's touch
    Touch touch;
    Vec2 frameStart{0, 0};
    bool beganThisFrame = false;
  };
  static constexpr std::int64_t kMouseFinger = INT64_MIN;

  void injectPointerButton(InputEvent::Type type, Vec2 position, int button);
  void startFrame();
  void applyQueue(Engine& engine);
  // True when the event releases something pressed in this same frame.
  bool isSameFrameRelease(const InputEvent& e) const;
  void apply(Engine& engine, const InputEvent& e);
  void fingerEvent(std::int64_t device, TouchPhase phase, Vec2 position);
  TouchSlot* findTouch(std::int64_t device);
  int freeFingerId() const;
  void syncSdlTextInput();

  Engine& engine_;
  std::unique_ptr<SdlEventSource> sdl_;
  std::deque<InputEvent> queue_;
  EventFilter windowFilter_;

  std::bitset<kKeyCount> held_, down_, up_, repeat_;
  bool buttonHeld_[kMouseButtons] = {};
  bool buttonDown_[kMouseButtons] = {};
  bool buttonUp_[kMouseButtons] = {};
  Vec2 mousePosition_{0, 0};
  Vec2 mouseFrameStart_{0, 0};
  Vec2 mouseDelta_{0, 0};
  Vec2 scroll_{0, 0};
  std::vector<TouchSlot> touches_;
  // The finger driving the primary pointer, when a touch screen is used.
  std::int64_t primaryFinger_ = 0;
  bool primaryFingerDown_ = false;

  bool textInput_ = false;
  std::string text_;
  Vec2 screenSize_{0, 0};
  std::vector<std::pair<int, ResizeListener>> resizeListeners_;
  int nextListenerId_ = 1;
};

}  // namespace engine
