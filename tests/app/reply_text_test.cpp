// The exact text of the large replies on fixed books: how a reply is built may change, the
// bytes the page receives may not.
#include <gtest/gtest.h>

#include "owed/owed_fixture.hpp"
#include "shell/bridge.hpp"

namespace tindo::testing {
namespace {

// Books with varied rows for the replies to show. Ids and history entries are numbered in the
// order of the calls in SetUp, and the expected texts contain those numbers, so a call added or
// moved here shifts them: the transactions give history entries 1 to 7, the clients and debts 8 to
// 15, and the orders 16 to 19.
class ReplyTextTest : public OwedFixture {
 protected:
  void SetUp() override {
    // The expected texts rest on the fixture's fixed time, 2025-03-10 09:00:00: the history prints
    // it on each entry, and overdue and days_left are counted from that day.
    OwedFixture::SetUp();
    // The quotes in the payee have to come back as backslash and quote, both in the list and
    // inside the history's summary.
    record(Tx("2025-03-01", "income", 250000, kMtn).category(kSales).payee("Okello \"Big\" Shop"));
    record(Tx("2025-03-02", "expense", 12000, kCash).category(kFood).payee("Owino").note("rice"));
    // A transfer is the one row with a to_account and no category, so it covers both null and
    // filled forms of those keys. The fee of 1500 is reported beside the 50000, not added to it.
    record(Tx("2025-03-03", "transfer", 50000, kMtn).to(kBank).fee(1500).reference("TX9"));
    // Saved twice under one id: the first call inserts 7000 and returns the id, the second
    // replaces the row. The list shows just the 8000, while the history keeps the add as entry 4
    // and the edit as entry 5, whose changes are the amount, the category, the scope and the
    // payee.
    const int64_t edited = record(Tx("2025-03-04", "expense", 7000, kAirtel).payee("Boda"));
    record(Tx("2025-03-04", "expense", 8000, kAirtel)
               .id(edited)
               .category(kTransport)
               .payee("Boda \u00e9t\u00e9")
               .scope("business"));
    // Added and then deleted, so the list has no row 5, but the history holds both steps as
    // entries 6 and 7. Entry 7 is the one entry with can_restore true.
    const int64_t gone = record(Tx("2025-03-05", "expense", 900, kCash).payee("Gone"));
    ok("delete_transaction", {{"id", gone}});

    const int64_t kato = client("Kato", "0772000000");
    // An archived client with an open debt separates two replies. The owed reply still lists her
    // 20000 and counts it in the total, 40000 + 30000 + 20000 + 15000 = 105000, but leaves her out
    // of its clients. The credit book leaves her out altogether: 70000 + 15000 = 85000.
    const int64_t amina = client("amina", "", /*archived=*/1);
    // Due the day before today with 10000 of 50000 received: 40000 outstanding, days_left -1, and
    // the whole of overdue_total.
    owes(kato, 50000, "2025-03-09", 10000, "open", "chairs");
    // Due today, which is the edge: days_left is 0 and the debt is not yet overdue.
    owes(kato, 30000, "2025-03-10", 0, "open", "table");
    owes(amina, 20000, "2025-03-11");
    // Fully received, so it is not overdue although its due date passed nine days ago. It has the
    // earliest due date of the five debts, yet it comes last in the reply, after the open ones.
    owes(kato, 40000, "2025-03-01", 40000, "paid", "bench");
    // Zawadi is not a client yet, so this one call adds both client 3 and debt 5, which are
    // history entries 14 and 15. No due date is given, and the reply shows one thirty days from
    // today, 2025-04-09.
    ok("credit_give", {{"client", "Zawadi"}, {"amount", 15000}, {"what", "soap"}});

    // Profit is the sale less both costs: 80000 - 50000 - 5000 = 25000.
    save_order({nullptr, "2025-03-02", "Kato", "Chair", 2, 80000, 50000, 5000, "paid", "blue"});
    // The same product as the order above but for case and outer spaces. The spaces are gone in
    // the reply, and by_product joins the two orders into one row: quantity 2 + 1 = 3, sale 80000
    // + 40000 = 120000, cost 55000 + 20000 = 75000, profit 45000.
    save_order({nullptr, "2025-03-02", "Amina", " chair ", 1, 40000, 20000, 0, "delivered"});
    // A pending order is listed, but it stays out of by_product and the sale total and is counted
    // in pending_count and pending_sale instead. Its empty customer adds no name to the customers
    // list.
    save_order({nullptr, "2025-03-03", "", "T\u00e9ble", 1, 90000, 60000, 0, "pending"});
    // Dated before the month asked for, so it is in neither the orders nor the totals of March.
    // Its product and customer still appear in the reply's products and customers, which are not
    // limited to the month.
    save_order({nullptr, "2025-02-27", "Old", "Stool", 1, 10000, 0, 0, "paid"});
  }

  // The values go by position: id, date, customer, product, quantity, sale, supplier cost,
  // delivery cost, status, note. A null id makes a new order, and a note left off the end is shown
  // as an empty text.
  void save_order(const JsonValue& order) { ok("save_order", {{"order", order}}); }

  // Returns the reply wrapped as the page receives it. The check is an EXPECT because an ASSERT
  // cannot be used in a function that returns a value; a failed command therefore reports its
  // error here and goes on to the caller's comparison.
  std::string reply_text(const std::string& name, const nlohmann::json& args) {
    const Reply reply = call(name, args);
    EXPECT_TRUE(reply.ok) << reply.error;
    return Bridge::reply_envelope(reply);
  }
};

TEST_F(ReplyTextTest, EachReplyKeepsItsBytes) {
  const struct {
    const char* command;
    nlohmann::json args;
    // The expected bytes, cut into adjacent literals that the compiler joins. The cut after \xA9
    // in front of "ble" is needed: b is a hex digit, so without it the escape would run on into
    // the word.
    const char* text;
  } cases[] = {
      {"list_transactions",
       {{"filter", {{"from", "2025-03-01"}, {"to", "2025-03-31"}}}},
       "{\"ok\":[{\"id\":4,\"date\":\"2025-03-04\",\"kind\":\"expense\",\"amount\":8000,\"fee\":0,"
       "\"account_id\":3,\"account\":\"Airtel "
       "Money\",\"to_account_id\":null,\"to_account\":null,\"category_id\":3,\"category\":"
       "\"Transport & Fuel\",\"color\":\"#ef4444\",\"scope\":\"business\",\"payee\":\"Boda "
       "\xC3\xA9t\xC3\xA9\",\"note\":\"\",\"reference\":null},{\"id\":3,\"date\":\"2025-03-03\","
       "\"kind\":\"transfer\",\"amount\":50000,\"fee\":1500,\"account_id\":2,\"account\":\"MTN "
       "MoMo\",\"to_account_id\":4,\"to_account\":\"Bank\",\"category_id\":null,\"category\":null,"
       "\"color\":null,\"scope\":\"personal\",\"payee\":\"\",\"note\":\"\",\"reference\":\"TX9\"},{"
       "\"id\":2,\"date\":\"2025-03-02\",\"kind\":\"expense\",\"amount\":12000,\"fee\":0,\"account_"
       "id\":1,\"account\":\"Cash\",\"to_account_id\":null,\"to_account\":null,\"category_id\":2,"
       "\"category\":\"Food & "
       "Groceries\",\"color\":\"#f59e0b\",\"scope\":\"personal\",\"payee\":\"Owino\",\"note\":"
       "\"rice\",\"reference\":null},{\"id\":1,\"date\":\"2025-03-01\",\"kind\":\"income\","
       "\"amount\":250000,\"fee\":0,\"account_id\":2,\"account\":\"MTN "
       "MoMo\",\"to_account_id\":null,\"to_account\":null,\"category_id\":18,\"category\":"
       "\"Sales\",\"color\":\"#65a30d\",\"scope\":\"personal\",\"payee\":\"Okello \\\"Big\\\" "
       "Shop\",\"note\":\"\",\"reference\":null}]}"},
      {"owed", nlohmann::json::object(),
       "{\"ok\":{\"items\":[{\"id\":1,\"client_id\":1,\"client\":\"Kato\",\"phone\":\"0772000000\","
       "\"description\":\"chairs\",\"amount\":50000,\"due_date\":\"2025-03-09\",\"received\":10000,"
       "\"outstanding\":40000,\"status\":\"open\",\"overdue\":true,\"days_left\":-1},{\"id\":2,"
       "\"client_id\":1,\"client\":\"Kato\",\"phone\":\"0772000000\",\"description\":\"table\","
       "\"amount\":30000,\"due_date\":\"2025-03-10\",\"received\":0,\"outstanding\":30000,"
       "\"status\":\"open\",\"overdue\":false,\"days_left\":0},{\"id\":3,\"client_id\":2,"
       "\"client\":\"amina\",\"phone\":\"\",\"description\":\"\",\"amount\":20000,\"due_date\":"
       "\"2025-03-11\",\"received\":0,\"outstanding\":20000,\"status\":\"open\",\"overdue\":false,"
       "\"days_left\":1},{\"id\":5,\"client_id\":3,\"client\":\"Zawadi\",\"phone\":\"\","
       "\"description\":\"soap\",\"amount\":15000,\"due_date\":\"2025-04-09\",\"received\":0,"
       "\"outstanding\":15000,\"status\":\"open\",\"overdue\":false,\"days_left\":30},{\"id\":4,"
       "\"client_id\":1,\"client\":\"Kato\",\"phone\":\"0772000000\",\"description\":\"bench\","
       "\"amount\":40000,\"due_date\":\"2025-03-01\",\"received\":40000,\"outstanding\":0,"
       "\"status\":\"paid\",\"overdue\":false,\"days_left\":-9}],\"clients\":[{\"id\":1,\"name\":"
       "\"Kato\",\"phone\":\"0772000000\",\"note\":\"\"},{\"id\":3,\"name\":\"Zawadi\",\"phone\":"
       "\"\",\"note\":\"\"}],\"total_outstanding\":105000,\"overdue_total\":40000,\"overdue_"
       "count\":1,\"open_count\":4}}"},
      {"credit_book", nlohmann::json::object(),
       "{\"ok\":{\"customers\":[{\"client_id\":1,\"name\":\"Kato\",\"phone\":\"0772000000\","
       "\"balance\":70000,\"oldest_days\":0},{\"client_id\":3,\"name\":\"Zawadi\",\"phone\":\"\","
       "\"balance\":15000,\"oldest_days\":0}],\"total\":85000,\"owing\":2}}"},
      {"orders_page",
       {{"month", "2025-03"}},
       "{\"ok\":{\"month\":\"2025-03\",\"orders\":[{\"id\":3,\"date\":\"2025-03-03\",\"customer\":"
       "\"\",\"product\":\"T\xC3\xA9"
       "ble\",\"qty\":1,\"sale_total\":90000,\"supplier_cost\":60000,\"delivery_cost\":0,"
       "\"status\":\"pending\",\"note\":\"\",\"profit\":30000,\"posted\":false,\"income_tx_id\":"
       "null,\"expense_tx_id\":null},{\"id\":2,\"date\":\"2025-03-02\",\"customer\":\"Amina\","
       "\"product\":\"chair\",\"qty\":1,\"sale_total\":40000,\"supplier_cost\":20000,\"delivery_"
       "cost\":0,\"status\":\"delivered\",\"note\":\"\",\"profit\":20000,\"posted\":false,\"income_"
       "tx_id\":null,\"expense_tx_id\":null},{\"id\":1,\"date\":\"2025-03-02\",\"customer\":"
       "\"Kato\",\"product\":\"Chair\",\"qty\":2,\"sale_total\":80000,\"supplier_cost\":50000,"
       "\"delivery_cost\":5000,\"status\":\"paid\",\"note\":\"blue\",\"profit\":25000,\"posted\":"
       "false,\"income_tx_id\":null,\"expense_tx_id\":null}],\"by_product\":[{\"product\":"
       "\"chair\",\"orders\":2,\"qty\":3,\"sale\":120000,\"cost\":75000,\"profit\":45000}],"
       "\"sale\":120000,\"cost\":75000,\"profit\":45000,\"pending_count\":1,\"pending_sale\":90000,"
       "\"products\":[\"Stool\",\"T\xC3\xA9"
       "ble\",\"chair\"],\"customers\":[\"Old\",\"Amina\",\"Kato\"]}}"},
      {"history", nlohmann::json::object(),
       "{\"ok\":{\"entries\":[{\"id\":19,\"at\":\"2025-03-10 09:00:00\",\"action\":\"add\",\"tbl"
       "\":\"orders\",\"what\":\"Order\",\"row_id\":4,\"summary\":\"Stool x1 for Old, UGX 10,000"
       "\",\"summary_line\":{\"key\":\"{product} x{qty} for {customer}, {amount}\",\"values\":{\""
       "product\":\"Stool\",\"qty\":\"1\",\"customer\":\"Old\",\"amount\":\"UGX 10,000\"}},\"cha"
       "nges\":[],\"can_restore\":false},{\"id\":18,\"at\":\"2025-03-10 09:00:00\",\"action\":\""
       "add\",\"tbl\":\"orders\",\"what\":\"Order\",\"row_id\":3,\"summary\":\"T\xC3\xA9"
       "ble x"
       "1 for , UGX 90,000\",\"summary_line\":{\"key\":\"{product} x{qty} for {customer}, {amoun"
       "t}\",\"values\":{\"product\":\"T\xC3\xA9"
       "ble\",\"qty\":\"1\",\"customer\":\"\",\"amoun"
       "t\":\"UGX 90,000\"}},\"changes\":[],\"can_restore\":false},{\"id\":17,\"at\":\"2025-03-1"
       "0 09:00:00\",\"action\":\"add\",\"tbl\":\"orders\",\"what\":\"Order\",\"row_id\":2,\"sum"
       "mary\":\"chair x1 for Amina, UGX 40,000\",\"summary_line\":{\"key\":\"{product} x{qty} f"
       "or {customer}, {amount}\",\"values\":{\"product\":\"chair\",\"qty\":\"1\",\"customer\":\""
       "Amina\",\"amount\":\"UGX 40,000\"}},\"changes\":[],\"can_restore\":false},{\"id\":16,\"a"
       "t\":\"2025-03-10 09:00:00\",\"action\":\"add\",\"tbl\":\"orders\",\"what\":\"Order\",\"r"
       "ow_id\":1,\"summary\":\"Chair x2 for Kato, UGX 80,000\",\"summary_line\":{\"key\":\"{pro"
       "duct} x{qty} for {customer}, {amount}\",\"values\":{\"product\":\"Chair\",\"qty\":\"2\","
       "\"customer\":\"Kato\",\"amount\":\"UGX 80,000\"}},\"changes\":[],\"can_restore\":false},"
       "{\"id\":15,\"at\":\"2025-03-10 09:00:00\",\"action\":\"add\",\"tbl\":\"receivables\",\"w"
       "hat\":\"Money owed\",\"row_id\":5,\"summary\":\"Zawadi owes UGX 15,000 for soap, due 9 A"
       "pr\",\"summary_line\":{\"key\":\"{client} owes {amount} for {description}, due {due}\",\""
       "values\":{\"amount\":\"UGX 15,000\",\"description\":\"soap\",\"due\":{\"date\":\"2025-04"
       "-09\"},\"client\":\"Zawadi\"}},\"changes\":[],\"can_restore\":false},{\"id\":14,\"at\":\""
       "2025-03-10 09:00:00\",\"action\":\"add\",\"tbl\":\"clients\",\"what\":\"Client\",\"row_i"
       "d\":3,\"summary\":\"Zawadi\",\"summary_line\":{\"key\":\"{name}\",\"values\":{\"name\":\""
       "Zawadi\"}},\"changes\":[],\"can_restore\":false},{\"id\":13,\"at\":\"2025-03-10 09:00:00"
       "\",\"action\":\"add\",\"tbl\":\"receivables\",\"what\":\"Money owed\",\"row_id\":4,\"sum"
       "mary\":\"Kato owes UGX 40,000 for bench, due 1 Mar\",\"summary_line\":{\"key\":\"{client"
       "} owes {amount} for {description}, due {due}\",\"values\":{\"amount\":\"UGX 40,000\",\"d"
       "escription\":\"bench\",\"due\":{\"date\":\"2025-03-01\"},\"client\":\"Kato\"}},\"changes"
       "\":[],\"can_restore\":false},{\"id\":12,\"at\":\"2025-03-10 09:00:00\",\"action\":\"add\""
       ",\"tbl\":\"receivables\",\"what\":\"Money owed\",\"row_id\":3,\"summary\":\"amina owes U"
       "GX 20,000 for , due 11 Mar\",\"summary_line\":{\"key\":\"{client} owes {amount} for {des"
       "cription}, due {due}\",\"values\":{\"amount\":\"UGX 20,000\",\"description\":\"\",\"due\""
       ":{\"date\":\"2025-03-11\"},\"client\":\"amina\"}},\"changes\":[],\"can_restore\":false},"
       "{\"id\":11,\"at\":\"2025-03-10 09:00:00\",\"action\":\"add\",\"tbl\":\"receivables\",\"w"
       "hat\":\"Money owed\",\"row_id\":2,\"summary\":\"Kato owes UGX 30,000 for table, due 10 M"
       "ar\",\"summary_line\":{\"key\":\"{client} owes {amount} for {description}, due {due}\",\""
       "values\":{\"amount\":\"UGX 30,000\",\"description\":\"table\",\"due\":{\"date\":\"2025-0"
       "3-10\"},\"client\":\"Kato\"}},\"changes\":[],\"can_restore\":false},{\"id\":10,\"at\":\""
       "2025-03-10 09:00:00\",\"action\":\"add\",\"tbl\":\"receivables\",\"what\":\"Money owed\""
       ",\"row_id\":1,\"summary\":\"Kato owes UGX 50,000 for chairs, due 9 Mar\",\"summary_line\""
       ":{\"key\":\"{client} owes {amount} for {description}, due {due}\",\"values\":{\"amount\""
       ":\"UGX 50,000\",\"description\":\"chairs\",\"due\":{\"date\":\"2025-03-09\"},\"client\":"
       "\"Kato\"}},\"changes\":[],\"can_restore\":false},{\"id\":9,\"at\":\"2025-03-10 09:00:00\""
       ",\"action\":\"add\",\"tbl\":\"clients\",\"what\":\"Client\",\"row_id\":2,\"summary\":\"a"
       "mina\",\"summary_line\":{\"key\":\"{name}\",\"values\":{\"name\":\"amina\"}},\"changes\""
       ":[],\"can_restore\":false},{\"id\":8,\"at\":\"2025-03-10 09:00:00\",\"action\":\"add\",\""
       "tbl\":\"clients\",\"what\":\"Client\",\"row_id\":1,\"summary\":\"Kato\",\"summary_line\""
       ":{\"key\":\"{name}\",\"values\":{\"name\":\"Kato\"}},\"changes\":[],\"can_restore\":fals"
       "e},{\"id\":7,\"at\":\"2025-03-10 09:00:00\",\"action\":\"delete\",\"tbl\":\"transactions"
       "\",\"what\":\"Transaction\",\"row_id\":5,\"summary\":\"Money out UGX 900 to Gone, 5 Mar\""
       ",\"summary_line\":{\"key\":\"Money out {amount} to {payee}, {date}\",\"values\":{\"amoun"
       "t\":\"UGX 900\",\"date\":{\"date\":\"2025-03-05\"},\"payee\":\"Gone\"}},\"changes\":[],\""
       "can_restore\":true},{\"id\":6,\"at\":\"2025-03-10 09:00:00\",\"action\":\"add\",\"tbl\":"
       "\"transactions\",\"what\":\"Transaction\",\"row_id\":5,\"summary\":\"Money out UGX 900 t"
       "o Gone, 5 Mar\",\"summary_line\":{\"key\":\"Money out {amount} to {payee}, {date}\",\"va"
       "lues\":{\"amount\":\"UGX 900\",\"date\":{\"date\":\"2025-03-05\"},\"payee\":\"Gone\"}},\""
       "changes\":[],\"can_restore\":false},{\"id\":5,\"at\":\"2025-03-10 09:00:00\",\"action\":"
       "\"edit\",\"tbl\":\"transactions\",\"what\":\"Transaction\",\"row_id\":4,\"summary\":\"Mo"
       "ney out UGX 8,000 to Boda \xC3\xA9t\xC3\xA9 (Transport & Fuel), 4 Mar\",\"summary_line\""
       ":{\"key\":\"Money out {amount} to {payee} ({category}), {date}\",\"values\":{\"amount\":"
       "\"UGX 8,000\",\"date\":{\"date\":\"2025-03-04\"},\"payee\":\"Boda \xC3\xA9t\xC3\xA9\",\""
       "category\":{\"name\":\"Transport & Fuel\"}}},\"changes\":[{\"field\":\"Amount\",\"before"
       "\":\"UGX 7,000\",\"after\":\"UGX 8,000\"},{\"field\":\"Category\",\"before\":\"(none)\","
       "\"after\":\"Transport & Fuel\"},{\"field\":\"Business or personal\",\"before\":\"persona"
       "l\",\"after\":\"business\"},{\"field\":\"Who\",\"before\":\"Boda\",\"after\":\"Boda "
       "\xC3\xA9t"
       "\xC3\xA9\"}],\"can_restore\":false},{\"id\":4,\"at\":\"2025-03-10 09:00:00\",\"action\":"
       "\"add\",\"tbl\":\"transactions\",\"what\":\"Transaction\",\"row_id\":4,\"summary\":\"Mon"
       "ey out UGX 7,000 to Boda, 4 Mar\",\"summary_line\":{\"key\":\"Money out {amount} to {pay"
       "ee}, {date}\",\"values\":{\"amount\":\"UGX 7,000\",\"date\":{\"date\":\"2025-03-04\"},\""
       "payee\":\"Boda\"}},\"changes\":[],\"can_restore\":false},{\"id\":3,\"at\":\"2025-03-10 0"
       "9:00:00\",\"action\":\"add\",\"tbl\":\"transactions\",\"what\":\"Transaction\",\"row_id\""
       ":3,\"summary\":\"Moved UGX 50,000 from MTN MoMo to Bank, 3 Mar\",\"summary_line\":{\"key"
       "\":\"Moved {amount} from {account} to {to_account}, {date}\",\"values\":{\"amount\":\"UG"
       "X 50,000\",\"date\":{\"date\":\"2025-03-03\"},\"account\":{\"name\":\"MTN MoMo\"},\"to_a"
       "ccount\":{\"name\":\"Bank\"}}},\"changes\":[],\"can_restore\":false},{\"id\":2,\"at\":\""
       "2025-03-10 09:00:00\",\"action\":\"add\",\"tbl\":\"transactions\",\"what\":\"Transaction"
       "\",\"row_id\":2,\"summary\":\"Money out UGX 12,000 to Owino (Food & Groceries), 2 Mar\","
       "\"summary_line\":{\"key\":\"Money out {amount} to {payee} ({category}), {date}\",\"value"
       "s\":{\"amount\":\"UGX 12,000\",\"date\":{\"date\":\"2025-03-02\"},\"payee\":\"Owino\",\""
       "category\":{\"name\":\"Food & Groceries\"}}},\"changes\":[],\"can_restore\":false},{\"id"
       "\":1,\"at\":\"2025-03-10 09:00:00\",\"action\":\"add\",\"tbl\":\"transactions\",\"what\""
       ":\"Transaction\",\"row_id\":1,\"summary\":\"Money in UGX 250,000 from Okello \\\"Big\\\""
       " Shop (Sales), 1 Mar\",\"summary_line\":{\"key\":\"Money in {amount} from {payee} ({cate"
       "gory}), {date}\",\"values\":{\"amount\":\"UGX 250,000\",\"date\":{\"date\":\"2025-03-01\""
       "},\"payee\":\"Okello \\\"Big\\\" Shop\",\"category\":{\"name\":\"Sales\"}}},\"changes\":"
       "[],\"can_restore\":false}],\"more\":null}}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // Compared as one text and not as parsed JSON, so the order of keys, the spacing and the form
    // of each escape count as well.
    EXPECT_EQ(reply_text(c.command, c.args), c.text);
  }
}

// Each byte the fast writers must escape or replace, alone in a stored text: every control
// byte, DEL, and 0x80 (no UTF-8 on its own). The reply holds the text exactly as the JSON
// library's own writer, set up as the bridge sets it, writes it, and the whole reply reads
// back and writes again to the same bytes.
TEST_F(ReplyTextTest, EveryByteToEscapeIsWrittenAsTheLibraryWritesIt) {
  // Each case stores the byte with plain SQL, so no command can refuse or trim it on the way in,
  // and then reads it back through the command's reply.
  const struct {
    const char* command;
    nlohmann::json args;
    // The row ids are those that SetUp above produces, and each row has to be one its reply shows:
    // order 1 and transaction 2 both fall in March.
    const char* store;       // puts ?1 into one text the reply shows
    bool only_utf8 = false;  // the text reaches the reply through JSON, which must be UTF-8
  } fields[] = {
      {"owed", nlohmann::json::object(), "UPDATE receivables SET description = ?1 WHERE id = 1"},
      {"credit_book", nlohmann::json::object(), "UPDATE clients SET name = ?1 WHERE id = 1"},
      {"orders_page", {{"month", "2025-03"}}, "UPDATE orders SET note = ?1 WHERE id = 1"},
      {"list_transactions",
       {{"filter", {{"from", "2025-03-01"}, {"to", "2025-03-31"}}}},
       "UPDATE transactions SET note = ?1 WHERE id = 2"},
      // The edit's snapshots carry the byte into the newest entry's summary and changes; a
      // snapshot that is no UTF-8 is no JSON and shows nothing.
      {"history", nlohmann::json::object(), "UPDATE clients SET name = ?1 WHERE id = 1", true},
  };
  // 34 texts of one byte each: 32 control bytes, DEL and 0x80. Four of the cases take them all and
  // the history takes 33, which makes 169 replies checked.
  std::vector<std::string> bytes;
  // Built from a count and a character so that byte 0 becomes a text of length one; a literal
  // holding just that byte would give an empty string.
  for (int b = 0x00; b <= 0x1f; ++b) bytes.emplace_back(1, static_cast<char>(b));
  // DEL marks the upper edge of the control bytes: with escaping of non-ASCII turned off, the
  // library writes it as it is and not as an escape.
  bytes.emplace_back("\x7f");
  bytes.emplace_back("\x80");
  for (const auto& field : fields) {
    for (const std::string& stored : bytes) {
      if (field.only_utf8 && stored == "\x80") continue;
      // The cast keeps 0x80 from being printed as -128 where char is signed.
      SCOPED_TRACE(std::string(field.command) + " with byte " +
                   std::to_string(static_cast<unsigned char>(stored[0])));
      SQLite::Statement q(db(), field.store);
      // Binding a std::string passes its length too, so the zero byte is stored and does not end
      // the text.
      q.bind(1, stored);
      // The update has to hit its one row. Otherwise the byte would never be stored, and the
      // search below would fail as if the escaping were wrong.
      ASSERT_EQ(q.exec(), 1);
      const std::string text = reply_text(field.command, field.args);
      const std::string written =
          nlohmann::json(stored).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      EXPECT_NE(text.find(written), std::string::npos) << text;
      // The ordered type keeps the keys as they came; the plain one would sort them, and the text
      // written below would differ. With exceptions off, a text that does not parse gives a
      // discarded value, so the failure message can show the reply.
      const auto read = nlohmann::ordered_json::parse(text, nullptr, false);
      ASSERT_FALSE(read.is_discarded()) << text;
      // The search above looks at one string; this covers the rest of the reply, since a stray
      // space or an escape the library would not choose changes the bytes.
      EXPECT_EQ(read.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), text);
    }
  }
}

// Texts the page cannot take as they are: quotes, a backslash, control characters, letters
// beyond ASCII and bytes that are no UTF-8 (books written by other programs hold them).
class EscapedReplyTextTest : public OwedFixture {
 protected:
  void SetUp() override {
    OwedFixture::SetUp();
    // The quote, the backslash and the tab in the name have short escapes in JSON. The phone's
    // two-byte letter and its DEL pass through unchanged.
    const int64_t odd = client("Ok\"el\\lo\tShop", "\xC3\xA9 0772\x7F");
    // 0xFF and 0xFE can begin no UTF-8 sequence, so each is replaced on its own and the reply
    // holds two U+FFFD in a row. The figures are 5000 - 1000 = 4000 outstanding, due in two days.
    owes(odd, 5000, "2025-03-12", 1000, "open", "bad \xFF\xFE bytes\n");
    client("\xE2\x82\xAC\x01", "\xC3");
    // Plain SQL puts the bytes in the row just as written here. The statement is a C string, so it
    // could not hold a zero byte. The product is shown in the order, in by_product and in
    // products, so the same replacement has to come out in all three places. The note ends in a
    // cut-off sequence, right before the closing quote of the JSON string.
    db().exec(
        "INSERT INTO orders(date, customer, product, qty, sale_total, supplier_cost, "
        "delivery_cost, status, note) VALUES ('2025-03-04', 'Ok\"el\\lo', 'Ca\x01ke\xFF', 1, "
        "9000, 1000, 0, 'paid', 'line\r\nnext\xC3')");
  }

  // Works as the helper of the same name in ReplyTextTest. The two classes keep separate books
  // because each set of expected texts counts its ids from 1.
  std::string reply_text(const std::string& name, const nlohmann::json& args) {
    const Reply reply = call(name, args);
    EXPECT_TRUE(reply.ok) << reply.error;
    return Bridge::reply_envelope(reply);
  }
};

// The expected texts are written out by hand, unlike in the byte-by-byte test above, which asks
// the library. A change in how the library itself escapes would show here.
TEST_F(EscapedReplyTextTest, EscapedTextsKeepTheirBytes) {
  const struct {
    const char* command;
    nlohmann::json args;
    const char* text;
  } cases[] = {
      {"owed", nlohmann::json::object(),
       "{\"ok\":{\"items\":[{\"id\":1,\"client_id\":1,\"client\":\"Ok\\\"el\\\\lo\\tShop\""
       ",\"phone\":\"\xC3\xA9 0772\x7F\",\"description\":\"bad \xEF\xBF\xBD\xEF\xBF\xBD b"
       "ytes\\n\",\"amount\":5000,\"due_date\":\"2025-03-12\",\"received\":1000,\"outstan"
       "ding\":4000,\"status\":\"open\",\"overdue\":false,\"days_left\":2}],\"clients\":["
       "{\"id\":1,\"name\":\"Ok\\\"el\\\\lo\\tShop\",\"phone\":\"\xC3\xA9 0772\x7F\",\"no"
       "te\":\"\"},{\"id\":2,\"name\":\"\xE2\x82\xAC\\u0001\",\"phone\":\"\xEF\xBF\xBD\","
       "\"note\":\"\"}],\"total_outstanding\":4000,\"overdue_total\":0,\"overdue_count\":"
       "0,\"open_count\":1}}"},
      {"credit_book", nlohmann::json::object(),
       "{\"ok\":{\"customers\":[{\"client_id\":1,\"name\":\"Ok\\\"el\\\\lo\\tShop\",\"pho"
       "ne\":\"\xC3\xA9 0772\x7F\",\"balance\":4000,\"oldest_days\":0},{\"client_id\":2,\""
       "name\":\"\xE2\x82\xAC\\u0001\",\"phone\":\"\xEF\xBF\xBD\",\"balance\":0,\"oldest_"
       "days\":0}],\"total\":4000,\"owing\":1}}"},
      {"orders_page",
       {{"month", "2025-03"}},
       "{\"ok\":{\"month\":\"2025-03\",\"orders\":[{\"id\":1,\"date\":\"2025-03-04\",\"cu"
       "stomer\":\"Ok\\\"el\\\\lo\",\"product\":\"Ca\\u0001ke\xEF\xBF\xBD\",\"qty\":1,\"s"
       "ale_total\":9000,\"supplier_cost\":1000,\"delivery_cost\":0,\"status\":\"paid\",\""
       "note\":\"line\\r\\nnext\xEF\xBF\xBD\",\"profit\":8000,\"posted\":false,\"income_t"
       "x_id\":null,\"expense_tx_id\":null}],\"by_product\":[{\"product\":\"Ca\\u0001ke\xEF"
       "\xBF\xBD\",\"orders\":1,\"qty\":1,\"sale\":9000,\"cost\":1000,\"profit\":8000}],\""
       "sale\":9000,\"cost\":1000,\"profit\":8000,\"pending_count\":0,\"pending_sale\":0,"
       "\"products\":[\"Ca\\u0001ke\xEF\xBF\xBD\"],\"customers\":[\"Ok\\\"el\\\\lo\"]}}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    // The right side is read as a C string up to its first zero byte, which is enough because a
    // JSON reply writes that byte as an escape.
    EXPECT_EQ(reply_text(c.command, c.args), c.text);
  }
}

}  // namespace
}  // namespace tindo::testing
