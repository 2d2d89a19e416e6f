/*
 * Lists and totals transactions under one shared filter. filtered_sql appends a condition for each
 * filter value in use, and bind_filter then binds the values in that same order, so the two must
 * change together. visit_transactions runs the list query and hands over one row at a time;
 * query_transactions collects those rows, while transactions_text writes them straight out as JSON
 * text. transaction_totals applies the same conditions to a summing query, without the list's
 * limit.
 */
#include "books/query.hpp"

#include <nlohmann/json.hpp>

#include "base/json_reply.hpp"
#include "base/money.hpp"
#include "base/optional_values.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

// read_tx_row reads these columns by position, 0 to 15, so the order here and there must match.
// The left joins keep transactions that have no destination account or category. "WHERE 1=1" lets
// every condition begin with AND.
constexpr char kBaseQuery[] =
    "SELECT t.id, t.date, t.kind, t.amount, t.fee, t.account_id, a.name, t.to_account_id, "
    "b.name,\n"
    "  t.category_id, c.name, c.color, t.scope, t.payee, t.note, t.ref\n"
    "  FROM transactions t\n"
    "  JOIN accounts a ON a.id = t.account_id\n"
    "  LEFT JOIN accounts b ON b.id = t.to_account_id\n"
    "  LEFT JOIN categories c ON c.id = t.category_id WHERE 1=1";
// The same rows counted and summed; `t` is the only table, as in the list's conditions.
constexpr char kTotalsQuery[] =
    "SELECT COUNT(*), COALESCE(SUM(CASE WHEN t.kind='income' THEN t.amount ELSE 0 END),0),\n"
    "  COALESCE(SUM(CASE WHEN t.kind='expense' THEN t.amount ELSE 0 END),0),\n"
    "  COALESCE(SUM(t.fee),0)\n"
    "  FROM transactions t WHERE 1=1";
// Both date bounds are inclusive.
constexpr char kFromCondition[] = " AND t.date >= ?";
constexpr char kToCondition[] = " AND t.date <= ?";
// Matches either side, so a transfer shows under the account it left and the one it reached. It
// has two placeholders, both bound to the same id.
constexpr char kAccountCondition[] = " AND (t.account_id = ? OR t.to_account_id = ?)";
constexpr char kCategoryCondition[] = " AND t.category_id = ?";
constexpr char kScopeCondition[] = " AND t.scope = ?";
constexpr char kKindCondition[] = " AND t.kind = ?";
// The search text is escaped below, so it matches as written. The category names are
// matched once in the subquery rather than once per transaction, so rows that do not match
// are passed over before their accounts and category are looked up.
constexpr char kSearchCondition[] =
    " AND (t.payee LIKE ? ESCAPE '\\' OR t.note LIKE ? ESCAPE '\\'"
    " OR t.category_id IN (SELECT id FROM categories WHERE name LIKE ? ESCAPE '\\'))";
// The same match without LIKE, for a text longer than SQLite takes as a LIKE pattern:
// lower() folds ASCII letters only, as LIKE does.
constexpr char kLiteralSearchCondition[] =
    " AND (instr(lower(t.payee), lower(?)) > 0 OR instr(lower(t.note), lower(?)) > 0"
    " OR t.category_id IN (SELECT id FROM categories WHERE instr(lower(name), lower(?)) > 0))";
// Below SQLite's default limit on the length of a LIKE pattern (50,000 bytes).
constexpr size_t kMaxLikeSearchBytes = 40000;
// Newest first, with the higher id first within a day, so the order is fixed even for equal dates.
// SQLite takes a negative limit as no limit.
constexpr char kOrderAndLimit[] = " ORDER BY t.date DESC, t.id DESC LIMIT ?";

// "%" + text + "%" with LIKE's own characters taken literally.
std::string like_pattern(std::string_view text) {
  std::string pattern = "%";
  // Searching for 50%_a gives %50\%\_a%, which finds those five characters and not "50", anything,
  // "a". The backslash is escaped too, because the conditions name it as the escape character.
  for (char c : text) {
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  pattern += '%';
  return pattern;
}

// An empty scope or kind means no filter, the same as a missing one.
bool given(const std::optional<std::string>& text) { return text && !text->empty(); }

// Column text into `out`, reusing its buffer.
void read_text(SQLite::Statement& q, int i, std::string& out) {
  const SQLite::Column column = q.getColumn(i);
  // The text is fetched before its byte count because SQLite may convert the value on the first
  // call, and the count must be that of the converted text. Using the count also keeps characters
  // after an embedded NUL.
  const char* text = column.getText();
  out.assign(text, static_cast<size_t>(column.getBytes()));
}

void read_text(SQLite::Statement& q, int i, std::optional<std::string>& out) {
  if (q.isColumnNull(i)) {
    // The row is reused between steps, so without this a transaction with no category would show
    // the one before it.
    out.reset();
    return;
  }
  if (!out) out.emplace();
  read_text(q, i, *out);
}

}  // namespace

TxFilter read_tx_filter(const JsonValue& value) {
  FieldReader r(value, "TxFilter");
  TxFilter f;
  f.from = r.optional_text("from");
  f.to = r.optional_text("to");
  f.account_id = r.optional_integer("account_id");
  f.category_id = r.optional_integer("category_id");
  f.scope = r.optional_text("scope");
  f.kind = r.optional_text("kind");
  f.search = r.optional_text("search");
  f.limit = r.optional_integer("limit");
  return f;
}

namespace {

// The text of a query: `base`, the conditions of `filter`, then `tail`.
struct FilteredSql {
  std::string sql;
  // The trimmed search text, kept so that bind_filter binds the text the condition was chosen for.
  // Empty means no search condition.
  std::string search;
  // Set when the search uses instr instead of LIKE, so the text must be bound without wildcards or
  // escapes.
  bool literal = false;
};

// Only constant text goes into the SQL; the filter's values are left to bind_filter. A search of
// spaces alone is trimmed to nothing and adds no condition.
FilteredSql filtered_sql(const std::string& base, const TxFilter& filter, const char* tail) {
  FilteredSql out;
  out.sql = base;
  if (filter.from) out.sql += kFromCondition;
  if (filter.to) out.sql += kToCondition;
  if (filter.account_id) out.sql += kAccountCondition;
  if (filter.category_id) out.sql += kCategoryCondition;
  if (given(filter.scope)) out.sql += kScopeCondition;
  if (given(filter.kind)) out.sql += kKindCondition;
  out.search = filter.search ? trim(*filter.search) : std::string();
  out.literal = out.search.size() > kMaxLikeSearchBytes;
  if (!out.search.empty()) out.sql += out.literal ? kLiteralSearchCondition : kSearchCondition;
  out.sql += tail;
  return out;
}

// Binds the values of the conditions in their order; answers how many were bound.
int bind_filter(SQLite::Statement& q, const TxFilter& filter, const FilteredSql& f) {
  int index = 0;
  if (filter.from) q.bind(++index, *filter.from);
  if (filter.to) q.bind(++index, *filter.to);
  if (filter.account_id) {
    q.bind(++index, *filter.account_id);
    q.bind(++index, *filter.account_id);
  }
  if (filter.category_id) q.bind(++index, *filter.category_id);
  if (given(filter.scope)) q.bind(++index, *filter.scope);
  if (given(filter.kind)) q.bind(++index, *filter.kind);
  if (!f.search.empty()) {
    const std::string pattern = f.literal ? f.search : like_pattern(f.search);
    // Once each for payee, note and category name, in both forms of the search. The bind copies
    // the text, so the local pattern need not outlive this block.
    for (int i = 0; i < 3; ++i) q.bind(++index, pattern);
  }
  return index;
}

}  // namespace

void visit_transactions(Db& db, const TxFilter& filter,
                        const std::function<void(const TxRow&)>& visit) {
  const FilteredSql f = filtered_sql(kBaseQuery, filter, kOrderAndLimit);
  Query q(db, f.sql);
  const int bound = bind_filter(q, filter, f);
  // The limit's placeholder comes last. With an account and a search given, 2 + 3 values are bound
  // and the limit is number 6.
  q.bind(bound + 1, filter.limit.value_or(kDefaultListLimit));
  // One row serves the whole list so that its text buffers are reused. A visitor that keeps a row
  // must copy it, as query_transactions does; a kept reference would show later rows.
  TxRow row;
  while (q.executeStep()) {
    read_tx_row(q, row);
    visit(row);
  }
}

TxTotals transaction_totals(Db& db, const TxFilter& filter) {
  const FilteredSql f = filtered_sql(kTotalsQuery, filter, "");
  Query q(db, f.sql);
  bind_filter(q, filter, f);
  TxTotals t;
  if (q.executeStep()) {
    t.count = q.getColumn(0).getInt64();
    t.income = q.getColumn(1).getInt64();
    t.fees = q.getColumn(3).getInt64();
    // Fees count as spending: expenses of 10000 with fees of 500 give an expense of 10500. The
    // fees are those of every matching transaction, income and transfers included.
    t.expense = checked_add(q.getColumn(2).getInt64(), t.fees);
  }
  return t;
}

Json tx_totals_json(const TxTotals& t) {
  Json out = Json::object();
  out["count"] = t.count;
  out["income"] = t.income;
  out["expense"] = t.expense;
  out["fees"] = t.fees;
  return out;
}

std::vector<TxRow> query_transactions(Db& db, const TxFilter& filter) {
  std::vector<TxRow> rows;
  visit_transactions(db, filter, [&](const TxRow& row) { rows.push_back(row); });
  return rows;
}

TxRow read_tx_row(SQLite::Statement& q) {
  TxRow row;
  read_tx_row(q, row);
  return row;
}

// Overwrites every field, so a reused row carries nothing over from the one before. The statement
// must select the columns of kBaseQuery in their order.
void read_tx_row(SQLite::Statement& q, TxRow& row) {
  row.id = q.getColumn(0).getInt64();
  read_text(q, 1, row.date);
  read_text(q, 2, row.kind);
  row.amount = q.getColumn(3).getInt64();
  row.fee = q.getColumn(4).getInt64();
  row.account_id = q.getColumn(5).getInt64();
  read_text(q, 6, row.account);
  row.to_account_id = optional_int(q, 7);
  read_text(q, 8, row.to_account);
  row.category_id = optional_int(q, 9);
  read_text(q, 10, row.category);
  read_text(q, 11, row.color);
  read_text(q, 12, row.scope);
  read_text(q, 13, row.payee);
  read_text(q, 14, row.note);
  read_text(q, 15, row.reference);
}

// Writes the same sixteen keys in the same order as tx_row_json, without building a Json value for
// each row. A field added to one must be added to the other.
std::string transactions_text(Db& db, const TxFilter& filter) {
  JsonText out(64 * 1024);
  out.raw("[");
  visit_transactions(db, filter, [&](const TxRow& row) {
    out.raw("{\"id\":").integer(row.id);
    out.raw(",\"date\":").text(row.date);
    out.raw(",\"kind\":").text(row.kind);
    out.raw(",\"amount\":").integer(row.amount);
    out.raw(",\"fee\":").integer(row.fee);
    out.raw(",\"account_id\":").integer(row.account_id);
    out.raw(",\"account\":").text(row.account);
    out.raw(",\"to_account_id\":").optional_integer(row.to_account_id);
    out.raw(",\"to_account\":").optional_text(row.to_account);
    out.raw(",\"category_id\":").optional_integer(row.category_id);
    out.raw(",\"category\":").optional_text(row.category);
    out.raw(",\"color\":").optional_text(row.color);
    out.raw(",\"scope\":").text(row.scope);
    out.raw(",\"payee\":").text(row.payee);
    out.raw(",\"note\":").text(row.note);
    out.raw(",\"reference\":").optional_text(row.reference);
    out.raw("},");
  });
  return out.close(']').take();
}

Json tx_row_json(const TxRow& row) {
  // Room for the sixteen keys set below.
  Json out = json_object_with_room(16);
  out["id"] = row.id;
  out["date"] = row.date;
  out["kind"] = row.kind;
  out["amount"] = row.amount;
  out["fee"] = row.fee;
  out["account_id"] = row.account_id;
  out["account"] = row.account;
  out["to_account_id"] = optional_json(row.to_account_id);
  out["to_account"] = optional_json(row.to_account);
  out["category_id"] = optional_json(row.category_id);
  out["category"] = optional_json(row.category);
  out["color"] = optional_json(row.color);
  out["scope"] = row.scope;
  out["payee"] = row.payee;
  out["note"] = row.note;
  out["reference"] = optional_json(row.reference);
  return out;
}

}  // namespace tindo
