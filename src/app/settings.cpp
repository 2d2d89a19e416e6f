/*
 * Stores and reads single text values in the `meta` table, one prepared statement per call, with
 * the key bound as a parameter.
 */
#include "app/settings.hpp"

namespace tindo {
namespace {

// ON CONFLICT(key) works only while the table keeps `key` unique.
constexpr char kSetMeta[] =
    "INSERT INTO meta(key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET "
    "value=excluded.value";
constexpr char kGetMeta[] = "SELECT value FROM meta WHERE key=?1";

}  // namespace

void set_meta(Db& db, const std::string& key, const std::string& value) {
  Query q(db, kSetMeta);
  q.bind(1, key);
  q.bind(2, value);
  q.exec();
}

std::optional<std::string> get_meta(Db& db, const std::string& key) {
  Query q(db, kGetMeta);
  q.bind(1, key);
  if (!q.executeStep()) return std::nullopt;
  return q.getColumn(0).getString();
}

}  // namespace tindo
