#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/db.hpp"
#include "base/json_read.hpp"

namespace tindo {

// One place the owner keeps money, as the welcome wizard sends it.
struct SetupAccount {
  std::string name;
  std::string kind;
  int64_t opening_balance = 0;
};

// Reads one item of `setup_accounts`' list. Throws JsonMismatch.
SetupAccount read_setup_account(const JsonValue& value);

// Makes the picked places the active accounts, in one database transaction (call it outside
// one): an account of the same trimmed name is reused (and brought back when hidden), a
// missing one is created, and an active account that was not picked is hidden when it has
// no starting money and no transaction. Unknown kinds become "mobile_money", negative
// balances 0. Throws Error("Choose at least one place where you keep money.") or SQLite's
// message.
void setup_accounts(Db& db, const std::vector<SetupAccount>& accounts);

// Stores a new account (no id) or rewrites one; answers its id. The kind and balance are
// stored as given. Throws Error("Give the account a name").
int64_t save_account(Db& db, std::optional<int64_t> id, const std::string& name,
                     const std::string& kind, int64_t opening_balance);

// Hides the account; its transactions stay.
void archive_account(Db& db, int64_t id);

// Whether any transaction moves money from or to the account.
[[nodiscard]] bool account_in_use(Db& db, int64_t id);

}  // namespace tindo
