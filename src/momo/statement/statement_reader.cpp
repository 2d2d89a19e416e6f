#include "momo/statement/statement_reader.hpp"

#include <span>

#include "base/error.hpp"
#include "base/json_reply.hpp"
#include "base/text.hpp"
#include "momo/import_matching.hpp"
#include "momo/keywords.hpp"
#include "momo/statement/cells.hpp"
#include "momo/statement/charges.hpp"
#include "momo/statement/columns.hpp"
#include "momo/statement/columns_words.hpp"
#include "momo/statement/kind.hpp"
#include "momo/statement/narration.hpp"
#include "momo/statement/payee.hpp"
#include "momo/statement/pdf_text.hpp"
#include "momo/statement/row.hpp"
#include "momo/statement/words.hpp"

// The top of the statement reader: a statement's text through its stages, rows and cells, the
// header and the columns, each row's reading, the charges joined to their payments, and the
// matcher's proposals.
namespace tindo {
namespace statement {
namespace {

constexpr char kStatementSource[] = "Imported from statement";
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The rows of a whole statement's text (see statement_rows); the text must outlive the table.
void read_statement_table(std::string_view text, CellTable& table) {
  if (text.size() > kMaxStatementBytes) throw Error(kStatementTooLongText);
  while (text.starts_with(kByteOrderMark)) text.remove_prefix(3);
  if (auto rows = pdf_text_rows(text)) {
    copy_rows(*rows, table);
    return;
  }
  const char delimiter = pick_delimiter(first_lines(text, kSampleLines));
  read_cell_table(text, delimiter, table);
  if (table.rows.empty()) throw Error("The file is empty");
}

// The owner's name as the title lines above the header row give it ("Customer Name:,WANJIRU
// KAMAU", "Account Name,MSITU CONSULTING LIMITED"), tidied as a payee is; empty when none does.
std::string owner_name(std::span<const CellRow> titles) {
  for (CellRow row : titles) {
    for (size_t i = 0; i + 1 < row.size(); ++i) {
      if (contains(to_lower(row[i]), kEnNameWord) && has_letter(row[i + 1])) {
        return party_name(row[i + 1]);
      }
    }
  }
  return {};
}

// Whether a payee is the owner: the same name, or two or more words of it in order
// ("Jane Muthoni" for "Jane Muthoni Ndungu").
bool is_owner(std::string_view payee, std::string_view owner) {
  if (owner.empty() || payee.empty()) return false;
  const Sides both{payee, owner};
  return std::min(words_of(payee).size(), words_of(owner).size()) >= 2 ? one_party(both)
                                                                       : payee == owner;
}

// Whether a payee of one word is the first word of the owner's longer name ("Neema" of "Neema
// Self Help Group"), in any letter case.
bool begins_owner_name(std::string_view payee, std::string_view owner) {
  if (payee.empty() || payee.find(' ') != std::string_view::npos) return false;
  const size_t blank = owner.find(' ');
  return blank != std::string_view::npos && ascii_iequals(owner.substr(0, blank), payee);
}

// Reads the data rows below `first_data` into `read`'s records, each charge joined to its
// payment; counts the rows that read as no movement.
void read_records(std::span<const CellRow> rows, size_t first_data, StatementRead& read) {
  const auto data = rows.subspan(first_data);
  const Mapping& m = read.mapping;
  if (!reads_movements(m)) {
    read.skipped = static_cast<int64_t>(data.size());
    return;
  }
  const SideColumns side = side_columns(read.headers, m, data);
  // Money sent to or received from the owner's own name moved between the owner's places.
  const std::string owner = owner_name(rows.first(first_data > 0 ? first_data - 1 : 0));
  read.records.reserve(data.size());
  RecordJoiner joiner(read.records);
  for (const CellRow row : data) {
    // A failed or undone row moved no money.
    bool charge = false;
    auto record = side.status && is_failed_status(cell_of(row, static_cast<int64_t>(*side.status)))
                      ? std::nullopt
                      : parse_row(row, m, side.signed_amounts, side.month_first, charge);
    if (!record) {
      ++read.skipped;
      continue;
    }
    add_side_columns(*record, row, m, side, charge);
    if (!charge && is_owner(record->payee, owner)) {
      as_transfer(*record);
    } else if (!charge && begins_owner_name(record->payee, owner)) {
      // The owner's own name cut short after a deposit's codes ("MPS THA2K604R7 NEEMA") is the
      // account the payer paid into, not the payer.
      record->payee.clear();
    }
    if (record->payee.empty()) record->payee = details_payee(cell_of(row, m.details));
    std::string_view receipt = reference_of(row, m.reference);
    if (charge && side.linked) {
      const std::string_view linked = cell_of(row, static_cast<int64_t>(*side.linked));
      if (!linked.empty()) receipt = linked;
    }
    joiner.add(std::move(*record), receipt, cell_of(row, m.date), charge);
  }
}

}  // namespace
}  // namespace statement

std::vector<StatementRow> statement_rows(std::string_view text) {
  statement::CellTable table;
  statement::read_statement_table(text, table);
  return statement::rows_of(table);
}

StatementRead read_statement(std::string_view text, const std::optional<Mapping>& owner_mapping) {
  statement::CellTable table;
  statement::read_statement_table(text, table);
  const std::span<const statement::CellRow> rows = table.rows;
  StatementRead read;
  const size_t first_data = statement::take_layout(rows, owner_mapping, read);
  statement::read_records(rows, first_data, read);
  return read;
}

StatementReply propose_statement_items(Db& db, StatementRead read, int64_t account_id) {
  StatementReply reply;
  reply.headers = std::move(read.headers);
  reply.mapping = read.mapping;
  reply.skipped = read.skipped;
  if (read.records.empty()) return reply;
  reply.items = match_import_items(db, std::move(read.records), account_id);
  for (ImportItem& item : reply.items) item.source = statement::kStatementSource;
  return reply;
}

StatementReply parse_statement(Db& db, std::string_view text, int64_t account_id,
                               const std::optional<Mapping>& owner_mapping) {
  return propose_statement_items(db, read_statement(text, owner_mapping), account_id);
}

Json statement_reply_json(StatementReply reply) {
  Json out = json_object_with_room(4);
  add_new_member(out, "headers", std::move(reply.headers));
  add_new_member(out, "mapping", mapping_json(reply.mapping));
  add_new_member(out, "items", import_items_json(std::move(reply.items)));
  add_new_member(out, "skipped", reply.skipped);
  return out;
}

}  // namespace tindo
