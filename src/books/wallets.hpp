#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/db.hpp"
#include "base/json.hpp"

namespace tindo {

// One card of the overview: an active account, its provider and the last SMS balance.
struct Wallet {
  int64_t id = 0;
  std::string name;
  std::string kind;
  std::optional<std::string> provider;  // "mpesa", "mtn", "airtel" or "tigo"
  int64_t balance = 0;
  std::optional<int64_t> sms_balance;
  std::optional<std::string> sms_date;  // present exactly when sms_balance is
};

// The active accounts worth a card, by id: an account with no opening balance, no SMS
// balance and no transaction is left out.
std::vector<Wallet> home_wallets(Db& db);

// The last balance a Mobile Money message reported for `account_id`, with the date stored
// beside it; nothing when none is stored or the stored text is not "NUMBER|DATE".
std::optional<std::pair<int64_t, std::string>> sms_balance(Db& db, int64_t account_id);

// The Mobile Money provider an account name points to, or nothing.
std::optional<std::string> provider_of(std::string_view name);

Json wallet_json(const Wallet& w);

}  // namespace tindo
