#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tindo {

// "-" when negative, then `code` and a blank (left out when `code` is empty), then the
// digits of the magnitude grouped by "," in threes: format_amount("UGX", -1250000) is
// "-UGX 1,250,000".
std::string format_amount(std::string_view code, int64_t amount);

// format_amount with the published currency code.
std::string format_money(int64_t amount);

// The published currency code, "UGX" when none is published. Safe from any thread.
std::string current_currency();

// Publishes the code that money texts carry; "UGX" is kept as the empty text.
void publish_currency(const std::string& code);

constexpr char kAmountTooLargeText[] = "That amount is too large";

// Overflow-checked sums for money. Throw Error("That amount is too large").
int64_t checked_add(int64_t a, int64_t b);
int64_t checked_sub(int64_t a, int64_t b);
int64_t checked_mul(int64_t a, int64_t b);

}  // namespace tindo
