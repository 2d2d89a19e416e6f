#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/dates.hpp"
#include "momo/sms_paste.hpp"

namespace tindo {
namespace {

// Two reports of one movement that share no code are one item when their times are at most
// two minutes apart, to the second, in either order and however the clock is written; one
// second more and they are two movements.
TEST(SmsPasteWindow, CopiesExactlyAtTheWindowsEndAreFoldedAndASecondPastAreNot) {
  struct Case {
    const char* first;   // the time the first report names
    const char* second;  // the other's
    size_t items;
  };
  const Case cases[] = {
      {"10:15:00", "10:17:00", 1},
      {"10:15:00", "10:17:01", 2},
      {"10:17:00", "10:15:00", 1},
      {"10:17:01", "10:15:00", 2},
      {"10:15", "10:17", 1},
      {"10:15:00", "10:17", 1},
      {"10:14:59", "10:17", 2},
      {"1:15:00 PM", "13:17:00", 1},
      {"1:15:00 PM", "13:17:01", 2},
      {"11:59:30 AM", "12:01:30 PM", 1},
      {"11:59:30 AM", "12:01:31 PM", 2},
      {"23:57:59", "23:59:59", 1},
      {"23:57:58", "23:59:59", 2},
      {"00:00:00", "00:02:00", 1},
      {"00:00:00", "00:02:01", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " and " + c.second);
    const std::vector<std::string> pasted = {
        "Sent UGX 20,000 to JOHN DOE on 09/11/2026 at " + std::string(c.first),
        "You have sent UGX 20,000 to John Doe on 09/11/2026 " + std::string(c.second) + "."};
    const auto reading = read_sms_paste(pasted, Date{2026, 12, 13});
    ASSERT_EQ(reading.items.size(), c.items);
    EXPECT_TRUE(reading.skipped.empty());
    if (c.items == 1) {
      EXPECT_EQ(reading.items[0].copies, std::vector<std::string>{pasted[1]});
    } else {
      EXPECT_TRUE(reading.items[0].copies.empty());
      EXPECT_EQ(reading.items[1].raw, pasted[1]);
    }
  }
}

}  // namespace
}  // namespace tindo
