/*
 * Checks which accounts home_wallets shows and what each card says. The fixture tests set up
 * accounts, transactions and stored SMS balances, then compare the command's JSON. Two further
 * tables of cases pin the parsing underneath: provider_of on account names and sms_balance on the
 * stored "number|date" text.
 */
#include <gtest/gtest.h>

#include "books/money_fixture.hpp"
#include "books/settings.hpp"
#include "books/wallets.hpp"

namespace tindo::testing {
namespace {

class WalletsTest : public MoneyTest {
 protected:
  // Returns the new row's id, which also forms the end of its "sms_balance_" key.
  int64_t add_account(const std::string& name, const std::string& kind, int64_t opening) {
    SQLite::Statement q(db(),
                        "INSERT INTO accounts(name, kind, opening_balance) VALUES (?1,?2,?3)");
    q.bind(1, name);
    q.bind(2, kind);
    q.bind(3, opening);
    q.exec();
    return db().getLastInsertRowid();
  }
  std::vector<int64_t> shown_ids() {
    std::vector<int64_t> ids;
    for (const Json& w : ok("home_wallets")) ids.push_back(w["id"]);
    return ids;
  }
};

TEST_F(WalletsTest, UnusedEmptyAccountsAreLeftOut) {
  EXPECT_EQ(ok("home_wallets"), Json::array());

  // Named by a transfer as the receiving account: shown, and so is the sender.
  record(Tx("2025-03-01", "transfer", 500, kCash).to(kMtn));
  EXPECT_EQ(shown_ids(), (std::vector<int64_t>{kCash, kMtn}));

  // The key ends in the account id. An SMS balance alone is enough to show Airtel, which has no
  // transaction here.
  set_meta(db(), "sms_balance_3", "250000|2024-05-02");
  EXPECT_EQ(shown_ids(), (std::vector<int64_t>{kCash, kMtn, kAirtel}));
}

TEST_F(WalletsTest, CardsCarryBalanceProviderAndSmsBalance) {
  const int64_t savings = add_account("Stanbic savings", "savings", 5000);
  // Has an opening balance and an SMS balance, each a reason to be shown; being archived outweighs
  // both.
  const int64_t hidden = add_account("Old wallet", "mobile_money", 7000);
  db().exec("UPDATE accounts SET archived=1 WHERE name='Old wallet'");
  set_meta(db(), "sms_balance_" + std::to_string(hidden), "1|2024-01-01");
  // The text is split at the first bar, so the rest, second bar included, is the date.
  set_meta(db(), "sms_balance_2", "-500|2024-05-02|extra");
  // A fee lowers the balance of income too: 1200 - 200 = 1000.
  record(Tx("2025-03-01", "income", 1200, kMtn).fee(200));

  const Json expected = Json::parse(R"json([
    {"id": 2, "name": "MTN MoMo", "kind": "mobile_money", "provider": "mtn", "balance": 1000,
     "sms_balance": -500, "sms_date": "2024-05-02|extra"},
    {"id": 5, "name": "Stanbic savings", "kind": "savings", "provider": null, "balance": 5000,
     "sms_balance": null, "sms_date": null}
  ])json");
  // The expected JSON has id 5 written into it, so this tells a shifted seed apart from a wrong
  // card.
  EXPECT_EQ(savings, 5);
  EXPECT_EQ(ok("home_wallets"), expected);
}

TEST_F(WalletsTest, OnlyMobileMoneyAccountsGetAProvider) {
  // The name alone would read as MTN; the kind "cash" is what keeps the provider null.
  const int64_t cash = add_account("MTN float", "cash", 100);
  const int64_t momo = add_account("Mixx by Yas", "mobile_money", 100);
  std::map<int64_t, Json> providers;
  for (const Json& w : ok("home_wallets")) providers[w["id"]] = w["provider"];
  EXPECT_EQ(providers[cash], nullptr);
  EXPECT_EQ(providers[momo], "tigo");
}

TEST(ProviderOf, ReadsTheNameOfTheWallet) {
  // Letter case, a space and a hyphen do not matter, but a tab inside "m pesa" does. "Momo Airtel"
  // names two providers and counts as mtn.
  const std::pair<const char*, const char*> cases[] = {
      {"MTN MoMo", "mtn"},        {"Airtel Money", "airtel"}, {"M-Pesa", "mpesa"},
      {"Mixx by Yas", "tigo"},    {"Tigo Pesa", "tigo"},      {"Momo Airtel", "mtn"},
      {"AIRTEL_MONEY", "airtel"}, {"m pesa", "mpesa"},        {"mo-mo", "mtn"},
      {"Cash", nullptr},          {"Stanbic", nullptr},       {"m\tpesa", nullptr},
  };
  for (const auto& [name, provider] : cases) {
    SCOPED_TRACE(name);
    const auto got = provider_of(name);
    // Handled apart because comparing a string with a null char pointer is undefined behaviour.
    if (provider == nullptr) {
      EXPECT_FALSE(got.has_value()) << *got;
    } else {
      EXPECT_EQ(got.value_or("(none)"), provider);
    }
  }
}

TEST_F(WalletsTest, SmsBalanceReadsOnlyNumberBarDate) {
  struct Case {
    const char* stored;
    std::optional<std::pair<int64_t, std::string>> expected;
  };
  // One optional sign, then digits up to the first bar. An empty date is accepted; an empty
  // number, a blank or a separator is not. The largest 64-bit value passes and the next one is
  // refused, not wrapped.
  const Case cases[] = {
      {"250000|2024-05-02", std::make_pair(250000, "2024-05-02")},
      {"-500|a|b", std::make_pair(-500, "a|b")},
      {"+7|", std::make_pair(7, "")},
      {"9223372036854775807|d", std::make_pair(INT64_MAX, "d")},
      {"250000", std::nullopt},
      {"25a|2024-05-02", std::nullopt},
      {"|2024-05-02", std::nullopt},
      {"-|d", std::nullopt},
      {"+-5|d", std::nullopt},
      {" 5|d", std::nullopt},
      {"1,000|d", std::nullopt},
      {"9223372036854775808|d", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    // Each round overwrites the same key, so a refused text cannot fall back on the value of an
    // earlier case.
    set_meta(db(), "sms_balance_1", c.stored);
    EXPECT_EQ(sms_balance(db(), kCash), c.expected);
  }
  EXPECT_EQ(sms_balance(db(), kBank), std::nullopt);
}

}  // namespace
}  // namespace tindo::testing
