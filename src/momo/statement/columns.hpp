#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "momo/import_records.hpp"
#include "momo/statement/cells.hpp"

// The column guess: the header row and the mapping a statement's layout gives, and what the
// columns without a role tell of each row.
namespace tindo::statement {

// Whether the mapping has what every record needs: a date and an amount.
inline bool reads_movements(const Mapping& m) {
  return m.date && (m.amount || m.money_in || m.money_out);
}

// What the columns without a role tell of each row.
struct SideColumns {
  // A wallet's From and To, which say which way a "Transfer" went and who the other party was.
  std::optional<size_t> from;
  std::optional<size_t> to;
  std::string owner;  // the owner's own number or name in them; empty when unknown
  // The names the From and To cells stand for, where the statement has them apart ("From
  // Name" beside a "From" that holds a number).
  std::optional<size_t> from_name;
  std::optional<size_t> to_name;
  // Without a From and To pair, a column that names the other party of each row, and the
  // owner's own name or number where it stands in most of its cells (a lone "Sender" column).
  std::optional<size_t> party;
  std::string party_owner;
  std::vector<size_t> more_fees;
  // Whether each row went through ("Completed", "Failed", "Declined").
  std::optional<size_t> status;
  // Whether the amount column carries a sign of its own, some rows below zero and some above:
  // then the sign says which way a row went ("Payment" into a merchant's wallet is money in).
  bool signed_amounts = false;
  // Whether the date column writes its dates month first.
  bool month_first = false;
  // A column that ties a row to another ("Linked Transaction ID"): a charge with a receipt of
  // its own names its payment's there.
  std::optional<size_t> linked;
  // A "Details" column beside the description ("Description" of the type, "Details" of the
  // other party): its name stands in where the description names nobody.
  std::optional<size_t> more_details;
};

// Finds the header row and gives `read` its headers ("Column 1" … when no row is one) and its
// mapping (the owner's, else the one the headers point to); answers the first data row.
// Throws kStatementTooLongText past kMaxStatementRows data rows.
size_t take_layout(std::span<const CellRow> rows, const std::optional<Mapping>& owner_mapping,
                   StatementRead& read);

// What the columns without a role tell, from the headers and the data rows.
SideColumns side_columns(const std::vector<std::string>& headers, const Mapping& m,
                         std::span<const CellRow> data);

// Adds to the row's record what its columns without a role say: the charges beside the fee,
// the way a row that says none went, and the other party as the payee (none for a charge,
// `charge`).
void add_side_columns(ParsedMovement& record, CellRow row, const Mapping& m,
                      const SideColumns& side, bool charge);

}  // namespace tindo::statement
