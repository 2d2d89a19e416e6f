#include "books/history.hpp"

#include <SQLiteCpp/Exception.h>

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_set>

#include "base/json_reply.hpp"
#include "base/money.hpp"
#include "books/lists.hpp"

namespace tindo {
namespace {

constexpr int64_t kPageSize = 60;

// One fixed text per combination of the optional conditions, so that each can use the
// rowid range and the table index instead of scanning the whole history.
constexpr char kPageAll[] =
    "SELECT id, at, action, tbl, row_id, before, after FROM history "
    "ORDER BY id DESC LIMIT ?1";
constexpr char kPageBefore[] =
    "SELECT id, at, action, tbl, row_id, before, after FROM history WHERE id < ?2 "
    "ORDER BY id DESC LIMIT ?1";
constexpr char kPageTable[] =
    "SELECT id, at, action, tbl, row_id, before, after FROM history WHERE tbl = ?3 "
    "ORDER BY id DESC LIMIT ?1";
constexpr char kPageTableBefore[] =
    "SELECT id, at, action, tbl, row_id, before, after FROM history WHERE id < ?2 AND tbl = ?3 "
    "ORDER BY id DESC LIMIT ?1";
constexpr char kTransactionExists[] = "SELECT 1 FROM transactions WHERE id=?1";
constexpr char kAccountName[] = "SELECT name FROM accounts WHERE id=?1";
constexpr char kCategoryName[] = "SELECT name FROM categories WHERE id=?1";
constexpr char kClientName[] = "SELECT name FROM clients WHERE id=?1";

constexpr char kNone[] = "(none)";

struct TableLabel {
  const char* tbl;
  const char* what;
};

constexpr TableLabel kTableLabels[] = {
    {"transactions", "Transaction"},
    {"receivables", "Money owed"},
    {"clients", "Client"},
    {"orders", "Order"},
    {"accounts", "Account"},
    {"bills", "Bill"},
    {"goals", "Goal"},
    {"invoices", "Invoice"},
};

enum class NameOf { Accounts, Categories, Clients };
// A date stays "YYYY-MM-DD" in the reply; the page writes it as it writes every date.
enum class Shown { Text, Date, Kind, Money, YesNo, AccountName, CategoryName, ClientName };

struct FieldLabel {
  const char* column;
  const char* label;
  Shown shown;
};

// In the order an edit's changes are listed; a column several tables share is here once.
constexpr FieldLabel kFieldLabels[] = {
    {"date", "Date", Shown::Date},
    {"kind", "Type", Shown::Kind},
    {"amount", "Amount", Shown::Money},
    {"fee", "Fee", Shown::Money},
    {"account_id", "Account", Shown::AccountName},
    {"to_account_id", "To account", Shown::AccountName},
    {"category_id", "Category", Shown::CategoryName},
    {"scope", "Business or personal", Shown::Text},
    {"payee", "Who", Shown::Text},
    {"note", "Note", Shown::Text},
    {"ref", "Transaction ID", Shown::Text},
    {"client_id", "Client", Shown::ClientName},
    {"description", "What for", Shown::Text},
    {"due_date", "Due", Shown::Date},
    {"received", "Received", Shown::Money},
    {"status", "Status", Shown::Text},
    {"name", "Name", Shown::Text},
    {"phone", "Phone", Shown::Text},
    {"archived", "Hidden", Shown::YesNo},
    {"customer", "Customer", Shown::Text},
    {"product", "Product", Shown::Text},
    {"qty", "Quantity", Shown::Text},
    {"sale_total", "Sale price", Shown::Money},
    {"supplier_cost", "Supplier cost", Shown::Money},
    {"delivery_cost", "Delivery cost", Shown::Money},
    {"deleted", "Deleted", Shown::YesNo},
    {"opening_balance", "Starting balance", Shown::Money},
    {"next_due", "Next due", Shown::Date},
    {"repeat_months", "Repeats every (months)", Shown::Text},
    {"active", "Active", Shown::YesNo},
    {"target", "Target", Shown::Money},
    {"saved", "Saved", Shown::Money},
    {"number", "Number", Shown::Text},
    {"issued", "Issued", Shown::Date},
    {"receivable_id", "Money owed", Shown::Text},
};

// Whether the page shows a snapshot's member: every summary and every listed change reads
// only labelled columns.
bool shown_column(std::string_view column) {
  static const std::unordered_set<std::string_view> kShown = [] {
    std::unordered_set<std::string_view> names;
    for (const FieldLabel& field : kFieldLabels) names.insert(field.column);
    return names;
  }();
  return kShown.count(column) != 0;
}

// Reads a snapshot keeping only the members the page shows. The whole text is still checked
// by the parser, so a text that is not one JSON object still reads as an empty snapshot.
class ShownMembers : public nlohmann::json_sax<JsonValue> {
 public:
  // Members nested deeper than the top, under a shown column, are not kept here; the text is
  // then read in full instead.
  bool needs_full_read() const { return nested_shown_; }
  JsonValue take() { return is_object_ ? std::move(out_) : JsonValue::object(); }

  bool null() override { return value(JsonValue()); }
  bool boolean(bool v) override { return value(JsonValue(v)); }
  bool number_integer(number_integer_t v) override { return value(JsonValue(v)); }
  bool number_unsigned(number_unsigned_t v) override { return value(JsonValue(v)); }
  bool number_float(number_float_t v, const string_t&) override { return value(JsonValue(v)); }
  bool string(string_t& v) override { return value(JsonValue(std::move(v))); }
  bool binary(binary_t&) override { return value(JsonValue()); }
  bool start_object(std::size_t) override { return open(true); }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(false); }
  bool end_array() override { return close(); }
  bool key(string_t& k) override {
    if (depth_ == 1) {
      keep_ = shown_column(k);
      if (keep_) key_ = std::move(k);
    }
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  bool value(JsonValue v) {
    if (depth_ == 1 && keep_) out_[key_] = std::move(v);
    return true;
  }
  bool open(bool object) {
    if (depth_ == 0) is_object_ = object;
    if (depth_ == 1 && keep_) nested_shown_ = true;
    ++depth_;
    return true;
  }
  bool close() {
    --depth_;
    return true;
  }

  JsonValue out_ = JsonValue::object();
  std::string key_;
  int depth_ = 0;
  bool keep_ = false;
  bool is_object_ = false;
  bool nested_shown_ = false;
};

JsonValue parse_shown_snapshot(const std::optional<std::string>& text) {
  if (!text) return JsonValue::object();
  ShownMembers members;
  if (!JsonValue::sax_parse(*text, &members)) return JsonValue::object();
  if (members.needs_full_read()) return parse_snapshot(text);
  return members.take();
}

struct HistoryRow {
  int64_t id = 0;
  std::string at;
  std::string action;
  std::string tbl;
  int64_t row_id = 0;
  std::optional<std::string> before;
  std::optional<std::string> after;
};

HistoryRow read_history_row(SQLite::Statement& q) {
  HistoryRow r;
  r.id = q.getColumn(0).getInt64();
  r.at = q.getColumn(1).getString();
  r.action = q.getColumn(2).getString();
  r.tbl = q.getColumn(3).getString();
  r.row_id = q.getColumn(4).getInt64();
  r.before = optional_text(q, 5);
  r.after = optional_text(q, 6);
  return r;
}

// Same type and value: an integer never equals a real, texts compare byte for byte.
bool same_json(const JsonValue& a, const JsonValue& b) {
  if (a.is_number() && b.is_number()) {
    if (a.is_number_float() != b.is_number_float()) return false;
    return a == b;
  }
  if (a.type() != b.type()) return false;
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      if (!same_json(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto other = b.find(it.key());
      if (other == b.end() || !same_json(*it, *other)) return false;
    }
    return true;
  }
  return a == b;
}

// Everything one page needs beyond its rows; statements are prepared once per page.
class PageBuilder {
 public:
  explicit PageBuilder(Db& db) : db_(db) {}

  HistoryEntry entry(const HistoryRow& row);

 private:
  std::string row_name(NameOf table, const JsonValue& value);
  std::string money(const JsonValue& snapshot, const char* column);
  Sentence transaction_summary(const JsonValue& s);
  Sentence summary(const std::string& tbl, const JsonValue& s);
  std::string value_text(const FieldLabel& field, const JsonValue& value);
  bool id_is_free(int64_t transaction_id);

  Db& db_;
  std::unique_ptr<SQLite::Statement> names_[3];
  std::unique_ptr<SQLite::Statement> exists_;
};

// The name behind an id, or the empty text; a failure here never fails the page.
std::string PageBuilder::row_name(NameOf table, const JsonValue& value) {
  const auto id = snapshot_integer(value);
  if (!id) return "";
  static constexpr const char* kStatements[] = {kAccountName, kCategoryName, kClientName};
  const size_t index = static_cast<size_t>(table);
  try {
    auto& q = names_[index];
    if (!q) q = std::make_unique<SQLite::Statement>(db_, kStatements[index]);
    q->reset();
    q->bind(1, *id);
    std::string name;
    if (q->executeStep() && !q->getColumn(0).isNull()) name = q->getColumn(0).getString();
    q->reset();
    return name;
  } catch (const SQLite::Exception&) {
    return "";
  }
}

std::string PageBuilder::money(const JsonValue& snapshot, const char* column) {
  return format_money(snapshot_integer(snapshot_value(snapshot, column)).value_or(0));
}

// The transaction line for one kind and whether the payee and the category are known.
struct TransactionLine {
  const char* plain;
  const char* payee;
  const char* category;
  const char* both;
};

constexpr TransactionLine kIncomeLine{"Money in {amount}, {date}",
                                      "Money in {amount} from {payee}, {date}",
                                      "Money in {amount} ({category}), {date}",
                                      "Money in {amount} from {payee} ({category}), {date}"};
constexpr TransactionLine kExpenseLine{"Money out {amount}, {date}",
                                       "Money out {amount} to {payee}, {date}",
                                       "Money out {amount} ({category}), {date}",
                                       "Money out {amount} to {payee} ({category}), {date}"};
// A transfer whose accounts are gone, and a kind the program does not know.
constexpr TransactionLine kOtherLine{
    "{kind} {amount}, {date}", "{kind} {amount} to {payee}, {date}",
    "{kind} {amount} ({category}), {date}", "{kind} {amount} to {payee} ({category}), {date}"};
constexpr char kTransferLine[] = "Moved {amount} from {account} to {to_account}, {date}";

Sentence PageBuilder::transaction_summary(const JsonValue& s) {
  const std::string kind = json_text(snapshot_value(s, "kind"));
  std::vector<SlotValue> values{{"amount", money(s, "amount")},
                                {"date", json_text(snapshot_value(s, "date")), SlotKind::Date}};
  if (kind == "transfer") {
    std::string from = row_name(NameOf::Accounts, snapshot_value(s, "account_id"));
    std::string to = row_name(NameOf::Accounts, snapshot_value(s, "to_account_id"));
    if (!from.empty() && !to.empty()) {
      values.push_back({"account", std::move(from), SlotKind::Name});
      values.push_back({"to_account", std::move(to), SlotKind::Name});
      return sentence(kTransferLine, std::move(values));
    }
  }
  const TransactionLine& line =
      kind == "income" ? kIncomeLine : (kind == "expense" ? kExpenseLine : kOtherLine);
  if (&line == &kOtherLine) values.push_back({"kind", kind_word(kind), SlotKind::Name});
  std::string payee = json_text(snapshot_value(s, "payee"));
  std::string category = row_name(NameOf::Categories, snapshot_value(s, "category_id"));
  const bool has_payee = !payee.empty();
  const bool has_category = !category.empty();
  if (has_payee) values.push_back({"payee", std::move(payee)});
  if (has_category) values.push_back({"category", std::move(category), SlotKind::Name});
  const char* key = has_payee ? (has_category ? line.both : line.payee)
                              : (has_category ? line.category : line.plain);
  return sentence(key, std::move(values));
}

Sentence PageBuilder::summary(const std::string& tbl, const JsonValue& s) {
  auto text = [&](const char* column) { return json_text(snapshot_value(s, column)); };
  if (tbl == "transactions") return transaction_summary(s);
  if (tbl == "receivables") {
    const std::string client = row_name(NameOf::Clients, snapshot_value(s, "client_id"));
    std::vector<SlotValue> values{{"amount", money(s, "amount")},
                                  {"description", text("description")},
                                  {"due", text("due_date"), SlotKind::Date}};
    if (client.empty()) {
      return sentence("A client owes {amount} for {description}, due {due}", std::move(values));
    }
    values.push_back({"client", client});
    return sentence("{client} owes {amount} for {description}, due {due}", std::move(values));
  }
  if (tbl == "clients") return sentence("{name}", {{"name", text("name")}});
  if (tbl == "orders") {
    return sentence("{product} x{qty} for {customer}, {amount}",
                    {{"product", text("product")},
                     {"qty", text("qty")},
                     {"customer", text("customer")},
                     {"amount", money(s, "sale_total")}});
  }
  if (tbl == "accounts") {
    return sentence(
        "{name} (starting balance {amount})",
        {{"name", text("name"), SlotKind::Name}, {"amount", money(s, "opening_balance")}});
  }
  if (tbl == "bills") {
    return sentence("{name} {amount}, next due {due}", {{"name", text("name")},
                                                        {"amount", money(s, "amount")},
                                                        {"due", text("next_due"), SlotKind::Date}});
  }
  if (tbl == "goals") {
    return sentence(
        "{name}: {saved} saved of {target}",
        {{"name", text("name")}, {"saved", money(s, "saved")}, {"target", money(s, "target")}});
  }
  if (tbl == "invoices") {
    return sentence("{number} issued {date}",
                    {{"number", text("number")}, {"date", text("issued"), SlotKind::Date}});
  }
  return sentence("");
}

std::string PageBuilder::value_text(const FieldLabel& field, const JsonValue& value) {
  const std::string text = json_text(value);
  if (value.is_null() || text.empty()) return kNone;
  switch (field.shown) {
    case Shown::Money:
      return format_money(snapshot_integer(value).value_or(0));
    case Shown::Kind:
      return kind_word(text);
    case Shown::YesNo:
      return value.is_number_integer() && snapshot_integer(value) == 1 ? "Yes" : "No";
    case Shown::AccountName:
      return row_name(NameOf::Accounts, value);
    case Shown::CategoryName:
      return row_name(NameOf::Categories, value);
    case Shown::ClientName:
      return row_name(NameOf::Clients, value);
    case Shown::Text:
    case Shown::Date:
      break;
  }
  return text;
}

bool PageBuilder::id_is_free(int64_t transaction_id) {
  if (!exists_) exists_ = std::make_unique<SQLite::Statement>(db_, kTransactionExists);
  exists_->reset();
  exists_->bind(1, transaction_id);
  const bool taken = exists_->executeStep();
  exists_->reset();
  return !taken;
}

HistoryEntry PageBuilder::entry(const HistoryRow& row) {
  const JsonValue before = parse_shown_snapshot(row.before);
  const JsonValue after = parse_shown_snapshot(row.after);
  HistoryEntry e;
  e.id = row.id;
  e.at = row.at;
  e.action = row.action;
  e.tbl = row.tbl;
  e.what = row.tbl;
  for (const TableLabel& label : kTableLabels) {
    if (row.tbl == label.tbl) e.what = label.what;
  }
  e.row_id = row.row_id;
  const bool deleted = row.action == "delete";
  e.summary = summary(row.tbl, deleted ? before : after);
  if (row.action == "edit") {
    for (const FieldLabel& field : kFieldLabels) {
      auto was = before.find(field.column);
      auto now = after.find(field.column);
      // A column only one side has belongs to another table's rows.
      if (was == before.end() || now == after.end() || same_json(*was, *now)) continue;
      e.changes.push_back(FieldChange{field.label, value_text(field, *was), value_text(field, *now),
                                      field.shown == Shown::Date});
    }
  }
  e.can_restore = deleted && row.tbl == "transactions" && id_is_free(row.row_id);
  return e;
}

Json field_change_json(const FieldChange& c) {
  Json out = json_object_with_room(4);
  out["field"] = c.field;
  out["before"] = c.before;
  out["after"] = c.after;
  if (c.date) out["date"] = true;
  return out;
}

Json history_entry_json(const HistoryEntry& e) {
  Json out = json_object_with_room(10);
  out["id"] = e.id;
  out["at"] = e.at;
  out["action"] = e.action;
  out["tbl"] = e.tbl;
  out["what"] = e.what;
  out["row_id"] = e.row_id;
  out["summary"] = sentence_text(e.summary);
  out["summary_line"] = sentence_json(e.summary);
  out["changes"] = json_list(e.changes, field_change_json);
  out["can_restore"] = e.can_restore;
  return out;
}

}  // namespace

JsonValue parse_snapshot(const std::optional<std::string>& text) {
  if (!text) return JsonValue::object();
  JsonValue value = JsonValue::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded() || !value.is_object()) return JsonValue::object();
  return value;
}

const JsonValue& snapshot_value(const JsonValue& snapshot, const char* column) {
  static const JsonValue kNull;
  auto it = snapshot.find(column);
  return it == snapshot.end() ? kNull : *it;
}

std::optional<int64_t> snapshot_integer(const JsonValue& value) {
  if (value.is_number_unsigned()) {
    const uint64_t u = value.get<uint64_t>();
    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(u);
  }
  if (value.is_number_integer()) return value.get<int64_t>();
  return std::nullopt;
}

std::string json_text(const JsonValue& value) {
  if (value.is_null()) return "";
  if (value.is_string()) return value.get<std::string>();
  return value.dump();
}

std::string kind_word(std::string_view kind) {
  if (kind == "income") return "Money in";
  if (kind == "expense") return "Money out";
  if (kind == "transfer") return "Moved";
  return std::string(kind);
}

HistoryPage history_page(Db& db, std::optional<int64_t> before,
                         const std::optional<std::string>& filter) {
  const bool by_table = filter && !filter->empty();
  const char* sql =
      before ? (by_table ? kPageTableBefore : kPageBefore) : (by_table ? kPageTable : kPageAll);
  std::vector<HistoryRow> rows;
  {
    Query q(db, sql);
    q.bind(1, kPageSize + 1);
    if (before) q.bind(2, *before);
    if (by_table) q.bind(3, *filter);
    while (q.executeStep()) rows.push_back(read_history_row(q));
  }
  HistoryPage page;
  if (rows.size() > static_cast<size_t>(kPageSize)) {
    rows.resize(kPageSize);
    page.more = rows.back().id;
  }
  PageBuilder builder(db);
  for (const HistoryRow& row : rows) page.entries.push_back(builder.entry(row));
  return page;
}

Json history_page_json(const HistoryPage& page) {
  Json out = json_object_with_room(2);
  out["entries"] = json_list(page.entries, history_entry_json);
  out["more"] = page.more ? Json(*page.more) : Json(nullptr);
  return out;
}

}  // namespace tindo
