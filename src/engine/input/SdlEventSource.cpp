/*
 * Drains SDL's event queue and rewrites the events it knows as InputEvent values, so callers don't
 * handle SDL types. poll appends in the order SDL delivers, behind whatever the queue already
 * holds. App lifecycle and window visibility changes both end up as pause events, while mouse and
 * finger input stay separate kinds. setTextInput works the other way and tells SDL whether to
 * produce text events at all.
 */
#include "engine/input/SdlEventSource.h"

#include <SDL.h>

namespace engine {

// poll casts scancodes straight to Key, so the two numberings must agree. Key leaves most values
// implicit, and checking the end of a run covers it: A is 4, so Z must come out as 29, and a
// letter added or lost between them stops the build.
static_assert(static_cast<int>(Key::Escape) == SDL_SCANCODE_ESCAPE);
static_assert(static_cast<int>(Key::AndroidBack) == SDL_SCANCODE_AC_BACK);
static_assert(static_cast<int>(Key::Tab) == SDL_SCANCODE_TAB);
static_assert(static_cast<int>(Key::A) == SDL_SCANCODE_A && static_cast<int>(Key::Z) == SDL_SCANCODE_Z);
static_assert(static_cast<int>(Key::Digit0) == SDL_SCANCODE_0);
static_assert(static_cast<int>(Key::F12) == SDL_SCANCODE_F12);
static_assert(static_cast<int>(Key::Up) == SDL_SCANCODE_UP);
static_assert(static_cast<int>(Key::RightAlt) == SDL_SCANCODE_RALT);
static_assert(kKeyCount == SDL_NUM_SCANCODES);

namespace {

// SDL numbers the middle button 2 and the right one 3, while the engine has right as 1 and middle
// as 2, so subtracting one would swap them. Extra buttons give -1, which poll drops.
int buttonIndex(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// Finger coordinates come normalised to the window; the game works in window pixels.
Vec2 fingerPixels(const SDL_TouchFingerEvent& f) {
  // An event may carry no usable window id, so the focused window stands in. With no window at all
  // the size stays 0 x 0 and the position becomes (0, 0). In a window 1280 wide, x = 0.25 gives
  // pixel 320.
  SDL_Window* window = f.windowID ? SDL_GetWindowFromID(f.windowID) : nullptr;
  if (!window) window = SDL_GetMouseFocus();
  if (!window) window = SDL_GetKeyboardFocus();
  int w = 0, h = 0;
  if (window) SDL_GetWindowSize(window, &w, &h);
  return {f.x * static_cast<float>(w), f.y * static_cast<float>(h)};
}

InputEvent pauseEvent(bool paused) {
  InputEvent e;
  e.type = InputEvent::Type::Pause;
  e.paused = paused;
  return e;
}

}  // namespace

bool SdlEventSource::videoRunning() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void SdlEventSource::setTextInput(bool on) {
  // SDL starts with text input on for desktop windows; make it match what was asked.
  if (textInputKnown_ && textInput_ == on) return;
  // Until the first call the flag says nothing about SDL's real state, so that call always reaches
  // SDL, even when it asks for off and textInput_ is already false.
  textInputKnown_ = true;
  textInput_ = on;
  if (on)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void SdlEventSource::poll(std::deque<InputEvent>& out) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    InputEvent e;
    switch (ev.type) {
      case SDL_QUIT:
        e.type = InputEvent::Type::Quit;
        out.push_back(e);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        out.push_back(pauseEvent(true));
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        out.push_back(pauseEvent(false));
        break;
      case SDL_WINDOWEVENT:
        switch (ev.window.event) {
          case SDL_WINDOWEVENT_HIDDEN:
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_FOCUS_LOST:
            out.push_back(pauseEvent(true));
            break;
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back(pauseEvent(false));
            break;
          // SDL sends this for resizes by the user and by the program alike, so the separate
          // RESIZED event needs no case of its own.
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            e.type = InputEvent::Type::Resize;
            e.width = ev.window.data1;
            e.height = ev.window.data2;
            out.push_back(e);
            break;
          default:
            break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Key values index bitsets of kKeyCount bits, so 0 and anything from 512 up must not get
        // through. The break leaves the event switch and nothing is queued.
        if (ev.key.keysym.scancode <= SDL_SCANCODE_UNKNOWN || ev.key.keysym.scancode >= SDL_NUM_SCANCODES)
          break;
        e.type = ev.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        e.key = static_cast<Key>(ev.key.keysym.scancode);
        e.repeat = ev.key.repeat != 0;
        out.push_back(e);
        break;
      case SDL_TEXTINPUT:
        e.type = InputEvent::Type::Text;
        e.text = ev.text.text;
        out.push_back(e);
        break;
      case SDL_MOUSEMOTION:
        if (ev.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers are handled as touches
        e.type = InputEvent::Type::PointerMove;
        e.position = {static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)};
        out.push_back(e);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ev.button.which == SDL_TOUCH_MOUSEID) break;
        e.button = buttonIndex(ev.button.button);
        // Checked before the push, because a button index of -1 must not reach the engine's button
        // arrays.
        if (e.button < 0) break;
        e.type = ev.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp;
        e.position = {static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)};
        out.push_back(e);
        break;
      case SDL_MOUSEWHEEL:
        if (ev.wheel.which == SDL_TOUCH_MOUSEID) break;
        e.type = InputEvent::Type::Scroll;
        // The precise values keep the fractions of a step that smooth wheels and touchpads report;
        // position carries steps here, not pixels.
        e.position = {ev.wheel.preciseX, ev.wheel.preciseY};
        out.push_back(e);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        if (ev.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // the mouse is handled as the mouse
        e.type = InputEvent::Type::Finger;
        e.finger = static_cast<std::int64_t>(ev.tfinger.fingerId);
        // Only three phases can come from here: SDL's finger events have no stationary or
        // cancelled kind, so a lifted finger is reported as Ended.
        e.phase = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                  : ev.type == SDL_FINGERUP ? TouchPhase::Ended
                                            : TouchPhase::Moved;
        e.position = fingerPixels(ev.tfinger);
        out.push_back(e);
        break;
      default:
        break;
    }
  }
}

}  // namespace engine
