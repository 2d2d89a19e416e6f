#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "vault/vault_state.hpp"

namespace tindo {

// The PIN: its rule, its stored hash, and the wrong-PIN limiter every secret goes through.

constexpr char kPinRuleText[] = "A PIN is 4 to 6 digits";
constexpr char kCurrentPinWrongText[] = "The current PIN is not right";

// Two lower-case hexadecimal digits per byte.
std::string hex_lower(std::span<const uint8_t> bytes);

// hex_lower(SHA-256(salt ":" pin)): the form `pin_hash` is stored in.
std::string compute_pin_hash(const std::string& salt, const std::string& pin);

// Throws Error(kPinRuleText) unless `pin` is 4 to 6 ASCII digits.
void check_pin_rule(const std::string& pin);

// Whether `meta` holds `pin_hash`, whatever its value. Throws SQLite::Exception.
bool pin_is_set(Db& db);

// Whether `pin` matches the stored salt and hash; false when either row is missing.
// Throws SQLite::Exception.
bool check_pin(Db& db, const std::string& pin);

// Passes when no PIN is set, or when `current` (absent counts as "") matches it.
// Throws Error(kCurrentPinWrongText).
void check_current_pin(Db& db, const std::optional<std::string>& current);

// The PIN rule, the current-PIN check, then a new salt and hash in one transaction.
// Throws Error(kPinRuleText), Error(kCurrentPinWrongText) or SQLite::Exception.
void store_pin(Db& db, const std::optional<std::string>& current, const std::string& pin);

// Deletes the PIN rows; the caller holds the transaction. Throws SQLite::Exception.
void delete_pin_rows(Db& db);

// Drops the PIN rows and stores `pin` without asking for the old one (the recovery and
// support unlocks). Throws as store_pin.
void reset_pin_meta(Db& db, const std::string& pin);

// The stored (pin_salt, pin_hash) pair, or nothing when either row is missing.
std::optional<std::pair<std::string, std::string>> read_pin_meta(Db& db);

// Replaces the PIN rows with `pair` (none: removes them), in one transaction.
void carry_pin_meta(Db& db, const std::optional<std::pair<std::string, std::string>>& pair);

// The wrong-PIN limiter. The pure forms take the clock's reading so tests can pass any.
using MonotonicTime = std::chrono::steady_clock::time_point;

// The refusal while a wait runs ("Too many wrong tries. Wait …, then try again."), or
// nothing when a try may go ahead.
std::optional<std::string> pin_wait_refusal(const PinAttempts& attempts, MonotonicTime now);
// Counts one wrong secret: from the 5th on, a wait of 30 s, 60 s, 120 s, then 300 s.
void count_wrong_pin(PinAttempts& attempts, MonotonicTime now);

// Checks one secret (a PIN, a recovery code or a reset code) under the shared limiter: while
// a wait runs it throws Error with the refusal and `check` does not run. The try is counted
// before `check` runs, so tries made at once never all pass the same wait; a right answer
// clears the count, a wrong one holds up the calling thread (0.7 s in the program) with no
// lock held. Answers what `check` answers; what it throws passes through, the try counted.
bool limited_check(VaultState& vault_state, const std::function<bool()>& check);

// `pin` checked as the books' PIN under the limiter, with the database mutex taken for the
// check only; throws Error(`wrong_text`) for a wrong one. Books without a PIN pass unchecked
// when `no_pin_passes`, and fail otherwise.
void require_pin(VaultState& vault_state, const std::string& pin, bool no_pin_passes,
                 const char* wrong_text);

}  // namespace tindo
