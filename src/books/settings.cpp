#include "books/settings.hpp"

#include "base/text.hpp"

namespace tindo {
namespace {

constexpr char kSetMeta[] =
    "INSERT INTO meta(key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET "
    "value=excluded.value";
constexpr char kGetMeta[] = "SELECT value FROM meta WHERE key=?1";
constexpr char kEraseMeta[] = "DELETE FROM meta WHERE key=?1";

}  // namespace

void set_meta(Db& db, const std::string& key, const std::string& value) {
  Query q(db, kSetMeta);
  q.bind(1, key);
  q.bind(2, value);
  q.exec();
}

void set_meta(Db& db, MetaKey key, const std::string& value) { set_meta(db, key.name, value); }

std::optional<std::string> get_meta(Db& db, const std::string& key) {
  Query q(db, kGetMeta);
  q.bind(1, key);
  if (!q.executeStep()) return std::nullopt;
  return q.getColumn(0).getString();
}

std::optional<std::string> get_meta(Db& db, MetaKey key) { return get_meta(db, key.name); }

std::optional<int64_t> get_meta_integer(Db& db, IntegerKey key) {
  const auto stored = get_meta(db, key);
  return stored ? read_whole_number(*stored) : std::nullopt;
}

void set_meta_integer(Db& db, IntegerKey key, int64_t value) {
  set_meta(db, key, std::to_string(value));
}

bool get_meta_flag(Db& db, FlagKey key, bool when_unset) {
  const auto stored = get_meta(db, key);
  if (stored == "1") return true;
  if (stored == "0") return false;
  return when_unset;
}

void set_meta_flag(Db& db, FlagKey key, bool on) { set_meta(db, key, on ? "1" : "0"); }

void erase_meta(Db& db, const std::string& key) {
  Query q(db, kEraseMeta);
  q.bind(1, key);
  q.exec();
}

}  // namespace tindo
