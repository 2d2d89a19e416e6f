#include <gtest/gtest.h>

#include "base/error.hpp"
#include "books/settings.hpp"
#include "vault/pin.hpp"
#include "vault/vault_fixture.hpp"

namespace tindo {
namespace {

using namespace std::chrono_literals;
using testing::VaultTest;

std::string refusal_text(const PinAttempts& attempts, MonotonicTime now) {
  return pin_wait_refusal(attempts, now).value_or("go ahead");
}

TEST(PinRule, AcceptsFourToSixDigits) {
  const std::pair<const char*, bool> cases[] = {
      {"0000", true}, {"1234", true},     {"01234", true},     {"123456", true},
      {"123", false}, {"1234567", false}, {"12a4", false},     {"12 4", false},
      {"", false},    {" 1234", false},   {"１２３４", false},  // full-width digits
  };
  for (const auto& [pin, ok] : cases) {
    SCOPED_TRACE(pin);
    if (ok) {
      EXPECT_NO_THROW(check_pin_rule(pin));
    } else {
      try {
        check_pin_rule(pin);
        ADD_FAILURE() << "accepted";
      } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "A PIN is 4 to 6 digits");
      }
    }
  }
}

TEST(PinHash, IsTheSaltedSha256InLowerCaseHex) {
  // sha256("salt:1234"), computed outside the program.
  EXPECT_EQ(compute_pin_hash("salt", "1234"),
            "35c56314f89066056408d6d269daf9e69217b9953215f286eec86cec3076271a");
  const uint8_t bytes[] = {0x00, 0xab, 0xff};
  EXPECT_EQ(hex_lower(bytes), "00abff");
}

TEST(WrongPinLimiter, WaitsLongerFromTheFifthWrongTry) {
  PinAttempts attempts;
  const MonotonicTime start{1h};
  for (int i = 1; i <= 4; ++i) {
    count_wrong_pin(attempts, start);
    EXPECT_EQ(refusal_text(attempts, start), "go ahead") << i << " wrong tries";
  }
  struct Step {
    uint32_t failures;
    const char* text_right_after;
    std::chrono::seconds wait;
  };
  const Step steps[] = {
      {5, "Too many wrong tries. Wait 30 seconds, then try again.", 30s},
      {6, "Too many wrong tries. Wait 60 seconds, then try again.", 60s},
      {7, "Too many wrong tries. Wait 2 minutes, then try again.", 120s},
      {8, "Too many wrong tries. Wait 5 minutes, then try again.", 300s},
      {9, "Too many wrong tries. Wait 5 minutes, then try again.", 300s},
  };
  MonotonicTime now = start;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.failures);
    count_wrong_pin(attempts, now);
    EXPECT_EQ(attempts.failures, step.failures);
    EXPECT_EQ(refusal_text(attempts, now + 1ms), step.text_right_after);
    EXPECT_NE(refusal_text(attempts, now + step.wait - 1ms), "go ahead");
    now += step.wait;
    // A wait that ran out is left in place and ignored; the count does not decay.
    EXPECT_EQ(refusal_text(attempts, now), "go ahead");
  }
}

TEST(WrongPinLimiter, RoundsTheRemainingTime) {
  const MonotonicTime now{1h};
  struct Case {
    std::chrono::milliseconds remaining;
    const char* text;
  };
  const Case cases[] = {
      {89400ms, "Too many wrong tries. Wait 90 seconds, then try again."},
      {90200ms, "Too many wrong tries. Wait 2 minutes, then try again."},
      {119999ms, "Too many wrong tries. Wait 2 minutes, then try again."},
      {120000ms, "Too many wrong tries. Wait 3 minutes, then try again."},
      {500ms, "Too many wrong tries. Wait 1 seconds, then try again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remaining.count());
    PinAttempts attempts;
    attempts.failures = 5;
    attempts.wait_until = now + c.remaining;
    EXPECT_EQ(refusal_text(attempts, now), c.text);
  }
}

class PinStore : public VaultTest {};

TEST_F(PinStore, StoresASaltedHashThatVerifies) {
  EXPECT_FALSE(pin_is_set(db()));
  EXPECT_FALSE(check_pin(db(), ""));
  store_pin(db(), std::nullopt, "0012");
  const auto first = read_pin_meta(db());
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->first.size(), 64u);
  EXPECT_EQ(first->second, compute_pin_hash(first->first, "0012"));
  EXPECT_TRUE(check_pin(db(), "0012"));
  EXPECT_FALSE(check_pin(db(), "12"));

  try {
    store_pin(db(), "9999", "4444");
    ADD_FAILURE() << "a wrong current PIN was accepted";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "The current PIN is not right");
  }
  store_pin(db(), "0012", "0012");
  const auto second = read_pin_meta(db());
  EXPECT_NE(second->first, first->first);
  EXPECT_NE(second->second, first->second);
  EXPECT_TRUE(check_pin(db(), "0012"));

  // Only one of the two rows: no PIN matches, yet a PIN counts as set.
  set_meta(db(), "pin_salt", "x");
  db().exec("DELETE FROM meta WHERE key='pin_salt'");
  EXPECT_TRUE(pin_is_set(db()));
  EXPECT_FALSE(check_pin(db(), "0012"));
}

}  // namespace
}  // namespace tindo
