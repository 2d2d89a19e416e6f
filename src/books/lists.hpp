#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/db.hpp"
#include "base/json.hpp"

namespace tindo {

// The books' lists of accounts (with balances) and categories, their JSON, and the list
// writer every list reply uses.

struct AccountBalance {
  int64_t id = 0;
  std::string name;
  std::string kind;
  int64_t opening_balance = 0;
  int64_t balance = 0;
};

struct Category {
  int64_t id = 0;
  std::string name;
  std::string kind;
  std::string color;
  int64_t monthly_budget = 0;
};

// Builds this connection's running account flows (temp objects that never reach the file),
// so later balance reads need no pass over every transaction. init_books calls it, which keeps
// the build out of any command's change count.
void prepare_account_flows(Db& db);

// Every account's balance from its opening balance and all transactions; archived accounts
// and ids named only by transactions included. Throws Error("That amount is too large")
// when a balance would not fit in 64 bits.
std::unordered_map<int64_t, int64_t> account_balances(Db& db);

std::vector<AccountBalance> list_accounts(Db& db);  // active, by id
std::vector<Category> list_categories(Db& db);      // active, income first, then by id

Json account_balance_json(const AccountBalance& a);
Json category_json(const Category& c);

template <class T>
Json json_list(const std::vector<T>& items, Json (*writer)(const T&)) {
  Json out = Json::array();
  out.get_ref<Json::array_t&>().reserve(items.size());
  for (const T& item : items) out.push_back(writer(item));
  return out;
}

}  // namespace tindo
