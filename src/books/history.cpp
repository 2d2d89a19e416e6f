/*
 * Builds pages of the change history and writes them out as JSON text. history_page chooses one of
 * four fixed queries, copies the rows into memory and passes each to a PageBuilder, whose entry
 * reads the before and after snapshots, makes a one-line summary and, for an edit, lists the
 * labelled columns that differ. A column's position in kFieldLabels ties this together: it indexes
 * the snapshot texts, the presence mask and the order of the changes. The builder keeps its lookup
 * statements for the whole page, and history_page_text then writes the finished entries.
 */
#include "books/history.hpp"

#include <SQLiteCpp/Exception.h>

#include <iterator>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>
#include <unordered_map>

#include "base/json_members.hpp"
#include "base/json_reply.hpp"
#include "base/money.hpp"
#include "books/lists.hpp"

namespace tindo {
namespace {

// history_page asks for one row more than this, 61, so that the extra row shows whether an older
// page exists.
constexpr int64_t kPageSize = 60;

// One fixed text per combination of the optional conditions, so that each can use the
// rowid range and the table index instead of scanning the whole history.
constexpr char kPageAll[] =
    "SELECT id, at, action, tbl, row_id, before, after FROM history "
    "ORDER BY id DESC LIMIT ?1";
// The bound is exclusive: `before` is the id of the last entry already shown, so the next page
// starts just below it.
constexpr char kPageBefore[] =
    "SELECT id, at, action, tbl, row_id, before, after FROM history WHERE id < ?2 "
    "ORDER BY id DESC LIMIT ?1";
// The table stays ?3 although this text has no ?2, so that history_page can bind each value under
// the same number whichever text it picked.
constexpr char kPageTable[] =
    "SELECT id, at, action, tbl, row_id, before, after FROM history WHERE tbl = ?3 "
    "ORDER BY id DESC LIMIT ?1";
constexpr char kPageTableBefore[] =
    "SELECT id, at, action, tbl, row_id, before, after FROM history WHERE id < ?2 AND tbl = ?3 "
    "ORDER BY id DESC LIMIT ?1";
constexpr char kAccountName[] = "SELECT name FROM accounts WHERE id=?1";
constexpr char kCategoryName[] = "SELECT name FROM categories WHERE id=?1";
constexpr char kClientName[] = "SELECT name FROM clients WHERE id=?1";

constexpr char kNone[] = "(none)";

struct TableLabel {
  const char* tbl;
  const char* what;
};

// A table absent from this list still gets its entry; the raw table name then serves as the label.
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

// The values index both kStatements in row_name and the names_ slots, so a new one needs its
// statement at the same place and a larger names_.
enum class NameOf { Accounts, Categories, Clients };
// A date stays "YYYY-MM-DD" in the reply; the page writes it as it writes every date.
enum class Shown { Text, Date, Kind, Money, YesNo, AccountName, CategoryName, ClientName };

// One column's heading and the way value_text turns its JSON value into display text.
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

// Same type and value: an integer never equals a real, texts compare byte for byte.
bool same_json(const JsonValue& a, const JsonValue& b) {
  // Numbers come before the type check because the parser stores 5 as unsigned and -5 as signed,
  // two different types. Integer against real is refused here, since the library's own == would
  // call 1 and 1.0 equal.
  if (a.is_number() && b.is_number()) {
    if (a.is_number_float() != b.is_number_float()) return false;
    return a == b;
  }
  if (a.type() != b.type()) return false;
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    // Elements go through same_json rather than ==, so the integer and real rule also holds inside
    // nested values.
    for (size_t i = 0; i < a.size(); ++i) {
      if (!same_json(a[i], b[i])) return false;
    }
    return true;
  }
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    // Keys are unique within an object, so equal sizes plus every key of `a` found in `b` means
    // that the key sets match.
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto other = b.find(it.key());
      if (other == b.end() || !same_json(*it, *other)) return false;
    }
    return true;
  }
  return a == b;
}

constexpr size_t kColumns = std::size(kFieldLabels);
// Column i is marked with uint64_t{1} << i, and such a shift is undefined from 64 on.
static_assert(kColumns <= 64, "a snapshot keeps its members in one 64-bit mask");

// The place of a labelled column, found when the program is built.
consteval size_t column(std::string_view name) {
  for (size_t i = 0; i < kColumns; ++i) {
    if (name == kFieldLabels[i].column) return i;
  }
  // Reaching a throw is not allowed in a consteval call, so a misspelt column name stops the build
  // instead of failing at run time.
  throw "not a labelled column";
}

// The run-time counterpart of column(), for keys met in a snapshot. The map is built on the first
// call, and its keys may be views because the labels are string literals that last as long as the
// program.
std::optional<size_t> find_column(std::string_view name) {
  static const std::unordered_map<std::string_view, size_t> kIndex = [] {
    std::unordered_map<std::string_view, size_t> index;
    for (size_t i = 0; i < kColumns; ++i) index.emplace(kFieldLabels[i].column, i);
    return index;
  }();
  auto it = kIndex.find(name);
  if (it == kIndex.end()) return std::nullopt;
  return it->second;
}

// The members of a snapshot the page shows (every summary and every listed change reads only
// labelled columns), kept as their JSON texts and read into values only when asked for. A text
// the quick walk leaves to the full parser is read by it, as every snapshot once was.
class ShownSnapshot {
 public:
  // The recorded values are views of `text`, so the caller's string must outlive this object.
  // Unlabelled keys are dropped, and a missing text leaves a snapshot without columns.
  explicit ShownSnapshot(const std::optional<std::string>& text) {
    if (!text) return;
    const bool walked =
        scan_object_members(*text, [this](std::string_view key, std::string_view value) {
          if (auto i = find_column(key)) {
            texts_[*i] = value;
            present_ |= uint64_t{1} << *i;
          }
        });
    if (walked) return;
    // The walk may have marked members before it gave up, so the mask starts again from zero.
    // Entries left in texts_ do no harm, because value() and same() look at tree_ first.
    present_ = 0;
    tree_ = parse_snapshot(text);
    for (size_t i = 0; i < kColumns; ++i) {
      if (tree_->contains(kFieldLabels[i].column)) present_ |= uint64_t{1} << i;
    }
  }

  // With "amount" at index 2, for example, this tests the bit worth 4.
  bool has(size_t i) const { return (present_ >> i) & 1; }

  // Null when the snapshot lacks the column.
  JsonValue value(size_t i) const {
    if (!has(i)) return nullptr;
    // The has() test above is needed here: the library's [] on a const object requires the key to
    // exist.
    if (tree_) return (*tree_)[kFieldLabels[i].column];
    return member_value(texts_[i]);
  }

  // Whether both hold the column with the same value; the same text is the same value.
  bool same(size_t i, const ShownSnapshot& other) const {
    if (!tree_ && !other.tree_ && texts_[i] == other.texts_[i]) return true;
    return same_json(value(i), other.value(i));
  }

 private:
  std::string_view texts_[kColumns];
  uint64_t present_ = 0;
  // Set only when the full parser had to read the snapshot; from then on values come from here and
  // not from texts_.
  std::optional<JsonValue> tree_;
};

// Owns the snapshot texts, so it has to stay alive and unchanged while a ShownSnapshot built on it
// is in use.
struct HistoryRow {
  int64_t id = 0;
  std::string at;
  std::string action;
  std::string tbl;
  int64_t row_id = 0;
  std::optional<std::string> before;
  std::optional<std::string> after;
};

// The column numbers follow the SELECT list that the four page queries share; a change to one list
// has to be made in all of them and here.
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

// Everything one page needs beyond its rows; statements are prepared once per page.
class PageBuilder {
 public:
  explicit PageBuilder(Db& db) : db_(db) {}

  HistoryEntry entry(const HistoryRow& row);

 private:
  std::string row_name(NameOf table, const JsonValue& value);
  Sentence transaction_summary(const ShownSnapshot& s);
  Sentence summary(const std::string& tbl, const ShownSnapshot& s);
  std::string value_text(const FieldLabel& field, const JsonValue& value);
  bool id_is_free(int64_t transaction_id);

  Db& db_;
  // One slot per NameOf value, empty until a row first needs a name from that table.
  std::unique_ptr<SQLite::Statement> names_[3];
  std::unique_ptr<SQLite::Statement> exists_;
};

// The name behind an id, or the empty text; a failure here never fails the page.
std::string PageBuilder::row_name(NameOf table, const JsonValue& value) {
  // A null, a text or a real is no id, so an unset category or account ends here without a query.
  const auto id = snapshot_integer(value);
  if (!id) return "";
  static constexpr const char* kStatements[] = {kAccountName, kCategoryName, kClientName};
  const size_t index = static_cast<size_t>(table);
  try {
    auto& q = names_[index];
    // Prepared inside the try, so a failing preparation also gives the empty text. The slot then
    // stays empty and the next call tries again.
    if (!q) q = std::make_unique<SQLite::Statement>(db_, kStatements[index]);
    // SQLite refuses new bindings on a statement that has been stepped and not reset.
    q->reset();
    q->bind(1, *id);
    std::string name;
    if (q->executeStep() && !q->getColumn(0).isNull()) name = q->getColumn(0).getString();
    // The name is already copied out; resetting now keeps the statement from holding a read open
    // until the next lookup.
    q->reset();
    return name;
  } catch (const SQLite::Exception&) {
    return "";
  }
}

// A missing, null or non-integer amount is formatted as 0, so a summary can be made from an
// incomplete snapshot.
std::string money(const ShownSnapshot& s, size_t i) {
  return format_money(snapshot_integer(s.value(i)).value_or(0));
}

std::string text(const ShownSnapshot& s, size_t i) { return json_text(s.value(i)); }

// The transaction line for one kind and whether the payee and the category are known.
struct TransactionLine {
  const char* plain;
  const char* payee;
  const char* category;
  const char* both;
};

// The four texts stand in the order plain, payee, category, both. Names in braces have to match
// the slot names that transaction_summary fills in.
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

// Amount and date go into each variant; the other slots are added only once the wording that uses
// them is known.
Sentence PageBuilder::transaction_summary(const ShownSnapshot& s) {
  const std::string kind = text(s, column("kind"));
  std::vector<SlotValue> values{{"amount", money(s, column("amount"))},
                                {"date", text(s, column("date")), SlotKind::Date}};
  if (kind == "transfer") {
    std::string from = row_name(NameOf::Accounts, s.value(column("account_id")));
    std::string to = row_name(NameOf::Accounts, s.value(column("to_account_id")));
    // Both names are needed for the transfer wording. If either is empty, the transfer falls
    // through to kOtherLine and begins with "Moved", the word kind_word gives for it.
    if (!from.empty() && !to.empty()) {
      values.push_back({"account", std::move(from), SlotKind::Name});
      values.push_back({"to_account", std::move(to), SlotKind::Name});
      return sentence(kTransferLine, std::move(values));
    }
  }
  const TransactionLine& line =
      kind == "income" ? kIncomeLine : (kind == "expense" ? kExpenseLine : kOtherLine);
  // Only kOtherLine has a {kind} slot; comparing addresses tells which of the three constants was
  // chosen.
  if (&line == &kOtherLine) values.push_back({"kind", kind_word(kind), SlotKind::Name});
  std::string payee = text(s, column("payee"));
  std::string category = row_name(NameOf::Categories, s.value(column("category_id")));
  // Noted before the strings are moved into `values`, because a moved-from string can no longer be
  // relied on to tell whether it was empty.
  const bool has_payee = !payee.empty();
  const bool has_category = !category.empty();
  if (has_payee) values.push_back({"payee", std::move(payee)});
  if (has_category) values.push_back({"category", std::move(category), SlotKind::Name});
  const char* key = has_payee ? (has_category ? line.both : line.payee)
                              : (has_category ? line.category : line.plain);
  return sentence(key, std::move(values));
}

// Chooses the wording by table name and reads just the columns that wording needs. Account,
// category and client names are looked up as they stand now, not as they stood when the change was
// recorded.
Sentence PageBuilder::summary(const std::string& tbl, const ShownSnapshot& s) {
  if (tbl == "transactions") return transaction_summary(s);
  if (tbl == "receivables") {
    const std::string client = row_name(NameOf::Clients, s.value(column("client_id")));
    std::vector<SlotValue> values{{"amount", money(s, column("amount"))},
                                  {"description", text(s, column("description"))},
                                  {"due", text(s, column("due_date")), SlotKind::Date}};
    if (client.empty()) {
      return sentence("A client owes {amount} for {description}, due {due}", std::move(values));
    }
    values.push_back({"client", client});
    return sentence("{client} owes {amount} for {description}, due {due}", std::move(values));
  }
  if (tbl == "clients") return sentence("{name}", {{"name", text(s, column("name"))}});
  if (tbl == "orders") {
    return sentence("{product} x{qty} for {customer}, {amount}",
                    {{"product", text(s, column("product"))},
                     {"qty", text(s, column("qty"))},
                     {"customer", text(s, column("customer"))},
                     {"amount", money(s, column("sale_total"))}});
  }
  if (tbl == "accounts") {
    return sentence("{name} (starting balance {amount})",
                    {{"name", text(s, column("name")), SlotKind::Name},
                     {"amount", money(s, column("opening_balance"))}});
  }
  if (tbl == "bills") {
    return sentence("{name} {amount}, next due {due}",
                    {{"name", text(s, column("name"))},
                     {"amount", money(s, column("amount"))},
                     {"due", text(s, column("next_due")), SlotKind::Date}});
  }
  if (tbl == "goals") {
    return sentence("{name}: {saved} saved of {target}", {{"name", text(s, column("name"))},
                                                          {"saved", money(s, column("saved"))},
                                                          {"target", money(s, column("target"))}});
  }
  if (tbl == "invoices") {
    return sentence("{number} issued {date}",
                    {{"number", text(s, column("number"))},
                     {"date", text(s, column("issued")), SlotKind::Date}});
  }
  // Rows of a table without wording here still appear on the page, with an empty summary.
  return sentence("");
}

std::string PageBuilder::value_text(const FieldLabel& field, const JsonValue& value) {
  const std::string text = json_text(value);
  // Comes before the switch so that null and empty text read "(none)" whatever the column's kind;
  // otherwise an unset money column would show as a zero amount.
  if (value.is_null() || text.empty()) return kNone;
  switch (field.shown) {
    case Shown::Money:
      return format_money(snapshot_integer(value).value_or(0));
    case Shown::Kind:
      return kind_word(text);
    case Shown::YesNo:
      // Only the integer 1 reads as Yes; any other value that gets this far reads as No.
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

// Unlike row_name, this lets a database error pass to the caller, since an empty answer could not
// be told from a free id.
bool PageBuilder::id_is_free(int64_t transaction_id) {
  if (!exists_) exists_ = std::make_unique<SQLite::Statement>(db_, kTransactionExists);
  exists_->reset();
  exists_->bind(1, transaction_id);
  const bool taken = exists_->executeStep();
  exists_->reset();
  return !taken;
}

HistoryEntry PageBuilder::entry(const HistoryRow& row) {
  const bool deleted = row.action == "delete";
  const bool edited = row.action == "edit";
  // Only an edit compares the two sides; otherwise one side describes the row. The snapshots
  // view the row's texts, so neither side may be a copy.
  static const std::optional<std::string> kUnread;
  // Both arms are const objects of the same type, so ?: yields a reference to one of them. An arm
  // such as std::nullopt would create a temporary that dies after this line and leaves the views
  // dangling.
  const ShownSnapshot before(deleted || edited ? row.before : kUnread);
  const ShownSnapshot after(deleted ? kUnread : row.after);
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
  // A deletion is described by what was there before; an add or an edit by the state it left
  // behind.
  e.summary = summary(row.tbl, deleted ? before : after);
  if (edited) {
    for (size_t i = 0; i < kColumns; ++i) {
      // A column only one side has belongs to another table's rows.
      if (!before.has(i) || !after.has(i) || before.same(i, after)) continue;
      const FieldLabel& field = kFieldLabels[i];
      e.changes.push_back(FieldChange{field.label, value_text(field, before.value(i)),
                                      value_text(field, after.value(i)),
                                      field.shown == Shown::Date});
    }
  }
  // The id query runs last, and only for deleted transactions. Once a transaction with that id is
  // back in the books, the entry no longer offers a restore.
  e.can_restore = deleted && row.tbl == "transactions" && id_is_free(row.row_id);
  return e;
}

// Writes the members by hand in a fixed order. Each list element is followed by a comma, the last
// one included, and close() ends the list.
void write_entry(JsonText& out, const HistoryEntry& e) {
  out.raw("{\"id\":").integer(e.id);
  out.raw(",\"at\":").text(e.at);
  out.raw(",\"action\":").text(e.action);
  out.raw(",\"tbl\":").text(e.tbl);
  out.raw(",\"what\":").text(e.what);
  out.raw(",\"row_id\":").integer(e.row_id);
  out.raw(",\"summary\":").text(sentence_text(e.summary));
  out.raw(",\"summary_line\":").sentence(e.summary);
  out.raw(",\"changes\":[");
  for (const FieldChange& c : e.changes) {
    out.raw("{\"field\":").text(c.field);
    out.raw(",\"before\":").text(c.before);
    out.raw(",\"after\":").text(c.after);
    // Written only when true, so a reader has to take a missing "date" as false.
    if (c.date) out.raw(",\"date\":true");
    out.raw("},");
  }
  out.close(']').raw(",\"can_restore\":").boolean(e.can_restore).raw("}");
}

}  // namespace

JsonValue parse_snapshot(const std::optional<std::string>& text) {
  if (!text) return JsonValue::object();
  // With exceptions off, a malformed text comes back as a discarded value, which the next line
  // turns into an empty object along with arrays and plain values.
  JsonValue value = JsonValue::parse(*text, nullptr, /*allow_exceptions=*/false);
  if (value.is_discarded() || !value.is_object()) return JsonValue::object();
  return value;
}

// The result refers into `snapshot` or to the shared null, so it must not be used after the
// snapshot is gone; copy the value if it has to last longer.
const JsonValue& snapshot_value(const JsonValue& snapshot, const char* column) {
  static const JsonValue kNull;
  auto it = snapshot.find(column);
  return it == snapshot.end() ? kNull : *it;
}

std::optional<int64_t> snapshot_integer(const JsonValue& value) {
  // Unsigned goes first because is_number_integer is also true for it, and a plain conversion
  // would wrap. 9223372036854775807 passes, while 9223372036854775808 gives none. A real such as
  // 5.0 gives none too.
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
  // Returned directly because dump() would put the text in quotes; the number 12 becomes "12"
  // through dump().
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
  // An empty filter counts as no filter, so it selects the queries without a table condition.
  const bool by_table = filter && !filter->empty();
  const char* sql =
      before ? (by_table ? kPageTableBefore : kPageBefore) : (by_table ? kPageTable : kPageAll);
  std::vector<HistoryRow> rows;
  {
    // The block finishes this statement before the builder starts its own lookups; the rows are
    // copies and do not depend on it.
    Query q(db, sql);
    q.bind(1, kPageSize + 1);
    // Bound under the same conditions that chose the text, since SQLite rejects a parameter number
    // beyond those the text has.
    if (before) q.bind(2, *before);
    if (by_table) q.bind(3, *filter);
    while (q.executeStep()) rows.push_back(read_history_row(q));
  }
  HistoryPage page;
  // With 61 rows, the last is dropped and `more` becomes the id of the 60th, so the next page
  // begins with the dropped row. With exactly 60 there is no further page and `more` stays empty.
  if (rows.size() > static_cast<size_t>(kPageSize)) {
    rows.resize(kPageSize);
    page.more = rows.back().id;
  }
  PageBuilder builder(db);
  for (const HistoryRow& row : rows) page.entries.push_back(builder.entry(row));
  return page;
}

std::string history_page_text(const HistoryPage& page) {
  JsonText out(page.entries.size() * 600 + 64);
  out.raw("{\"entries\":[");
  for (const HistoryEntry& e : page.entries) {
    write_entry(out, e);
    out.raw(",");
  }
  out.close(']').raw(",\"more\":").optional_integer(page.more).raw("}");
  return out.take();
}

}  // namespace tindo
