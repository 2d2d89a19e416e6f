#include <gtest/gtest.h>

#include "base/clock.hpp"
#include "base/dates.hpp"

namespace tindo {
namespace {

TEST(Clock, TodayAsTextAndAsDateAreTheSameDay) {
  const std::pair<const char*, const char*> cases[] = {
      {"2024-02-29 23:59:00", "2024-02-29"},
      {"2025-12-31 00:00:30", "2025-12-31"},
      {"2026-03-01 12:00:00", "2026-03-01"},
  };
  for (const auto& [now, expected] : cases) {
    SCOPED_TRACE(now);
    Clock::set_local_now(now);
    const Date day = today_date();
    EXPECT_EQ(date_text(day), expected);
    EXPECT_EQ(today(), expected);
  }
}

}  // namespace
}  // namespace tindo
