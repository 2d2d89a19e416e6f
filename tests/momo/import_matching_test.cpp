#include <gtest/gtest.h>

#include "books/money_fixture.hpp"
#include "momo/import_matching.hpp"

namespace tindo::testing {
namespace {

constexpr char kCashIn[] = "Cash deposit of UGX 40,000 with Agent ID:12345678.";
constexpr int64_t kSavings = 5;

class ImportMatchingTest : public MoneyTest {
 protected:
  static ParsedMovement sms(const char* kind, int64_t amount, const char* payee = "",
                            const char* raw = "", const char* provider = "") {
    ParsedMovement s;
    s.kind = read_import_kind(kind);
    s.amount = amount;
    s.payee = payee;
    s.raw = raw;
    s.provider = provider;
    s.date = "2025-03-10";
    if (std::string(kind) == "income") s.category_hint = "Client Payments";
    return s;
  }
  void owes(const char* client, const char* phone, int64_t amount, int64_t received = 0,
            const char* due = "2025-03-01") {
    SQLite::Statement c(db(), "INSERT INTO clients(name, phone) VALUES (?1, ?2)");
    c.bind(1, client);
    c.bind(2, phone);
    c.exec();
    SQLite::Statement r(db(),
                        "INSERT INTO receivables(client_id, description, amount, due_date, "
                        "received) VALUES (?1, 'Chairs', ?2, ?3, ?4)");
    r.bind(1, db().getLastInsertRowid());
    r.bind(2, amount);
    r.bind(3, due);
    r.bind(4, received);
    r.exec();
  }
  void order(const char* customer, int64_t total) {
    SQLite::Statement q(db(),
                        "INSERT INTO orders(date, customer, product, qty, sale_total) VALUES "
                        "('2025-03-01', ?1, 'Table', 2, ?2)");
    q.bind(1, customer);
    q.bind(2, total);
    q.exec();
  }
  std::vector<ImportItem> match(std::vector<ParsedMovement> list,
                                std::optional<int64_t> default_account = std::nullopt) {
    return match_import_items(db(), std::move(list), default_account);
  }
};

TEST_F(ImportMatchingTest, PicksAccountsBySidesAndProvider) {
  auto items =
      match({sms("expense", 100, "", "", "MTN MoMo"), sms("expense", 100, "", "", "Airtel Money"),
             sms("transfer_out", 100), sms("transfer_in", 100, "", kCashIn), sms("expense", 100)},
            kAirtel);
  EXPECT_EQ(items[0].account_id, kMtn);
  EXPECT_EQ(items[1].account_id, kAirtel);
  EXPECT_EQ(items[2].account_id, kAirtel);
  EXPECT_EQ(items[2].to_account_id, kCash);
  EXPECT_EQ(items[3].account_id, kCash);
  EXPECT_EQ(items[3].to_account_id, kAirtel);
  EXPECT_EQ(items[4].account_id, kAirtel);
  EXPECT_FALSE(items[4].to_account_id.has_value());

  // The owner's wallet has another name: the default account, else the first wallet.
  db().exec("UPDATE accounts SET name='My MTN' WHERE id=2");
  EXPECT_EQ(match({sms("expense", 100, "", "", "MTN MoMo")}, kBank)[0].account_id, kBank);
  EXPECT_EQ(match({sms("expense", 100, "", "", "MTN MoMo")})[0].account_id, kMtn);

  db().exec("UPDATE accounts SET archived=1 WHERE kind='cash'");
  items = match({sms("transfer_out", 100), sms("transfer_in", 100, "", kCashIn)});
  EXPECT_FALSE(items[0].to_account_id.has_value());
  EXPECT_FALSE(items[1].account_id.has_value());
}

// Money into the account comes out of cash only where the text says cash was paid in at an
// agent or a branch; from a bank it comes out of the owner's bank account, from a savings
// pocket out of the savings account; where the books keep no such place it is income.
TEST_F(ImportMatchingTest, MoneyInComesFromCashOnlyWhereCashWasPaidIn) {
  const struct {
    const char* raw;
    const char* payee;
    std::optional<int64_t> from;  // none: income
    std::optional<int64_t> from_without_bank_or_savings;
  } cases[] = {
      {kCashIn, "", kCash, kCash},
      {"Cash-In of TSh 20,000 from Agent - NEEMA JUMA is successful.", "Neema Juma", kCash, kCash},
      {"On 3/4/26 Give Ksh500.00 cash to Tumaini Agencies Kisumu", "Tumaini Agencies", kCash,
       kCash},
      {"2026-03-02 | CASH DEPOSIT NAKAWA BRANCH | 50000", "", kCash, kCash},
      {"2026-03-02 | DEPOSIT | 50000", "", kCash, kCash},
      {"Business Payment from 303030 - UMOJA BANK via API", "Umoja Bank", kBank, std::nullopt},
      {"CASH DEPOSIT of UGX 48,000 from KIRA BANK U LTD. Bal UGX 48,215.", "Kira Bank U Ltd", kBank,
       std::nullopt},
      {"You have received Ksh3,500.00 from KCB Money Transfer Services", "KCB Money Transfer",
       kBank, std::nullopt},
      {"M-Shwari Withdraw", "M-Shwari", kSavings, std::nullopt},
      {"Send Money Reversal", "", std::nullopt, std::nullopt},
  };
  db().exec("INSERT INTO accounts(name, kind) VALUES ('Akiba', 'savings')");
  for (const bool places : {true, false}) {
    if (!places) db().exec("UPDATE accounts SET archived=1 WHERE kind IN ('bank', 'savings')");
    std::vector<ParsedMovement> list;
    for (const auto& c : cases) list.push_back(sms("transfer_in", 100, c.payee, c.raw));
    const auto items = match(std::move(list), kMtn);
    for (size_t i = 0; i < std::size(cases); ++i) {
      SCOPED_TRACE(cases[i].raw);
      const auto from = places ? cases[i].from : cases[i].from_without_bank_or_savings;
      if (from) {
        EXPECT_EQ(items[i].kind, ImportKind::TransferIn);
        EXPECT_EQ(items[i].account_id, from);
        EXPECT_EQ(items[i].to_account_id, kMtn);
      } else {
        EXPECT_EQ(items[i].kind, ImportKind::Income);
        EXPECT_EQ(items[i].account_id, kMtn);
        EXPECT_FALSE(items[i].to_account_id.has_value());
        EXPECT_EQ(items[i].scope, "business");
      }
    }
  }
  // The statement is the owner's only bank account's: money from a bank has no other to leave.
  db().exec("UPDATE accounts SET archived=0");
  const auto only = match({sms("transfer_in", 100, "Umoja Bank", "from UMOJA BANK")}, kBank);
  EXPECT_EQ(only[0].kind, ImportKind::Income);
  EXPECT_EQ(only[0].account_id, kBank);
  // With a second bank account, and a savings account's statement, the money leaves the other.
  db().exec("INSERT INTO accounts(name, kind) VALUES ('Akiba Two', 'savings')");
  const int64_t second_savings = db().getLastInsertRowid();
  db().exec("INSERT INTO accounts(name, kind) VALUES ('Salary bank', 'bank')");
  const int64_t second_bank = db().getLastInsertRowid();
  const auto other = match({sms("transfer_in", 100, "Umoja Bank", "from UMOJA BANK")}, kBank);
  EXPECT_EQ(other[0].kind, ImportKind::TransferIn);
  EXPECT_EQ(other[0].account_id, second_bank);
  EXPECT_EQ(other[0].to_account_id, kBank);
  const auto pocket = match({sms("transfer_in", 100, "M-Shwari", "M-Shwari Withdraw")}, kSavings);
  EXPECT_EQ(pocket[0].account_id, second_savings);
  EXPECT_EQ(pocket[0].to_account_id, kSavings);
}

TEST_F(ImportMatchingTest, PayeeRulesComeBeforeHintsAndFlagSavedReferences) {
  record(Tx("2025-03-01", "expense", 500, kCash)
             .payee(" Kato ")
             .category(kRent)
             .reference("REF123456"));
  ParsedMovement known = sms("income", 700, "KATO");
  known.reference = "REF123456";
  ParsedMovement fresh = sms("expense", 700, "Nobody");
  fresh.category_hint = "Airtime";
  fresh.reference = "NEW1234567";
  auto items = match({known, fresh, sms("income", 900, "Someone")});
  EXPECT_EQ(items[0].category_id, kRent);
  EXPECT_EQ(items[0].scope, "personal");
  EXPECT_TRUE(items[0].duplicate);
  EXPECT_EQ(items[1].category_id, 5);  // Airtime
  EXPECT_EQ(items[1].scope, "personal");
  EXPECT_FALSE(items[1].duplicate);
  EXPECT_EQ(items[2].category_id, kClientPayments);
  EXPECT_EQ(items[2].scope, "business");
}

// A whole paste's rules and references are read together: each message still gets its own
// payee's rule and its own reference's mark, whatever the texts hold and however often they
// come.
TEST_F(ImportMatchingTest, APastesRulesAndReferencesAreEachMessagesOwn) {
  record(Tx("2025-03-01", "expense", 500, kCash)
             .payee("O\"Brien \\ Sons")
             .category(kRent)
             .reference("12345678901"));
  record(Tx("2025-03-02", "income", 800, kCash)
             .payee("Ökonomie Wasswa")
             .category(kClientPayments)
             .reference("QAB1CD2EF3"));
  struct Row {
    const char* payee;
    const char* reference;
    std::optional<int64_t> category;
    const char* scope;
    bool duplicate;
  };
  const Row rows[] = {
      {"O\"BRIEN \\ SONS", "12345678901", kRent, "personal", true},
      {"ökonomie wasswa", "QAB1CD2EF3", kClientPayments, "personal", true},
      {"O\"Brien \\ Sons", "12345678902", kRent, "personal", false},
      {"Nobody", "12345678901", std::nullopt, "personal", true},
      {"", "", std::nullopt, "personal", false},
      {"O\"Brien", "QAB1CD2EF", std::nullopt, "personal", false},
  };
  std::vector<ParsedMovement> paste;
  for (const Row& row : rows) {
    ParsedMovement s = sms("expense", 100, row.payee);
    if (*row.reference) s.reference = row.reference;
    paste.push_back(s);
  }
  const auto items = match(paste);
  ASSERT_EQ(items.size(), std::size(rows));
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(rows[i].payee);
    EXPECT_EQ(items[i].category_id, rows[i].category);
    EXPECT_EQ(items[i].scope, rows[i].scope);
    EXPECT_EQ(items[i].duplicate, rows[i].duplicate);
  }
}

// Two movements under one code: both are proposed, the later marked, as the books hold a
// code once.
TEST_F(ImportMatchingTest, ALaterMovementUnderAnEarlierCodeIsMarked) {
  ParsedMovement first = sms("income", 700, "Kato");
  first.reference = "AB12CD34EF";
  ParsedMovement second = sms("income", 900, "Kato");
  second.reference = "AB12CD34EF";
  ParsedMovement other = sms("income", 900, "Kato");
  other.reference = "AB12CD34EG";
  const auto items = match({first, second, other});
  ASSERT_EQ(items.size(), 3u);
  EXPECT_FALSE(items[0].duplicate);
  EXPECT_TRUE(items[1].duplicate);
  EXPECT_FALSE(items[2].duplicate);
}

TEST_F(ImportMatchingTest, MatchesByPhoneNameOrTheOnlyEqualAmount) {
  owes("Kato Furniture Ltd", "0772 123 456", 80000);
  owes("Acme Shop Ltd", "", 15000);
  owes("Nakato", "", 25000);
  order("Juma Traders", 40000);
  auto items = match({
      sms("income", 30000, "Someone", "from 256-772-123-456"),  // phone, part payment
      sms("income", 50000, "KATO FURNITURE"),                   // the rest, by name
      sms("income", 30000, "Juma"),                             // orders are never part-paid
      sms("income", 15000, "The Shop Ltd"),                     // stop words only
      sms("income", 25000, "Unknown"),                          // the only equal amount
      sms("expense", 40000, "Juma"),
      sms("transfer_in", 40000, "Juma", kCashIn),
  });
  ASSERT_TRUE(items[0].matched);
  EXPECT_EQ(import_items_json({items[0]})[0]["matched"],
            Json::parse(R"({"kind":"owed","id":1,"name":"Kato Furniture Ltd","what":"Chairs",
                            "due":80000,"exact":false,"by_name":true})"));
  ASSERT_TRUE(items[1].matched);
  EXPECT_EQ(items[1].matched->due, 50000);
  EXPECT_TRUE(items[1].matched->exact);
  EXPECT_FALSE(items[2].matched);
  ASSERT_TRUE(items[3].matched);
  EXPECT_EQ(items[3].matched->name, "Acme Shop Ltd");
  EXPECT_FALSE(items[3].matched->by_name);
  ASSERT_TRUE(items[4].matched);
  EXPECT_EQ(items[4].matched->name, "Nakato");
  EXPECT_FALSE(items[4].matched->by_name);
  EXPECT_FALSE(items[5].matched);
  EXPECT_FALSE(items[6].matched);

  // Two equal amounts, neither named: no guess.
  owes("Other Client", "", 25000);
  EXPECT_FALSE(match({sms("income", 25000, "Unknown")})[0].matched);
  EXPECT_EQ(match({sms("income", 40000, "juma")})[0].matched->what, "2 x Table");
}

TEST_F(ImportMatchingTest, SignificantWordsAndNames) {
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"Kato Furniture Ltd", {"kato", "furniture"}},
      {"THE MR. Mo & Co 2024 Uganda", {}},
      {"\u00c9lise-Nakato's", {"\u00e9lise", "nakato"}},
      {"", {}},
  };
  for (const auto& [text, words] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(significant_words(text), words);
  }
  const MatchCandidate mo{"Mo", "", "", "owed", 1, 10};
  EXPECT_FALSE(names_match("Mo", "Mo", mo));
  const MatchCandidate phone{"X", "+256 (772) 123-456", "", "owed", 1, 10};
  EXPECT_TRUE(names_match("", "call 0772123456", phone));
  EXPECT_FALSE(names_match("", "call 077212345", phone));
}

}  // namespace
}  // namespace tindo::testing
