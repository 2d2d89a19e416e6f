#include "momo/statement/columns.hpp"

#include <algorithm>
#include <unordered_map>

#include "base/error.hpp"
#include "base/text.hpp"
#include "momo/keywords.hpp"
#include "momo/statement/cell_values.hpp"
#include "momo/statement/columns_words.hpp"
#include "momo/statement/direction.hpp"
#include "momo/statement/header.hpp"
#include "momo/statement/kind.hpp"
#include "momo/statement/kind_words.hpp"
#include "momo/statement/payee.hpp"
#include "momo/statement/payee_words.hpp"
#include "momo/statement/row_words.hpp"
#include "momo/statement/words.hpp"

namespace tindo::statement {
namespace {

// The headers of a wallet's From and To columns, in every language.
constexpr std::span<const std::string_view> kFromHeaders[] = {kEnFromHeaders, kSwFromHeaders,
                                                              kFrFromHeaders};
constexpr std::span<const std::string_view> kToHeaders[] = {kEnToHeaders, kSwToHeaders,
                                                            kFrToHeaders};

// The column whose header is exactly one of the names: "From" and "To" of a wallet's
// statement, which say which way a "Transfer" went.
std::optional<size_t> column_named(const std::vector<std::string>& headers,
                                   std::span<const std::span<const std::string_view>> names) {
  for (size_t i = 0; i < headers.size(); ++i) {
    const std::string h = header_key(headers[i]);
    if (std::any_of(names.begin(), names.end(), [&](auto table) { return is_any(h, table); }))
      return i;
  }
  return std::nullopt;
}

// A wallet's own id of an account or a phone ("FRI:216093847/MM", "ID:256772123456/MSISDN"):
// letters that name nobody.
bool is_wallet_id(std::string_view cell) {
  const bool marked =
      std::any_of(std::begin(kWalletIdMarks), std::end(kWalletIdMarks), [&](std::string_view m) {
        return cell.size() > m.size() && ascii_iequals(cell.substr(0, m.size()), m);
      });
  return marked && cell.find(' ') == std::string_view::npos;
}

// A column that names the other party of each row ("Other Party", "Counterparty",
// "Beneficiary", "Payee") and has no role of its own: its cell is the row's payee.
// Of several, the first whose first rows name someone: a party's account or phone column
// ("Transaction Party Details" of numbers beside "Other Party Info", "From account" of
// wallet ids beside "From name") names nobody.
std::optional<size_t> other_party_column(const std::vector<std::string>& headers, const Mapping& m,
                                         std::span<const CellRow> data) {
  constexpr size_t kRowsLooked = 50;
  std::optional<size_t> first;
  for (size_t i = 0; i < headers.size(); ++i) {
    const std::string h = header_key(headers[i]);
    if (is_mapped(m, i) || within_any(h, kBalanceWords)) continue;
    // A name column beside the details ("Name", "Customer Name") names the other party too.
    if (!is_party_header(h)) continue;
    if (!first) first = i;
    // "From account" of wallet ids beside "From name" names nobody either.
    for (size_t r = 0; r < data.size() && r < kRowsLooked; ++r) {
      const std::string_view cell = cell_of(data[r], static_cast<int64_t>(i));
      if (has_letter(cell) && !is_wallet_id(cell)) return i;
    }
  }
  return first;
}

// A column headed "Details" that no role took, beside a details column headed otherwise
// ("Description", "Narration"); nothing when there is none.
std::optional<size_t> second_details_column(const std::vector<std::string>& headers,
                                            const Mapping& m) {
  if (!m.details || static_cast<size_t>(*m.details) >= headers.size() ||
      contains(header_key(headers[static_cast<size_t>(*m.details)]), kEnDetailsWord)) {
    return std::nullopt;
  }
  for (size_t i = 0; i < headers.size(); ++i) {
    const std::string h = header_key(headers[i]);
    if (!is_mapped(m, i) && has_word(h, kEnDetailsWords)) return i;
  }
  return std::nullopt;
}

// Whether the details column is itself the other party's name ("Receiver/Sender Name").
bool details_name_party(const std::vector<std::string>& headers, const Mapping& m) {
  if (!m.details || *m.details < 0 || static_cast<size_t>(*m.details) >= headers.size())
    return false;
  const std::string h = header_key(headers[static_cast<size_t>(*m.details)]);
  return is_party_header(h) && contains(h, kEnNameWord);
}

// Charges listed beside the fee column ("Fees", "Taxes"; "Charge", "Excise Duty"): each adds
// to the fee the owner paid. A tax, levy or duty column counts without a fee column too ("Amount,
// Excise Duty"; in Kiswahili "Tozo", a levy, and "Ushuru", a duty); a fee column the mapping
// leaves out stays out.
std::vector<size_t> more_fee_columns(const std::vector<std::string>& headers, const Mapping& m) {
  std::vector<size_t> columns;
  for (size_t i = 0; i < headers.size(); ++i) {
    const std::string h = header_key(headers[i]);
    if (is_mapped(m, i) || within_any(h, kBalanceWords)) continue;
    if (contains_any(h, kEnTaxWithin) || is_any(h, kEnTaxWhole) || has_word(h, kSwTaxWords) ||
        (m.fee && (contains_any(h, kEnFeeWithin) || has_word(h, kSwFeeWords)))) {
      columns.push_back(i);
    }
  }
  return columns;
}

// Whether the dates of the column are written month first: the first date that tells, one that
// reads only month first ("12/31/2025") or one whose day is past 12 read day first, decides.
bool dates_month_first(std::span<const CellRow> data, const std::optional<int64_t>& column) {
  if (!column) return false;
  for (CellRow row : data) {
    const std::string_view cell = cell_of(row, column);
    const auto day_first = parse_date_text(cell);
    if (day_first) {
      if (day_first->day > 12) return false;
    } else if (parse_date_text(cell, true)) {
      return true;
    }
  }
  return false;
}

// Whether some amounts of the column are below zero and some above.
bool has_signed_amounts(std::span<const CellRow> data, const std::optional<int64_t>& column) {
  if (!column) return false;
  bool below = false, above = false;
  for (CellRow row : data) {
    const int64_t amount = parse_amount_text(cell_of(row, column)).value_or(0);
    below = below || amount < 0;
    above = above || amount > 0;
    if (below && above) return true;
  }
  return false;
}

// Without a reference column, a column that its header ties to the transaction ("Transaction",
// "Code", "Txn") and whose every cell is a code holds each row's transaction id: the M-PESA
// app's export puts the receipt code under "Transaction". The first rows tell; most of their
// codes differ (a charge shares its payment's), which an account's or a branch's code does not.
std::optional<int64_t> code_column(const std::vector<std::string>& headers, const Mapping& m,
                                   std::span<const CellRow> data) {
  constexpr size_t kRowsLooked = 50;
  for (size_t i = 0; i < headers.size(); ++i) {
    const std::string h = header_key(headers[i]);
    if (is_mapped(m, i) || !contains_any(h, kEnCodeHeaders)) continue;
    std::vector<std::string_view> codes;
    bool all = true;
    for (size_t r = 0; r < data.size() && r < kRowsLooked && all; ++r) {
      const std::string_view cell = cell_of(data[r], static_cast<int64_t>(i));
      if (cell.empty()) continue;
      all = is_code(cell);
      // A charge shares its payment's code: a statement of payments that each have their
      // charge repeats every code once.
      if (!is_charge_text(to_lower(cell_of(data[r], m.details)))) codes.push_back(cell);
    }
    std::sort(codes.begin(), codes.end());
    const size_t distinct =
        static_cast<size_t>(std::unique(codes.begin(), codes.end()) - codes.begin());
    if (all && !codes.empty() && 2 * distinct > codes.size()) return static_cast<int64_t>(i);
  }
  return std::nullopt;
}

// The column of the name beside a party's column: "From Name" (or "From Handler Name") beside
// "From", "Sender Name" beside "Sender".
std::optional<size_t> name_column(const std::vector<std::string>& headers, size_t party) {
  const std::string prefix = header_key(headers[party]) + " ";
  for (size_t i = 0; i < headers.size(); ++i) {
    const std::string h = header_key(headers[i]);
    if (i != party && h.starts_with(prefix) && contains(h, kEnNameWord)) return i;
  }
  return std::nullopt;
}

// The column that says whether each row went through, when no role has it: "Status", or "Hali"
// in Kiswahili ("Hali ya Muamala").
std::optional<size_t> status_column(const std::vector<std::string>& headers, const Mapping& m) {
  for (size_t i = 0; i < headers.size(); ++i) {
    if (is_mapped(m, i)) continue;
    const std::string h = header_key(headers[i]);
    if (contains(h, kEnStatusWord) || has_word(h, kSwStatusWords)) return i;
  }
  return std::nullopt;
}

// Which way a row with no direction of its own went: the owner's own number or name is the
// one that stands in the From or To cell of most rows.
std::string owner_of(std::span<const CellRow> data, size_t from_column, size_t to_column) {
  std::string owner;
  std::unordered_map<std::string_view, int> counts;
  int best = 0;
  for (CellRow row : data) {
    for (const size_t column : {from_column, to_column}) {
      const std::string_view cell = cell_of(row, static_cast<int64_t>(column));
      if (cell.empty()) continue;
      const int n = ++counts[cell];
      if (n > best) best = n, owner = std::string(cell);
    }
  }
  return owner;
}

// Of the columns whose headers name a date, the guessed one unless its first rows hold no
// date and another's do: an export may carry an empty "Value Date" before each row's date.
std::optional<int64_t> dated_column(const std::vector<std::string>& headers,
                                    std::optional<int64_t> guessed, std::span<const CellRow> data) {
  constexpr size_t kRowsLooked = 20;
  auto holds_dates = [&](size_t column) {
    for (size_t r = 0; r < data.size() && r < kRowsLooked; ++r) {
      if (parse_date_text(cell_of(data[r], static_cast<int64_t>(column)), false) ||
          parse_date_text(cell_of(data[r], static_cast<int64_t>(column)), true)) {
        return true;
      }
    }
    return false;
  };
  if (!guessed || holds_dates(static_cast<size_t>(*guessed))) return guessed;
  for (size_t i = 0; i < headers.size(); ++i) {
    if (role_of_header(header_key(headers[i])) == &Mapping::date && holds_dates(i)) {
      return static_cast<int64_t>(i);
    }
  }
  return guessed;
}

}  // namespace

size_t take_layout(std::span<const CellRow> rows, const std::optional<Mapping>& owner_mapping,
                   StatementRead& read) {
  size_t first_data = 0;
  if (const auto header = header_row(rows)) {
    for (const std::string_view cell : rows[*header]) read.headers.emplace_back(cell);
    first_data = *header + 1;
  } else {
    read.headers = default_column_headers(rows.front().size());
  }
  if (rows.size() - first_data > kMaxStatementRows) throw Error(kStatementTooLongText);
  if (owner_mapping) {
    read.mapping = *owner_mapping;
  } else {
    read.mapping = guess_statement_columns(read.headers);
    const auto data = rows.subspan(first_data);
    if (!read.mapping.reference)
      read.mapping.reference = code_column(read.headers, read.mapping, data);
    read.mapping.date = dated_column(read.headers, read.mapping.date, data);
  }
  return first_data;
}

SideColumns side_columns(const std::vector<std::string>& headers, const Mapping& m,
                         std::span<const CellRow> data) {
  SideColumns side;
  side.from = column_named(headers, kFromHeaders);
  side.to = column_named(headers, kToHeaders);
  const bool from_and_to = side.from && side.to;
  // Signed columns already say which way each row went.
  if (from_and_to && !m.money_in && !m.money_out) side.owner = owner_of(data, *side.from, *side.to);
  if (from_and_to) {
    side.from_name = name_column(headers, *side.from);
    side.to_name = name_column(headers, *side.to);
  } else if (details_name_party(headers, m)) {
    // The details are the other party's name ("Receiver/Sender Name"): a party column beside
    // them holds only its number or short name.
  } else if ((side.party = other_party_column(headers, m, data))) {
    side.party_owner = owner_of(data, *side.party, *side.party);
    const auto rows_with = std::count_if(data.begin(), data.end(), [&](CellRow row) {
      return cell_of(row, static_cast<int64_t>(*side.party)) == side.party_owner;
    });
    // One row tells nothing of the owner: its party is the other side, as in any statement.
    constexpr size_t kLeastOwnerRows = 2;
    if (2 * static_cast<size_t>(rows_with) <= data.size() ||
        static_cast<size_t>(rows_with) < kLeastOwnerRows) {
      side.party_owner.clear();
    }
  }
  if (!side.from && !side.party) side.more_details = second_details_column(headers, m);
  side.more_fees = more_fee_columns(headers, m);
  side.status = status_column(headers, m);
  side.signed_amounts = has_signed_amounts(data, m.amount);
  side.month_first = dates_month_first(data, m.date);
  for (size_t i = 0; i < headers.size() && !side.linked; ++i) {
    if (!is_mapped(m, i) && contains(to_lower(headers[i]), kEnLinkedWord)) side.linked = i;
  }
  return side;
}

}  // namespace tindo::statement
