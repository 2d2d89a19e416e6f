#include "books/accounts.hpp"

#include <algorithm>

#include "base/error.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

// An active account wins over a hidden one; among equals, the oldest.
constexpr char kAccountByName[] =
    "SELECT id FROM accounts WHERE name=?1 ORDER BY archived, id LIMIT 1";
constexpr char kReuseAccount[] =
    "UPDATE accounts SET kind=?1, opening_balance=?2, archived=0 WHERE id=?3";
constexpr char kInsertAccount[] =
    "INSERT INTO accounts(name, kind, opening_balance) VALUES (?1, ?2, ?3)";
constexpr char kActiveAccounts[] =
    "SELECT id, opening_balance FROM accounts WHERE archived=0 ORDER BY id";
constexpr char kUpdateAccount[] =
    "UPDATE accounts SET name=?1, kind=?2, opening_balance=?3 WHERE id=?4";
constexpr char kArchiveAccount[] = "UPDATE accounts SET archived=1 WHERE id=?1";
constexpr char kAccountInUse[] =
    "SELECT 1 FROM transactions WHERE account_id=?1 OR to_account_id=?1 LIMIT 1";

constexpr const char* kSetupKinds[] = {"cash", "mobile_money", "bank", "savings"};

std::string setup_kind(const std::string& kind) {
  const bool known = std::any_of(std::begin(kSetupKinds), std::end(kSetupKinds),
                                 [&](const char* k) { return kind == k; });
  return known ? kind : "mobile_money";
}

// The id of the account the picked place becomes, after writing its kind and balance.
int64_t place_account(Db& db, const std::string& name, const std::string& kind,
                      int64_t opening_balance) {
  Query find(db, kAccountByName);
  find.bind(1, name);
  if (find.executeStep()) {
    const int64_t id = find.getColumn(0).getInt64();
    Query reuse(db, kReuseAccount);
    reuse.bind(1, kind);
    reuse.bind(2, opening_balance);
    reuse.bind(3, id);
    reuse.exec();
    return id;
  }
  Query insert(db, kInsertAccount);
  insert.bind(1, name);
  insert.bind(2, kind);
  insert.bind(3, opening_balance);
  insert.exec();
  return db.getLastInsertRowid();
}

struct ActiveAccount {
  int64_t id = 0;
  int64_t opening_balance = 0;
};

std::vector<ActiveAccount> active_accounts(Db& db) {
  std::vector<ActiveAccount> out;
  Query q(db, kActiveAccounts);
  while (q.executeStep()) out.push_back({q.getColumn(0).getInt64(), q.getColumn(1).getInt64()});
  return out;
}

}  // namespace

SetupAccount read_setup_account(const JsonValue& value) {
  FieldReader r(value, "SetupAccount");
  SetupAccount a;
  a.name = r.text("name");
  a.kind = r.text("kind");
  a.opening_balance = r.integer_or("opening_balance", 0);
  return a;
}

void setup_accounts(Db& db, const std::vector<SetupAccount>& accounts) {
  std::vector<const SetupAccount*> picked;
  std::vector<std::string> names;
  for (const SetupAccount& a : accounts) {
    std::string name = trim(a.name);
    if (name.empty()) continue;
    picked.push_back(&a);
    names.push_back(std::move(name));
  }
  if (picked.empty()) throw Error("Choose at least one place where you keep money.");

  Savepoint tx(db, "setup_accounts");
  std::vector<int64_t> chosen;
  for (size_t i = 0; i < picked.size(); ++i) {
    const SetupAccount& a = *picked[i];
    chosen.push_back(
        place_account(db, names[i], setup_kind(a.kind), std::max<int64_t>(0, a.opening_balance)));
  }
  // Only the stored starting money counts here, not the balance; listing the active
  // accounts directly spares working out every balance.
  for (const ActiveAccount& a : active_accounts(db)) {
    if (std::find(chosen.begin(), chosen.end(), a.id) != chosen.end()) continue;
    if (a.opening_balance != 0 || account_in_use(db, a.id)) continue;
    archive_account(db, a.id);
  }
  tx.release();
}

int64_t save_account(Db& db, std::optional<int64_t> id, const std::string& name,
                     const std::string& kind, int64_t opening_balance) {
  const std::string trimmed = trim(name);
  if (trimmed.empty()) throw Error("Give the account a name");
  Query q(db, id ? kUpdateAccount : kInsertAccount);
  q.bind(1, trimmed);
  q.bind(2, kind);
  q.bind(3, opening_balance);
  if (id) {
    q.bind(4, *id);
    q.exec();
    return *id;
  }
  q.exec();
  return db.getLastInsertRowid();
}

void archive_account(Db& db, int64_t id) {
  Query q(db, kArchiveAccount);
  q.bind(1, id);
  q.exec();
}

bool account_in_use(Db& db, int64_t id) {
  Query q(db, kAccountInUse);
  q.bind(1, id);
  return q.executeStep();
}

}  // namespace tindo
