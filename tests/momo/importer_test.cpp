/*
 * Runs the import through its commands, from pasted text to the rows in the books. parse_sms and
 * parse_statement turn text into proposed items, import_parsed saves a list of items and answers
 * how many were saved and matched, and SQL on the tables shows what was written. Tests of the
 * saving step build their items by hand; tests of the readers check the proposed items, and some
 * send them on to import_parsed, twice where a repeat must save nothing. Checks by transaction id
 * rely on each test starting with no transactions, so ids follow the order of the writes.
 */
#include <gtest/gtest.h>

#include "books/money_fixture.hpp"

namespace tindo::testing {
namespace {

class ImporterTest : public MoneyTest {
 protected:
  // An item the import accepts as it stands, for kinds that need no second account. The date lacks
  // its leading zeros, so a saved 2025-03-09 shows that the import writes it in full. No account
  // becomes an explicit null; reference, balance, source and matched are left out for a test to
  // add.
  static JsonValue item(const char* kind, int64_t amount, std::optional<int64_t> account = kMtn) {
    return {{"raw", "r"},
            {"provider", ""},
            {"kind", kind},
            {"amount", amount},
            {"fee", 0},
            {"payee", ""},
            {"date", "2025-3-9"},
            {"confident", true},
            {"scope", "personal"},
            {"duplicate", false},
            {"account_id", account ? JsonValue(*account) : JsonValue(nullptr)}};
  }
  // Answers the command's two counts: saved, the items written to the books, and matched, those of
  // them also linked to an order or to money owed.
  Json import(const JsonValue& items) { return ok("import_parsed", {{"items", items}}); }
  // The argument is pasted in after FROM, so it may carry a condition too, as in "meta WHERE
  // key='sms_balance_1'".
  int64_t count(const char* table) { return scalar(std::string("SELECT COUNT(*) FROM ") + table); }
};

TEST_F(ImporterTest, SavesItemsSkipsDuplicatesAndDropsWhatTheWriterRefuses) {
  EXPECT_EQ(import(JsonValue::array()), Json::parse(R"({"saved":0,"matched":0})"));
  JsonValue dup = item("expense", 100);
  dup["duplicate"] = true;
  JsonValue referenced = item("expense", 200);
  referenced["reference"] = "ABC1234567";
  JsonValue again = referenced;
  JsonValue no_cash = item("transfer_out", 300);
  JsonValue zero = item("expense", 0);
  JsonValue from_statement = item("income", 400);
  from_statement["source"] = "Imported from statement";
  const JsonValue items = {
      dup, item("expense", 100, std::nullopt), referenced, again, no_cash, zero, from_statement};
  // The 200 and the 400 are saved. Left out, without stopping the rest, are the item marked
  // duplicate, the one with no account, the second with reference ABC1234567, the transfer_out
  // with no to_account_id and the one of amount 0. The repeated reference is caught although both
  // items are in the same list.
  EXPECT_EQ(import(items), Json::parse(R"({"saved":2,"matched":0})"));
  EXPECT_EQ(count("transactions"), 2);
  // An item without a source gets this note; one that has a source, like the 400, gets the source
  // as its note.
  EXPECT_EQ(text("SELECT note FROM transactions WHERE amount=200"), "Imported from SMS");
  EXPECT_EQ(text("SELECT date FROM transactions WHERE amount=200"), "2025-03-09");
  EXPECT_EQ(text("SELECT note FROM transactions WHERE amount=400"), "Imported from statement");
}

TEST_F(ImporterTest, KeepsTheNewestWalletBalance) {
  JsonValue deposit = item("transfer_in", 1000, kCash);
  deposit["to_account_id"] = kMtn;
  deposit["balance"] = 5000;
  JsonValue older = item("expense", 100);
  older["balance"] = 4000;
  older["date"] = "2025-03-08";
  JsonValue same_day = item("expense", 100);
  same_day["balance"] = 4900;
  import({deposit, older});
  // The value holds the balance and its date. A transfer_in reports the wallet the money came
  // into, so the balance goes under to_account_id and not under the account it left. The item of
  // 2025-03-08 comes later in the list, yet its 4000 does not replace the balance of the newer
  // day.
  EXPECT_EQ(text("SELECT value FROM meta WHERE key='sms_balance_2'"), "5000|2025-03-09");
  EXPECT_EQ(count("meta WHERE key='sms_balance_1'"), 0);
  import(JsonValue::array({same_day}));
  // On the same date the later import wins: 4900 replaces 5000.
  EXPECT_EQ(text("SELECT value FROM meta WHERE key='sms_balance_2'"), "4900|2025-03-09");
}

// A message reports its own provider's wallet: booked to another provider's wallet (where the
// owner keeps no wallet of its name) its balance is not that wallet's.
TEST_F(ImporterTest, AWalletKeepsOnlyItsOwnProvidersBalance) {
  const struct {
    const char* provider;
    int64_t account;
    // Whether the account should have a balance entry afterwards. An empty provider contradicts no
    // wallet, so its balance is kept.
    bool kept;
  } cases[] = {
      {"Airtel Money", kMtn, false},   {"M-PESA", kMtn, false},
      {"MTN MoMo", kMtn, true},        {"", kMtn, true},
      {"Airtel Money", kAirtel, true},
  };
  for (const auto& c : cases) {
    // Cases share the wallet kMtn, so an entry left by one case would be counted as kept in the
    // next.
    db().exec("DELETE FROM meta WHERE key LIKE 'sms_balance_%'");
    JsonValue payment = item("expense", 100, c.account);
    payment["provider"] = c.provider;
    payment["balance"] = 7300;
    // The payment itself is saved in each case, also where its balance is not kept. The repeats on
    // one account carry no reference and are not taken for duplicates.
    EXPECT_EQ(import(JsonValue::array({payment}))["saved"], 1);
    const std::string key = "meta WHERE key='sms_balance_" + std::to_string(c.account) + "'";
    EXPECT_EQ(count(key.c_str()), c.kept ? 1 : 0) << c.provider << " on " << c.account;
  }
}

TEST_F(ImporterTest, PostsAMatchedOrderAndKeepsTheIncomeWhenALinkFails) {
  db().exec(
      "INSERT INTO orders(date, customer, product, qty, sale_total, supplier_cost, delivery_cost) "
      "VALUES ('2025-03-01', 'Juma', 'Table', 2, 40000, 15000, 5000), "
      "('2025-03-01', 'Juma', 'Chair', 1, 9000, 0, 0)");
  // An income that claims to pay the given order or other target in full. The ids 1 and 2 used
  // below are the orders in the sequence they were inserted.
  auto linked = [&](const char* kind, int64_t id, int64_t amount) {
    JsonValue v = item("income", amount);
    v["category_id"] = kOtherIncome;
    v["matched"] = {{"kind", kind},  {"id", id},      {"name", "Juma"}, {"what", "x"},
                    {"due", amount}, {"exact", true}, {"by_name", true}};
    return v;
  };
  // Money going out cannot pay an order: this item is saved as an expense and does not count as
  // matched.
  JsonValue expense_with_match = linked("order", 2, 500);
  expense_with_match["kind"] = "expense";
  const Json result =
      import({linked("order", 1, 40000), linked("order", 2, 9000), linked("order", 1, 40000),
              linked("bogus", 1, 1), expense_with_match});
  // All five items are saved, but just the first payment of each order is matched. The cost posted
  // along with order 1 is a sixth transaction and is not part of the count.
  EXPECT_EQ(result, Json::parse(R"({"saved":5,"matched":2})"));
  // The income takes id 1 and the cost id 2, so the payment of order 2 is transaction 3 and the
  // failed repeat for order 1 is transaction 4.
  EXPECT_EQ(
      text("SELECT status || ' ' || income_tx_id || ' ' || expense_tx_id FROM orders WHERE id=1"),
      "paid 1 2");
  // Both costs of order 2 are 0, so no cost transaction is written for it.
  EXPECT_EQ(text("SELECT expense_tx_id FROM orders WHERE id=2"), "NULL");
  // The link replaces what the item asked for: the order's own text becomes the note, personal
  // becomes business, and category 18 takes the place of kOtherIncome.
  EXPECT_EQ(text("SELECT note || '|' || scope || '|' || category_id FROM transactions WHERE id=1"),
            "Order #1: 2 x Table|business|18");
  // The cost is supplier_cost plus delivery_cost, 15000 + 5000 = 20000, and is not multiplied by
  // the quantity of 2. It is dated as the payment, not as the order of 2025-03-01.
  EXPECT_EQ(text("SELECT amount || ' ' || ref || ' ' || category_id || ' ' || date FROM "
                 "transactions WHERE id=2"),
            "20000 order-1-cost 13 2025-03-09");
  // The second link to order 1 failed: its income stays, as business, with its own category.
  EXPECT_EQ(text("SELECT note || '|' || scope || '|' || category_id FROM transactions WHERE id=4"),
            "Imported from SMS|business|19");
}

TEST_F(ImporterTest, PaysMatchedMoneyOwedAndKeepsTheIncomeWhenThePaymentIsRefused) {
  db().exec(
      "INSERT INTO clients(name) VALUES ('Kato');"
      "INSERT INTO receivables(client_id, description, amount, due_date) "
      "VALUES (1, 'Chairs', 80000, '2025-03-01')");
  // Each payment states 80000 as due, even after earlier ones have lowered it. What may still be
  // paid is taken from the receivable itself, or the 60000 below would pass.
  auto paying = [&](int64_t amount) {
    JsonValue v = item("income", amount);
    v["category_id"] = kOtherIncome;
    v["matched"] = {{"kind", "owed"}, {"id", 1},        {"name", "Kato"}, {"what", "Chairs"},
                    {"due", 80000},   {"exact", false}, {"by_name", true}};
    return v;
  };
  EXPECT_EQ(import({paying(30000), paying(60000), paying(50000)}),
            Json::parse(R"({"saved":3,"matched":2})"));
  // The first 30000 leaves 50000 owed, so 60000 is refused as too much and the last 50000 settles
  // it: 30000 + 50000 = 80000.
  EXPECT_EQ(text("SELECT received || ' ' || status FROM receivables"), "80000 paid");
  // The payments point to transactions 1 and 3. Number 2 is the income of the refused payment,
  // which is why three are saved and two matched.
  EXPECT_EQ(text("SELECT group_concat(transaction_id || ':' || amount || ':' || date, ' ') FROM "
                 "receivable_payments"),
            "1:30000:2025-03-09 3:50000:2025-03-09");
  // The refused one stays as a business income of client payments.
  EXPECT_EQ(text("SELECT scope || ' ' || category_id FROM transactions WHERE id=2"), "business 17");
}

TEST_F(ImporterTest, DuesBeyond64BitsAnswerASentence) {
  // What is still owed is the amount less what was received: 9223372036854775807 - (-1) is one
  // more than an int64_t can hold.
  db().exec(
      "INSERT INTO clients(name) VALUES ('Kato');"
      "INSERT INTO receivables(client_id, amount, due_date, received) "
      "VALUES (1, 9223372036854775807, '2025-03-01', -1)");
  // The dues are worked out when the message is read, to look for a match, so the error comes from
  // parse_sms and not from the later import.
  EXPECT_EQ(error("parse_sms", {{"text", "Received UGX 5,000 from Kato"}}),
            "That amount is too large");
}

TEST_F(ImporterTest, RefusesTheWholeListWhenAnItemDoesNotRead) {
  JsonValue bad = item("expense", 100);
  bad.erase("scope");
  // An item that cannot be read refuses the list, whereas one that reads but cannot be written is
  // dropped by itself. The sound item comes first here, so the count of 0 below shows that nothing
  // before the bad one stays in the books.
  EXPECT_EQ(error("import_parsed", {{"items", {item("expense", 100), bad}}}),
            "invalid args `items` for command `import_parsed`: missing field `scope`");
  EXPECT_EQ(count("transactions"), 0);
}

TEST_F(ImporterTest, ParseSmsProposesItemsAndTheSamePasteAgainIsAllDuplicates) {
  const std::string paste =
      "You have sent UGX 20,000 to JOHN DOE (256772000000) on 09/03/2025. Fee UGX 500. Balance "
      "UGX 1,930,000. Transaction ID: 12345678901\n\n"
      "Hello, this is no payment\n\n"
      "Y'ello. You have received UGX 50,000 from MAMA ROSE on 2025-03-08. Your new balance is "
      "UGX 75,000. Financial Transaction Id: 9876543210.";
  const Json items = ok("parse_sms", {{"text", paste}, {"defaultAccount", kAirtel}});
  // Blank lines part the messages. The middle one is no payment and gives no item, so three
  // messages give two items.
  ASSERT_EQ(items.size(), 2u);
  // The default account fills in for the first message; the second goes to kMtn in spite of the
  // default, so what a message tells of its wallet comes first.
  EXPECT_EQ(items[0]["account_id"], kAirtel);
  EXPECT_EQ(items[1]["account_id"], kMtn);
  EXPECT_EQ(items[1]["category_id"], kClientPayments);
  EXPECT_EQ(ok("import_parsed", {{"items", items}}), Json::parse(R"({"saved":2,"matched":0})"));
  for (const auto& again : ok("parse_sms", {{"text", paste}})) EXPECT_TRUE(again["duplicate"]);
  // These are the items of the first read, not yet marked as duplicates, sent once more. Saving
  // none of them shows that import_parsed looks in the books itself and does not rely on the mark.
  EXPECT_EQ(ok("import_parsed", {{"items", items}}), Json::parse(R"({"saved":0,"matched":0})"));
}

TEST_F(ImporterTest, StatementWithAndWithoutMappingAndImportedTwice) {
  // The text starts with two byte order marks and two title lines before the real header, parts
  // its cells with semicolons, and ends in a row whose date cannot be read.
  const std::string statement =
      "\xEF\xBB\xBF\xEF\xBB\xBF"
      "ACME BANK\nAccount 123\n"
      "Date;Details;Money in;Money out;Balance\n"
      "05/03/2025;Payment received from JOHN DOE;7,000;;9,000\n"
      "05/03/2025;Boda to town;;3,000;6,000\n"
      "05/03/2025;Boda to town;;3,000;3,000\n"
      "not a date;x;1;;\n";
  const Json reply = ok("parse_statement", {{"text", statement}, {"accountId", kBank}});
  EXPECT_EQ(reply["headers"],
            Json::parse(R"(["Date","Details","Money in","Money out","Balance"])"));
  // The numbers are column positions counted from 0, and null stands for a column the statement
  // does not have. The balance column, position 4, has no place in the mapping.
  EXPECT_EQ(reply["mapping"], Json::parse(R"({"date":0,"details":1,"amount":null,"money_in":2,
      "money_out":3,"direction":null,"fee":null,"reference":null})"));
  // The row without a date is the one counted; the title lines above the header are not.
  EXPECT_EQ(reply["skipped"], 1);
  ASSERT_EQ(reply["items"].size(), 3u);
  EXPECT_EQ(reply["items"][0]["payee"], "John Doe");
  EXPECT_EQ(reply["items"][0]["source"], "Imported from statement");
  EXPECT_EQ(reply["items"][0]["account_id"], kBank);
  // A row without a reference of its own gets one made up, with the date and amount in it. The two
  // boda rows differ in their balances, 6,000 and 3,000, yet get the same base, so the second
  // takes "-2" and both can be saved.
  EXPECT_EQ(reply["items"][1]["reference"], "st-2025-03-05-3000-86e4d02e");
  EXPECT_EQ(reply["items"][2]["reference"], "st-2025-03-05-3000-86e4d02e-2");
  EXPECT_EQ(reply["items"][1]["category_id"], kTransport);
  EXPECT_EQ(ok("import_parsed", {{"items", reply["items"]}}),
            Json::parse(R"({"saved":3,"matched":0})"));
  // Reading the same text again makes the same references, "-2" included, and that is how the
  // second import finds the rows already saved.
  const Json again = ok("parse_statement", {{"text", statement}, {"accountId", kBank}});
  EXPECT_EQ(ok("import_parsed", {{"items", again["items"]}}),
            Json::parse(R"({"saved":0,"matched":0})"));

  const std::string bare = "05/03/2025\tSale\t500\n06/03/2025\tSale\t600\n";
  // With no header line the columns get numbered names. Nothing tells which one is the amount, so
  // both rows are counted as skipped and no item is proposed.
  const Json guessed = ok("parse_statement", {{"text", bare}, {"accountId", kBank}});
  EXPECT_EQ(guessed["headers"], Json::parse(R"(["Column 1","Column 2","Column 3"])"));
  EXPECT_EQ(guessed["items"].size(), 0u);
  EXPECT_EQ(guessed["skipped"], 2);
  // Positions given by the caller are enough to read the same text. Columns that are not there may
  // be left out of the mapping, and the first line is read as a row, not lost as a header.
  const Json mapped =
      ok("parse_statement", {{"text", bare},
                             {"accountId", kBank},
                             {"mapping", {{"date", 0}, {"details", 1}, {"amount", 2}}}});
  EXPECT_EQ(mapped["headers"], guessed["headers"]);
  EXPECT_EQ(mapped["mapping"]["amount"], 2);
  EXPECT_EQ(mapped["items"].size(), 2u);
  EXPECT_EQ(mapped["skipped"], 0);

  // A mark, blanks and bare separators hold no cell with content, so such a file counts as empty.
  EXPECT_EQ(error("parse_statement", {{"text", "\xEF\xBB\xBF ;;\n\n"}, {"accountId", kBank}}),
            "The file is empty");
}

TEST_F(ImporterTest, AChargeUnderItsPaymentsReceiptIsThePaymentsFee) {
  // The first charge follows its payment and the second comes before it, so neither order may be
  // relied on. The last two rows share a receipt, but both are payments.
  const std::string statement =
      "Receipt No.,Completion Time,Details,Transaction Status,Paid In,Withdrawn,Balance\n"
      "SC12AB34CD,2025-03-05 10:15:00,Pay Bill to 888880 - KPLC PREPAID Acc. 1234,Completed,,"
      "-1500.00,2500.00\n"
      "SC12AB34CD,2025-03-05 10:15:00,Pay Bill Charge,Completed,,-23.00,2477.00\n"
      "SC98ZY76XW,2025-03-05 12:00:00,Customer Transfer of Funds Charge,Completed,,-13.00,"
      "2464.00\n"
      "SC98ZY76XW,2025-03-05 12:00:00,Customer Transfer to - 2547***123 JOHN OTIENO,Completed,,"
      "-700.00,1764.00\n"
      "SC55PQ66RS,2025-03-06 09:00:00,Funds received from - 2547***456 MARY AKINYI,Completed,"
      "2000.00,,3764.00\n"
      "SC55PQ66RS,2025-03-06 09:00:00,Funds received from - 2547***456 MARY AKINYI,Completed,"
      "2000.00,,5764.00\n";
  const Json reply = ok("parse_statement", {{"text", statement}, {"accountId", kBank}});
  // Six rows give four items: the two charges become the fees 23 and 13 of their payments. The two
  // receipts of 2000 under SC55PQ66RS stay apart, as neither is a charge.
  ASSERT_EQ(reply["items"].size(), 4u) << reply.dump();
  const struct {
    const char* kind;
    int64_t amount;
    int64_t fee;
    const char* payee;
    const char* reference;
  } expected[] = {
      {"expense", 1500, 23, "Kplc Prepaid", "SC12AB34CD"},
      {"expense", 700, 13, "John Otieno", "SC98ZY76XW"},
      {"income", 2000, 0, "Mary Akinyi", "SC55PQ66RS"},
      {"income", 2000, 0, "Mary Akinyi", "SC55PQ66RS-2"},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const Json& item = reply["items"][i];
    EXPECT_EQ(item["kind"], expected[i].kind);
    EXPECT_EQ(item["amount"], expected[i].amount);
    EXPECT_EQ(item["fee"], expected[i].fee);
    EXPECT_EQ(item["payee"], expected[i].payee);
    EXPECT_EQ(item["reference"], expected[i].reference);
  }
  // The "-2" on the repeated receipt keeps the second 2000 from being dropped as a duplicate of
  // the first.
  EXPECT_EQ(ok("import_parsed", {{"items", reply["items"]}}),
            Json::parse(R"({"saved":4,"matched":0})"));
}

TEST_F(ImporterTest, AChargeJoinsItsOwnPaymentWhateverRowsStandBetween) {
  // The charge of AA1 comes two rows after its payment, that of BB2 right after the payment of
  // EE5, and that of DD4 before its own payment with two rows between.
  const std::string statement =
      "Receipt No.,Completion Time,Details,Paid In,Withdrawn\n"
      "AA1,2025-03-05 10:00:00,Pay Bill to 888880 - KPLC PREPAID,,-1500.00\n"
      "BB2,2025-03-05 10:05:00,Customer Transfer to - 2547***123 JOHN OTIENO,,-700.00\n"
      "CC3,2025-03-05 10:07:00,Funds received from - 2547***456 MARY AKINYI,2000.00,\n"
      "AA1,2025-03-05 10:00:00,Pay Bill Charge,,-23.00\n"
      "DD4,2025-03-05 11:00:00,Customer Transfer of Funds Charge,,-13.00\n"
      "EE5,2025-03-05 11:30:00,Merchant Payment to 5544 - JAVA HOUSE,,-400.00\n"
      "BB2,2025-03-05 10:05:00,Customer Transfer of Funds Charge,,-11.00\n"
      "DD4,2025-03-05 11:00:00,Customer Transfer to - 2547***789 PETER KAMAU,,-900.00\n";
  const Json reply = ok("parse_statement", {{"text", statement}, {"accountId", kBank}});
  // Items stand in the order in which their receipts first appear: DD4 comes before EE5 because
  // its charge row does, though its payment is the last row. EE5 keeps a fee of 0, since the
  // charge below it has the receipt of BB2.
  const std::tuple<const char*, int64_t, int64_t, const char*> expected[] = {
      {"AA1", 1500, 23, "Kplc Prepaid"}, {"BB2", 700, 11, "John Otieno"},
      {"CC3", 2000, 0, "Mary Akinyi"},   {"DD4", 900, 13, "Peter Kamau"},
      {"EE5", 400, 0, "Java House"},
  };
  ASSERT_EQ(reply["items"].size(), std::size(expected)) << reply.dump();
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    const auto& [reference, amount, fee, payee] = expected[i];
    const Json& item = reply["items"][i];
    EXPECT_EQ(item["reference"], reference);
    EXPECT_EQ(item["amount"], amount);
    EXPECT_EQ(item["fee"], fee);
    EXPECT_EQ(item["payee"], payee);
  }
}

// Layouts of real exports: the other party in columns of its own, the name beside a number,
// one amount column with the charges in columns beside it.
TEST_F(ImporterTest, StatementLayoutsGiveTheOtherPartyAndEveryCharge) {
  struct Row {
    const char* direction;
    int64_t amount;
    // The sum of the charge columns in the row: 880 in Fees and 100 in Taxes give 980, and 500 in
    // Charge with 50 in Excise Duty gives 550.
    int64_t fee;
    // A number beside a name is dropped. A number alone is kept for a transfer, but a cash
    // withdrawal to one is called "Cash withdrawal". With no other party the description serves,
    // as for "Airtime", and the payee is empty where the row offers nothing.
    const char* payee;
  };
  // In the layouts with two party columns, the owner is the party that recurs from row to row: on
  // the sending side the money went out, on the receiving side it came in, and the payee is taken
  // from the opposite column. The last layout tells the direction by the sign of its amount.
  const struct {
    const char* layout;
    std::string text;
    std::vector<Row> rows;
  } cases[] = {
      {"receiver and sender columns, pasted",
       "Id\tDate\tTransaction Type\tAmount (RWF)\tFee (RWF)\tReceiver\tSender\tBalance (RWF)\n"
       "1\t2024-08-23 10:12:05\tDEPOSIT\t25000\t0\t250795963036\t\t31400\n"
       "2\t2024-08-24 13:40:22\tTRANSFER\t5000\t100\t250788214907 Jean Bosco Niyonzima\t"
       "250795963036\t26300\n"
       "3\t2024-08-25 08:05:50\tPAYMENT\t3500\t0\tDiane Ingabire 43862\t250795963036\t22800\n"
       "4\t2024-08-26 18:30:11\tTRANSFER\t12000\t0\t250795963036\t250782609341 Jeanne Uwase\t"
       "34800\n"
       "5\t2024-08-27 16:02:44\tWITHDRAWAL\t20000\t350\tAgent Olivier 250788305126\t"
       "250795963036\t14450\n",
       {{"in", 25000, 0, ""},
        {"out", 5000, 100, "Jean Bosco Niyonzima"},
        {"out", 3500, 0, "Diane Ingabire"},
        {"in", 12000, 0, "Jeanne Uwase"},
        {"out", 20000, 350, "Agent Olivier"}}},
      {"from and to columns, fees and taxes apart",
       "MTN Mobile Money Statement\nMobile Number,256772408153\n"
       "Date,Transaction Type,Description,Transaction ID,From,To,Amount,Fees,Taxes,Balance\n"
       "19-09-2026 14:07:27,Cash Out,Cash to RASHIDA,35347201958,BRIANOKELLO,RASHIDA,"
       "\"UGX20,000\",UGX 880,UGX 100,\"UGX 99,127\"\n"
       "17-09-2026 19:55:03,Transfer,Transfer to BRIAN,35329405718,SSEKANDI,BRIANOKELLO,"
       "\"UGX50,000\",UGX 0,UGX 0,\"UGX 135,607\"\n"
       "14-09-2026 17:44:09,Payment,Payment for UMEME LIMITED,35302719486,BRIANOKELLO,"
       "UMEME LIMITED,\"UGX45,000\",\"UGX 1,000\",UGX 0,\"UGX 9,607\"\n",
       {{"out", 20000, 980, "Rashida"},
        {"in", 50000, 0, "Ssekandi"},
        {"out", 45000, 1000, "Umeme Limited"}}},
      {"an agent's number alone in the to column names no agent",
       "Date,Transaction Type,Description,From,To,Amount\n"
       "02-10-2026 09:10:00,CASH_OUT,Cash out,256772408153,256788000111,\"UGX15,000\"\n"
       "03-10-2026 11:00:00,Transfer,Sent,256772408153,256701111111,\"UGX2,000\"\n"
       "04-10-2026 12:00:00,Transfer,Got,256702222222,256772408153,\"UGX3,000\"\n",
       {{"out", 15000, 0, "Cash withdrawal"},
        {"out", 2000, 0, "256701111111"},
        {"in", 3000, 0, "256702222222"}}},
      {"a signed amount, an other-party column, charge and excise duty apart",
       "Date,Description,Other Party,Amount,Charge,Excise Duty,Balance\n"
       "2026-05-02,Money transfer,0772 111222 - NAKATO SARAH,-50000,500,50,10000\n"
       "2026-05-03,Money received,KATO JOHN 0701234567,80000,0,0,90000\n"
       "2026-05-04,Airtime,,-1000,,,89000\n",
       {{"out", 50000, 550, "Nakato Sarah"},
        {"in", 80000, 0, "Kato John"},
        {"out", 1000, 0, "Airtime"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    const Json reply = ok("parse_statement", {{"text", c.text}, {"accountId", kBank}});
    // Must stop the test on a wrong count, because the loop below reads the items by the positions
    // of the expected rows.
    ASSERT_EQ(reply["items"].size(), c.rows.size()) << reply.dump();
    for (size_t i = 0; i < c.rows.size(); ++i) {
      SCOPED_TRACE(i);
      const Json& item = reply["items"][i];
      // Cash put in or taken out may be proposed as a transfer instead of income or expense, so
      // the kinds are brought down to the direction alone.
      const bool in = item["kind"] == "income" || item["kind"] == "transfer_in";
      EXPECT_EQ(in ? "in" : "out", std::string(c.rows[i].direction));
      EXPECT_EQ(item["amount"], c.rows[i].amount);
      EXPECT_EQ(item["fee"], c.rows[i].fee);
      EXPECT_EQ(item["payee"], c.rows[i].payee);
    }
  }
}

TEST_F(ImporterTest, ATransferRowTakesItsDirectionFromTheStatementsColumns) {
  // The amounts have no sign and "Transfer" is used both ways. One number is a party to all four
  // rows: it sends in 101, 103 and 104 and receives in 102, where the balance also rises, 80000 +
  // 45000 = 125000.
  const std::string statement =
      "Id,Date,Transaction Type,From,To,Amount,Fee,Balance\n"
      "101,2025-03-01,Transfer,256770000001,256701111111,\"20,000\",500,80000\n"
      "102,2025-03-02,Transfer,256702222222,256770000001,\"45,000\",0,125000\n"
      "103,2025-03-03,Payment,256770000001,CITY POWER,\"10,000\",0,115000\n"
      "104,2025-03-04,Transfer,256770000001,256703333333,\"5,000\",0,110000\n";
  const Json reply = ok("parse_statement", {{"text", statement}, {"accountId", kBank}});
  ASSERT_EQ(reply["items"].size(), 4u);
  const std::tuple<const char*, const char*> expected[] = {
      {"expense", "256701111111"},
      {"income", "256702222222"},
      {"expense", "City Power"},
      {"expense", "256703333333"},
  };
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(reply["items"][i]["kind"], std::get<0>(expected[i]));
    EXPECT_EQ(reply["items"][i]["payee"], std::get<1>(expected[i]));
  }
  // A signed amount column keeps its sign for a "Transfer" row; a debit or credit mark says the
  // sign whatever the amount's own.
  const Json signed_rows =
      ok("parse_statement", {{"text",
                              "Date,Type,Details,Amount\n2025-03-01,Transfer,Savings,"
                              "-5000\n2025-03-02,Credit,Salary,9000\n"
                              "2025-03-03,DR,Rent to OKOT,4000\n2025-03-04,Cr,Refund,-700\n"
                              "2025-03-05,Dr.,Water,300\n"},
                             {"accountId", kBank}});
  ASSERT_EQ(signed_rows["items"].size(), 5u);
  // The plain -5000 is money out. After that the mark decides: DR makes the unsigned 4000 an
  // expense and Cr makes -700 an income. Case and a closing full stop, as in "Dr.", make no
  // difference.
  const char* signed_kinds[] = {"expense", "income", "expense", "income", "expense"};
  for (size_t i = 0; i < std::size(signed_kinds); ++i) {
    EXPECT_EQ(signed_rows["items"][i]["kind"], signed_kinds[i]) << i;
  }
}

TEST_F(ImporterTest, PastesAndStatementsBeyondAnyRealOneAreRefusedWithTheBound) {
  // Stops at the first length above 4 MB, 4194304 bytes, so the paste is over the bound by less
  // than one message.
  std::string paste;
  while (paste.size() <= (4u << 20)) paste += "Sent UGX 1,000 to A. TID 12345678\n\n";
  EXPECT_EQ(error("parse_sms", {{"text", paste}}),
            "That is too much to read at once: paste up to 20,000 messages (4 MB of text) at a "
            "time.");
  std::string many;
  // Counting from 0 through 20000 gives 20001 messages, one too many. At 7 bytes each they make
  // about 140 KB, so here the number of messages is what refuses the paste, not its size.
  for (int i = 0; i <= 20000; ++i) many += "UGX 1\n\n";
  EXPECT_EQ(error("parse_sms", {{"text", many}}),
            "That is too much to read at once: paste up to 20,000 messages (4 MB of text) at a "
            "time.");
  std::string rows = "Date,Details,Amount\n";
  // These are 100026 rows of 13 bytes, about 1.3 MB: far below 32 MB, so the bound on rows is the
  // one that is met.
  for (int i = 0; i <= 100025; ++i) rows += "1/3/2025,x,1\n";
  const std::string too_long =
      "That statement is too long to read at once: up to 100,000 rows (32 MB) can be read at a "
      "time.";
  EXPECT_EQ(error("parse_statement", {{"text", rows}, {"accountId", kBank}}), too_long);
  // One byte over 32 MB and nothing but spaces. The answer is the sentence about length and not
  // "The file is empty", so the size is checked before the content is looked at.
  EXPECT_EQ(
      error("parse_statement", {{"text", std::string((32u << 20) + 1, ' ')}, {"accountId", kBank}}),
      too_long);
  // Just below the bounds a paste is read.
  EXPECT_EQ(ok("parse_sms", {{"text", "Sent UGX 1,000 to A. TID 12345678"}}).size(), 1u);
}

}  // namespace
}  // namespace tindo::testing
