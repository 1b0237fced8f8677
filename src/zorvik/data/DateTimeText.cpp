/*
 * Converts between UTC seconds and the text of the record's date-time fields. Reading tries the
 * fixed form first and then the US-English one; both split the text with readNumber and expect,
 * which advance a shared position, and hand the numbers to build for the calendar check. Text that
 * fits neither form, or names an impossible date, gives nullopt.
 */
#include "zorvik/data/DateTimeText.h"

#include <fmt/format.h>

#include <cstdint>

namespace {

using namespace std::chrono;

// Reads 1..maxDigits decimal digits (at least minDigits) starting at pos.
bool readNumber(std::string_view s, size_t& pos, int minDigits, int maxDigits, int& out) {
  int digits = 0;
  int value = 0;
  while (pos < s.size() && digits < maxDigits && s[pos] >= '0' && s[pos] <= '9') {
    value = value * 10 + (s[pos] - '0');
    ++pos;
    ++digits;
  }
  // `out` is written only on success, but pos stays advanced after a failure, so callers give up
  // instead of retrying from there.
  if (digits < minDigits) return false;
  out = value;
  return true;
}

bool expect(std::string_view s, size_t& pos, char c) {
  if (pos >= s.size() || s[pos] != c) return false;
  ++pos;
  return true;
}

std::optional<sys_seconds> build(int y, int mo, int d, int h, int mi, int se) {
  // Negative values cannot arrive here, since readNumber accepts digits only. That is why hours,
  // minutes and seconds have just an upper limit.
  if (mo < 1 || mo > 12 || h > 23 || mi > 59 || se > 59) return std::nullopt;
  year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Catches days the month does not have: 2023-02-29 is refused, 2024-02-29 passes.
  if (!ymd.ok()) return std::nullopt;
  return sys_days{ymd} + hours{h} + minutes{mi} + seconds{se};
}

// "yyyy-MM-ddTHH:mm:ssZ"
std::optional<sys_seconds> parseFixed(std::string_view s) {
  size_t p = 0;
  int y, mo, d, h, mi, se;
  if (!readNumber(s, p, 4, 4, y) || !expect(s, p, '-') || !readNumber(s, p, 2, 2, mo) || !expect(s, p, '-') ||
      !readNumber(s, p, 2, 2, d) || !expect(s, p, 'T') || !readNumber(s, p, 2, 2, h) || !expect(s, p, ':') ||
      !readNumber(s, p, 2, 2, mi) || !expect(s, p, ':') || !readNumber(s, p, 2, 2, se) ||
      !expect(s, p, 'Z') || p != s.size())
    return std::nullopt;
  return build(y, mo, d, h, mi, se);
}

// "M/d/yyyy h:mm:ss AM"
std::optional<sys_seconds> parseUsEnglish(std::string_view s) {
  size_t p = 0;
  int y, mo, d, h, mi, se;
  if (!readNumber(s, p, 1, 2, mo) || !expect(s, p, '/') || !readNumber(s, p, 1, 2, d) || !expect(s, p, '/') ||
      !readNumber(s, p, 4, 4, y) || !expect(s, p, ' ') || !readNumber(s, p, 1, 2, h) || !expect(s, p, ':') ||
      !readNumber(s, p, 2, 2, mi) || !expect(s, p, ':') || !readNumber(s, p, 2, 2, se) || !expect(s, p, ' '))
    return std::nullopt;
  // The marker is the whole rest of the text, so trailing characters or lower case are refused.
  std::string_view marker = s.substr(p);
  if (h < 1 || h > 12) return std::nullopt;
  if (marker == "AM") {
    // On the 12-hour clock 12 AM is hour 0 and 12 PM stays 12, while 2 PM becomes 14.
    if (h == 12) h = 0;
  } else if (marker == "PM") {
    if (h != 12) h += 12;
  } else {
    return std::nullopt;
  }
  return build(y, mo, d, h, mi, se);
}

}  // namespace

std::string DateTimeText::format(Seconds t) {
  // floor rounds down before 1970 too, which keeps t - day between 0 and 24 hours.
  sys_days day = floor<days>(t);
  year_month_day ymd{day};
  hh_mm_ss hms{t - day};
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                     hms.hours().count(), hms.minutes().count(),
                     static_cast<std::int64_t>(hms.seconds().count()));
}

std::optional<DateTimeText::Seconds> DateTimeText::parse(std::string_view text) {
  if (auto t = parseFixed(text)) return t;
  return parseUsEnglish(text);
}

DateTimeText::Seconds DateTimeText::now() { return floor<seconds>(system_clock::now()); }
