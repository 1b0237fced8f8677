/*
 * Gathers window and injected events in one queue and turns them, once per frame, into state that
 * game code can poll: keys, mouse buttons, touches, scroll and text. At the start of a frame SDL
 * is polled, last frame's one-frame flags are cleared, the queue is applied and movement deltas
 * are worked out. Mouse and touch mirror each other: the left button also makes a touch, and the
 * first finger also drives the left button. Injected events take the same path as real ones from
 * the queue onward, so they show only at the next frame start.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/SdlEventSource.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Guards the indexing of the key sets: 0 and values from kKeyCount up are refused.
bool validKey(Key key) {
  const int k = static_cast<int>(key);
  return k > 0 && k < kKeyCount;
}

bool validButton(int button) { return button >= 0 && button < Input::kMouseButtons; }

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra = 0;
    std::uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      // A continuation byte with no lead, or a lead of 0xF8 and above.
      return false;
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) return false;  // cut short
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits. For E2 82 AC: 2, then 2 * 64 + 2 = 130, then 130 *
      // 64 + 44 = 8364, which is U+20AC.
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The smallest code point that needs this many extra bytes, indexed by `extra`. C0 80 decodes
    // to 0, below 0x80, so it is refused as overlong.
    static constexpr std::uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

}  // namespace

Input::Input(Engine& engine) : engine_(engine), sdl_(std::make_unique<SdlEventSource>()) {
  engine.world().provide<Input>(this);
}

Input::~Input() = default;

void Input::beginFrame(Engine& engine) {
  // Without SDL video this part is skipped, and injected events still work.
  if (SdlEventSource::videoRunning()) {
    syncSdlTextInput();
    if (windowFilter_) {
      // Polled into a queue of its own so that the filter sees only SDL's events; injected ones
      // already in queue_ are not filtered.
      std::deque<InputEvent> polled;
      sdl_->poll(polled);
      for (InputEvent& e : polled)
        if (windowFilter_(e)) queue_.push_back(std::move(e));
    } else {
      sdl_->poll(queue_);
    }
  }
  // Clearing must come before applying, or the flags set by this frame's events would be lost at
  // once.
  startFrame();
  applyQueue(engine);
  // Measured from the frame's start, so several moves in one frame add up: a touch that begins at
  // x = 10 and is moved to 12 and then 15 reports 5.
  for (auto& slot : touches_) slot.touch.deltaPosition = slot.touch.position - slot.frameStart;
  mouseDelta_ = mousePosition_ - mouseFrameStart_;
}

void Input::startFrame() {
  down_.reset();
  up_.reset();
  repeat_.reset();
  std::fill(std::begin(buttonDown_), std::end(buttonDown_), false);
  std::fill(std::begin(buttonUp_), std::end(buttonUp_), false);
  scroll_ = {0, 0};
  text_.clear();
  // A finished touch stays listed for the frame in which it ended, so game code can see its last
  // phase, and is dropped here.
  std::erase_if(touches_, [](const TouchSlot& s) {
    return s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled;
  });
  for (auto& slot : touches_) {
    slot.touch.phase = TouchPhase::Stationary;
    slot.frameStart = slot.touch.position;
    slot.beganThisFrame = false;
  }
  mouseFrameStart_ = mousePosition_;
}

// Stopping at a held-back release also holds back everything behind it, which keeps events in
// their order of arrival. The queue cannot stall on a key or button: startFrame() clears the down
// flags, so the release goes through next frame.
void Input::applyQueue(Engine& engine) {
  while (!queue_.empty()) {
    if (isSameFrameRelease(queue_.front())) break;  // the rest waits for the next frame
    InputEvent e = std::move(queue_.front());
    queue_.pop_front();
    apply(engine, e);
  }
}

// True for a release whose press was applied in this same frame. Applied at once, it would clear
// the held state before game code had a chance to see it.
bool Input::isSameFrameRelease(const InputEvent& e) const {
  switch (e.type) {
    case InputEvent::Type::KeyUp:
      return validKey(e.key) && down_[static_cast<std::size_t>(e.key)];
    case InputEvent::Type::PointerUp:
      return validButton(e.button) && buttonDown_[e.button];
    case InputEvent::Type::Finger:
      if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled)
        for (const auto& slot : touches_)
          if (slot.device == e.finger) return slot.beganThisFrame;
      return false;
    default:
      return false;
  }
}

void Input::apply(Engine& engine, const InputEvent& e) {
  using T = InputEvent::Type;
  switch (e.type) {
    case T::KeyDown: {
      if (!validKey(e.key)) return;
      const auto k = static_cast<std::size_t>(e.key);
      // A repeat sets only its own flag; it counts neither as a new press nor as holding the key.
      if (e.repeat) {
        repeat_[k] = true;
        return;
      }
      if (held_[k]) return;  // a second press without a release: the key is already down
      held_[k] = down_[k] = true;
      return;
    }
    case T::KeyUp: {
      if (!validKey(e.key)) return;
      const auto k = static_cast<std::size_t>(e.key);
      // A release without a known press is ignored, so no key-up is reported for it.
      if (!held_[k]) return;
      held_[k] = false;
      up_[k] = true;
      return;
    }
    case T::PointerDown:
      if (!validButton(e.button)) return;
      // The position is taken even when the press itself is ignored because the button is already
      // held.
      mousePosition_ = e.position;
      if (buttonHeld_[e.button]) return;
      buttonHeld_[e.button] = buttonDown_[e.button] = true;
      if (e.button == 0) fingerEvent(kMouseFinger, TouchPhase::Began, e.position);
      return;
    case T::PointerMove:
      mousePosition_ = e.position;
      // Button 0 may be held by a finger instead of the mouse, or its touch may be gone, so the
      // mouse's own touch must exist as well.
      if (buttonHeld_[0] && findTouch(kMouseFinger)) fingerEvent(kMouseFinger, TouchPhase::Moved, e.position);
      return;
    case T::PointerUp:
      if (!validButton(e.button)) return;
      mousePosition_ = e.position;
      if (!buttonHeld_[e.button]) return;
      buttonHeld_[e.button] = false;
      buttonUp_[e.button] = true;
      if (e.button == 0) fingerEvent(kMouseFinger, TouchPhase::Ended, e.position);
      return;
    case T::Scroll:
      // Scroll events carry their steps in `position`; those of one frame are summed.
      scroll_ += e.position;
      return;
    case T::Finger: {
      fingerEvent(e.finger, e.phase, e.position);
      // The first finger down drives the primary pointer, as the mouse does on a desktop.
      const bool ends = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled;
      // Only a finger that begins while button 0 is free becomes primary. With fingers 5 and 6
      // down in that order, 5 drives the pointer; when 5 lifts, 6 does not take over, and button 0
      // stays up until another finger begins.
      if (e.phase == TouchPhase::Began && !buttonHeld_[0] && !primaryFingerDown_) {
        primaryFinger_ = e.finger;
        primaryFingerDown_ = true;
        buttonHeld_[0] = buttonDown_[0] = true;
        mousePosition_ = e.position;
      } else if (primaryFingerDown_ && e.finger == primaryFinger_) {
        mousePosition_ = e.position;
        if (ends) {
          primaryFingerDown_ = false;
          buttonHeld_[0] = false;
          buttonUp_[0] = true;
        }
      }
      return;
    }
    case T::Text:
      // Text that arrives while text input is off is dropped, not kept for later.
      if (textInput_) text_ += e.text;
      return;
    case T::Pause:
      engine.setPaused(e.paused);
      return;
    case T::Quit:
      engine.requestQuit();
      return;
    case T::Resize: {
      // Stored before the listeners are called. As they run from a copy, one removed by an earlier
      // listener still gets this call.
      screenSize_ = {static_cast<float>(e.width), static_cast<float>(e.height)};
      // Copy: a listener may add or remove listeners.
      const auto listeners = resizeListeners_;
      for (const auto& [id, fn] : listeners)
        if (fn) fn(e.width, e.height);
      return;
    }
  }
}

// Drops presses without reporting a button-up, so game code sees no release to act on. Canceled
// touches stay listed until the next startFrame(). The real releases that arrive later find
// nothing held and no live touch, and change only the pointer position.
void Input::cancelPointerPresses() {
  std::fill(std::begin(buttonHeld_), std::end(buttonHeld_), false);
  primaryFingerDown_ = false;
  for (auto& slot : touches_)
    if (slot.touch.phase != TouchPhase::Ended) slot.touch.phase = TouchPhase::Canceled;
}

// Moves a device's touch through its phases. Began opens a slot; the other phases need a live one.
void Input::fingerEvent(std::int64_t device, TouchPhase phase, Vec2 position) {
  TouchSlot* slot = findTouch(device);
  if (phase == TouchPhase::Began) {
    if (slot) {
      // A finger the system reports down twice: treat as a move of the same touch.
      slot->touch.position = position;
      if (!slot->beganThisFrame) slot->touch.phase = TouchPhase::Moved;
      return;
    }
    TouchSlot s;
    s.device = device;
    s.touch.fingerId = freeFingerId();
    s.touch.phase = TouchPhase::Began;
    s.touch.position = position;
    s.frameStart = position;
    s.beganThisFrame = true;
    touches_.push_back(s);
    return;
  }
  if (!slot) return;  // moves and ends of a finger never seen down
  slot->touch.position = position;
  if (phase == TouchPhase::Moved) {
    // A touch that begins and moves in one frame keeps Began, so its start is not hidden; only the
    // position changes.
    if (slot->touch.phase == TouchPhase::Stationary) slot->touch.phase = TouchPhase::Moved;
  } else {
    slot->touch.phase = phase;
  }
}

// Finished slots are passed over, so a device can begin a new touch while its old one is still
// listed for this frame.
Input::TouchSlot* Input::findTouch(std::int64_t device) {
  for (auto& slot : touches_)
    if (slot.device == device && slot.touch.phase != TouchPhase::Ended &&
        slot.touch.phase != TouchPhase::Canceled)
      return &slot;
  return nullptr;
}

// Gives the lowest free number, counting touches that ended this frame as still in use. With 0 and
// 1 down, lifting 0 frees that number from the next frame on. The loop ends because the list is
// finite.
int Input::freeFingerId() const {
  for (int id = 0;; ++id) {
    const bool used = std::any_of(touches_.begin(), touches_.end(),
                                  [id](const TouchSlot& s) { return s.touch.fingerId == id; });
    if (!used) return id;
  }
}

const Touch& Input::touch(int index) const {
  // The reference points into touches_, so it must not be kept across frames; touches() returns
  // copies.
  if (index >= 0 && index < touchCount()) return touches_[static_cast<std::size_t>(index)].touch;
  // Stands in for a bad index: finger id -1 and an ended phase, so the caller still gets a valid
  // reference.
  static const Touch kNone{-1, TouchPhase::Ended, {0, 0}, {0, 0}};
  log::error("Input : \ntouch {} asked for, {} touches this frame", index, touchCount());
  return kNone;
}

std::vector<Touch> Input::touches() const {
  std::vector<Touch> out;
  out.reserve(touches_.size());
  for (const auto& slot : touches_) out.push_back(slot.touch);
  return out;
}

bool Input::getKey(Key key) const { return validKey(key) && held_[static_cast<std::size_t>(key)]; }
bool Input::getKeyDown(Key key) const { return validKey(key) && down_[static_cast<std::size_t>(key)]; }
bool Input::getKeyUp(Key key) const { return validKey(key) && up_[static_cast<std::size_t>(key)]; }
bool Input::getKeyRepeat(Key key) const { return validKey(key) && repeat_[static_cast<std::size_t>(key)]; }
bool Input::backPressed() const { return getKeyDown(Key::Escape) || getKeyDown(Key::AndroidBack); }
bool Input::backReleased() const { return getKeyUp(Key::Escape) || getKeyUp(Key::AndroidBack); }

bool Input::getMouseButton(int button) const { return validButton(button) && buttonHeld_[button]; }
bool Input::getMouseButtonDown(int button) const { return validButton(button) && buttonDown_[button]; }
bool Input::getMouseButtonUp(int button) const { return validButton(button) && buttonUp_[button]; }

void Input::startTextInput() {
  textInput_ = true;
  // Before SDL video runs only the wish is stored; beginFrame() passes it on in each frame once
  // video is up.
  if (SdlEventSource::videoRunning()) syncSdlTextInput();
}

void Input::stopTextInput() {
  textInput_ = false;
  if (SdlEventSource::videoRunning()) syncSdlTextInput();
}

void Input::syncSdlTextInput() { sdl_->setTextInput(textInput_); }

int Input::addResizeListener(ResizeListener listener) {
  // Ids only count up, so an old id cannot remove a later listener.
  const int id = nextListenerId_++;
  resizeListeners_.emplace_back(id, std::move(listener));
  return id;
}

void Input::removeResizeListener(int id) {
  std::erase_if(resizeListeners_, [id](const auto& entry) { return entry.first == id; });
}

// Only queues the event; state changes when beginFrame() applies it. The text check covers
// injected events, as polled ones do not pass through here.
void Input::inject(InputEvent event) {
  if (event.type == InputEvent::Type::Text && !isValidUtf8(event.text)) {
    log::error("Input : \ninjected text is not valid UTF-8; dropped");
    return;
  }
  queue_.push_back(std::move(event));
}

void Input::injectPointerButton(InputEvent::Type type, Vec2 position, int button) {
  // Checked here so that the caller gets a log line; apply() would drop the event silently.
  if (!validButton(button)) {
    log::error("Input : \ninjected pointer button {} does not exist (0 to {})", button, kMouseButtons - 1);
    return;
  }
  InputEvent e;
  e.type = type;
  e.position = position;
  e.button = button;
  inject(std::move(e));
}

void Input::injectPointerDown(Vec2 position, int button) {
  injectPointerButton(InputEvent::Type::PointerDown, position, button);
}

void Input::injectPointerMove(Vec2 position) {
  InputEvent e;
  e.type = InputEvent::Type::PointerMove;
  e.position = position;
  inject(std::move(e));
}

void Input::injectPointerUp(Vec2 position, int button) {
  injectPointerButton(InputEvent::Type::PointerUp, position, button);
}

void Input::injectScroll(Vec2 steps) {
  InputEvent e;
  e.type = InputEvent::Type::Scroll;
  e.position = steps;
  inject(std::move(e));
}

void Input::injectTouch(std::int64_t finger, TouchPhase phase, Vec2 position) {
  if (phase == TouchPhase::Stationary) return;  // a finger that does nothing needs no event
  // The mouse's touch uses this id as its device, so a finger with the same id would share its
  // slot.
  if (finger == kMouseFinger) {
    log::error("Input : \ninjected finger id {} is reserved for the mouse", finger);
    return;
  }
  InputEvent e;
  e.type = InputEvent::Type::Finger;
  e.finger = finger;
  e.phase = phase;
  e.position = position;
  inject(std::move(e));
}

void Input::injectKeyDown(Key key, bool repeat) {
  if (!validKey(key)) {
    log::error("Input : \ninjected key {} is not a key", static_cast<int>(key));
    return;
  }
  InputEvent e;
  e.type = InputEvent::Type::KeyDown;
  e.key = key;
  e.repeat = repeat;
  inject(std::move(e));
}

void Input::injectKeyUp(Key key) {
  if (!validKey(key)) {
    log::error("Input : \ninjected key {} is not a key", static_cast<int>(key));
    return;
  }
  InputEvent e;
  e.type = InputEvent::Type::KeyUp;
  e.key = key;
  inject(std::move(e));
}

// Both events are queued together, but the release is held back: key-down shows in one frame and
// key-up in the next.
void Input::injectKeyPress(Key key) {
  injectKeyDown(key);
  injectKeyUp(key);
}

void Input::injectText(std::string utf8) {
  InputEvent e;
  e.type = InputEvent::Type::Text;
  e.text = std::move(utf8);
  inject(std::move(e));
}

void Input::injectPause(bool paused) {
  InputEvent e;
  e.type = InputEvent::Type::Pause;
  e.paused = paused;
  inject(std::move(e));
}

void Input::injectQuit() {
  InputEvent e;
  e.type = InputEvent::Type::Quit;
  inject(std::move(e));
}

void Input::injectResize(int width, int height) {
  // An empty or negative size never reaches the resize listeners by this route.
  if (width <= 0 || height <= 0) {
    log::error("Input : \ninjected window size {} x {} is not a size", width, height);
    return;
  }
  InputEvent e;
  e.type = InputEvent::Type::Resize;
  e.width = width;
  e.height = height;
  inject(std::move(e));
}

}  // namespace engine
