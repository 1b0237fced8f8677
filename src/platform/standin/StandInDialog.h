#pragma once
// A small system-style dialog drawn in the game's own interface: a dimmed screen, a
// frame with a message and a row of buttons. It stands in for what the phone shows over
// the game (the account chooser, the review card, the ad, a list screen). It lives
// across scene loads and goes when a button is pressed or close() is called.
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Handle.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

class StandInDialog {
 public:
  struct Choice {
    std::string label;
    std::function<void()> chosen;  // called after the dialog has gone
  };

  static constexpr const char* kObjectName = "StandInDialog";
  static constexpr int kSortOrder = 1000;  // above every canvas of the game

  // `lines` are shown under the message, one text each (the list screens).
  static StandInDialog open(engine::World& world, const std::string& name, const std::string& message,
                            std::vector<Choice> choices, const std::vector<std::string>& lines = {});

  // The whole screen covered, as a phone's ad covers the game: the message large in the
  // middle, the buttons in the top right corner.
  static StandInDialog openFullScreen(engine::World& world, const std::string& name,
                                      const std::string& message, std::vector<Choice> choices);

  StandInDialog() = default;
  bool isOpen() const;
  engine::SceneObject* object() const;
  // The message text, which the owner may change while it is shown (a countdown).
  void setMessage(const std::string& message);
  std::string message() const;
  // The labels of the buttons, in order.
  std::vector<std::string> choices() const;
  // Presses the button with this label, as a tap on it does; false when there is none.
  bool press(const std::string& label);
  void close();

 private:
  explicit StandInDialog(engine::ObjectHandle root) : root_(root) {}
  engine::ObjectHandle root_;
};
