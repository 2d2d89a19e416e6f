#include "momo/statement/columns.hpp"

#include <string>

#include "base/text.hpp"
#include "momo/keywords.hpp"
#include "momo/statement/cell_values.hpp"
#include "momo/statement/direction.hpp"
#include "momo/statement/kind.hpp"
#include "momo/statement/payee.hpp"
#include "momo/statement/payee_words.hpp"
#include "momo/statement/row_words.hpp"
#include "momo/statement/words.hpp"

// One row's reading of the columns without a role: the charges beside the fee, the way a
// wallet's From and To say the row went, the other party's name, a bank's earnings.
namespace tindo::statement {

void add_side_columns(ParsedMovement& record, CellRow row, const Mapping& m,
                      const SideColumns& side, bool charge) {
  for (const size_t column : side.more_fees) {
    record.fee += magnitude(parse_amount_text(cell_of(row, static_cast<int64_t>(column))));
  }
  if (side.from && side.to) {
    const std::string_view from = cell_of(row, static_cast<int64_t>(*side.from));
    const std::string_view to = cell_of(row, static_cast<int64_t>(*side.to));
    const std::string& owner = side.owner;
    if (!owner.empty()) {
      const bool unclear = !side.signed_amounts && direction_sign(direction_text(row, m)) == 0 &&
                           !cell_of(row, m.amount).starts_with('-');
      if (unclear && from == owner && to != owner) {
        record.kind = ImportKind::Expense;
      } else if (unclear && to == owner && from != owner) {
        record.kind = ImportKind::Income;
      }
    }
    const bool out = record.kind == ImportKind::Expense || record.kind == ImportKind::TransferOut;
    const std::string_view other = out ? to : from;
    const auto& name_column = out ? side.to_name : side.from_name;
    const std::string_view name =
        name_column ? cell_of(row, static_cast<int64_t>(*name_column)) : std::string_view();
    if (!other.empty() && other != owner) record.payee = party_name(name.empty() ? other : name);
    // Money in that nobody sent ("DEPOSIT" with an empty From) is the owner's own cash.
    if (!out && from.empty() && record.kind == ImportKind::Income &&
        (has_word(direction_text(row, m), kEnOwnCashWords) ||
         has_word(to_lower(cell_of(row, m.details)), kEnOwnCashWords))) {
      record.kind = ImportKind::TransferIn;
    }
  } else if (side.party) {
    const std::string_view party = cell_of(row, static_cast<int64_t>(*side.party));
    // A phone or account number is no better a payee than a name the details already give.
    const bool number_only = !has_letter(party) && has_letter(record.payee);
    if (!party.empty() && !charge && party != side.party_owner && !number_only) {
      record.payee = party_name(party);
    }
  } else if (side.more_details && record.payee.empty() && !charge) {
    record.payee = payee_of(cell_of(row, static_cast<int64_t>(*side.more_details)));
  }
  // Cash taken out at an agent its columns give only by number names no agent either.
  if (record.kind == ImportKind::TransferOut && !record.payee.empty() &&
      names_no_agent(record.payee)) {
    const std::string text = to_lower(cell_of(row, m.details)) + " " + direction_text(row, m);
    if (takes_cash_out(KeywordText(text))) record.payee = kCashWithdrawal;
  }
  // A salary or a dividend a bank paid is earnings, not the owner's own money moved.
  if (names_a_bank(record.payee) &&
      !has_word(to_lower(cell_of(row, m.details)), kEnEarningsWords)) {
    as_transfer(record);
  }
}

}  // namespace tindo::statement
