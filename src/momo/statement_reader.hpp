#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/db.hpp"
#include "base/json.hpp"
#include "base/json_read.hpp"
#include "momo/import_records.hpp"

namespace tindo {

// The column (zero-based) of each role of a statement; absent: the statement has none.
struct Mapping {
  std::optional<int64_t> date;
  std::optional<int64_t> details;
  std::optional<int64_t> amount;
  std::optional<int64_t> money_in;
  std::optional<int64_t> money_out;
  std::optional<int64_t> direction;
  std::optional<int64_t> fee;
  std::optional<int64_t> reference;
};

using StatementRow = std::vector<std::string>;

struct StatementReply {
  std::vector<std::string> headers;
  Mapping mapping;
  std::vector<ImportItem> items;
  int64_t skipped = 0;
};

// Far beyond any real statement (a busy wallet's year is a few thousand rows).
constexpr size_t kMaxStatementRows = 100000;
constexpr char kStatementTooLongText[] =
    "That statement is too long to read at once: up to 100,000 rows (32 MB) can be read at a "
    "time.";

// Reads the owner's mapping: an object of the eight roles (missing keys absent, unknown
// keys ignored) or an array of eight values in role order; each a column number or null.
// Throws JsonMismatch.
Mapping read_mapping(const JsonValue& value);
Json mapping_json(const Mapping& mapping);

// Reads a statement for the account `account_id`: works out its delimiter, header row and
// columns (or takes `owner_mapping`), turns each data row into a proposed transaction and
// lets the matcher propose accounts, categories, duplicates and matches. Writes nothing.
// Throws Error("The file is empty"), kStatementTooLongText above kMaxStatementRows rows and
// the matcher's errors.
StatementReply parse_statement(Db& db, std::string_view text, int64_t account_id,
                               const std::optional<Mapping>& owner_mapping);

Json statement_reply_json(const StatementReply& reply);

// The first `n` lines of a text, joined with line feeds.
std::string first_lines(std::string_view text, size_t n);

// The most frequent of comma, semicolon and tab in the sample; ties go to the later one.
char pick_delimiter(std::string_view sample);

// The rows of a statement: double-quoted cells, the delimiter, any line end; cells trimmed;
// rows without a non-empty cell left out.
std::vector<StatementRow> read_statement_rows(std::string_view text, char delimiter);

// The roles the header texts point to; the first column of a role keeps it.
Mapping guess_statement_columns(const std::vector<std::string>& headers);

// The first of the first 25 rows whose cells name a date column and an amount column.
std::optional<size_t> find_header_row(const std::vector<StatementRow>& rows);

// "Column 1" … "Column count".
std::vector<std::string> default_column_headers(size_t count);

// One data row as a parsed record; nothing when its date does not read or its amount is 0.
std::optional<ParsedSms> parse_statement_row(const StatementRow& row, const Mapping& mapping);

}  // namespace tindo
