#include "vault/pin_change.hpp"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/crypto.hpp"
#include "base/error.hpp"
#include "base/files.hpp"
#include "books/books_file.hpp"
#include "books/settings.hpp"
#include "vault/data_file.hpp"
#include "vault/lock.hpp"
#include "vault/pin.hpp"
#include "vault/saving.hpp"
#include "vault/unlock.hpp"

namespace tindo {
namespace {

constexpr char kNothingChangedText[] = "Could not lock the data file. Nothing was changed.";
constexpr char kPinNotRightText[] = "That PIN is not right";

// The PIN rows exactly as stored, either of them possibly missing.
struct PinRows {
  std::optional<std::string> salt;
  std::optional<std::string> hash;
};

PinRows read_pin_rows(Db& db) {
  return {get_meta(db, meta::kPinSalt), get_meta(db, meta::kPinHash)};
}

void put_back_pin_rows(Db& db, const PinRows& rows) {
  Savepoint transaction(db, "put_back_pin_rows");
  for (const auto& [key, value] :
       {std::pair{meta::kPinSalt, rows.salt}, {meta::kPinHash, rows.hash}}) {
    if (value) {
      set_meta(db, key, *value);
    } else {
      erase_meta(db, key.name);
    }
  }
  transaction.release();
}

// Protected books: a new PIN slot and new PIN rows, saved together.
void change_protected_pin(VaultState& vault_state, const std::optional<std::string>& current,
                          const std::string& pin) {
  Key32 key{};
  EraseOnExit erase(key);
  uint32_t memory_cost = 0;
  uint32_t passes = 0;
  require_pin(vault_state, current.value_or(""), false, kCurrentPinWrongText);
  {
    std::lock_guard db_lock(vault_state.db_mutex);
    auto vault_lock = lock_vault(vault_state);
    if (!vault_state.vault) throw Error(kLockedText);
    key = vault_state.vault->data_key;
    memory_cost = vault_state.vault->memory_cost_kib;
    passes = vault_state.vault->passes;
  }
  // The key derivation runs outside every lock.
  const KeySlot slot = make_key_slot(key, pin, memory_cost, passes);
  with_books(vault_state, [&](Db& db) -> Json {
    auto vault_lock = lock_vault(vault_state);
    if (!vault_state.vault) throw Error(kLockedText);
    // Rows first: a failed write leaves the keys and the rows agreeing on the old PIN.
    store_pin(db, current, pin);
    if (vault_state.vault->data_key == key) {
      vault_state.vault->pin_slot = slot;
    } else {
      replace_pin_slot(*vault_state.vault, pin);
    }
    return nullptr;
  });
}

// The plain copies of the books that restores keep beside the data file, sealed under the
// open keys once the books are protected, so they open with the same PIN and recovery code
// and nobody can read them without it. A copy that cannot be sealed is removed. Never
// throws: the books are protected already and the recovery code must reach the owner.
void seal_plain_safety_copies(VaultState& vault_state) {
  Vault vault;
  {
    auto vault_lock = lock_vault(vault_state);
    if (!vault_state.vault) return;
    vault = *vault_state.vault;
  }
  EraseOnExit erase(vault.data_key);
  const std::string prefix = vault_state.db_path.stem().string() + ".before-restore-";
  std::error_code ec;
  for (const auto& entry :
       std::filesystem::directory_iterator(vault_state.db_path.parent_path(), ec)) {
    const std::filesystem::path& path = entry.path();
    std::error_code type_error;
    if (!path.filename().string().starts_with(prefix) || path.extension() != ".db" ||
        !entry.is_regular_file(type_error) || entry.is_symlink(type_error)) {
      continue;
    }
    try {
      if (has_protected_magic(read_file_head(path, 8))) continue;
      const auto image = read_whole_file(path);
      write_through_temporary(path, 0600,
                              [&](FileSink& sink) { sink.write(build_data_file(vault, image)); });
    } catch (const std::exception&) {
      std::filesystem::remove(path, type_error);
    }
  }
}

}  // namespace

void remove_stale_journals(const std::filesystem::path& data_file) {
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::filesystem::path path = data_file;
    path += suffix;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
}

std::string lock_data_file(VaultState& vault_state, const std::string& pin) {
  ensure_books_lock_held(vault_state);
  // Sealed through a link, the plain books would stay readable where it points.
  refuse_linked_books_file(vault_state.db_path);
  auto [vault, code] = new_vault(vault_state, pin);
  EraseOnExit erase(vault.data_key);
  std::vector<uint8_t> image;
  {
    const BooksImage books = serialize_books(*vault_state.db);
    image.assign(books.bytes().begin(), books.bytes().end());
  }
  const std::vector<uint8_t> sealed = build_data_file(vault, image);
  // A faulty seal must never replace the plain file: read it back first.
  auto check = open_data_file(sealed, pin);
  if (!check || !std::ranges::equal(check->image.bytes(), image)) {
    throw Error(kNothingChangedText);
  }
  auto books = open_own_books(std::move(check->image));
  try {
    write_books_file(vault_state, sealed);
  } catch (const Error& e) {
    throw Error(std::string(kNothingChangedText) + " (" + e.what() + ")");
  }
  // The plain connection stays open until the sealed file is in place, so a failed write
  // leaves the books as they were.
  vault_state.db = std::move(books);
  // With the plain connection closed, no journal of the plain books may stay beside them.
  remove_stale_journals(vault_state.db_path);
  {
    auto vault_lock = lock_vault(vault_state);
    vault_state.vault = vault;
  }
  vault_state.is_protected.exchange(true);
  return code;
}

std::optional<std::string> set_pin(VaultState& vault_state,
                                   const std::optional<std::string>& current,
                                   const std::string& pin) {
  check_pin_rule(pin);
  if (vault_state.is_protected.load()) {
    change_protected_pin(vault_state, current, pin);
    return std::nullopt;
  }
  require_pin(vault_state, current.value_or(""), true, kCurrentPinWrongText);
  std::lock_guard db_lock(vault_state.db_mutex);
  // Protected by another call since the check: its PIN is the one to ask for now.
  if (vault_state.is_protected.load()) throw Error(kCurrentPinWrongText);
  ensure_books_lock_held(vault_state);
  const PinRows before = read_pin_rows(*vault_state.db);
  store_pin(*vault_state.db, current, pin);
  std::string code;
  try {
    code = lock_data_file(vault_state, pin);
  } catch (...) {
    // "Nothing was changed" must hold for the PIN too.
    try {
      put_back_pin_rows(*vault_state.db, before);
    } catch (const std::exception&) {
    }
    throw;
  }
  // Seal again, now with an escrow that names the business.
  seal_plain_safety_copies(vault_state);
  save_after_change(vault_state, *vault_state.db);
  return code;
}

std::string protect_file(VaultState& vault_state, const std::string& pin) {
  constexpr char kAlreadyProtectedText[] = "The data file is already locked with your PIN";
  if (vault_state.is_protected.load()) throw Error(kAlreadyProtectedText);
  require_pin(vault_state, pin, false, kPinNotRightText);
  std::lock_guard db_lock(vault_state.db_mutex);
  if (vault_state.is_protected.load()) throw Error(kAlreadyProtectedText);
  std::string code = lock_data_file(vault_state, pin);
  seal_plain_safety_copies(vault_state);
  save_after_change(vault_state, *vault_state.db);
  return code;
}

std::string new_recovery_code(VaultState& vault_state, const std::string& pin) {
  if (!vault_state.is_protected.load()) throw Error("Set a PIN first");
  require_pin(vault_state, pin, false, kPinNotRightText);
  std::lock_guard db_lock(vault_state.db_mutex);
  if (!vault_state.is_protected.load()) throw Error("Set a PIN first");
  std::string code;
  {
    auto vault_lock = lock_vault(vault_state);
    if (!vault_state.vault) throw Error(kLockedText);
    Vault& vault = *vault_state.vault;
    code = make_recovery_code();
    vault.recovery_slot =
        make_key_slot(vault.data_key, normalize_code(code), vault.memory_cost_kib, vault.passes);
  }
  save_after_change(vault_state, *vault_state.db);
  return code;
}

void remove_pin(VaultState& vault_state, const std::string& current) {
  require_pin(vault_state, current, true, kCurrentPinWrongText);
  std::lock_guard db_lock(vault_state.db_mutex);
  Db& db = *vault_state.db;
  check_current_pin(db, current);
  ensure_books_lock_held(vault_state);
  if (!vault_state.is_protected.load()) {
    delete_pin_rows(db);
    return;
  }
  // One replace of the file: the plain books, already without their PIN rows, take the
  // sealed file's place. A stop at any moment leaves either the sealed file with its PIN
  // rows or the plain file without them, never a sealed file whose rows are gone.
  const PinRows before = read_pin_rows(db);
  delete_pin_rows(db);
  try {
    const BooksImage image = serialize_books(db);
    write_books_file(vault_state, image.bytes());
  } catch (...) {
    try {
      put_back_pin_rows(db, before);
    } catch (const std::exception&) {
    }
    throw;
  }
  remove_stale_journals(vault_state.db_path);
  vault_state.db = open_books_file(vault_state.db_path);
  vault_state.is_protected.exchange(false);
  auto vault_lock = lock_vault(vault_state);
  if (vault_state.vault)
    secure_erase(vault_state.vault->data_key.data(), vault_state.vault->data_key.size());
  vault_state.vault.reset();
}

}  // namespace tindo
