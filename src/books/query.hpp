#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/db.hpp"
#include "base/json.hpp"
#include "base/json_read.hpp"

namespace tindo {

// Which transactions to list; every field is optional (absent or null: not given).
struct TxFilter {
  std::optional<std::string> from;  // date at or after, compared as text
  std::optional<std::string> to;    // date at or before, compared as text
  std::optional<int64_t> account_id;
  std::optional<int64_t> category_id;
  std::optional<std::string> scope;   // empty: not given
  std::optional<std::string> kind;    // empty: not given
  std::optional<std::string> search;  // payee, note or category name holds it, ASCII case ignored
  std::optional<int64_t> limit;       // 1000 when not given; negative: no limit
};

// One listed transaction with its account and category names.
struct TxRow {
  int64_t id = 0;
  std::string date;
  std::string kind;
  int64_t amount = 0;
  int64_t fee = 0;
  int64_t account_id = 0;
  std::string account;
  std::optional<int64_t> to_account_id;
  std::optional<std::string> to_account;
  std::optional<int64_t> category_id;
  std::optional<std::string> category;
  std::optional<std::string> color;
  std::string scope;
  std::string payee;
  std::string note;
  std::optional<std::string> reference;
};

constexpr int64_t kDefaultListLimit = 1000;

// Reads the page's `filter` record. Throws JsonMismatch.
TxFilter read_tx_filter(const JsonValue& value);

// The transactions that match `filter`, newest date first and, within a date, newest id
// first. The search text is matched literally ("%" and "_" are plain characters).
// Throws SQLite's message.
std::vector<TxRow> query_transactions(Db& db, const TxFilter& filter);

// The same rows handed to `visit` one at a time, in the same order, without keeping them
// all; the row passed is valid only during the call.
void visit_transactions(Db& db, const TxFilter& filter,
                        const std::function<void(const TxRow&)>& visit);

// One row of the transaction query, columns in TxRow's order.
TxRow read_tx_row(SQLite::Statement& q);
// The same into an existing row, reusing its text buffers.
void read_tx_row(SQLite::Statement& q, TxRow& row);

Json tx_row_json(const TxRow& row);

}  // namespace tindo
