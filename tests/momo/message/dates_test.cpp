// The dates of a message: its day and time in their forms, never after the paste's day.

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "momo/message/read_message.hpp"
#include "momo/paste_day.hpp"

namespace tindo::message_dates {
namespace {

TEST(SmsParser, TakesTheFirstFormThatGivesARealDate) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sent UGX 5,000 on 2026-02-30 and 5 Mar 26", "2026-03-05"},
      {"Sent UGX 5,000 on 9 Sept 2026", "2026-09-09"},
      {"Sent UGX 5,000 on 09/11/26", "2026-11-09"},
      {"Sent UGX 5,000 on 31/04/2026", "2026-12-13"},
      {"Sent UGX 5,000 on 1.2.2026", "2026-02-01"},
      {"Sent UGX 5,000 on 3 Foo 2026", "2026-12-13"},
  };
  for (const auto& [text, date] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->date, date);
  }
}

// Dates in plain ASCII text are read by hand; a text with a character beyond ASCII goes
// through the full patterns. Both must find the same date at the edges of each form.
TEST(SmsParser, DatesReadTheSameInAsciiAndInWiderText) {
  const std::pair<const char*, const char*> cases[] = {
      {"Sent UGX 5,000 on 2026-3-7", "2026-03-07"},
      {"Sent UGX 5,000 on 2026-03-071", "2026-12-13"},
      {"Sent UGX 5,000 on 12026-03-07 or 4/5/26", "2026-05-04"},
      {"Sent UGX 5,000 on 2026-03-07x", "2026-12-13"},
      {"Sent UGX 5,000 on 7-March, 2024.", "2024-03-07"},
      {"Sent UGX 5,000 on 7 Ma 2024", "2026-12-13"},
      {"Sent UGX 5,000 on x7 Mar 2024 and 8 DEC -, 25", "2025-12-08"},
      {"Sent UGX 5,000 on 7 Mar 20245", "2026-12-13"},
      {"Sent UGX 5,000 on 7 Mar 1999 or 1/2/1999 or 3/4/99", "2099-04-03"},
      {"Sent UGX 5,000 on 123/4/26 then 12/4/26_", "2026-12-13"},
      {"Sent UGX 5,000 on 1-2-2026", "2026-02-01"},
      {"Sent UGX 5,000 on 29/2/2024 29/2/2025", "2024-02-29"},
      {"Sent UGX 5,000 on 29/2/2025 1/3/2025", "2026-12-13"},
  };
  for (const auto& [text, date] : cases) {
    SCOPED_TRACE(text);
    const auto ascii = parse_momo_sms(kToday, text);
    const auto wider = parse_momo_sms(kToday, std::string(text) + " \u00e9");
    ASSERT_TRUE(ascii.has_value());
    ASSERT_TRUE(wider.has_value());
    EXPECT_EQ(ascii->date, date);
    EXPECT_EQ(wider->date, date);
  }
}

// Each class of message below is stated by several messages of different shapes (names, codes
// and numbers invented).

// A date in the future of the paste is no date the message could hold: of a day and month
// that read both ways, the reading not after the paste's day is taken.
TEST(SmsClasses, ADateIsNeverAfterThePaste) {
  const char* text =
      "Dear CLIENT : KES 900 , has been credited to account ending 1234567 on 5-3-2026 .";
  EXPECT_EQ(parse_momo_sms(Date{2026, 12, 13}, text)->date, "2026-05-03");
  EXPECT_EQ(parse_momo_sms(Date{2026, 3, 10}, text)->date, "2026-03-05");
}

// Names, numbers and codes below are invented.

// A letter or two typed onto a date's year leave the date; three letters make a code of it.
TEST(SmsNames, ALetterTypedOntoTheYearLeavesTheDate) {
  const std::pair<const char*, const char*> cases[] = {
      {"AGN7E4QR6BY Confirmed.You have received Tsh5,000.00 from 239797 - M-pesa Visa Card on "
       "23/7/23A  at 8:52 PM New M-Pesa balance is Tsh5,248.00.",
       "2023-07-23"},
      {"You have received UGX 5,000 from JOHN DOE on 2/1/26B at 10:00. Transaction ID: "
       "41863027515.",
       "2026-01-02"},
      {"Umepokea Tsh 5,000 kutoka kwa ASHA ALI tarehe 02.01.2026PM saa 10:00.", "2026-01-02"},
      {"You have received UGX 5,000 from JOHN DOE. Code 1/2/26XYZ.", "2026-12-13"},
  };
  for (const auto& [text, date] : cases) {
    SCOPED_TRACE(text);
    const auto got = parse_momo_sms(kToday, text);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->date, date);
  }
}

}  // namespace
}  // namespace tindo::message_dates
