#include "vault/unlock.hpp"

#include <cstring>

#include <nlohmann/json.hpp>

#include "app/commands.hpp"
#include "base/crypto.hpp"
#include "base/error.hpp"
#include "base/text.hpp"
#include "vault/data_file.hpp"
#include "vault/escrow.hpp"
#include "vault/lock.hpp"
#include "vault/pin.hpp"

namespace tindo {
namespace {

constexpr char kNoRecoveryCodeText[] = "This data file has no recovery code";
constexpr char kNotLockedWithPinText[] = "This data file is not locked with a PIN";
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
void install_open_books(AppState& app, std::unique_ptr<Db> books, Vault vault) {
  app.db = std::move(books);
  {
    auto vault_lock = lock_vault(app);
    app.vault = std::move(vault);
  }
  app.locked.exchange(false);
}

void write_open_books(AppState& app, Vault& vault, Db& db) {
  try {
    save_data_file(vault, db, app.db_path);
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

std::pair<Vault, std::string> new_vault(const AppState& app, const std::string& pin) {
  Vault vault;
  vault.data_key = random_key();
  std::string code = make_recovery_code();
  vault.memory_cost_kib = app.vault_tuning.memory_cost_kib;
  vault.passes = app.vault_tuning.passes;
  vault.pin_slot = make_key_slot(vault.data_key, pin, vault.memory_cost_kib, vault.passes);
  vault.recovery_slot =
      make_key_slot(vault.data_key, normalize_code(code), vault.memory_cost_kib, vault.passes);
  seal_support_escrow(vault, "", support_public_key());
  return {vault, std::move(code)};
}

bool unlock(AppState& app, const std::string& pin) {
  check_pin_wait(app);
  if (app.is_protected.load() && app.locked.load()) {
    const MappedFile file(app.db_path);
    auto opened = open_data_file(file.bytes(), pin);
    if (!opened) {
      record_wrong_pin(app);
      return false;
    }
    EraseOnExit erase(opened->vault.data_key);
    reset_pin_tries(app);
    std::lock_guard db_lock(app.db_mutex);
    // Another unlock may have opened the books meanwhile; they may already hold changes.
    if (!app.locked.load()) return true;
    install_open_books(app, open_own_books(std::move(opened->image)), opened->vault);
    return true;
  }
  const bool right =
      with_books(app, [&](Db& db) -> Json { return check_pin(db, pin); }).get<bool>();
  if (!right) {
    record_wrong_pin(app);
    return false;
  }
  reset_pin_tries(app);
  app.locked.exchange(false);
  return true;
}

bool unlock_with_recovery(AppState& app, const std::string& code, const std::string& new_pin) {
  if (!app.is_protected.load()) throw Error(kNoRecoveryCodeText);
  check_pin_rule(new_pin);
  check_pin_wait(app);
  const MappedFile mapped(app.db_path);
  const auto file = mapped.bytes();
  const DataFileHeader header = parse_data_file_header(file);
  auto key = unwrap_key_slot(header.recovery_slot, normalize_code(code), header.memory_cost_kib,
                             header.passes);
  if (!key) {
    record_wrong_pin(app);
    return false;
  }
  EraseOnExit erase_key(*key);
  OpenedDataFile opened = decrypt_books_body(file, header, *key);
  EraseOnExit erase_vault_key(opened.vault.data_key);
  reset_pin_tries(app);
  // The old PIN stops opening the file; the recovery slot and escrow stay.
  replace_pin_slot(opened.vault, new_pin);

  std::lock_guard db_lock(app.db_mutex);
  if (!app.is_protected.load()) throw Error(kNoRecoveryCodeText);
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
  auto books = open_own_books(std::move(opened.image));
  reset_pin_meta(*books, new_pin);
  save_data_file(opened.vault, *books, app.db_path);
  install_open_books(app, std::move(books), opened.vault);
  return true;
}

std::optional<std::string> unlock_with_support(AppState& app, const std::string& code,
                                               const std::string& new_pin) {
  if (!app.is_protected.load()) throw Error(kNotLockedWithPinText);
  check_pin_rule(new_pin);
  check_pin_wait(app);
  const MappedFile mapped(app.db_path);
  const auto file = mapped.bytes();
  const DataFileHeader header = parse_data_file_header(file);
  std::optional<OpenedDataFile> opened;
  if (auto key = support_reset_key(code)) {
    EraseOnExit erase(*key);
    opened = try_decrypt_books_body(file, header, *key);
  }
  if (!opened) {
    record_wrong_pin(app);
    return std::nullopt;
  }
  secure_erase(opened->vault.data_key.data(), opened->vault.data_key.size());
  reset_pin_tries(app);

  std::lock_guard db_lock(app.db_mutex);
  if (!app.is_protected.load()) throw Error(kNotLockedWithPinText);
  const bool already_open = !app.locked.load();
  std::unique_ptr<Db> books;
  if (!already_open) books = open_own_books(std::move(opened->image));
  Db& target = already_open ? *app.db : *books;
  // New keys throughout: the old PIN, recovery code and escrow all stop working.
  auto [vault, recovery_code] = new_vault(app, new_pin);
  EraseOnExit erase_new_key(vault.data_key);
  seal_support_escrow(vault, escrow_identity_text(target), support_public_key());
  reset_pin_meta(target, new_pin);
  if (already_open) {
    // The open books already carry the new PIN rows, so their keys must match them.
    auto vault_lock = lock_vault(app);
    app.vault = vault;
    write_open_books(app, *app.vault, target);
    return recovery_code;
  }
  save_data_file(vault, target, app.db_path);
  install_open_books(app, std::move(books), vault);
  return recovery_code;
}

Json recovery_code_reply(const std::optional<std::string>& code) {
  if (!code) return nullptr;
  return *code;
}

}  // namespace tindo
