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

// Far beyond any real statement (a busy wallet's year is a few thousand rows, of a dozen
// cells of a few dozen characters), and small enough that reading one never runs the machine
// out of memory. Each bound is checked as the text is read, so a text beyond one is refused
// before much of it is read.
constexpr size_t kMaxStatementRows = 100000;  // data rows, below the header row
constexpr size_t kMaxStatementBytes = size_t{32} << 20;
constexpr size_t kMaxStatementCells = 1000;                  // in one row
constexpr size_t kMaxStatementCellBytes = size_t{64} << 10;  // in one cell, before trimming
constexpr char kStatementTooLongText[] =
    "That statement is too long to read at once: up to 100,000 rows (32 MB) can be read at a "
    "time.";
constexpr char kStatementRowTooWideText[] =
    "That statement has a row too wide to read: a row can have up to 1,000 cells of up to "
    "64 KB each.";

// Reads the owner's mapping: an object of the eight roles (missing keys absent, unknown
// keys ignored) or an array of eight values in role order; each a column number or null.
// Throws JsonMismatch.
Mapping read_mapping(const JsonValue& value);
Json mapping_json(const Mapping& mapping);

// What a statement's text says, before the matcher looks at the books.
struct StatementRead {
  std::vector<std::string> headers;
  Mapping mapping;
  std::vector<ParsedMovement> records;  // in row order
  int64_t skipped = 0;
};

// Works out the delimiter, header row and columns of a statement (or takes `owner_mapping`)
// and turns each data row into a parsed record. Pure: no database; safe from any thread.
// Throws Error("The file is empty"), kStatementTooLongText beyond kMaxStatementBytes or
// kMaxStatementRows data rows, and kStatementRowTooWideText.
StatementRead read_statement(std::string_view text, const std::optional<Mapping>& owner_mapping);

// The matcher's proposals (accounts, categories, duplicates, matches) for what was read, with
// `account_id` as the statement's account. Reads the books only; throws the matcher's errors.
StatementReply propose_statement_items(Db& db, StatementRead read, int64_t account_id);

// read_statement, then propose_statement_items: the whole command on one connection.
StatementReply parse_statement(Db& db, std::string_view text, int64_t account_id,
                               const std::optional<Mapping>& owner_mapping);

// The reply object; takes the reply's rows instead of copying them.
Json statement_reply_json(StatementReply reply);

// The first `n` lines of a text, joined with line feeds.
std::string first_lines(std::string_view text, size_t n);

// The most frequent of comma, semicolon and tab in the sample; ties go to the later one.
char pick_delimiter(std::string_view sample);

// The rows of a statement: double-quoted cells, the delimiter, any line end; cells trimmed;
// rows without a non-empty cell left out. Throws kStatementTooLongText past the rows a
// statement may have (its data rows and the rows a header may stand below) and
// kStatementRowTooWideText past a row's cells or a cell's bytes.
std::vector<StatementRow> read_statement_rows(std::string_view text, char delimiter);

// The rows of a whole statement's text, as it is read: a byte-order mark in front left out; a
// statement copied as text out of its PDF read by its rows' own shape, other text with the
// delimiter its first lines use most. Throws as read_statement_rows does, and kStatementTooLongText
// past the bytes a statement may have.
std::vector<StatementRow> statement_rows(std::string_view text);

// The roles the header texts point to; the first column of a role keeps it.
Mapping guess_statement_columns(const std::vector<std::string>& headers);

// The first of the first 25 rows whose cells name a date column and an amount column.
std::optional<size_t> find_header_row(const std::vector<StatementRow>& rows);

// "Column 1" … "Column count".
std::vector<std::string> default_column_headers(size_t count);

// One data row as a parsed record; nothing when its date does not read or its amount is 0.
std::optional<ParsedMovement> parse_statement_row(const StatementRow& row, const Mapping& mapping);

}  // namespace tindo
