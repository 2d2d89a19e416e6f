#include "momo/statement_reader.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <unordered_map>

#include "base/error.hpp"
#include "base/text.hpp"
#include "momo/category_guess.hpp"
#include "momo/import_matching.hpp"
#include "momo/keywords.hpp"
#include "momo/sms_parser.hpp"
#include "momo/statement_text.hpp"
#include "momo/white_space.hpp"

namespace tindo {
namespace {

constexpr size_t kSampleLines = 20;
constexpr size_t kHeaderSearchRows = 25;
constexpr size_t kPayeeLength = 60;
constexpr char kStatementSource[] = "Imported from statement";
constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

// The roles in their fixed order, for the array form and the JSON writer.
constexpr std::array<std::pair<const char*, std::optional<int64_t> Mapping::*>, 8> kRoles = {{
    {"date", &Mapping::date},
    {"details", &Mapping::details},
    {"amount", &Mapping::amount},
    {"money_in", &Mapping::money_in},
    {"money_out", &Mapping::money_out},
    {"direction", &Mapping::direction},
    {"fee", &Mapping::fee},
    {"reference", &Mapping::reference},
}};

std::optional<int64_t> read_column(const JsonValue& value) {
  if (value.is_null()) return std::nullopt;
  const int64_t column = read_integer(value);
  if (column < 0)
    throw JsonMismatch("invalid value: integer `" + value.dump() + "`, expected usize");
  return column;
}

bool is_any(std::string_view text, std::initializer_list<std::string_view> words) {
  for (std::string_view w : words) {
    if (text == w) return true;
  }
  return false;
}

using Role = std::optional<int64_t> Mapping::*;

// The first test a header passes decides its role; a balance column is never used.
Role role_of_header(std::string_view h) {
  using M = Mapping;
  if (contains(h, "balance")) return nullptr;
  if (contains_any(h, {"fee", "charge", "commission"})) return &M::fee;
  if (contains_any(h, {"date", "time"})) return &M::date;
  if (contains_any(h, {"transaction id", "txn id", "trans id", "transaction no", "reference",
                       "receipt", "ref no", "ref."}) ||
      is_any(h, {"id", "ref", "tid", "external id", "financial transaction id"})) {
    return &M::reference;
  }
  // "Credit/Debit" names the direction of each row, not money in.
  if ((contains(h, "credit") && contains(h, "debit")) || contains_any(h, {"dr/cr", "cr/dr"})) {
    return &M::direction;
  }
  if (contains_any(h, {"credit", "paid in", "money in", "amount in", "received", "deposit"}) ||
      is_any(h, {"cr", "in"})) {
    return &M::money_in;
  }
  if (contains_any(h, {"debit", "paid out", "money out", "amount out", "withdrawn", "sent"}) ||
      is_any(h, {"dr", "out"})) {
    return &M::money_out;
  }
  if (contains_any(h, {"dr/cr", "cr/dr", "direction"}) || is_any(h, {"transaction type", "type"})) {
    return &M::direction;
  }
  if (contains_any(h, {"amount", "value"})) return &M::amount;
  if (contains_any(h, {"detail", "description", "narration", "narrative", "particular", "remark",
                       "memo", "payee", "name", "from", "to", "message"})) {
    return &M::details;
  }
  return nullptr;
}

std::string_view cell_of(const StatementRow& row, const std::optional<int64_t>& column) {
  if (!column || static_cast<size_t>(*column) >= row.size()) return {};
  return row[static_cast<size_t>(*column)];
}

int64_t magnitude(std::optional<int64_t> amount) {
  return amount ? (*amount < 0 ? -*amount : *amount) : 0;
}

std::vector<std::string_view> words_of(std::string_view text) { return split_at_white_space(text); }

// The sign a direction text gives: -1 out, 1 in, 0 when it says neither ("Transfer").
int direction_sign(std::string_view d) {
  if (d.empty()) return 0;
  if (contains_any(d, {"dr", "debit", "out", "sent", "withdraw", "payment", "paid"}) &&
      !contains(d, "received")) {
    return -1;
  }
  for (std::string_view word : words_of(d)) {
    for (std::string_view start : {"cr", "credit", "in", "received", "deposit"}) {
      if (word.starts_with(start)) return 1;
    }
  }
  return 0;
}

// Direction words turn the sign; an unclear direction leaves it.
int64_t apply_direction(int64_t amount, std::string_view d) {
  const int64_t size = amount < 0 ? -amount : amount;
  const int sign = direction_sign(d);
  return sign == 0 ? amount : sign * size;
}

// A row that is only the charge of another row: M-PESA statements list a payment and its
// charge as two rows under one receipt number.
bool is_charge_row(std::string_view details) {
  const std::string lower = to_lower(details);
  for (std::string_view word : words_of(lower)) {
    if (is_any(word, {"charge", "charges", "fee", "fees", "commission", "levy"})) return true;
  }
  return contains(lower, "transaction cost");
}

// The column whose header is exactly one of the names: "From" and "To" of a wallet's
// statement, which say which way a "Transfer" went.
std::optional<size_t> column_named(const std::vector<std::string>& headers,
                                   std::initializer_list<std::string_view> names) {
  for (size_t i = 0; i < headers.size(); ++i) {
    if (is_any(trim(to_lower(headers[i])), names)) return i;
  }
  return std::nullopt;
}

uint32_t fnv1a(std::string_view text) {
  uint32_t hash = 0x811c9dc5u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (ascii_lower(text[i]) != prefix[i]) return false;
  }
  return true;
}

// The statement's wording in front of the name, longest first where one begins another.
constexpr std::string_view kDetailPrefixes[] = {"customer payment to small business to",
                                                "customer transfer of funds to",
                                                "customer transfer to",
                                                "customer transfer from",
                                                "funds received from",
                                                "payment received from",
                                                "merchant payment to",
                                                "merchant payment from",
                                                "business payment from",
                                                "business payment to",
                                                "pay bill online to",
                                                "pay bill to",
                                                "paybill to",
                                                "buy goods online to",
                                                "buy goods to",
                                                "customer withdrawal at agent till",
                                                "deposit of funds at agent till",
                                                "received from",
                                                "payment to",
                                                "payment from",
                                                "transfer to",
                                                "transfer from",
                                                "sent to",
                                                "paid to",
                                                "from",
                                                "to"};

bool is_number_mark(char c) { return (c >= '0' && c <= '9') || c == '*' || c == '+'; }

// The name in a row's details: the statement's wording, a phone, paybill or till number
// (masked or not) and the dashes or comma around it go; an account number after the name
// goes; the name is tidied as a message's is.
std::string payee_of(std::string_view details) {
  std::string s = trim(details);
  for (std::string_view prefix : kDetailPrefixes) {
    const bool word_ends =
        s.size() == prefix.size() ||
        (s.size() > prefix.size() && (s[prefix.size()] == ' ' || s[prefix.size()] == '-'));
    if (word_ends && starts_with_ignoring_case(s, prefix)) {
      std::string_view rest = std::string_view(s).substr(prefix.size());
      auto skip = [&](auto keep) {
        while (!rest.empty() && (rest.front() == ' ' || keep(rest.front()))) rest.remove_prefix(1);
      };
      skip([](char c) { return c == '-'; });
      if (!rest.empty() && is_number_mark(rest.front())) {
        std::string_view number = rest;
        while (!number.empty() && is_number_mark(number.front())) number.remove_prefix(1);
        if (rest.size() - number.size() >= 3) rest = number;
      }
      skip([](char c) { return c == '-' || c == ','; });
      s = std::string(rest);
      break;
    }
  }
  // "KPLC PREPAID Acc. 12345", "ACME via API": what follows the name is no part of it.
  const std::string lower = to_lower(s);
  for (std::string_view tail : {" acc.", " acc ", " account ", " via "}) {
    if (const size_t at = lower.find(tail); at != std::string::npos && at > 0) {
      s.resize(at);
      break;
    }
  }
  return first_chars(clean_payee_name(s), kPayeeLength);
}

std::string joined(const StatementRow& row, std::string_view separator) {
  std::string out;
  for (size_t i = 0; i < row.size(); ++i) {
    if (i > 0) out += separator;
    out += row[i];
  }
  return out;
}

std::string strip_byte_order_marks(std::string_view text) {
  while (text.starts_with(kByteOrderMark)) text.remove_prefix(3);
  return std::string(text);
}

}  // namespace

Mapping read_mapping(const JsonValue& value) {
  Mapping m;
  if (value.is_array()) {
    if (value.size() != kRoles.size()) {
      throw JsonMismatch("invalid length " + std::to_string(value.size()) +
                         ", expected struct Mapping with 8 elements");
    }
    for (size_t i = 0; i < kRoles.size(); ++i) m.*kRoles[i].second = read_column(value[i]);
    return m;
  }
  FieldReader r(value, "Mapping");
  for (const auto& [key, field] : kRoles) {
    if (const JsonValue* v = r.member(key)) m.*field = read_column(*v);
  }
  return m;
}

Json mapping_json(const Mapping& mapping) {
  Json out = Json::object();
  for (const auto& [key, field] : kRoles) {
    const auto& column = mapping.*field;
    out[key] = column ? Json(*column) : Json(nullptr);
  }
  return out;
}

std::string first_lines(std::string_view text, size_t n) {
  size_t end = 0;
  for (size_t line = 0; line < n; ++line) {
    const size_t feed = text.find('\n', end);
    if (feed == std::string_view::npos) return std::string(text);
    end = feed + 1;
  }
  return std::string(text.substr(0, end == 0 ? 0 : end - 1));
}

char pick_delimiter(std::string_view sample) {
  size_t commas = 0, semicolons = 0, tabs = 0;
  for (char c : sample) {
    commas += c == ',';
    semicolons += c == ';';
    tabs += c == '\t';
  }
  if (tabs >= semicolons && tabs >= commas) return '\t';
  if (semicolons >= commas) return ';';
  return ',';
}

std::vector<StatementRow> read_statement_rows(std::string_view text, char delimiter) {
  std::vector<StatementRow> rows;
  StatementRow row;
  std::string cell;
  bool in_quotes = false;
  auto end_cell = [&] {
    row.push_back(trim(cell));
    cell.clear();
  };
  auto end_row = [&] {
    end_cell();
    bool any = false;
    for (const std::string& c : row) any = any || !c.empty();
    if (any) rows.push_back(std::move(row));
    row.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_quotes) {
      if (c != '"') {
        cell += c;
        continue;
      }
      if (i + 1 < text.size() && text[i + 1] == '"') {
        cell += '"';
        ++i;
        continue;
      }
      // A closing quote; what follows is read as outside quotes and joins the same cell.
      in_quotes = false;
      continue;
    }
    if (c == '"') {
      in_quotes = true;
    } else if (c == delimiter) {
      end_cell();
    } else if (c == '\n') {
      end_row();
    } else if (c == '\r') {
      end_row();
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      cell += c;
    }
  }
  end_row();
  return rows;
}

Mapping guess_statement_columns(const std::vector<std::string>& headers) {
  Mapping m;
  for (size_t i = 0; i < headers.size(); ++i) {
    const std::string h = trim(to_lower(headers[i]));
    if (h.empty()) continue;
    if (const Role role = role_of_header(h)) {
      auto& column = m.*role;
      if (!column) column = static_cast<int64_t>(i);
    }
  }
  return m;
}

std::optional<size_t> find_header_row(const std::vector<StatementRow>& rows) {
  for (size_t i = 0; i < rows.size() && i < kHeaderSearchRows; ++i) {
    const Mapping m = guess_statement_columns(rows[i]);
    if (m.date && (m.amount || m.money_in || m.money_out)) return i;
  }
  return std::nullopt;
}

std::vector<std::string> default_column_headers(size_t count) {
  std::vector<std::string> headers;
  for (size_t i = 1; i <= count; ++i) headers.push_back("Column " + std::to_string(i));
  return headers;
}

std::optional<ParsedSms> parse_statement_row(const StatementRow& row, const Mapping& mapping) {
  const auto date = parse_date_text(cell_of(row, mapping.date));
  if (!date) return std::nullopt;
  const std::string details = trim(cell_of(row, mapping.details));

  int64_t amount = parse_amount_text(cell_of(row, mapping.amount)).value_or(0);
  if (amount == 0) {
    const int64_t in = magnitude(parse_amount_text(cell_of(row, mapping.money_in)));
    const int64_t out = magnitude(parse_amount_text(cell_of(row, mapping.money_out)));
    amount = in > 0 ? in : -out;
  }
  const std::string direction = to_lower(cell_of(row, mapping.direction));
  amount = apply_direction(amount, direction);
  if (amount == 0) return std::nullopt;

  const std::string row_text = to_lower(details) + " " + direction;
  ParsedSms out;
  out.raw = joined(row, " | ");
  out.date = date_text(*date);
  out.amount = amount < 0 ? -amount : amount;
  if (amount < 0) {
    out.kind = contains_any(row_text, {"withdraw", "cash out"}) ? "transfer_out" : "expense";
  } else {
    out.kind = contains(row_text, "deposit") && contains_any(row_text, {"agent", "cash"})
                   ? "transfer_in"
                   : "income";
  }
  out.fee = magnitude(parse_amount_text(cell_of(row, mapping.fee)));

  const std::string_view reference = cell_of(row, mapping.reference);
  if (!reference.empty()) {
    out.reference = std::string(reference);
  } else {
    char hash[9];
    std::snprintf(hash, sizeof hash, "%08x", fnv1a(details));
    out.reference = "st-" + out.date + "-" + std::to_string(out.amount) + "-" + hash;
  }

  const auto words = words_of(row_text);
  if (amount < 0 && !words.empty() &&
      is_any(words.front(), {"fee", "charge", "commission", "levy", "tax"})) {
    out.category_hint = "Fees & Tax";
  } else {
    out.category_hint = category_hint_from_text(details);
  }
  out.payee = payee_of(details);
  out.confident = true;
  return out;
}

StatementReply parse_statement(Db& db, std::string_view text, int64_t account_id,
                               const std::optional<Mapping>& owner_mapping) {
  const std::string body = strip_byte_order_marks(text);
  // Refused before its rows are read, which would take many times its size.
  if (static_cast<size_t>(std::count(body.begin(), body.end(), '\n')) >
      kMaxStatementRows + kHeaderSearchRows) {
    throw Error(kStatementTooLongText);
  }
  const char delimiter = pick_delimiter(first_lines(body, kSampleLines));
  std::vector<StatementRow> rows = read_statement_rows(body, delimiter);
  if (rows.empty()) throw Error("The file is empty");
  if (rows.size() > kMaxStatementRows) throw Error(kStatementTooLongText);

  StatementReply reply;
  size_t first_data = 0;
  if (const auto header = find_header_row(rows)) {
    reply.headers = rows[*header];
    first_data = *header + 1;
  } else {
    reply.headers = default_column_headers(rows.front().size());
  }
  reply.mapping = owner_mapping ? *owner_mapping : guess_statement_columns(reply.headers);
  const Mapping& m = reply.mapping;
  const auto data_rows = static_cast<int64_t>(rows.size() - first_data);
  if (!m.date || !(m.amount || m.money_in || m.money_out)) {
    reply.skipped = data_rows;
    return reply;
  }

  // Which way a row with no direction of its own went: the owner's own number or name is the
  // one that stands in the From or To cell of most rows.
  const auto from_column = column_named(reply.headers, {"from", "sender", "from account", "payer"});
  const auto to_column = column_named(reply.headers, {"to", "receiver", "recipient", "to account"});
  std::string owner;
  const bool unsigned_columns = !m.money_in && !m.money_out;
  if (from_column && to_column && unsigned_columns) {
    std::unordered_map<std::string, int> counts;
    int best = 0;
    for (size_t i = first_data; i < rows.size(); ++i) {
      for (const auto column : {from_column, to_column}) {
        const std::string_view cell = cell_of(rows[i], static_cast<int64_t>(*column));
        if (cell.empty()) continue;
        const int n = ++counts[std::string(cell)];
        if (n > best) best = n, owner = std::string(cell);
      }
    }
  }

  std::vector<ParsedSms> records;
  // Identical rows of one day keep apart: the second and later get "-2", "-3", … so every
  // one of them is saved, and the same statement read again finds each one again.
  std::unordered_map<std::string, int> seen;
  // Rows that name the same receipt: a charge is joined to its payment as the payment's fee.
  struct Receipt {
    size_t index;
    bool charge;
  };
  std::unordered_map<std::string, Receipt> by_receipt;
  std::unordered_map<std::string, int> receipt_count;
  for (size_t i = first_data; i < rows.size(); ++i) {
    auto record = parse_statement_row(rows[i], m);
    if (!record) {
      ++reply.skipped;
      continue;
    }
    if (!owner.empty()) {
      const std::string_view from = cell_of(rows[i], static_cast<int64_t>(*from_column));
      const std::string_view to = cell_of(rows[i], static_cast<int64_t>(*to_column));
      const bool unclear = direction_sign(to_lower(cell_of(rows[i], m.direction))) == 0 &&
                           !cell_of(rows[i], m.amount).starts_with('-');
      if (unclear && from == owner && to != owner) {
        record->kind = "expense";
      } else if (unclear && to == owner && from != owner) {
        record->kind = "income";
      }
      // The other party of the row is its payee.
      const bool out = record->kind == "expense" || record->kind == "transfer_out";
      const std::string_view other = out ? to : from;
      if (!other.empty() && other != owner) record->payee = payee_of(other);
    }
    const std::string_view receipt = cell_of(rows[i], m.reference);
    if (receipt.empty()) {
      const int count = ++seen[*record->reference];
      if (count > 1) *record->reference += "-" + std::to_string(count);
    } else {
      const bool charge = is_charge_row(cell_of(rows[i], m.details));
      auto [it, fresh] =
          by_receipt.try_emplace(std::string(receipt), Receipt{records.size(), charge});
      if (!fresh) {
        ParsedSms& first = records[it->second.index];
        if (charge && !it->second.charge) {
          first.fee += record->amount;
          continue;
        }
        if (!charge && it->second.charge) {
          // The charge came first: the payment takes its place and its amount as the fee.
          record->fee += first.amount;
          first = std::move(*record);
          it->second.charge = false;
          continue;
        }
        // Two movements under one receipt: both are kept, the later apart.
        const int count = ++receipt_count[std::string(receipt)];
        *record->reference += "-" + std::to_string(count + 1);
      }
    }
    records.push_back(std::move(*record));
  }
  reply.items = match_import_items(db, std::move(records), account_id);
  for (ImportItem& item : reply.items) item.source = kStatementSource;
  return reply;
}

Json statement_reply_json(const StatementReply& reply) {
  Json out = Json::object();
  out["headers"] = reply.headers;
  out["mapping"] = mapping_json(reply.mapping);
  out["items"] = import_items_json(reply.items);
  out["skipped"] = reply.skipped;
  return out;
}

}  // namespace tindo
