#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/db.hpp"
#include "books/meta_keys.hpp"

namespace tindo {

// Upserts one setting of the `meta` table. Throws SQLite::Exception.
void set_meta(Db& db, const std::string& key, const std::string& value);
void set_meta(Db& db, MetaKey key, const std::string& value);

// The stored text of a setting, or nothing when the key was never written.
// Throws SQLite::Exception.
std::optional<std::string> get_meta(Db& db, const std::string& key);
std::optional<std::string> get_meta(Db& db, MetaKey key);

// The stored number, or nothing when the key is missing or its text is not a whole number.
// Throws SQLite::Exception.
std::optional<int64_t> get_meta_integer(Db& db, IntegerKey key);
void set_meta_integer(Db& db, IntegerKey key, int64_t value);

// True for "1", false for "0", `when_unset` when the key is missing or holds any other text.
// Throws SQLite::Exception.
bool get_meta_flag(Db& db, FlagKey key, bool when_unset);
// Stores "1" or "0". Throws SQLite::Exception.
void set_meta_flag(Db& db, FlagKey key, bool on);

// Removes a setting; a missing one is no fault. Throws SQLite::Exception.
void erase_meta(Db& db, const std::string& key);

}  // namespace tindo
