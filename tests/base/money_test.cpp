/*
 * Checks how amounts are written with the published currency, and that the checked sums throw
 * instead of wrapping. The published currency outlives the call that sets it, so each formatting
 * test publishes the one it needs before it formats.
 */
#include <gtest/gtest.h>

#include <limits>

#include "base/error.hpp"
#include "base/money.hpp"

namespace tindo {
namespace {

TEST(FormatMoney, GroupsDigitsAndCarriesTheCode) {
  publish_currency("UGX");
  // The least int64_t is the hard case: its magnitude, 9,223,372,036,854,775,808, is one more than
  // the type can hold, so it cannot simply be negated.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "UGX 0"},
      {999, "UGX 999"},
      {1000, "UGX 1,000"},
      {-1234567, "-UGX 1,234,567"},
      {std::numeric_limits<int64_t>::min(), "-UGX 9,223,372,036,854,775,808"},
      {std::numeric_limits<int64_t>::max(), "UGX 9,223,372,036,854,775,807"},
  };
  for (const auto& [amount, expected] : cases) {
    SCOPED_TRACE(amount);
    EXPECT_EQ(format_money(amount), expected);
  }
}

TEST(FormatMoney, FollowsThePublishedCurrency) {
  publish_currency("KES");
  EXPECT_EQ(format_money(50000), "KES 50,000");
  EXPECT_EQ(current_currency(), "KES");
  publish_currency("UGX");
  EXPECT_EQ(current_currency(), "UGX");
  EXPECT_EQ(format_amount("", -50000), "-50,000");
  EXPECT_EQ(format_amount("", 123), "123");
}

TEST(CheckedSums, RefuseToWrap) {
  EXPECT_EQ(checked_add(5, 7), 12);
  EXPECT_THROW(checked_add(std::numeric_limits<int64_t>::max(), 1), Error);
  EXPECT_THROW(checked_sub(std::numeric_limits<int64_t>::min(), 1), Error);
  EXPECT_THROW(checked_mul(std::numeric_limits<int64_t>::max(), 2), Error);
  // That this sum throws is settled above; here only the message is checked.
  try {
    checked_add(std::numeric_limits<int64_t>::max(), 1);
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "That amount is too large");
  }
}

}  // namespace
}  // namespace tindo
