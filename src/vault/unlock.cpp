#include "vault/unlock.hpp"

#include <cstring>

#include <nlohmann/json.hpp>

#include "base/crypto.hpp"
#include "base/error.hpp"
#include "base/text.hpp"
#include "vault/data_file.hpp"
#include "vault/escrow.hpp"
#include "vault/lock.hpp"
#include "vault/pin.hpp"
#include "vault/saving.hpp"

namespace tindo {
namespace {

constexpr char kNoRecoveryCodeText[] = "This data file has no recovery code";
constexpr char kNotLockedWithPinText[] = "This data file is not locked with a PIN";
constexpr char kOpenedMeanwhileText[] =
    "Tindo was opened or locked while your code was checked. Enter it again.";
constexpr char kPinOpenedMeanwhileText[] =
    "Tindo was opened or locked while your PIN was checked. Enter it again.";
constexpr size_t kCodeSymbols = 20;
constexpr size_t kAlphabetSize = sizeof(kRecoveryAlphabet) - 1;

bool is_ascii_alnum(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char ascii_upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

// The data key a support reset code carries, when its check value matches.
std::optional<Key32> support_reset_key(const std::string& code) {
  std::string rest = trim(code);
  if (rest.size() > 3) {
    std::string prefix = rest.substr(0, 4);
    for (char& c : prefix) c = ascii_upper(c);
    if (prefix == "SC1-") rest.erase(0, 4);
  }
  const auto bytes = decode_hex(rest);
  if (!bytes || bytes->size() != 34) return std::nullopt;
  Key32 key{};
  std::memcpy(key.data(), bytes->data(), key.size());
  const Digest check = sha256(key);
  if (check[0] != (*bytes)[32] || check[1] != (*bytes)[33]) return std::nullopt;
  return key;
}

// Puts the unlocked books and their keys in place; the database mutex is held.
void install_open_books(VaultState& vault_state, std::unique_ptr<Db> books, Vault vault) {
  vault_state.db = std::move(books);
  {
    auto vault_lock = lock_vault(vault_state);
    vault_state.vault = std::move(vault);
  }
  vault_state.locked.exchange(false);
}

// The lock as one moment saw it: the flags and the generation read under one hold of the
// database mutex, so that no change falls between them.
struct BooksSeen {
  uint64_t generation;
  bool is_protected;
  bool locked;
};

BooksSeen see_books(VaultState& vault_state) {
  std::lock_guard db_lock(vault_state.db_mutex);
  return {vault_state.db.books_generation(), vault_state.is_protected.load(),
          vault_state.locked.load()};
}

// The sealed file as the unlock commands read it. `generation` is taken before the read:
// opened books are installed only while it still holds, so an unlock overlapped by another
// unlock, a lock, a PIN removed or a restore never brings back the older books it read.
struct SealedRead {
  uint64_t generation;
  MappedFile mapped;
  DataFileHeader header;
  explicit SealedRead(VaultState& vault_state, uint64_t seen_generation)
      : generation(seen_generation),
        mapped(vault_state.db_path),
        header(read_header(vault_state)) {}

 private:
  DataFileHeader read_header(VaultState& vault_state) {
    if (vault_state.vault_tuning.after_file_read) vault_state.vault_tuning.after_file_read();
    return parse_data_file_header(mapped.bytes());
  }
};

// The data key one of the file's slots gives `secret`, checked under the limiter.
std::optional<Key32> limited_unwrap(VaultState& vault_state, const SealedRead& read,
                                    const KeySlot& slot, std::string_view secret) {
  std::optional<Key32> key;
  limited_check(vault_state, [&] {
    key = unwrap_key_slot(slot, secret, read.header.memory_cost_kib, read.header.passes);
    return key.has_value();
  });
  return key;
}

void write_open_books(VaultState& vault_state, Vault& vault, Db& db) {
  try {
    save_books_file(vault_state, vault, db);
    vault.save_pending = false;
  } catch (...) {
    vault.save_pending = true;
    throw;
  }
}

}  // namespace

std::string make_recovery_code() {
  std::string symbols;
  while (symbols.size() < kCodeSymbols) {
    Key32 batch = random_key();
    EraseOnExit erase(batch);
    for (uint8_t byte : batch) {
      if (symbols.size() == kCodeSymbols) break;
      // 248 = 8 × 31: dropping the top bytes keeps every symbol equally likely.
      if (byte > 247) continue;
      symbols += kRecoveryAlphabet[byte % kAlphabetSize];
    }
  }
  std::string code;
  for (size_t i = 0; i < symbols.size(); ++i) {
    if (i > 0 && i % 5 == 0) code += '-';
    code += symbols[i];
  }
  return code;
}

std::string normalize_code(const std::string& code) {
  std::string out;
  for (char c : code) {
    if (is_ascii_alnum(c)) out += ascii_upper(c);
  }
  return out;
}

std::pair<Vault, std::string> new_vault(const VaultState& vault_state, const std::string& pin) {
  Vault vault;
  vault.data_key = random_key();
  std::string code = make_recovery_code();
  vault.memory_cost_kib = vault_state.vault_tuning.memory_cost_kib;
  vault.passes = vault_state.vault_tuning.passes;
  vault.pin_slot = make_key_slot(vault.data_key, pin, vault.memory_cost_kib, vault.passes);
  vault.recovery_slot =
      make_key_slot(vault.data_key, normalize_code(code), vault.memory_cost_kib, vault.passes);
  seal_support_escrow(vault, "", support_public_key(vault_state.env));
  return {vault, std::move(code)};
}

bool unlock(VaultState& vault_state, const std::string& pin) {
  const BooksSeen seen = see_books(vault_state);
  if (seen.is_protected && seen.locked) {
    const SealedRead read(vault_state, seen.generation);
    auto key = limited_unwrap(vault_state, read, read.header.pin_slot, pin);
    if (!key) return false;
    EraseOnExit erase_key(*key);
    OpenedDataFile opened = decrypt_books_body(read.mapped.bytes(), read.header, *key);
    EraseOnExit erase(opened.vault.data_key);
    std::lock_guard db_lock(vault_state.db_mutex);
    if (vault_state.db.books_generation() != read.generation) {
      // The books changed since the file was read: what it holds may be older than them.
      // Open books stay as they are; locked ones wait for the PIN again.
      if (!vault_state.locked.load()) return true;
      throw Error(kPinOpenedMeanwhileText);
    }
    install_open_books(vault_state, open_own_books(std::move(opened.image)), opened.vault);
    return true;
  }
  // The PIN rows decide. They are checked and the books opened under one hold of the
  // database mutex, so the books opened are the books whose PIN was checked.
  const auto check_and_open = [&](Db& db) -> Json {
    if (vault_state.is_protected.load() && vault_state.locked.load())
      throw Error(kPinOpenedMeanwhileText);
    if (!check_pin(db, pin)) return false;
    if (vault_state.locked.exchange(false)) vault_state.db.lock_changed();
    return true;
  };
  return limited_check(vault_state,
                       [&] { return with_books(vault_state, check_and_open).get<bool>(); });
}

bool unlock_with_recovery(VaultState& vault_state, const std::string& code,
                          const std::string& new_pin) {
  if (!vault_state.is_protected.load()) throw Error(kNoRecoveryCodeText);
  check_pin_rule(new_pin);
  const SealedRead read(vault_state, see_books(vault_state).generation);
  auto key = limited_unwrap(vault_state, read, read.header.recovery_slot, normalize_code(code));
  if (!key) return false;
  EraseOnExit erase_key(*key);
  OpenedDataFile opened = decrypt_books_body(read.mapped.bytes(), read.header, *key);
  EraseOnExit erase_vault_key(opened.vault.data_key);
  // The old PIN stops opening the file; the recovery slot and escrow stay.
  replace_pin_slot(opened.vault, new_pin);

  std::lock_guard db_lock(vault_state.db_mutex);
  if (!vault_state.is_protected.load()) throw Error(kNoRecoveryCodeText);
  ensure_books_lock_held(vault_state);
  if (!vault_state.locked.load()) {
    // Open books may hold changes the file lacks: keep them and give their keys the PIN.
    auto vault_lock = lock_vault(vault_state);
    if (!vault_state.vault) throw Error(kLockedText);
    reset_pin_meta(*vault_state.db, new_pin);
    if (vault_state.vault->data_key == opened.vault.data_key) {
      vault_state.vault->pin_slot = opened.vault.pin_slot;
    } else {
      replace_pin_slot(*vault_state.vault, new_pin);
    }
    write_open_books(vault_state, *vault_state.vault, *vault_state.db);
    return true;
  }
  // The file read may be older than the file now: it must not be written back.
  if (vault_state.db.books_generation() != read.generation) throw Error(kOpenedMeanwhileText);
  auto books = open_own_books(std::move(opened.image));
  reset_pin_meta(*books, new_pin);
  save_books_file(vault_state, opened.vault, *books);
  install_open_books(vault_state, std::move(books), opened.vault);
  return true;
}

std::optional<std::string> unlock_with_support(VaultState& vault_state, const std::string& code,
                                               const std::string& new_pin) {
  if (!vault_state.is_protected.load()) throw Error(kNotLockedWithPinText);
  check_pin_rule(new_pin);
  const SealedRead read(vault_state, see_books(vault_state).generation);
  const auto file = read.mapped.bytes();
  std::optional<OpenedDataFile> opened;
  limited_check(vault_state, [&] {
    if (auto key = support_reset_key(code)) {
      EraseOnExit erase(*key);
      opened = try_decrypt_books_body(file, read.header, *key);
    }
    return opened.has_value();
  });
  if (!opened) return std::nullopt;
  secure_erase(opened->vault.data_key.data(), opened->vault.data_key.size());

  std::lock_guard db_lock(vault_state.db_mutex);
  if (!vault_state.is_protected.load()) throw Error(kNotLockedWithPinText);
  ensure_books_lock_held(vault_state);
  const bool already_open = !vault_state.locked.load();
  if (!already_open && vault_state.db.books_generation() != read.generation) {
    throw Error(kOpenedMeanwhileText);
  }
  std::unique_ptr<Db> books;
  if (!already_open) books = open_own_books(std::move(opened->image));
  Db& target = already_open ? *vault_state.db : *books;
  // New keys throughout: the old PIN, recovery code and escrow all stop working.
  auto [vault, recovery_code] = new_vault(vault_state, new_pin);
  EraseOnExit erase_new_key(vault.data_key);
  seal_support_escrow(vault, escrow_identity_text(target), support_public_key(vault_state.env));
  reset_pin_meta(target, new_pin);
  if (already_open) {
    // The open books already carry the new PIN rows, so their keys must match them.
    auto vault_lock = lock_vault(vault_state);
    vault_state.vault = vault;
    write_open_books(vault_state, *vault_state.vault, target);
    return recovery_code;
  }
  save_books_file(vault_state, vault, target);
  install_open_books(vault_state, std::move(books), vault);
  return recovery_code;
}

Json recovery_code_reply(const std::optional<std::string>& code) {
  if (!code) return nullptr;
  return *code;
}

}  // namespace tindo
