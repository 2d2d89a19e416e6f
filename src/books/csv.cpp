#include "books/csv.hpp"

#include <charconv>

#include "base/destination.hpp"

namespace tindo {
namespace {

// A spreadsheet runs a cell that starts with one of these as a formula.
bool looks_like_formula(std::string_view text) {
  if (text.empty()) return false;
  const char first = text.front();
  return first == '=' || first == '+' || first == '-' || first == '@';
}

void append_quoted(std::string& out, std::string_view text, bool defuse) {
  out += '"';
  if (defuse) out += '\'';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void append_text_cell(std::string& out, std::string_view text) {
  append_quoted(out, text, looks_like_formula(text));
}

void append_number(std::string& out, int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.append(buffer, result.ptr);
}

const std::string& or_empty(const std::optional<std::string>& text) {
  static const std::string kEmpty;
  return text ? *text : kEmpty;
}

void append_csv_line(std::string& out, const TxRow& row) {
  out += row.date;
  out += ',';
  out += row.kind;
  out += ',';
  append_number(out, row.amount);
  out += ',';
  append_number(out, row.fee);
  out += ',';
  append_text_cell(out, row.account);
  out += ',';
  append_text_cell(out, or_empty(row.to_account));
  out += ',';
  append_text_cell(out, or_empty(row.category));
  out += ',';
  out += row.scope;
  out += ',';
  append_text_cell(out, row.payee);
  out += ',';
  append_text_cell(out, row.note);
  out += ',';
  append_text_cell(out, or_empty(row.reference));
  out += '\n';
}

}  // namespace

std::string csv_quote(std::string_view text) {
  std::string out;
  append_quoted(out, text, false);
  return out;
}

std::string export_transactions_csv(Db& db) {
  TxFilter all;
  all.limit = kCsvExportLimit;
  std::string out = kCsvHeader;
  out += '\n';
  visit_transactions(db, all, [&](const TxRow& row) { append_csv_line(out, row); });
  return out;
}

std::string csv_file_name() { return "Tindo-transactions-" + file_stamp() + ".csv"; }

}  // namespace tindo
