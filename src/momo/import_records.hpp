#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "base/json_read.hpp"
#include "momo/import_kind.hpp"

namespace tindo {

// What a reader found in one Mobile Money message or statement row.
struct ParsedMovement {
  std::string raw;
  std::string provider;  // "M-PESA", "Airtel Money", "MTN MoMo" or empty
  // Always given by a reader; nothing only when the page sent back a text that names no kind.
  std::optional<ImportKind> kind;
  int64_t amount = 0;
  int64_t fee = 0;
  std::optional<int64_t> balance;
  std::string payee;
  std::string date;  // "YYYY-MM-DD"
  std::optional<std::string> reference;
  std::optional<std::string> category_hint;
  bool confident = false;
  // The texts of other pasted messages read as this same movement (a second copy), in order.
  std::vector<std::string> copies;
};

// A proposed link of an income to money owed or to a pending order.
struct Match {
  std::string kind;  // "owed" or "order"
  int64_t id = 0;
  std::string name;
  std::string what;
  int64_t due = 0;
  bool exact = false;
  bool by_name = false;
};

// One proposed transaction: what was read plus the accounts, category, scope, duplicate
// flag and match the matcher proposes.
struct ImportItem : ParsedMovement {
  std::optional<int64_t> category_id;
  std::optional<int64_t> account_id;
  std::optional<int64_t> to_account_id;
  std::string scope;
  bool duplicate = false;
  std::optional<Match> matched;
  std::string source;  // empty for messages; the saved transaction's note otherwise
};

// The items as one JSON array, every key present (absent values as null), in the page's
// fixed member order, `copies` last.
Json import_items_json(const std::vector<ImportItem>& items);
// The same, taking the items' texts instead of copying them; leaves `items` empty.
Json import_items_json(std::vector<ImportItem>&& items);

// One element of `import_parsed`'s `items`. Throws JsonMismatch naming the offending key
// or type; unknown keys, and `copies`, are ignored.
ImportItem read_import_item(const JsonValue& value);

}  // namespace tindo
