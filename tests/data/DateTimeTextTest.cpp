/*
 * Pins down the text form of date-times: format writes a single UTC form, while parse also takes a
 * month-first, 12-hour form and returns nullopt for anything else. Both work on whole seconds.
 */
#include "zorvik/data/DateTimeText.h"

#include <gtest/gtest.h>

using namespace std::chrono;

TEST(DateTimeText, WritesOneFixedFormWithSecondPrecision) {
  sys_seconds t = sys_days{2024y / March / 5} + 14h + 7min + 9s;
  EXPECT_EQ(DateTimeText::format(t), "2024-03-05T14:07:09Z");
  EXPECT_EQ(DateTimeText::format(sys_days{1999y / December / 31} + 23h + 59min + 59s),
            "1999-12-31T23:59:59Z");
  EXPECT_EQ(DateTimeText::parse(DateTimeText::format(t)), t);
}

TEST(DateTimeText, ReadsBothForms) {
  sys_seconds day = sys_days{2024y / March / 5};
  struct Case {
    const char* text;
    std::optional<sys_seconds> expected;
  };
  // In the slash form 3/5 is 5 March. 2 PM becomes 14 h, 12 AM becomes 0 h and 12 PM stays 12 h,
  // so hours 0 and 13 are refused there. The whole text must match: one trailing space or letter
  // is enough to refuse it.
  const Case cases[] = {
      {"2024-03-05T00:00:00Z", day},
      {"2024-03-05T14:07:09Z", day + 14h + 7min + 9s},
      {"3/5/2024 2:07:09 PM", day + 14h + 7min + 9s},
      {"03/05/2024 02:07:09 AM", day + 2h + 7min + 9s},
      {"3/5/2024 12:00:00 AM", day},
      {"3/5/2024 12:30:00 PM", day + 12h + 30min},
      {"2/29/2024 11:59:59 PM", sys_days{2024y / February / 29} + 23h + 59min + 59s},
      // refused
      {"", std::nullopt},
      {"0", std::nullopt},
      {"2024-03-05 14:07:09", std::nullopt},
      {"2024-13-05T14:07:09Z", std::nullopt},
      {"2023-02-29T10:00:00Z", std::nullopt},
      {"2024-03-05T24:00:00Z", std::nullopt},
      {"3/5/2024 13:07:09 PM", std::nullopt},
      {"3/5/2024 0:07:09 AM", std::nullopt},
      {"3/5/2024 2:07:09", std::nullopt},
      {"3/5/2024 2:07:09 PMX", std::nullopt},
      {"2024-03-05T14:07:09Z ", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(DateTimeText::parse(c.text), c.expected) << c.text;
}
