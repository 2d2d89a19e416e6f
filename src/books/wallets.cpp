#include "books/wallets.hpp"

#include <nlohmann/json.hpp>

#include "base/optional_values.hpp"
#include "base/text.hpp"
#include "books/accounts.hpp"
#include "books/lists.hpp"
#include "books/settings.hpp"

namespace tindo {
namespace {

// Name fragments and the provider each points to; the first that fits wins.
constexpr std::pair<const char*, const char*> kProviderHints[] = {
    {"mpesa", "mpesa"},   {"mtn", "mtn"},   {"momo", "mtn"},
    {"airtel", "airtel"}, {"tigo", "tigo"}, {"mixx", "tigo"},
};

}  // namespace

std::optional<std::pair<int64_t, std::string>> sms_balance(Db& db, int64_t account_id) {
  const auto stored = get_meta(db, meta::sms_balance_key(account_id));
  if (!stored) return std::nullopt;
  const size_t bar = stored->find('|');
  if (bar == std::string::npos) return std::nullopt;
  const auto balance = read_whole_number(std::string_view(*stored).substr(0, bar));
  if (!balance) return std::nullopt;
  return std::make_pair(*balance, stored->substr(bar + 1));
}

std::optional<std::string> provider_of(std::string_view name) {
  std::string folded = to_lower(name);
  std::erase_if(folded, [](char c) { return c == ' ' || c == '-' || c == '_'; });
  for (const auto& [hint, provider] : kProviderHints) {
    if (folded.find(hint) != std::string::npos) return provider;
  }
  return std::nullopt;
}

std::vector<Wallet> home_wallets(Db& db) {
  std::vector<Wallet> out;
  for (const AccountBalance& a : list_accounts(db)) {
    const auto sms = sms_balance(db, a.id);
    if (a.opening_balance == 0 && !sms && !account_in_use(db, a.id)) continue;
    Wallet w;
    w.id = a.id;
    w.name = a.name;
    w.kind = a.kind;
    if (a.kind == "mobile_money") w.provider = provider_of(a.name);
    w.balance = a.balance;
    if (sms) {
      w.sms_balance = sms->first;
      w.sms_date = sms->second;
    }
    out.push_back(std::move(w));
  }
  return out;
}

Json wallet_json(const Wallet& w) {
  Json out = Json::object();
  out["id"] = w.id;
  out["name"] = w.name;
  out["kind"] = w.kind;
  out["provider"] = optional_json(w.provider);
  out["balance"] = w.balance;
  out["sms_balance"] = w.sms_balance ? Json(*w.sms_balance) : Json(nullptr);
  out["sms_date"] = optional_json(w.sms_date);
  return out;
}

}  // namespace tindo
