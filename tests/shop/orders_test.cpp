/*
 * Drives the order commands by name with JSON arguments and checks three things: the JSON they
 * answer, the exact sentence of a refusal, and the rows left in the database. An order is saved,
 * marked paid or delivered, then posted, which turns it into an income and, if it had costs, an
 * expense. The tests build orders with one helper and change the returned JSON where they need an
 * id, a note or another quantity. Many expected values contain row ids counted from 1, so adding
 * or reordering saves inside a test shifts them. The last test checks the status text conversion
 * without any command.
 */
#include <gtest/gtest.h>

#include "books/money_fixture.hpp"
#include "shop/orders.hpp"

namespace tindo::testing {
namespace {

class OrdersTest : public MoneyTest {
 protected:
  // Leaves out `id` and `note`, so saving the result creates a new order of one piece. A test that
  // wants an edit sets `id` on the returned value before saving it.
  JsonValue order(const char* date, const char* product, int64_t sale, int64_t supplier = 0,
                  int64_t delivery = 0, const char* status = "paid", const char* customer = "") {
    return {{"date", date},
            {"customer", customer},
            {"product", product},
            {"qty", 1},
            {"sale_total", sale},
            {"supplier_cost", supplier},
            {"delivery_cost", delivery},
            {"status", status}};
  }
  int64_t save(const JsonValue& o) { return ok("save_order", {{"order", o}}); }
  Json page(const char* month) { return ok("orders_page", {{"month", month}}); }
  // The default posting date differs from the order dates used here, so a mix-up of the two dates
  // would show in the rows.
  Json post(int64_t id, const char* date = "2025-03-12", int64_t account = kMtn) {
    return ok("post_order", {{"id", id}, {"accountId", account}, {"date", date}});
  }
  std::string post_error(int64_t id, const char* date = "2025-03-12", int64_t account = kMtn) {
    return error("post_order", {{"id", id}, {"accountId", account}, {"date", date}});
  }
};

TEST_F(OrdersTest, SavesOrdersFromObjectsAndArrays) {
  // Covers the lenient side of the object form: the date is padded to 2025-03-04, outer spaces go,
  // the unknown key `extra` is ignored, and the fields left out become zero costs and a pending
  // status.
  const int64_t first = save({{"date", "2025-3-4"},
                              {"customer", " Amina "},
                              {"product", " Cake "},
                              {"qty", 2},
                              {"sale_total", 90000},
                              {"note", " for Sunday "},
                              {"extra", true}});
  // The array form is read by position, starting with the id, where null means a new order. Nine
  // of the ten elements are given; the missing last one is the note, which becomes empty. Profit
  // is 4000 - 1000 - 500 = 2500.
  const int64_t second =
      save(JsonValue::array({nullptr, "2025-03-05", "", "Bread", 1, 4000, 1000, 500, "delivered"}));
  // Order 2 comes first because the page lists the latest date first, not the order of saving.
  EXPECT_EQ(page("2025-03")["orders"], Json::parse(R"([
    {"id": 2, "date": "2025-03-05", "customer": "", "product": "Bread", "qty": 1,
     "sale_total": 4000, "supplier_cost": 1000, "delivery_cost": 500, "status": "delivered",
     "note": "", "profit": 2500, "posted": false, "income_tx_id": null, "expense_tx_id": null},
    {"id": 1, "date": "2025-03-04", "customer": "Amina", "product": "Cake", "qty": 2,
     "sale_total": 90000, "supplier_cost": 0, "delivery_cost": 0, "status": "pending",
     "note": "for Sunday", "profit": 90000, "posted": false, "income_tx_id": null,
     "expense_tx_id": null}])"));
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);

  // These inputs fail while being read, before any rule about orders is applied. Five array
  // elements end just before the sale total, which has no default. A note may be left out, as
  // above, but an explicit null is refused.
  const std::pair<JsonValue, const char*> unreadable[] = {
      {JsonValue::array({nullptr, "2025-03-05", "", "Bread", 1}),
       "invalid length 5, expected struct OrderInput with 10 elements"},
      {{{"date", "2025-03-05"}, {"product", "Bread"}, {"qty", 1}}, "missing field `sale_total`"},
      {{{"date", "2025-03-05"}, {"product", "Bread"}, {"qty", 1.5}, {"sale_total", 1}},
       "invalid type: floating point `1.5`, expected i64"},
      {{{"date", "2025-03-05"},
        {"product", "Bread"},
        {"qty", 1},
        {"sale_total", 1},
        {"note", nullptr}},
       "invalid type: null, expected a string"},
  };
  for (const auto& [o, message] : unreadable) {
    SCOPED_TRACE(o.dump());
    EXPECT_EQ(error("save_order", {{"order", o}}),
              std::string("invalid args `order` for command `save_order`: ") + message);
  }
}

// Most cases break several rules at once, so the sentence that comes back proves which check runs
// first. The sequence is product, quantity, sale price, costs, status, date, and then the size of
// the amounts. Moving a check changes what the user is told.
TEST_F(OrdersTest, RefusesOrdersInTheOrderOfItsChecks) {
  struct Case {
    JsonValue order;
    const char* sentence;
  };
  // Quantity and sale price are both zero here, and the quantity is the one reported.
  JsonValue zeroes = order("2025-03-05", "Cake", 0);
  zeroes["qty"] = 0;
  // Product, sale price and date are all wrong; a product of nothing but blanks is reported before
  // the others.
  JsonValue blank = order("bad", " \t ", 0);
  // The date "bad" stays in the cases up to the status one to show that the date is looked at
  // after them. In the last case the two costs add up to INT64_MAX + 1, which must be refused
  // rather than wrap round.
  const Case cases[] = {
      {blank, "Say what was ordered"},
      {zeroes, "Quantity must be at least 1"},
      {order("bad", "Cake", 0), "Enter the sale price"},
      {order("bad", "Cake", 10, -1), "Costs can't be less than zero"},
      {order("bad", "Cake", 10, 0, -1), "Costs can't be less than zero"},
      {order("bad", "Cake", 10, 0, 0, "Paid"), "Unknown order status"},
      {order("2025-02-30", "Cake", 10), "Invalid date: 2025-02-30"},
      {order("2025-03-05", "Cake", 10, INT64_MAX, 1), "That amount is too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.order.dump());
    EXPECT_EQ(error("save_order", {{"order", c.order}}), c.sentence);
  }
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM orders"), 0);
  JsonValue missing = order("2025-03-05", "Cake", 10);
  // An id makes the save an edit, so an unknown one is refused instead of creating order 42.
  missing["id"] = 42;
  EXPECT_EQ(error("save_order", {{"order", missing}}), "That order was not found");
}

TEST_F(OrdersTest, TheMonthPageGroupsSoldOrdersByProduct) {
  // Orders 1 and 2 differ in case and outer spaces but must form one group: sale 30000 + 50000 =
  // 80000, cost 12000 + 20000 = 32000, profit 48000. The figures are chosen so that Apple and
  // apple pie reach the same profit.
  save(order("2025-03-01", "cake", 30000, 10000, 2000));             // 1: profit 18000
  save(order("2025-03-03", "  Cake ", 50000, 20000, 0));             // 2: profit 30000
  save(order("2025-03-02", "bread", 10000, 12000, 0));               // 3: a loss
  save(order("2025-03-02", "Zebra cake", 5000, 5000, 0));            // 4: profit 0
  save(order("2025-03-04", "Apple", 48000, 0, 0));                   // 5: profit 48000
  save(order("2025-03-04", "apple pie", 58000, 10000, 0));           // 6: profit 48000
  save(order("2025-03-05", "Cake", 70000, 0, 0, "pending", "Ann"));  // 7: pending
  save(order("2025-04-01", "Cake", 1000, 0, 0, "paid", "Bob"));      // another month
  // The deleted order must vanish from the list, the totals and both name lists, so its product
  // and customer are used nowhere else.
  const int64_t gone = save(order("2025-03-06", "Gone", 1000, 0, 0, "paid", "Zed"));
  ok("delete_order", {{"id", gone}});

  const Json p = page("2025-03");
  EXPECT_EQ(p["month"], "2025-03");
  std::vector<int64_t> ids;
  for (const auto& o : p["orders"]) ids.push_back(o["id"]);
  // Latest date first, and on the same date the higher id first: 6 before 5 on the 4th, 4 before 3
  // on the 2nd.
  EXPECT_EQ(ids, (std::vector<int64_t>{7, 6, 5, 2, 4, 3, 1}));
  // Groups run from the highest profit down to the loss. The three at 48000 are ordered by name
  // with capitals before small letters, which puts "Cake" ahead of "apple pie". Pending order 7
  // adds nothing to the Cake group.
  EXPECT_EQ(p["by_product"], Json::parse(R"([
    {"product": "Apple", "orders": 1, "qty": 1, "sale": 48000, "cost": 0, "profit": 48000},
    {"product": "Cake", "orders": 2, "qty": 2, "sale": 80000, "cost": 32000, "profit": 48000},
    {"product": "apple pie", "orders": 1, "qty": 1, "sale": 58000, "cost": 10000, "profit": 48000},
    {"product": "Zebra cake", "orders": 1, "qty": 1, "sale": 5000, "cost": 5000, "profit": 0},
    {"product": "bread", "orders": 1, "qty": 1, "sale": 10000, "cost": 12000, "profit": -2000}])"));
  // The totals are the sums over the groups above, so the pending 70000 is reported apart from
  // them.
  EXPECT_EQ(p["sale"], 201000);
  EXPECT_EQ(p["cost"], 59000);
  EXPECT_EQ(p["profit"], 142000);
  EXPECT_EQ(p["pending_count"], 1);
  EXPECT_EQ(p["pending_sale"], 70000);
  // The name lists are not limited to the month or to sold orders: April's order puts Cake and Bob
  // first, and pending order 7 supplies Ann. Names differing in case appear once, and empty
  // customers are left out.
  EXPECT_EQ(p["products"], Json::parse(R"(["Cake", "apple pie", "Apple", "Zebra cake", "bread"])"));
  EXPECT_EQ(p["customers"], Json::parse(R"(["Bob", "Ann"])"));
}

TEST_F(OrdersTest, TheMonthIsCheckedAndMatchedAsRewritten) {
  save(order("2025-03-09", "Cake", 1000));
  // "2025-3" finds the order dated 2025-03-09, so the month is padded for matching, while the
  // answer repeats it as it was asked. The product list stays filled even for the empty February.
  const std::pair<const char*, int64_t> months[] = {{"2025-03", 1}, {"2025-3", 1}, {"2025-02", 0}};
  for (const auto& [month, count] : months) {
    SCOPED_TRACE(month);
    const Json p = page(month);
    EXPECT_EQ(p["month"], month);
    EXPECT_EQ(p["orders"].size(), static_cast<size_t>(count));
    EXPECT_EQ(p["products"], Json::parse(R"(["Cake"])"));
  }
  // A full date is refused as well, not cut down to its month. The sentence repeats the input
  // unchanged, so an empty month leaves it ending in a space.
  for (const char* month : {"2025-13", "", "March", "2025-03-01"}) {
    SCOPED_TRACE(month);
    EXPECT_EQ(error("orders_page", {{"month", month}}), std::string("Bad month ") + month);
  }
}

TEST_F(OrdersTest, AMonthOfPendingOrdersHasNoSales) {
  // The cost of 100 must not reach the totals either; pending orders show up just in the list and
  // in the pending figures, 1000 + 2000 = 3000.
  save(order("2025-03-01", "Cake", 1000, 100, 0, "pending"));
  save(order("2025-03-02", "Bread", 2000, 0, 0, "pending"));
  const Json p = page("2025-03");
  EXPECT_EQ(p["orders"].size(), 2u);
  EXPECT_TRUE(p["by_product"].empty());
  EXPECT_EQ(p["sale"], 0);
  EXPECT_EQ(p["cost"], 0);
  EXPECT_EQ(p["profit"], 0);
  EXPECT_EQ(p["pending_count"], 2);
  EXPECT_EQ(p["pending_sale"], 3000);
}

TEST_F(OrdersTest, RecentNamesAreFiftyAtMostAndIgnoreAsciiCase) {
  for (int i = 0; i < 60; ++i) {
    // The temporary string lives until the whole save call has ended, so the pointer taken from it
    // stays valid for that long.
    save(order("2025-01-01", ("Item " + std::to_string(i)).c_str(), 10, 0, 0, "paid",
               i % 2 ? "amina" : "AMINA"));
  }
  // The page asked for is March although the orders are from January, because the names come from
  // all months. Of 60 products the last 50 remain, starting with the newest, and the two spellings
  // of the customer count as one.
  const Json p = page("2025-03");
  EXPECT_EQ(p["products"].size(), 50u);
  EXPECT_EQ(p["products"][0], "Item 59");
  EXPECT_EQ(p["customers"].size(), 1u);
}

TEST_F(OrdersTest, StatusChangesKeepPostedOrdersInTheBooks) {
  const int64_t id = save(order("2025-03-05", "Cake", 50000, 20000, 5000, "paid", "Amina"));
  // Both the id and the status are wrong here; the status is judged first.
  EXPECT_EQ(error("set_order_status", {{"id", 999}, {"status", "Paid"}}), "Unknown order status");
  EXPECT_EQ(error("set_order_status", {{"id", 999}, {"status", "paid"}}),
            "That order was not found");
  // Until it is posted, an order may go back to pending and be paid again.
  EXPECT_TRUE(ok("set_order_status", {{"id", id}, {"status", "pending"}}).is_null());
  EXPECT_TRUE(ok("set_order_status", {{"id", id}, {"status", "paid"}}).is_null());
  post(id);

  EXPECT_EQ(error("set_order_status", {{"id", id}, {"status", "pending"}}),
            "This order is already in your books, so it can't go back to pending.");
  // Moving a posted order between paid and delivered is allowed, since both count as sold.
  ok("set_order_status", {{"id", id}, {"status", "delivered"}});

  // The three amounts equal the stored ones, which is why this edit of a posted order is accepted
  // while its date, product, customer, quantity, note and status change.
  JsonValue edit = order("2025-03-07", "Big cake", 50000, 20000, 5000, "paid", "Amina K");
  edit["id"] = id;
  edit["qty"] = 3;
  edit["note"] = "two layers";
  EXPECT_EQ(save(edit), id);
  const Json row = page("2025-03")["orders"][0];
  EXPECT_EQ(row["product"], "Big cake");
  EXPECT_EQ(row["qty"], 3);
  EXPECT_EQ(row["profit"], 25000);
  EXPECT_EQ(row["posted"], true);

  // One changed amount is enough for a refusal, as the transactions already written would no
  // longer agree with the order.
  edit["delivery_cost"] = 6000;
  EXPECT_EQ(error("save_order", {{"order", edit}}),
            "This order is already in your books, so its amounts can't change here. Edit its "
            "transactions instead.");
  // Restores the accepted cost so that the status is the sole reason for the next refusal.
  edit["delivery_cost"] = 5000;
  edit["status"] = "pending";
  EXPECT_EQ(error("save_order", {{"order", edit}}),
            "This order is already in your books, so it can't go back to pending.");

  ok("delete_order", {{"id", id}});
  // Deleting an unknown id succeeds quietly, unlike changing its status.
  EXPECT_TRUE(ok("delete_order", {{"id", 999}}).is_null());
  EXPECT_EQ(error("set_order_status", {{"id", id}, {"status", "paid"}}),
            "That order was not found");
  EXPECT_TRUE(page("2025-03")["orders"].empty());
  // The sale and its cost stay in the books after their order is deleted.
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM transactions"), 2);
}

TEST_F(OrdersTest, PostingWritesTheSaleAndItsCostsOnce) {
  const int64_t id = save(order("2025-03-01", "Cake", 50000, 20000, 5000, "paid", "Amina"));
  const Json before = page("2025-03");
  // The unpadded posting date must be stored as 2025-03-12, and the transactions carry it instead
  // of the order's own date.
  const Json posted = post(id, "2025-3-12");
  EXPECT_EQ(posted, Json::parse(R"({"income_tx_id": 1, "expense_tx_id": 2})"));
  // Joining with || gives NULL as soon as one part is NULL, and group_concat skips such rows. A
  // match therefore also proves that the expense has an empty payee, not a NULL one. Its amount is
  // both costs together, 20000 + 5000 = 25000.
  EXPECT_EQ(text("SELECT group_concat(date || '|' || kind || '|' || amount || '|' || account_id "
                 "|| '|' || category_id || '|' || scope || '|' || payee || '|' || note || '|' || "
                 "ref, ';') FROM (SELECT * FROM transactions ORDER BY id)"),
            "2025-03-12|income|50000|2|18|business|Amina|Order #1: 1 x Cake|order-1-sale;"
            "2025-03-12|expense|25000|2|13|business||Stock and delivery for order #1: 1 x "
            "Cake|order-1-cost");

  // Posting may change the order's posted fields but not the month's figures, or a sale would be
  // counted differently once booked.
  const Json after = page("2025-03");
  EXPECT_EQ(after["by_product"], before["by_product"]);
  EXPECT_EQ(after["profit"], before["profit"]);
  EXPECT_EQ(after["orders"][0]["posted"], true);
  EXPECT_EQ(after["orders"][0]["status"], "paid");
  EXPECT_EQ(after["orders"][0]["income_tx_id"], 1);
  EXPECT_EQ(after["orders"][0]["expense_tx_id"], 2);

  EXPECT_EQ(post_error(id), "This order is already in your books");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM transactions"), 2);

  // Deleting its transactions does not unpost it.
  ok("delete_transaction", {{"id", 1}});
  EXPECT_EQ(post_error(id), "This order is already in your books");
  // The order keeps the id of the deleted transaction, and that keeps it from being posted a
  // second time.
  EXPECT_EQ(page("2025-03")["orders"][0]["income_tx_id"], 1);
}

TEST_F(OrdersTest, PostingRefusals) {
  const int64_t pending = save(order("2025-03-01", "Cake", 5000, 0, 0, "pending"));
  const int64_t free_costs = save(order("2025-03-01", "Tea", 3000, 0, 0, "delivered"));
  // Both the date and the id are wrong here, so this shows the date being checked before the order
  // is looked up.
  EXPECT_EQ(post_error(999, "2025-02-30"), "Invalid date: 2025-02-30");
  EXPECT_EQ(post_error(999), "That order was not found");
  EXPECT_EQ(post_error(pending), "Mark the order as paid before posting it");
  // The unknown account is caught by the database's foreign key, whose own message is passed on.
  // The count below shows that the order was not left marked as posted.
  EXPECT_EQ(post_error(free_costs, "2025-03-12", 999), "FOREIGN KEY constraint failed");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM orders WHERE posted_at IS NOT NULL"), 0);

  const Json posted = post(free_costs);
  // With no costs there is no expense to write, so the id is null instead of pointing to a
  // transaction of zero.
  EXPECT_TRUE(posted["expense_tx_id"].is_null());
  // The two tables are joined without a condition, which gives a single row because there is one
  // transaction so far.
  EXPECT_EQ(text("SELECT payee || '|' || status FROM transactions, orders WHERE orders.id=2"),
            "|delivered");
  EXPECT_EQ(text("SELECT expense_tx_id FROM orders WHERE id=2"), "NULL");

  ok("set_order_status", {{"id", pending}, {"status", "paid"}});
  // Transaction 1 is the sale of the tea, which had no expense, so this sale gets id 2.
  EXPECT_EQ(post(pending)["income_tx_id"], 2);
}

TEST_F(OrdersTest, AFailedCostRollsTheSaleBack) {
  const int64_t id = save(order("2025-03-01", "Cake", 5000, 1000, 0, "paid"));
  // A transaction already holding the cost reference makes the second write fail.
  record(Tx("2025-03-01", "expense", 10, kCash).reference("order-1-cost"));
  // The sale is written first and has to disappear again when the cost collides with the existing
  // reference. The one transaction left is the one recorded above, and the order stays unposted.
  EXPECT_EQ(post_error(id), "This order is already in your books");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM transactions"), 1);
  EXPECT_EQ(text("SELECT posted_at FROM orders"), "NULL");
}

TEST_F(OrdersTest, PostingUsesAnArchivedSalesCategoryOrNone) {
  db().exec("UPDATE categories SET archived=1 WHERE name='Sales'");
  // The category is found by its name, whether archived or not. After the rename below nothing
  // matches, and the sale is still posted, without a category.
  post(save(order("2025-03-01", "Cake", 5000)));
  EXPECT_EQ(scalar("SELECT category_id FROM transactions WHERE id=1"), kSales);
  db().exec("UPDATE categories SET name='Takings' WHERE name='Sales'");
  post(save(order("2025-03-01", "Tea", 5000)));
  EXPECT_EQ(text("SELECT category_id FROM transactions WHERE id=2"), "NULL");
}

// Checks the conversion in both directions, since these texts are what commands and stored rows
// use.
TEST(OrderStatus, EachStatusHasItsStoredTextAndNoOtherTextIsAStatus) {
  struct Case {
    OrderStatus status;
    const char* text;
  };
  const Case cases[] = {{OrderStatus::Pending, "pending"},
                        {OrderStatus::Paid, "paid"},
                        {OrderStatus::Delivered, "delivered"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(std::string(order_status_text(c.status)), c.text);
    EXPECT_EQ(read_order_status(c.text), c.status);
  }
  // Matching is exact: neither capitals nor outer spaces are forgiven, unlike in product names.
  for (const char* text : {"", "Paid", "open", "cancelled", " pending"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(read_order_status(text), std::nullopt);
  }
}

}  // namespace
}  // namespace tindo::testing
