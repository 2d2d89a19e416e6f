#include "momo/statement/row.hpp"

#include <algorithm>

#include "base/dates.hpp"
#include "base/text.hpp"
#include "momo/category_guess.hpp"
#include "momo/keywords.hpp"
#include "momo/statement/cell_values.hpp"
#include "momo/statement/direction.hpp"
#include "momo/statement/kind.hpp"
#include "momo/statement/kind_words.hpp"
#include "momo/statement/narration.hpp"
#include "momo/statement/payee.hpp"
#include "momo/statement/payee_words.hpp"
#include "momo/statement/row_words.hpp"
#include "momo/statement/words.hpp"

namespace tindo {
namespace statement {

namespace {

// "YYYY-MM-DD": a date read from a cell has a four-digit year and is written digit by digit,
// as the general writer's formatted print costs more than all the rest of the row's date.
std::string row_date_text(const Date& date) {
  if (date.year < 0 || date.year > 9999) return date_text(date);
  std::string text = "0000-00-00";
  auto put = [&](size_t end, int value) {
    for (size_t i = end; value > 0; value /= 10) text[--i] = static_cast<char>('0' + value % 10);
  };
  put(4, date.year);
  put(7, date.month);
  put(10, date.day);
  return text;
}

// The row's amount, signed: the amount column, else money in or out; the direction turns it
// unless the amount column's own sign was read.
int64_t row_amount(CellRow row, const Mapping& mapping, bool signed_amounts,
                   std::string_view direction) {
  int64_t amount = parse_amount_text(cell_of(row, mapping.amount)).value_or(0);
  const bool sign_read = signed_amounts && amount != 0;
  if (amount == 0) {
    const int64_t in = magnitude(parse_amount_text(cell_of(row, mapping.money_in)));
    const int64_t out = magnitude(parse_amount_text(cell_of(row, mapping.money_out)));
    amount = in > 0 ? in : -out;
  }
  if (!sign_read || is_debit_credit_mark(direction)) amount = apply_direction(amount, direction);
  return amount;
}

// "OverDraft of Credit Party": the overdraft lent the wallet what the payment under the same
// receipt lacked. The statement names no lender; the overdraft is it.
bool is_overdraft_draw(const ParsedMovement& m, std::string_view lower_details) {
  return m.kind == ImportKind::TransferIn && contains(lower_details, kEnOverdraftDraw);
}

// The payee of a row that is no charge, and the kind its payee tells: a transfer that names
// both sides, cash taken out with no agent named, the overdraft, the bank's own loan, the
// owner's own account.
void read_payee(ParsedMovement& out, const KeywordText& keywords, std::string_view details,
                std::string_view lower_details, int64_t amount) {
  // A transfer that names both sides: the other party is the side that is not the owner's;
  // one party on both sides is the owner moving money between its own accounts.
  const auto sides = contains(keywords, kEnFromWord) && contains(keywords, kEnToWord)
                         ? sides_of(details)
                         : std::nullopt;
  if (sides) {
    out.payee = payee_of(amount < 0 ? sides->to : sides->from);
    if (one_party(*sides)) out.kind = amount < 0 ? ImportKind::TransferOut : ImportKind::TransferIn;
  } else {
    out.payee = payee_of(details);
  }
  if (out.kind == ImportKind::TransferOut && names_no_agent(out.payee) &&
      takes_cash_out(keywords)) {
    out.payee = kCashWithdrawal;
  }
  if (is_overdraft_draw(out, lower_details)) out.payee = kOverdraftName;
  // A loan the bank paid out or took back without naming a lender ("LOAN DISBURSEMENT",
  // "LOAN REPAYMENT") moves money between the owner's account and its own loan.
  if (out.payee.empty() && keywords.has(kEnLoanWord) && contains(lower_details, kEnLoanWord)) {
    out.kind = amount < 0 ? ImportKind::TransferOut : ImportKind::TransferIn;
  }
  // A move to or from the owner's own account names nobody else, nor does one named only by
  // the kinds of its places ("WALLET TO BANK").
  if (says_own_account(keywords) || names_only_places(out.payee)) out.payee.clear();
}

// What the row's words say of the record: its kind, its category and its payee.
void read_words(ParsedMovement& out, const KeywordText& keywords, std::string_view details,
                std::string_view lower_details, std::string_view direction, int64_t amount,
                bool charge) {
  const std::string_view row_text = keywords.text();
  out.kind = kind_of_row(amount < 0, keywords, charge);
  // A wallet's own type for a row says what its wording may not: a loan repaid goes to the
  // wallet's loan account, and a reversal brings money back; both stay the owner's. A bank says
  // the reversal in the details, and so does a wallet's own "Transaction Reversal".
  if (!charge &&
      (contains_any(direction, kEnReturnTypes) || contains_any(direction, kSwReturnTypes) ||
       (amount > 0 && (lower_details.starts_with(kEnReversalStart) ||
                       has_word(lower_details, kEnReversalWords))))) {
    out.kind = amount < 0 ? ImportKind::TransferOut : ImportKind::TransferIn;
  }
  if (amount < 0 && is_any(leading_word(row_text), kEnFeeLeadingWords)) {
    out.category_hint = kFeesCategory;
  } else {
    out.category_hint = category_hint_from_lower(lower_details);
  }
  // A charge is the statement's own; it names nobody the owner paid. Airtime and cash taken
  // out with no agent named go by the names a message's do.
  if ((keywords.has(kEnAirtimeWord) && contains(row_text, kEnAirtimeWord)) ||
      (keywords.has(kSwAirtimeMark) && contains(lower_details, kSwAirtimeWords))) {
    out.payee = kAirtimePayee;
  } else if (!charge) {
    read_payee(out, keywords, details, lower_details, amount);
  }
}

}  // namespace

std::optional<ParsedMovement> parse_row(CellRow row, const Mapping& mapping, bool signed_amounts,
                                        bool month_first, bool& charge) {
  const std::string_view date_cell = cell_of(row, mapping.date);
  const auto date = parse_date_text(date_cell, month_first);
  if (!date) return std::nullopt;
  const std::string details = trimmed(cell_of(row, mapping.details));
  const std::string direction = direction_text(row, mapping);
  const int64_t amount = row_amount(row, mapping, signed_amounts, direction);
  if (amount == 0) return std::nullopt;

  const std::string lower_details = to_lower(details);
  std::string row_text;
  row_text.reserve(lower_details.size() + 1 + direction.size());
  row_text.append(lower_details).append(" ").append(direction);
  // The row's words known at once, so that the many keywords a row lacks cost a few bit tests.
  const KeywordText keywords(row_text);
  // Money that came in is no charge, whatever its payer's note says ("… /SCHOOL FEES").
  charge = amount < 0 && contains_any(keywords, kChargeWords) && is_charge_text(lower_details);
  ParsedMovement out;
  out.raw = joined(row, " | ");
  out.date = row_date_text(*date);
  out.amount = amount < 0 ? -amount : amount;
  out.fee = magnitude(parse_amount_text(cell_of(row, mapping.fee)));
  out.reference = row_reference(row, mapping, out, details);
  read_words(out, keywords, details, lower_details, direction, amount, charge);
  out.confident = true;
  return out;
}

}  // namespace statement

std::optional<ParsedMovement> parse_statement_row(const StatementRow& row, const Mapping& mapping) {
  bool charge = false;
  statement::CellTable table;
  statement::copy_rows(std::vector<StatementRow>{row}, table);
  auto record = statement::parse_row(table.rows.front(), mapping, false, false, charge);
  if (record && record->payee.empty()) {
    record->payee =
        statement::details_payee(statement::cell_of(table.rows.front(), mapping.details));
  }
  return record;
}

}  // namespace tindo
