#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "zorvik/data/testingPlayerClass.h"

// What a typed name must be before it becomes the player's name. The name is data: it
// is checked and stored as text and never becomes part of a path, a command or a format.
class PlayerNameRules {
 public:
  // The edit field's limit, in code points.
  static constexpr int kMaxCodePoints = 20;
  // An input of this many code points or fewer is too short.
  static constexpr int kTooShortCodePoints = 3;

  enum class Verdict { Accepted, Empty, TooShort };
  struct Result {
    Verdict verdict = Verdict::Empty;
    std::string name;  // the name to store when accepted
    // The text key of the error shown when not accepted.
    const char* errorKey() const;
  };

  // The input's length is judged as typed (a two-letter name padded to six is accepted),
  // the stored name is the input without its leading and trailing white space. An input
  // that is nothing but white space once trimmed is refused as empty. Malformed bytes and
  // control characters are dropped first, and the input is cut to the field's limit.
  static Result check(std::string_view input);

  // The input cut to kMaxCodePoints, without malformed bytes or control characters.
  static std::string cleaned(std::string_view input);
  static int codePoints(std::string_view utf8);
  static std::string trimmed(std::string_view utf8);
  // Whether `name` is an enabled test id (compared ignoring ASCII case).
  static bool isTestingPlayer(const std::vector<testingPlayerClass>& testers, std::string_view name);
};
