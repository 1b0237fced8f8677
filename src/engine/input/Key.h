#pragma once
// Keyboard keys by physical position. The values are the SDL scancodes, so any key SDL
// reports maps onto this type; the names cover the keys the game and its tools use.
#include <cstdint>

namespace engine {

enum class Key : std::uint16_t {
  Unknown = 0,
  A = 4,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Digit1 = 30,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  Digit0,
  Return = 40,
  Escape = 41,
  Backspace = 42,
  Tab = 43,
  Space = 44,
  F1 = 58,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Home = 74,
  PageUp = 75,
  Delete = 76,
  End = 77,
  PageDown = 78,
  Right = 79,
  Left = 80,
  Down = 81,
  Up = 82,
  AndroidBack = 270,  // SDL_SCANCODE_AC_BACK
  LeftCtrl = 224,
  LeftShift = 225,
  LeftAlt = 226,
  RightCtrl = 228,
  RightShift = 229,
  RightAlt = 230,
};

// One past the largest key value (SDL_NUM_SCANCODES).
inline constexpr int kKeyCount = 512;

// Escape on a desktop keyboard and the system back button on Android act as one key.
constexpr bool isBackKey(Key key) { return key == Key::Escape || key == Key::AndroidBack; }

}  // namespace engine
