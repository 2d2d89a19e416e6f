/*
 * Finds the row that holds a statement's headers and gives columns their roles from the header
 * texts. header_key reduces a header to a plain key, and role_of_header then asks the language
 * tables in order until a rule decides. guess_columns gathers the answers into a Mapping, and
 * header_row builds one for each of the top rows until one looks like a header. The same template
 * takes a row of cells or a list of strings.
 */
#include "momo/statement/header.hpp"

#include <algorithm>

#include "base/text.hpp"
#include "momo/keywords.hpp"
#include "momo/statement/words.hpp"

namespace tindo {
namespace statement {
namespace {

bool header_looks(std::string_view h, std::string_view word, Look look) {
  switch (look) {
    case Look::Within:
      return contains(h, word);
    case Look::Whole:
    case Look::Word:
      return h == word;
    case Look::StartsWith:
      return h.starts_with(word);
    case Look::EndsWith:
      return h.ends_with(word);
    // rule_takes settles this look before calling here, since it needs all the words at once; a
    // party entry with it would match nothing.
    case Look::AllWithin:
      break;
  }
  return false;
}

// Whether the rule takes the text: the header, or one of its words in a run read word by word.
bool rule_takes(const HeaderRule& rule, std::string_view h, std::string_view text) {
  if (rule.look == Look::AllWithin) {
    return std::all_of(rule.words.begin(), rule.words.end(),
                       [&](std::string_view w) { return contains(h, w); });
  }
  // A whole-header rule asks the header itself, whichever word is being read.
  const std::string_view asked = rule.look == Look::Word ? text : h;
  return std::any_of(rule.words.begin(), rule.words.end(),
                     [&](std::string_view w) { return header_looks(asked, w, rule.look); });
}

// The first rule of the run that takes the header; nothing when none does.
const HeaderRule* first_rule(const HeaderRun& run, std::string_view h) {
  if (run.by_word) {
    // The words are the outer loop, so an earlier word of the header outranks an earlier rule of
    // the run.
    for (const std::string_view word : split_at_white_space(h)) {
      for (const HeaderRule& rule : run.rules) {
        if (rule_takes(rule, h, word)) return &rule;
      }
    }
    return nullptr;
  }
  for (const HeaderRule& rule : run.rules) {
    if (rule_takes(rule, h, h)) return &rule;
  }
  return nullptr;
}

template <class Headers>
Mapping guess_columns(const Headers& headers) {
  Mapping m;
  // A column of the other party ("Receiver Name", "From") holds the details only where no
  // other column does: beside a description it gives the payee alone.
  std::optional<int64_t> party_details;
  for (size_t i = 0; i < headers.size(); ++i) {
    const std::string h = header_key(headers[i]);
    if (h.empty()) continue;
    if (const Role role = role_of_header(h)) {
      // "From" is both a details and a party header, so it waits in party_details. With "From" in
      // column 1 and "Description" in column 2, details becomes 2; without the description it
      // becomes 1.
      auto& column = role == &Mapping::details && is_party_header(h) ? party_details : m.*role;
      // The first column with a role keeps it; a later header of the same role is ignored.
      if (!column) column = static_cast<int64_t>(i);
    }
  }
  if (!m.details) m.details = party_details;
  return m;
}

}  // namespace

std::string header_key(std::string_view header) {
  std::string plain;
  int depth = 0;
  // Depth counts nested brackets. A closing bracket with none open is kept as text, while one
  // never closed drops the rest: "Amount (RWF" gives "amount".
  for (const char c : header) {
    if (c == '(' || c == '[') {
      ++depth;
    } else if ((c == ')' || c == ']') && depth > 0) {
      --depth;
    } else if (depth == 0) {
      plain += c;
    }
  }
  // Bytes above ASCII count as text, so a header in accented or other letters is kept. If only
  // blanks or signs remain, as with "(RWF)", the whole header is used and the key is "(rwf)".
  const bool kept = std::any_of(plain.begin(), plain.end(), [](char c) {
    return ascii_letter(c) || ascii_digit(c) || (c & 0x80) != 0;
  });
  std::string lower = to_lower(kept ? plain : header);
  std::replace(lower.begin(), lower.end(), '_', ' ');
  std::string key;
  for (const std::string_view word : split_at_white_space(lower)) {
    if (!key.empty()) key += ' ';
    key += word;
  }
  return key;
}

Role role_of_header(std::string_view h) {
  for (const std::span<const HeaderRun> table : kHeaderTables) {
    for (const HeaderRun& run : table) {
      const HeaderRule* rule = first_rule(run, h);
      if (rule == nullptr) continue;
      if (rule->says == Says::Role) return rule->role;
      if (rule->says == Says::NoRole) return nullptr;
      // Leaves this table's runs only: "solde" skips the remaining French rules and goes on to the
      // English table, where no rule takes it.
      break;  // Says::NextTable
    }
  }
  return nullptr;
}

bool is_party_header(std::string_view h) {
  return std::any_of(std::begin(kPartyHeaders), std::end(kPartyHeaders), [&](const PartyWords& p) {
    return std::any_of(p.words.begin(), p.words.end(),
                       [&](std::string_view w) { return header_looks(h, w, p.look); });
  });
}

bool is_mapped(const Mapping& m, size_t column) {
  return std::any_of(kRoles.begin(), kRoles.end(), [&](const auto& role) {
    // An unset role must be ruled out before its index is read and compared.
    const auto& c = m.*role.second;
    return c && static_cast<size_t>(*c) == column;
  });
}

std::optional<size_t> header_row(std::span<const CellRow> rows) {
  for (size_t i = 0; i < rows.size() && i < kHeaderSearchRows; ++i) {
    const Mapping m = guess_columns(rows[i]);
    // A date alone is not enough, so a title line that mentions one is passed over; separate
    // paid-in or paid-out columns serve as well as a single amount.
    if (m.date && (m.amount || m.money_in || m.money_out)) return i;
  }
  return std::nullopt;
}

}  // namespace statement

Mapping guess_statement_columns(const std::vector<std::string>& headers) {
  return statement::guess_columns(headers);
}

std::optional<size_t> find_header_row(const std::vector<StatementRow>& rows) {
  // The smaller count keeps the range below from running past the end of a short statement, and no
  // rows beyond the search limit are copied.
  const auto searched =
      static_cast<std::ptrdiff_t>(std::min(rows.size(), statement::kHeaderSearchRows));
  const std::vector<StatementRow> first(rows.begin(), rows.begin() + searched);
  statement::CellTable table;
  statement::copy_rows(first, table);
  return statement::header_row(table.rows);
}

std::vector<std::string> default_column_headers(size_t count) {
  std::vector<std::string> headers;
  // Names count from 1 while column indexes count from 0, so "Column 1" stands for index 0; a
  // count of zero gives an empty list.
  for (size_t i = 1; i <= count; ++i) headers.push_back("Column " + std::to_string(i));
  return headers;
}

}  // namespace tindo
