/*
 * Turns whole 64-bit amounts into grouped text and does arithmetic that throws Error instead of
 * wrapping. The currency code is the shared state: publish_currency replaces it, and format_money
 * works on the copy that current_currency takes under the lock.
 */
#include "base/money.hpp"

#include <mutex>
#include <shared_mutex>

#include "base/error.hpp"

namespace tindo {
namespace {

std::shared_mutex g_currency_mutex;
std::string g_currency;  // Guarded by g_currency_mutex; empty means "UGX".

constexpr const char* kTooLarge = kAmountTooLargeText;

}  // namespace

std::string format_amount(std::string_view code, int64_t amount) {
  // Through unsigned so that the most negative amount keeps its magnitude.
  uint64_t magnitude =
      amount < 0 ? uint64_t{0} - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
  std::string digits = std::to_string(magnitude);
  std::string grouped;
  grouped.reserve(digits.size() + digits.size() / 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma precedes a digit when the digits from it to the end number a multiple of three:
    // 1250000 gets them at i = 1 (6 left) and i = 4 (3 left).
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  std::string text = amount < 0 ? "-" : "";
  if (!code.empty()) {
    text += code;
    text += ' ';
  }
  return text + grouped;
}

std::string format_money(int64_t amount) { return format_amount(current_currency(), amount); }

std::string current_currency() {
  std::shared_lock lock(g_currency_mutex);
  return g_currency.empty() ? "UGX" : g_currency;
}

void publish_currency(const std::string& code) {
  // Exclusive, so that no reader copies the string while it is being reassigned.
  std::unique_lock lock(g_currency_mutex);
  g_currency = code == "UGX" ? "" : code;
}

int64_t checked_add(int64_t a, int64_t b) {
  int64_t out;
  // The builtin detects overflow without the undefined behaviour of a plain signed `a + b`.
  if (__builtin_add_overflow(a, b, &out)) throw Error(kTooLarge);
  return out;
}

int64_t checked_sub(int64_t a, int64_t b) {
  int64_t out;
  if (__builtin_sub_overflow(a, b, &out)) throw Error(kTooLarge);
  return out;
}

int64_t checked_mul(int64_t a, int64_t b) {
  int64_t out;
  if (__builtin_mul_overflow(a, b, &out)) throw Error(kTooLarge);
  return out;
}

}  // namespace tindo
