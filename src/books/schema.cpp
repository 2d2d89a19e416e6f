#include "books/schema.hpp"

#include <algorithm>

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

#include "base/error.hpp"
#include "books/lists.hpp"
#include "books/settings.hpp"

namespace tindo {
namespace {

constexpr char kFirstBatch[] = R"sql(
PRAGMA foreign_keys = ON;
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  kind TEXT NOT NULL DEFAULT 'cash',
  opening_balance INTEGER NOT NULL DEFAULT 0,
  archived INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS categories (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  kind TEXT NOT NULL,
  color TEXT NOT NULL,
  monthly_budget INTEGER NOT NULL DEFAULT 0,
  archived INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS transactions (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  date TEXT NOT NULL,
  kind TEXT NOT NULL,
  amount INTEGER NOT NULL,
  fee INTEGER NOT NULL DEFAULT 0,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  to_account_id INTEGER REFERENCES accounts(id),
  category_id INTEGER REFERENCES categories(id),
  scope TEXT NOT NULL DEFAULT 'personal',
  payee TEXT NOT NULL DEFAULT '',
  note TEXT NOT NULL DEFAULT '',
  ref TEXT,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE UNIQUE INDEX IF NOT EXISTS tx_ref ON transactions(ref) WHERE ref IS NOT NULL AND ref <> '';
CREATE INDEX IF NOT EXISTS tx_date ON transactions(date);
CREATE TABLE IF NOT EXISTS goals (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  target INTEGER NOT NULL,
  due_date TEXT,
  saved INTEGER NOT NULL DEFAULT 0,
  archived INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS bills (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  amount INTEGER NOT NULL,
  next_due TEXT NOT NULL,
  repeat_months INTEGER NOT NULL DEFAULT 1,
  category_id INTEGER REFERENCES categories(id),
  account_id INTEGER REFERENCES accounts(id),
  scope TEXT NOT NULL DEFAULT 'personal',
  note TEXT NOT NULL DEFAULT '',
  active INTEGER NOT NULL DEFAULT 1
);
CREATE TABLE IF NOT EXISTS payee_rules (
  pattern TEXT PRIMARY KEY,
  category_id INTEGER NOT NULL,
  scope TEXT NOT NULL DEFAULT 'personal'
);
CREATE TABLE IF NOT EXISTS meta (
  key TEXT PRIMARY KEY,
  value TEXT NOT NULL
);
)sql";

constexpr char kSecondBatch[] = R"sql(
CREATE TABLE IF NOT EXISTS clients (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  phone TEXT NOT NULL DEFAULT '',
  note TEXT NOT NULL DEFAULT '',
  archived INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS receivables (
  id INTEGER PRIMARY KEY,
  client_id INTEGER NOT NULL REFERENCES clients(id),
  description TEXT NOT NULL DEFAULT '',
  amount INTEGER NOT NULL,
  due_date TEXT NOT NULL,
  received INTEGER NOT NULL DEFAULT 0,
  status TEXT NOT NULL DEFAULT 'open',
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS receivable_payments (
  id INTEGER PRIMARY KEY,
  receivable_id INTEGER NOT NULL REFERENCES receivables(id),
  transaction_id INTEGER,
  amount INTEGER NOT NULL,
  date TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS orders (
  id INTEGER PRIMARY KEY,
  date TEXT NOT NULL,
  customer TEXT NOT NULL DEFAULT '',
  product TEXT NOT NULL,
  qty INTEGER NOT NULL DEFAULT 1,
  sale_total INTEGER NOT NULL,
  supplier_cost INTEGER NOT NULL DEFAULT 0,
  delivery_cost INTEGER NOT NULL DEFAULT 0,
  status TEXT NOT NULL DEFAULT 'pending',
  note TEXT NOT NULL DEFAULT '',
  income_tx_id INTEGER,
  expense_tx_id INTEGER,
  posted_at TEXT,
  deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS orders_date ON orders(date);
-- The orders page reads a whole month of orders: this index holds every column it shows, in the
-- page's order, so a busy month is read in sequence instead of row by row across the table.
CREATE INDEX IF NOT EXISTS orders_month ON orders(date, id, deleted, customer, product, qty,
  sale_total, supplier_cost, delivery_cost, status, note, income_tx_id, expense_tx_id, posted_at);
CREATE TABLE IF NOT EXISTS invoices (
  id INTEGER PRIMARY KEY,
  receivable_id INTEGER NOT NULL UNIQUE REFERENCES receivables(id),
  number TEXT NOT NULL UNIQUE,
  issued TEXT NOT NULL,
  note TEXT NOT NULL DEFAULT '',
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS invoice_lines (
  id INTEGER PRIMARY KEY,
  invoice_id INTEGER NOT NULL REFERENCES invoices(id),
  description TEXT NOT NULL,
  qty INTEGER NOT NULL DEFAULT 1,
  unit_price INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS chats (
  id INTEGER PRIMARY KEY,
  title TEXT NOT NULL,
  created_at TEXT NOT NULL DEFAULT (datetime('now','localtime')),
  updated_at TEXT NOT NULL DEFAULT (datetime('now','localtime'))
);
CREATE TABLE IF NOT EXISTS chat_messages (
  id INTEGER PRIMARY KEY,
  chat_id INTEGER NOT NULL REFERENCES chats(id) ON DELETE CASCADE,
  role TEXT NOT NULL,
  content TEXT NOT NULL,
  at TEXT NOT NULL DEFAULT (datetime('now','localtime'))
);
CREATE INDEX IF NOT EXISTS chat_messages_chat ON chat_messages(chat_id, id);
CREATE TABLE IF NOT EXISTS products (
  id INTEGER PRIMARY KEY,
  name TEXT NOT NULL,
  price INTEGER NOT NULL,
  stock INTEGER,
  low_at INTEGER NOT NULL DEFAULT 0,
  archived INTEGER NOT NULL DEFAULT 0,
  created_at TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP
);
CREATE TABLE IF NOT EXISTS product_sales (
  id INTEGER PRIMARY KEY,
  product_id INTEGER NOT NULL REFERENCES products(id),
  transaction_id INTEGER,
  qty INTEGER NOT NULL,
  taken INTEGER NOT NULL DEFAULT 0,
  amount INTEGER NOT NULL,
  date TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS product_sales_date ON product_sales(date);
)sql";

constexpr char kHistoryTable[] = R"sql(
CREATE TABLE IF NOT EXISTS history (
  id INTEGER PRIMARY KEY,
  at TEXT NOT NULL DEFAULT (datetime('now','localtime')),
  action TEXT NOT NULL,
  tbl TEXT NOT NULL,
  row_id INTEGER NOT NULL,
  before TEXT,
  after TEXT
);
CREATE INDEX IF NOT EXISTS history_row ON history(tbl, row_id);
)sql";

// Indexes that serve the program's own queries on large books; not part of the history.
constexpr char kQueryIndexes[] = R"sql(
CREATE INDEX IF NOT EXISTS receivable_payments_tx ON receivable_payments(transaction_id);
CREATE INDEX IF NOT EXISTS receivables_client ON receivables(client_id);
CREATE INDEX IF NOT EXISTS receivables_owed ON receivables((status = 'paid'), due_date)
  WHERE status <> 'cancelled';
CREATE INDEX IF NOT EXISTS product_sales_tx ON product_sales(transaction_id);
CREATE INDEX IF NOT EXISTS tx_balance ON transactions(account_id, kind, to_account_id, amount, fee);
CREATE INDEX IF NOT EXISTS history_tbl ON history(tbl);
CREATE INDEX IF NOT EXISTS tx_date_money ON transactions(date, kind, amount, fee, account_id, to_account_id);
)sql";

constexpr const char* kTransactionColumns[] = {
    "date",        "kind",  "amount", "fee",  "account_id", "to_account_id",
    "category_id", "scope", "payee",  "note", "ref"};
constexpr const char* kReceivableColumns[] = {"client_id", "description", "amount",
                                              "due_date",  "received",    "status"};
constexpr const char* kClientColumns[] = {"name", "phone", "note", "archived"};
constexpr const char* kOrderColumns[] = {"date",       "customer",      "product",       "qty",
                                         "sale_total", "supplier_cost", "delivery_cost", "status",
                                         "note",       "deleted"};
constexpr const char* kAccountColumns[] = {"name", "kind", "opening_balance", "archived"};
constexpr const char* kBillColumns[] = {"name", "amount", "next_due", "repeat_months", "active"};
constexpr const char* kGoalColumns[] = {"name", "target", "due_date", "saved", "archived"};
constexpr const char* kInvoiceColumns[] = {"number", "issued", "receivable_id"};

// A table whose adds, edits and deletes the change history records; History names them.
struct TrackedTable {
  const char* table;
  std::span<const char* const> columns;
};

constexpr TrackedTable kTrackedTables[] = {
    {"transactions", kTransactionColumns},
    {"receivables", kReceivableColumns},
    {"clients", kClientColumns},
    {"orders", kOrderColumns},
    {"accounts", kAccountColumns},
    {"bills", kBillColumns},
    {"goals", kGoalColumns},
    {"invoices", kInvoiceColumns},
};

struct SeedCategory {
  const char* name;
  const char* color;
};

constexpr SeedCategory kExpenseCategories[] = {
    {"Rent", "#7c5cff"},
    {"Food & Groceries", "#f59e0b"},
    {"Transport & Fuel", "#ef4444"},
    {"Internet & Data", "#0ea5e9"},
    {"Airtime", "#06b6d4"},
    {"Software & Tools", "#6366f1"},
    {"Equipment", "#64748b"},
    {"Repairs & Maintenance", "#f97316"},
    {"Utilities", "#14b8a6"},
    {"Giving & Church", "#a855f7"},
    {"Family & Personal", "#ec4899"},
    {"Health", "#22c55e"},
    {"Stock & Supplies", "#84cc16"},
    {"Fees & Tax", "#94a3b8"},
    {"Untracked / Unknown", "#9ca3af"},
    {"Other", "#a8a29e"},
};

constexpr SeedCategory kIncomeCategories[] = {
    {"Client Payments", "#16a34a"},
    {"Sales", "#65a30d"},
    {"Other Income", "#4ade80"},
};

// The profile given once to books seeded before the business profile existed.
constexpr char kOldBooksBusinessName[] = "My business";
constexpr char kOldBooksOwnerName[] = "Owner";

void seed(Db& db) {
  {
    Query q(db, "INSERT INTO accounts(name, kind) VALUES (?1, ?2)");
    const std::pair<const char*, const char*> accounts[] = {{"Cash", "cash"},
                                                            {"MTN MoMo", "mobile_money"},
                                                            {"Airtel Money", "mobile_money"},
                                                            {"Bank", "bank"}};
    for (const auto& [name, kind] : accounts) {
      q.bind(1, name);
      q.bind(2, kind);
      q.exec();
      q.reset();
    }
  }
  {
    Query q(db, "INSERT INTO categories(name, kind, color) VALUES (?1, 'expense', ?2)");
    for (const auto& c : kExpenseCategories) {
      q.bind(1, c.name);
      q.bind(2, c.color);
      q.exec();
      q.reset();
    }
  }
  {
    Query q(db, "INSERT INTO categories(name, kind, color) VALUES (?1, 'income', ?2)");
    for (const auto& c : kIncomeCategories) {
      q.bind(1, c.name);
      q.bind(2, c.color);
      q.exec();
      q.reset();
    }
  }
  set_meta_flag(db, meta::kSeeded, true);
  set_meta_flag(db, meta::kBizSetup, false);
}

void give_old_books_a_profile(Db& db) {
  set_meta(db, meta::kBizName, kOldBooksBusinessName);
  set_meta(db, meta::kBizKind, "services");
  set_meta(db, meta::kBizOwner, kOldBooksOwnerName);
  set_meta_flag(db, meta::kBizSetup, true);
}

// "json_object('name', NEW.name, …)" over the tracked columns.
std::string snapshot_expression(const TrackedTable& table, const char* prefix) {
  std::string text = "json_object(";
  bool first = true;
  for (const char* column : table.columns) {
    if (!first) text += ", ";
    first = false;
    text += std::string("'") + column + "', " + prefix + "." + column;
  }
  return text + ")";
}

std::string history_script() {
  std::string script = kHistoryTable;
  for (const TrackedTable& t : kTrackedTables) {
    const std::string name = t.table;
    const std::string before = snapshot_expression(t, "OLD");
    const std::string after = snapshot_expression(t, "NEW");
    script += "CREATE TRIGGER IF NOT EXISTS hist_" + name + "_add AFTER INSERT ON " + name +
              " BEGIN INSERT INTO history(action, tbl, row_id, after) VALUES ('add', '" + name +
              "', NEW.id, " + after + "); END;\n";
    script += "CREATE TRIGGER IF NOT EXISTS hist_" + name + "_edit AFTER UPDATE ON " + name +
              " WHEN " + before + " IS NOT " + after +
              " BEGIN INSERT INTO history(action, tbl, row_id, before, after) VALUES ('edit', '" +
              name + "', NEW.id, " + before + ", " + after + "); END;\n";
    script += "CREATE TRIGGER IF NOT EXISTS hist_" + name + "_delete AFTER DELETE ON " + name +
              " BEGIN INSERT INTO history(action, tbl, row_id, before) VALUES ('delete', '" + name +
              "', OLD.id, " + before + "); END;\n";
  }
  return script;
}

}  // namespace

void init_books(Db& db) {
  // Foreign keys are a connection setting that SQLite ignores inside a transaction.
  db.exec("PRAGMA foreign_keys = ON");
  // One transaction: a half-made schema or a half-seeded book never stays behind, and the
  // disk is synced once instead of once per statement.
  Savepoint tx(db, "init_books");
  db.exec(kFirstBatch);
  db.exec(kSecondBatch);
  if (!get_meta(db, meta::kSeeded)) {
    seed(db);
  } else if (!get_meta(db, meta::kBizSetup)) {
    give_old_books_a_profile(db);
  }
  static const std::string kHistoryScript = history_script();
  db.exec(kHistoryScript);
  db.exec(kQueryIndexes);
  prepare_account_flows(db);
  tx.release();
}

namespace {

constexpr char kNotDataFileText[] = "That file is not a Tindo data file";
constexpr char kListSchema[] =
    "SELECT type, name, tbl_name, sql FROM sqlite_schema WHERE type IN ('table', 'index') AND "
    "sql IS NOT NULL AND name NOT LIKE 'sqlite!_%' ESCAPE '!' ORDER BY name";
// Where a table being taken over waits while the program's own shape of it is made.
constexpr char kTakeoverPrefix[] = "tindo_takeover_";

struct SchemaObject {
  std::string type;
  std::string name;
  std::string table;
  std::string sql;  // white space folded
  std::string raw;  // as written
};

// White space folded, so a definition compares by what it says.
std::string folded(const std::string& sql) {
  std::string out;
  bool blank = false;
  for (char c : sql) {
    const bool is_blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
    if (is_blank) {
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out += c;
  }
  return out;
}

// SQLite's names are the same whatever the case of their ASCII letters.
std::string lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::vector<SchemaObject> schema_objects(Db& db) {
  std::vector<SchemaObject> out;
  Query q(db, kListSchema);
  while (q.executeStep()) {
    std::string raw = q.getColumn(3).getString();
    out.push_back({q.getColumn(0).getString(), q.getColumn(1).getString(),
                   q.getColumn(2).getString(), folded(raw), raw});
  }
  return out;
}

std::string quoted_name(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// How SQLite stores the values of a column of this declared type (its rules of type affinity).
char type_affinity(std::string_view declared) {
  const std::string type = lower(declared);
  const auto has = [&](const char* part) { return type.find(part) != std::string::npos; };
  if (has("int")) return 'i';
  if (has("char") || has("clob") || has("text")) return 't';
  if (type.empty() || has("blob")) return 'b';
  if (has("real") || has("floa") || has("doub")) return 'r';
  return 'n';
}

// A table as SQLite itself reads it: the columns, the keys that make rows unique and the
// references to other tables, with every name in lower case.
struct TableShape {
  struct Column {
    char affinity;
    int primary_key;  // the column's place in the primary key, 0 when not in it
    int hidden;       // generated columns are hidden
  };
  std::map<std::string, Column> columns;
  std::set<std::vector<std::string>> unique_keys;
  // Child column, parent table, parent column (empty: the parent's primary key), the actions.
  std::set<std::vector<std::string>> references;
};

TableShape table_shape(Db& db, const std::string& table) {
  TableShape shape;
  std::vector<std::string> primary_key;
  {
    Query q(db, "SELECT name, type, pk, hidden FROM pragma_table_xinfo(?1) ORDER BY pk");
    q.bind(1, table);
    while (q.executeStep()) {
      const std::string name = lower(text_view(q, 0));
      const int pk = q.getColumn(2).getInt();
      shape.columns[name] = {type_affinity(text_view(q, 1)), pk, q.getColumn(3).getInt()};
      if (pk > 0) primary_key.push_back(name);
    }
  }
  if (!primary_key.empty()) shape.unique_keys.insert(primary_key);
  std::vector<std::string> unique_indexes;
  {
    Query q(db, "SELECT name FROM pragma_index_list(?1) WHERE \"unique\" AND origin = 'u'");
    q.bind(1, table);
    while (q.executeStep()) unique_indexes.push_back(q.getColumn(0).getString());
  }
  for (const std::string& index : unique_indexes) {
    std::vector<std::string> key;
    Query q(db, "SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
    q.bind(1, index);
    while (q.executeStep()) key.push_back(lower(text_view(q, 0)));
    shape.unique_keys.insert(key);
  }
  {
    Query q(db,
            "SELECT \"from\", \"table\", IFNULL(\"to\", ''), on_update, on_delete, match FROM "
            "pragma_foreign_key_list(?1)");
    q.bind(1, table);
    while (q.executeStep()) {
      std::vector<std::string> reference;
      for (int i = 0; i < 6; ++i) reference.push_back(lower(text_view(q, i)));
      shape.references.insert(reference);
    }
  }
  return shape;
}

// Whether a table's definition holds a CHECK constraint: the text read as SQL does, with its
// strings, quoted names and comments passed over.
bool has_check_constraint(std::string_view sql) {
  size_t i = 0;
  const auto skip_past = [&](std::string_view end) {
    const size_t at = sql.find(end, i);
    i = at == std::string_view::npos ? sql.size() : at + end.size();
  };
  while (i < sql.size()) {
    const char c = sql[i];
    const char next = i + 1 < sql.size() ? sql[i + 1] : '\0';
    if (c == '\'' || c == '"' || c == '`') {
      // A doubled quote stands for the quote itself.
      for (++i; i < sql.size(); ++i) {
        if (sql[i] != c) continue;
        if (i + 1 < sql.size() && sql[i + 1] == c) {
          ++i;
        } else {
          break;
        }
      }
      ++i;
    } else if (c == '[') {
      skip_past("]");
    } else if (c == '-' && next == '-') {
      skip_past("\n");
    } else if (c == '/' && next == '*') {
      i += 2;
      skip_past("*/");
    } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_') {
      const size_t start = i;
      while (i < sql.size() &&
             ((sql[i] >= 'A' && sql[i] <= 'Z') || (sql[i] >= 'a' && sql[i] <= 'z') ||
              (sql[i] >= '0' && sql[i] <= '9') || sql[i] == '_' || sql[i] == '$')) {
        ++i;
      }
      if (lower(sql.substr(start, i - start)) == "check") return true;
    } else {
      ++i;
    }
  }
  return false;
}

// Whether a table written another way holds the rows of the program's own table: exactly its
// columns, each storing values as the program's does, the same primary key, and no constraint
// the program's table lacks. What it lacks of the program's (NOT NULL, UNIQUE, REFERENCES,
// AUTOINCREMENT) the rows are held to when they are taken over.
bool takes_over_into(Db& copy, const std::string& table, const std::string& sql, Db& own,
                     const std::string& own_table) {
  if (has_check_constraint(sql)) return false;
  const TableShape theirs = table_shape(copy, table);
  const TableShape ours = table_shape(own, own_table);
  if (theirs.columns.size() != ours.columns.size()) return false;
  for (const auto& [name, column] : theirs.columns) {
    const auto it = ours.columns.find(name);
    if (it == ours.columns.end() || column.hidden != 0 || column.affinity != it->second.affinity ||
        column.primary_key != it->second.primary_key) {
      return false;
    }
  }
  if (!std::includes(ours.unique_keys.begin(), ours.unique_keys.end(), theirs.unique_keys.begin(),
                     theirs.unique_keys.end())) {
    return false;
  }
  for (std::vector<std::string> reference : theirs.references) {
    // A reference without a parent column names the parent's primary key: here always `id`.
    if (reference[2].empty()) reference[2] = "id";
    const bool known = std::ranges::any_of(ours.references, [&](const auto& own_reference) {
      // The same child, parent and match; an action only where the program's has it too.
      for (size_t i : {size_t{0}, size_t{1}, size_t{2}, size_t{5}}) {
        if (reference[i] != own_reference[i]) return false;
      }
      for (size_t i : {size_t{3}, size_t{4}}) {
        if (reference[i] != own_reference[i] && reference[i] != "no action") return false;
      }
      return true;
    });
    if (!known) return false;
  }
  return true;
}

// Whether any table of the books ever had AUTOINCREMENT, which keeps its counters in a table.
bool has_sequences(Db& db) {
  Query q(db, "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'sqlite_sequence'");
  return q.executeStep();
}

// Rebuilds each table in the program's own shape, its rows copied by column name, all in one
// transaction: the rows must fit every constraint of the program's table.
void take_over(Db& db, const std::vector<std::pair<std::string, std::string>>& tables,
               const std::map<std::string, SchemaObject>& own) {
  // A table is rebuilt under its own name; nothing that points at it by name may follow it
  // to the side while the rows move.
  db.exec("PRAGMA foreign_keys = OFF");
  db.exec("PRAGMA legacy_alter_table = ON");
  try {
    Savepoint savepoint(db, "take_over");
    for (const auto& [table, own_name] : tables) {
      const std::string aside = quoted_name(kTakeoverPrefix + own_name);
      std::optional<int64_t> sequence;
      if (has_sequences(db)) {
        Query q(db, "SELECT seq FROM sqlite_sequence WHERE name = ?1");
        q.bind(1, table);
        if (q.executeStep()) sequence = q.getColumn(0).getInt64();
      }
      db.exec("ALTER TABLE " + quoted_name(table) + " RENAME TO " + aside);
      db.exec(own.at(own_name).raw);
      std::string columns;
      {
        Query q(db, "SELECT name FROM pragma_table_xinfo(?1) ORDER BY cid");
        q.bind(1, own_name);
        while (q.executeStep()) {
          columns += (columns.empty() ? "" : ", ") + quoted_name(q.getColumn(0).getString());
        }
      }
      db.exec("INSERT INTO " + quoted_name(own_name) + "(" + columns + ") SELECT " + columns +
              " FROM " + aside);
      db.exec("DROP TABLE " + aside);
      if (sequence) {
        // Ids the copy had already handed out stay spent.
        Query q(db, "UPDATE sqlite_sequence SET seq = MAX(seq, ?2) WHERE name = ?1");
        q.bind(1, own_name);
        q.bind(2, *sequence);
        q.exec();
      }
    }
    savepoint.release();
  } catch (...) {
    db.exec("PRAGMA legacy_alter_table = OFF");
    throw;
  }
  db.exec("PRAGMA legacy_alter_table = OFF");
  db.exec("PRAGMA foreign_keys = ON");
}

}  // namespace

bool check_outside_books(Db& db, bool full_check) {
  // The program's own tables and indexes, by name in lower case, from fresh books.
  auto fresh = open_memory_database();
  init_books(*fresh);
  std::map<std::string, SchemaObject> own;
  for (auto& object : schema_objects(*fresh)) own.emplace(lower(object.name), std::move(object));
  {
    // A view or a virtual table in the place of one of the program's tables would be dropped
    // or bypassed, and the rows that point at it would no longer point anywhere.
    SQLite::Statement q(db,
                        "SELECT name FROM sqlite_schema WHERE type = 'view' OR (type = 'table' "
                        "AND sql LIKE 'CREATE VIRTUAL%')");
    while (q.executeStep()) {
      const auto it = own.find(lower(q.getColumn(0).getString()));
      if (it != own.end() && it->second.type == "table") throw Error(kNotDataFileText);
    }
  }
  drop_outside_triggers_and_views(db);
  trust_schema(db, false);
  {
    // The quick check still reads every page and row; the full one also matches every index
    // to its table, which only pays for a file whose seal proved nothing about it.
    Query q(db, full_check ? "PRAGMA integrity_check(1)" : "PRAGMA quick_check(1)");
    if (!q.executeStep() || q.getColumn(0).getString() != "ok") throw Error(kNotDataFileText);
  }
  std::vector<std::string> foreign_indexes;
  // Tables of the program's written another way (older books), with the program's name.
  std::vector<std::pair<std::string, std::string>> to_take_over;
  size_t own_tables_present = 0;
  for (const SchemaObject& object : schema_objects(db)) {
    const auto it = own.find(lower(object.name));
    const bool known = it != own.end() && it->second.type == object.type;
    const bool ours = known && it->second.name == object.name && it->second.sql == object.sql;
    if (object.type == "table") {
      // Tables the program does not know stay inert; its own must hold its own rows.
      if (ours) {
        ++own_tables_present;
      } else if (known && takes_over_into(db, object.name, object.raw, *fresh, it->second.name)) {
        to_take_over.emplace_back(object.name, it->second.name);
        ++own_tables_present;
      } else if (it != own.end()) {
        throw Error(kNotDataFileText);
      }
    } else if (!ours) {
      foreign_indexes.push_back(object.name);
    }
  }
  // An index can refuse the program's writes (UNIQUE) or run an expression on each one.
  for (const std::string& name : foreign_indexes) db.exec("DROP INDEX " + quoted_name(name));
  if (!to_take_over.empty()) take_over(db, to_take_over, own);
  trust_schema(db, true);
  const size_t own_tables = static_cast<size_t>(std::count_if(
      own.begin(), own.end(), [](const auto& o) { return o.second.type == "table"; }));
  return own_tables_present < own_tables || !to_take_over.empty();
}

void check_outside_references(Db& db) {
  SQLite::Statement q(db, "PRAGMA foreign_key_check");
  if (q.executeStep()) throw Error(kNotDataFileText);
}

}  // namespace tindo
