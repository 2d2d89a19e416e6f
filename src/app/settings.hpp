#pragma once

#include <optional>
#include <string>

#include "base/db.hpp"

namespace tindo {

// Upserts one setting of the `meta` table. Throws SQLite::Exception.
void set_meta(Db& db, const std::string& key, const std::string& value);

// The stored text of a setting, or nothing when the key was never written.
// Throws SQLite::Exception.
std::optional<std::string> get_meta(Db& db, const std::string& key);

}  // namespace tindo
