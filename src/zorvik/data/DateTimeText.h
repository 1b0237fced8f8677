#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The text form of the record's date-time fields: UTC, second precision, one fixed
// culture-independent form ("2024-03-05T14:07:09Z") for every writer. Readers also take
// the US-English general form ("3/5/2024 2:07:09 PM") so that records written in that
// culture stay readable.
class DateTimeText {
 public:
  using Seconds = std::chrono::sys_seconds;

  static std::string format(Seconds t);
  static std::optional<Seconds> parse(std::string_view text);
  // The current UTC time, truncated to whole seconds.
  static Seconds now();
};
