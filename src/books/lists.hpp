#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/db.hpp"
#include "base/json.hpp"

namespace tindo {

// The books' lists (accounts with balances, categories, goals, bills) and their JSON.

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

struct Goal {
  int64_t id = 0;
  std::string name;
  int64_t target = 0;
  std::optional<std::string> due_date;
  int64_t saved = 0;
};

struct Bill {
  int64_t id = 0;
  std::string name;
  int64_t amount = 0;
  std::string next_due;
  int64_t repeat_months = 1;
  std::optional<int64_t> category_id;
  std::optional<int64_t> account_id;
  std::string scope;
  std::string note;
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
std::vector<Goal> list_goals(Db& db);               // active, by id
std::vector<Bill> list_bills(Db& db);               // active, by next due date

Json account_balance_json(const AccountBalance& a);
Json category_json(const Category& c);
Json goal_json(const Goal& g);
Json bill_json(const Bill& b);

template <class T>
Json json_list(const std::vector<T>& items, Json (*writer)(const T&)) {
  Json out = Json::array();
  out.get_ref<Json::array_t&>().reserve(items.size());
  for (const T& item : items) out.push_back(writer(item));
  return out;
}

}  // namespace tindo
