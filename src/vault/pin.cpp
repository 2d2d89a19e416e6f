/*
 * Stores the PIN as a salted hash in the meta table and limits how fast secrets can be tried.
 * Setting a PIN checks its form, then writes salt and hash inside one savepoint. Checking goes
 * through limited_check, which refuses during a wait, counts the try as wrong, runs the check, and
 * then either clears the count or delays the answer.
 */
#include "vault/pin.hpp"

#include <thread>

#include "base/crypto.hpp"
#include "base/error.hpp"
#include "base/random.hpp"
#include "base/text.hpp"
#include "books/settings.hpp"

namespace tindo {
namespace {

constexpr char kUpsertMeta[] =
    "INSERT INTO meta(key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET "
    "value=excluded.value";
constexpr char kDeletePinRows[] = "DELETE FROM meta WHERE key IN (?1, ?2)";
constexpr char kInsertPinRows[] = "INSERT INTO meta(key, value) VALUES (?1, ?2), (?3, ?4)";

// The fifth failure in a row is the first to start a wait.
constexpr uint32_t kFreeTries = 4;

void upsert(Db& db, const char* key, const std::string& value) {
  SQLite::Statement q(db, kUpsertMeta);
  q.bind(1, key);
  q.bind(2, value);
  q.exec();
}

// A new salt and hash for `pin`; the caller holds the transaction.
void write_pin_rows(Db& db, const std::string& pin) {
  // The salt only has to be unique; the system's random source makes it unpredictable too.
  const std::string salt = hex_lower(random_bytes(32));
  upsert(db, meta::kPinSalt.name, salt);
  upsert(db, meta::kPinHash.name, compute_pin_hash(salt, pin));
}

// Called for counts from 5 up, so the default covers the eighth failure and later.
std::chrono::seconds wait_after(uint32_t failures) {
  switch (failures) {
    case 5:
      return std::chrono::seconds(30);
    case 6:
      return std::chrono::seconds(60);
    case 7:
      return std::chrono::seconds(120);
    default:
      return std::chrono::seconds(300);
  }
}

// The tuning's clock wins when one is set; the steady clock otherwise keeps waits independent of
// changes to the system's time.
MonotonicTime monotonic_now(const VaultState& vault_state) {
  const auto& clock = vault_state.vault_tuning.monotonic_now;
  return clock ? clock() : std::chrono::steady_clock::now();
}

}  // namespace

void delete_pin_rows(Db& db) {
  SQLite::Statement q(db, kDeletePinRows);
  q.bind(1, meta::kPinSalt.name);
  q.bind(2, meta::kPinHash.name);
  q.exec();
}

std::string hex_lower(std::span<const uint8_t> bytes) {
  return hex_encode(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// The salt is hashed as its stored hex text, not as decoded bytes: for a new PIN, 64 characters, a
// colon, then the digits.
std::string compute_pin_hash(const std::string& salt, const std::string& pin) {
  Sha256 hash;
  hash.update(as_bytes(salt)).update(as_bytes(":")).update(as_bytes(pin));
  const Digest digest = hash.finish();
  return hex_lower(digest);
}

// An empty PIN counts as digits only here, so it is the length test that refuses it.
void check_pin_rule(const std::string& pin) {
  const bool digits_only = pin.find_first_not_of("0123456789") == std::string::npos;
  if (pin.size() < 4 || pin.size() > 6 || !digits_only) throw Error(kPinRuleText);
}

bool pin_is_set(Db& db) { return get_meta(db, meta::kPinHash).has_value(); }

bool check_pin(Db& db, const std::string& pin) {
  const auto pair = read_pin_meta(db);
  if (!pair) return false;
  return compute_pin_hash(pair->first, pin) == pair->second;
}

// pin_is_set looks at the hash row alone, while check_pin needs both rows. A hash without its salt
// therefore counts as a set PIN that nothing matches.
void check_current_pin(Db& db, const std::optional<std::string>& current) {
  if (!pin_is_set(db)) return;
  if (!check_pin(db, current.value_or(""))) throw Error(kCurrentPinWrongText);
}

void store_pin(Db& db, const std::optional<std::string>& current, const std::string& pin) {
  check_pin_rule(pin);
  check_current_pin(db, current);
  // Salt and hash must change together, since a new salt beside an old hash would match no PIN.
  Savepoint transaction(db, "store_pin");
  write_pin_rows(db, pin);
  transaction.release();
}

void reset_pin_meta(Db& db, const std::string& pin) {
  check_pin_rule(pin);
  Savepoint transaction(db, "reset_pin_meta");
  delete_pin_rows(db);
  write_pin_rows(db, pin);
  transaction.release();
}

std::optional<std::pair<std::string, std::string>> read_pin_meta(Db& db) {
  auto salt = get_meta(db, meta::kPinSalt);
  auto hash = get_meta(db, meta::kPinHash);
  if (!salt || !hash) return std::nullopt;
  return std::make_pair(std::move(*salt), std::move(*hash));
}

void carry_pin_meta(Db& db, const std::optional<std::pair<std::string, std::string>>& pair) {
  Savepoint transaction(db, "carry_pin_meta");
  // Clearing first lets the plain INSERT below meet no old row, and leaves no PIN when there is no
  // pair.
  delete_pin_rows(db);
  if (pair) {
    SQLite::Statement q(db, kInsertPinRows);
    q.bind(1, meta::kPinSalt.name);
    q.bind(2, pair->first);
    q.bind(3, meta::kPinHash.name);
    q.bind(4, pair->second);
    q.exec();
  }
  transaction.release();
}

std::optional<std::string> pin_wait_refusal(const PinAttempts& attempts, MonotonicTime now) {
  if (!attempts.wait_until || now >= *attempts.wait_until) return std::nullopt;
  const auto remaining = *attempts.wait_until - now;
  // The cast drops the fraction and the 1 makes up for it, so the text does not promise too short
  // a wait. With 29.4 seconds left it says 30 seconds; with 90.2 left, n is 91 and it says 2
  // minutes.
  const int64_t n = std::chrono::duration_cast<std::chrono::seconds>(remaining).count() + 1;
  const std::string wait = n <= 90 ? std::to_string(n) + " seconds"
                                   : std::to_string(n / 60 + (n % 60 != 0 ? 1 : 0)) + " minutes";
  return "Too many wrong tries. Wait " + wait + ", then try again.";
}

void count_wrong_pin(PinAttempts& attempts, MonotonicTime now) {
  // Stops at the maximum, because wrapping to zero would hand back the free tries.
  if (attempts.failures < UINT32_MAX) ++attempts.failures;
  if (attempts.failures <= kFreeTries) {
    attempts.wait_until.reset();
  } else {
    attempts.wait_until = now + wait_after(attempts.failures);
  }
}

bool limited_check(VaultState& vault_state, const std::function<bool()>& check) {
  {
    const MonotonicTime now = monotonic_now(vault_state);
    // The wait test and the count share one hold of the mutex, so two threads cannot both pass on
    // the same old count. From the fifth try on, the wait already runs while the check does, and a
    // right answer lifts it.
    std::lock_guard lock(vault_state.pin_attempts_mutex);
    if (auto refusal = pin_wait_refusal(vault_state.pin_attempts, now)) throw Error(*refusal);
    count_wrong_pin(vault_state.pin_attempts, now);
  }
  // Runs with the attempts mutex released, so a check may take other locks, as require_pin's does
  // with db_mutex.
  if (check()) {
    std::lock_guard lock(vault_state.pin_attempts_mutex);
    vault_state.pin_attempts = PinAttempts{};
    return true;
  }
  // Held up outside every lock, so tries made at once each pay the delay.
  std::this_thread::sleep_for(vault_state.vault_tuning.wrong_try_delay);
  return false;
}

void require_pin(VaultState& vault_state, const std::string& pin, bool no_pin_passes,
                 const char* wrong_text) {
  // The mutex is let go at the end of this block because the check below takes it again. Returning
  // here also keeps books without a PIN from counting a try.
  if (no_pin_passes) {
    std::lock_guard db_lock(vault_state.db_mutex);
    if (!pin_is_set(*vault_state.db)) return;
  }
  const bool right = limited_check(vault_state, [&] {
    std::lock_guard db_lock(vault_state.db_mutex);
    return check_pin(*vault_state.db, pin);
  });
  if (!right) throw Error(wrong_text);
}

}  // namespace tindo
