#include "books/schema.hpp"

#include <algorithm>

#include <map>
#include <span>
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

struct SchemaObject {
  std::string type;
  std::string name;
  std::string table;
  std::string sql;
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

std::vector<SchemaObject> schema_objects(Db& db) {
  std::vector<SchemaObject> out;
  Query q(db, kListSchema);
  while (q.executeStep()) {
    out.push_back({q.getColumn(0).getString(), q.getColumn(1).getString(),
                   q.getColumn(2).getString(), folded(q.getColumn(3).getString())});
  }
  return out;
}

// The tables and indexes of fresh books, by name.
std::map<std::string, SchemaObject> own_schema() {
  auto fresh = open_memory_database();
  init_books(*fresh);
  std::map<std::string, SchemaObject> out;
  for (auto& object : schema_objects(*fresh)) out.emplace(object.name, std::move(object));
  return out;
}

std::string quoted_name(const std::string& name) {
  std::string out = "\"";
  for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

bool check_outside_books(Db& db, bool full_check) {
  const auto own = own_schema();
  {
    // A view or a virtual table in the place of one of the program's tables would be dropped
    // or bypassed, and the rows that point at it would no longer point anywhere.
    SQLite::Statement q(db,
                        "SELECT name FROM sqlite_schema WHERE type = 'view' OR (type = 'table' "
                        "AND sql LIKE 'CREATE VIRTUAL%')");
    while (q.executeStep()) {
      const auto it = own.find(q.getColumn(0).getString());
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
  size_t own_tables_present = 0;
  for (const SchemaObject& object : schema_objects(db)) {
    const auto it = own.find(object.name);
    const bool ours =
        it != own.end() && it->second.type == object.type && it->second.sql == object.sql;
    if (object.type == "table") {
      // Tables the program does not know stay inert; its own must be exactly its own.
      if (it != own.end() && !ours) throw Error(kNotDataFileText);
      if (ours) ++own_tables_present;
    } else if (!ours) {
      foreign_indexes.push_back(object.name);
    }
  }
  // An index can refuse the program's writes (UNIQUE) or run an expression on each one.
  for (const std::string& name : foreign_indexes) db.exec("DROP INDEX " + quoted_name(name));
  trust_schema(db, true);
  const size_t own_tables = static_cast<size_t>(std::count_if(
      own.begin(), own.end(), [](const auto& o) { return o.second.type == "table"; }));
  return own_tables_present < own_tables;
}

void check_outside_references(Db& db) {
  SQLite::Statement q(db, "PRAGMA foreign_key_check");
  if (q.executeStep()) throw Error(kNotDataFileText);
}

}  // namespace tindo
