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
void install_open_books(VaultState& app, std::unique_ptr<Db> books, Vault vault) {
  app.db = std::move(books);
  {
    auto vault_lock = lock_vault(app);
    app.vault = std::move(vault);
  }
  app.locked.exchange(false);
}

// The lock as one moment saw it: the flags and the generation read under one hold of the
// database mutex, so that no change falls between them.
struct BooksSeen {
  uint64_t generation;
  bool is_protected;
  bool locked;
};

BooksSeen see_books(VaultState& app) {
  std::lock_guard db_lock(app.db_mutex);
  return {app.db.books_generation(), app.is_protected.load(), app.locked.load()};
}

// The sealed file as the unlock commands read it. `generation` is taken before the read:
// opened books are installed only while it still holds, so an unlock overlapped by another
// unlock, a lock, a PIN removed or a restore never brings back the older books it read.
struct SealedRead {
  uint64_t generation;
  MappedFile mapped;
  DataFileHeader header;
  explicit SealedRead(VaultState& app, uint64_t seen_generation)
      : generation(seen_generation), mapped(app.db_path), header(read_header(app)) {}

 private:
  DataFileHeader read_header(VaultState& app) {
    if (app.vault_tuning.after_file_read) app.vault_tuning.after_file_read();
    return parse_data_file_header(mapped.bytes());
  }
};

// The data key one of the file's slots gives `secret`, checked under the limiter.
std::optional<Key32> limited_unwrap(VaultState& app, const SealedRead& read, const KeySlot& slot,
                                    std::string_view secret) {
  std::optional<Key32> key;
  limited_check(app, [&] {
    key = unwrap_key_slot(slot, secret, read.header.memory_cost_kib, read.header.passes);
    return key.has_value();
  });
  return key;
}

void write_open_books(VaultState& app, Vault& vault, Db& db) {
  try {
    save_books_file(app, vault, db);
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

std::pair<Vault, std::string> new_vault(const VaultState& app, const std::string& pin) {
  Vault vault;
  vault.data_key = random_key();
  std::string code = make_recovery_code();
  vault.memory_cost_kib = app.vault_tuning.memory_cost_kib;
  vault.passes = app.vault_tuning.passes;
  vault.pin_slot = make_key_slot(vault.data_key, pin, vault.memory_cost_kib, vault.passes);
  vault.recovery_slot =
      make_key_slot(vault.data_key, normalize_code(code), vault.memory_cost_kib, vault.passes);
  seal_support_escrow(vault, "", support_public_key(app.env));
  return {vault, std::move(code)};
}

bool unlock(VaultState& app, const std::string& pin) {
  const BooksSeen seen = see_books(app);
  if (seen.is_protected && seen.locked) {
    const SealedRead read(app, seen.generation);
    auto key = limited_unwrap(app, read, read.header.pin_slot, pin);
    if (!key) return false;
    EraseOnExit erase_key(*key);
    OpenedDataFile opened = decrypt_books_body(read.mapped.bytes(), read.header, *key);
    EraseOnExit erase(opened.vault.data_key);
    std::lock_guard db_lock(app.db_mutex);
    if (app.db.books_generation() != read.generation) {
      // The books changed since the file was read: what it holds may be older than them.
      // Open books stay as they are; locked ones wait for the PIN again.
      if (!app.locked.load()) return true;
      throw Error(kPinOpenedMeanwhileText);
    }
    install_open_books(app, open_own_books(std::move(opened.image)), opened.vault);
    return true;
  }
  // The PIN rows decide. They are checked and the books opened under one hold of the
  // database mutex, so the books opened are the books whose PIN was checked.
  const auto check_and_open = [&](Db& db) -> Json {
    if (app.is_protected.load() && app.locked.load()) throw Error(kPinOpenedMeanwhileText);
    if (!check_pin(db, pin)) return false;
    if (app.locked.exchange(false)) app.db.lock_changed();
    return true;
  };
  return limited_check(app, [&] { return with_books(app, check_and_open).get<bool>(); });
}

bool unlock_with_recovery(VaultState& app, const std::string& code, const std::string& new_pin) {
  if (!app.is_protected.load()) throw Error(kNoRecoveryCodeText);
  check_pin_rule(new_pin);
  const SealedRead read(app, see_books(app).generation);
  auto key = limited_unwrap(app, read, read.header.recovery_slot, normalize_code(code));
  if (!key) return false;
  EraseOnExit erase_key(*key);
  OpenedDataFile opened = decrypt_books_body(read.mapped.bytes(), read.header, *key);
  EraseOnExit erase_vault_key(opened.vault.data_key);
  // The old PIN stops opening the file; the recovery slot and escrow stay.
  replace_pin_slot(opened.vault, new_pin);

  std::lock_guard db_lock(app.db_mutex);
  if (!app.is_protected.load()) throw Error(kNoRecoveryCodeText);
  ensure_books_lock_held(app);
  if (!app.locked.load()) {
    // Open books may hold changes the file lacks: keep them and give their keys the PIN.
    auto vault_lock = lock_vault(app);
    if (!app.vault) throw Error(kLockedText);
    reset_pin_meta(*app.db, new_pin);
    if (app.vault->data_key == opened.vault.data_key) {
      app.vault->pin_slot = opened.vault.pin_slot;
    } else {
      replace_pin_slot(*app.vault, new_pin);
    }
    write_open_books(app, *app.vault, *app.db);
    return true;
  }
  // The file read may be older than the file now: it must not be written back.
  if (app.db.books_generation() != read.generation) throw Error(kOpenedMeanwhileText);
  auto books = open_own_books(std::move(opened.image));
  reset_pin_meta(*books, new_pin);
  save_books_file(app, opened.vault, *books);
  install_open_books(app, std::move(books), opened.vault);
  return true;
}

std::optional<std::string> unlock_with_support(VaultState& app, const std::string& code,
                                               const std::string& new_pin) {
  if (!app.is_protected.load()) throw Error(kNotLockedWithPinText);
  check_pin_rule(new_pin);
  const SealedRead read(app, see_books(app).generation);
  const auto file = read.mapped.bytes();
  std::optional<OpenedDataFile> opened;
  limited_check(app, [&] {
    if (auto key = support_reset_key(code)) {
      EraseOnExit erase(*key);
      opened = try_decrypt_books_body(file, read.header, *key);
    }
    return opened.has_value();
  });
  if (!opened) return std::nullopt;
  secure_erase(opened->vault.data_key.data(), opened->vault.data_key.size());

  std::lock_guard db_lock(app.db_mutex);
  if (!app.is_protected.load()) throw Error(kNotLockedWithPinText);
  ensure_books_lock_held(app);
  const bool already_open = !app.locked.load();
  if (!already_open && app.db.books_generation() != read.generation) {
    throw Error(kOpenedMeanwhileText);
  }
  std::unique_ptr<Db> books;
  if (!already_open) books = open_own_books(std::move(opened->image));
  Db& target = already_open ? *app.db : *books;
  // New keys throughout: the old PIN, recovery code and escrow all stop working.
  auto [vault, recovery_code] = new_vault(app, new_pin);
  EraseOnExit erase_new_key(vault.data_key);
  seal_support_escrow(vault, escrow_identity_text(target), support_public_key(app.env));
  reset_pin_meta(target, new_pin);
  if (already_open) {
    // The open books already carry the new PIN rows, so their keys must match them.
    auto vault_lock = lock_vault(app);
    app.vault = vault;
    write_open_books(app, *app.vault, target);
    return recovery_code;
  }
  save_books_file(app, vault, target);
  install_open_books(app, std::move(books), vault);
  return recovery_code;
}

Json recovery_code_reply(const std::optional<std::string>& code) {
  if (!code) return nullptr;
  return *code;
}

}  // namespace tindo
