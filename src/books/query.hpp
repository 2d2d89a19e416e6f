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

// What every transaction matching a filter adds up to, however many the list stops at.
struct TxTotals {
  int64_t count = 0;
  int64_t income = 0;   // income amounts
  int64_t expense = 0;  // expense amounts plus every fee, as the month summary counts money out
  int64_t fees = 0;     // every fee, whatever the kind of movement
};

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

// The count and sums of every transaction that matches `filter`; its limit is not used.
// Throws SQLite's message, or Error("That amount is too large") when a sum leaves 64 bits.
TxTotals transaction_totals(Db& db, const TxFilter& filter);

Json tx_totals_json(const TxTotals& t);

// One row of the transaction query, columns in TxRow's order.
TxRow read_tx_row(SQLite::Statement& q);
// The same into an existing row, reusing its text buffers.
void read_tx_row(SQLite::Statement& q, TxRow& row);

Json tx_row_json(const TxRow& row);

// The rows of `visit_transactions` as the reply's JSON text: a list of `tx_row_json` records.
std::string transactions_text(Db& db, const TxFilter& filter);

}  // namespace tindo
