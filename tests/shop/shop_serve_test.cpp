/*
 * Runs the shop and order commands against a served process, each test with its own temporary home
 * folder and a fixed clock. The answers pass through the process as JSON, and the tests follow a
 * working month from saving to the summary. That shows what the single commands add up to: quick
 * sales, paid restocks and posted orders reach the month's income and expense, while unposted
 * orders do not.
 */
#include <gtest/gtest.h>

#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"

namespace tindo {
namespace {

using nlohmann::json;
using testing::ServeProcess;
using testing::TempFolder;

// Account ids that a new home folder is expected to hold.
constexpr int64_t kCash = 1;
constexpr int64_t kMtn = 2;

TEST(ShopServe, ProductsQuickSalesAndRestocks) {
  // Declared before the process because locals are destroyed in reverse: the process object goes
  // first, and the folder it uses after it.
  TempFolder home;
  // The fixed time decides what counts as today on the shop page and places the quick sales in
  // March 2026.
  ServeProcess tindo(home.path(), {{"TINDO_NOW", "2026-03-15 10:00:00"}});
  // Nothing below can work without the process, so the test stops here and shows what the process
  // printed.
  ASSERT_TRUE(tindo.running()) << tindo.error_output();

  const int64_t soap =
      tindo.ok("save_product",
               {{"product", {{"name", "Soap"}, {"price", 2500}, {"stock", 4}, {"low_at", 2}}}});
  const int64_t bread =
      tindo.ok("save_product", {{"product", {{"name", "Bread"}, {"price", 4000}}}});
  const int64_t old = tindo.ok("save_product", {{"product", {{"name", "Old"}, {"price", 10}}}});
  EXPECT_TRUE(tindo.ok("archive_product", {{"id", old}}).is_null());
  // The duplicate is found despite the small letter and the trailing space, and the sentence
  // quotes the trimmed new spelling.
  EXPECT_EQ(tindo.error("save_product", {{"product", {{"name", "soap "}, {"price", 1}}}}),
            "soap is already on your list");

  // Three at 2500 make 7500, and the count falls from 4 to 1, below the warning level of 2.
  const json sale =
      tindo.ok("sell_product", {{"productId", soap}, {"qty", 3}, {"accountId", kMtn}});
  EXPECT_EQ(sale["amount"], 7500);
  EXPECT_EQ(sale["left"], 1);
  EXPECT_EQ(sale["message"], "Sold 3 \u00d7 Soap for UGX 7,500. 1 left.");
  EXPECT_EQ(
      tindo.ok("sell_product", {{"productId", bread}, {"qty", 1}, {"accountId", kMtn}})["message"],
      "Sold 1 \u00d7 Bread for UGX 4,000.");
  EXPECT_EQ(tindo.error("sell_product", {{"productId", old}, {"qty", 1}, {"accountId", kMtn}}),
            "That item is not on your list any more");

  // Takings are 7500 + 4000 = 11500. The archived product is gone from the list, and sorting by
  // name puts Soap at index 1.
  json page = tindo.ok("shop");
  EXPECT_EQ(page["account_id"], kMtn);
  EXPECT_EQ(page["sold_today"], 11500);
  EXPECT_EQ(page["sales_today"], 2);
  EXPECT_EQ(page["low"], json::parse(R"(["Soap"])"));
  // Stops the test if the size is wrong, because the next check indexes into the list.
  ASSERT_EQ(page["products"].size(), 2u);
  EXPECT_EQ(page["products"][1], json::parse(R"({"id": 1, "name": "Soap", "price": 2500,
      "stock": 1, "low_at": 2, "sold_today": 3})"));

  // Restock without an account when nothing was paid, and with one when something was.
  EXPECT_EQ(tindo.ok("restock_product",
                     {{"productId", soap}, {"qty", 5}, {"cost", 0}, {"accountId", nullptr}}),
            6);
  // Leaving the account out altogether is refused like a null one as soon as something was paid.
  EXPECT_EQ(tindo.error("restock_product", {{"productId", soap}, {"qty", 5}, {"cost", 8000}}),
            "Pick the account the money came from");
  // The count goes from 6 to 11, so the refused attempt before it added nothing.
  EXPECT_EQ(tindo.ok("restock_product",
                     {{"productId", soap}, {"qty", 5}, {"cost", 8000}, {"accountId", kCash}}),
            11);
  // The page is a snapshot and has to be fetched again. Eleven is above the level of 2, so Soap is
  // no longer low.
  page = tindo.ok("shop");
  EXPECT_TRUE(page["low"].empty());
  EXPECT_EQ(page["products"][1]["stock"], 11);

  const json summary = tindo.ok("summary", {{"month", "2026-03"}});
  // Both quick sales are income. Of the two accepted restocks just the paid one is an expense.
  EXPECT_EQ(summary["income"], 11500);
  EXPECT_EQ(summary["expense"], 8000);
}

TEST(ShopServe, OrdersMonthByMonthAndPostedOnce) {
  TempFolder home;
  ServeProcess tindo(home.path(), {{"TINDO_NOW", "2026-03-15 10:00:00"}});
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  // The stated return type turns the JSON answer into a number. No delivery cost is sent, so
  // profit is the sale less the supplier cost.
  auto save = [&](const char* date, const char* product, int64_t sale, int64_t cost,
                  const char* status) -> int64_t {
    return tindo.ok("save_order", {{"order",
                                    {{"date", date},
                                     {"customer", "Amina"},
                                     {"product", product},
                                     {"qty", 1},
                                     {"sale_total", sale},
                                     {"supplier_cost", cost},
                                     {"status", status}}}});
  };
  // This order is dated February but posted in March further down, which separates the order's
  // month from the month of its money.
  const int64_t cake = save("2026-02-20", "Cake", 60000, 25000, "delivered");
  save("2026-03-02", "Cake", 40000, 15000, "paid");
  save("2026-03-03", "Bread", 9000, 4000, "delivered");
  const int64_t pending = save("2026-03-10", "Cake", 30000, 0, "pending");

  const json february = tindo.ok("orders_page", {{"month", "2026-2"}});
  EXPECT_EQ(february["orders"].size(), 1u);
  EXPECT_EQ(february["sale"], 60000);
  EXPECT_EQ(february["profit"], 35000);

  json march = tindo.ok("orders_page", {{"month", "2026-03"}});
  EXPECT_EQ(march["orders"].size(), 3u);
  // The pending cake is in the list of three but not in this group, so Cake shows one order until
  // that one is paid.
  EXPECT_EQ(march["by_product"], json::parse(R"([
      {"product": "Cake", "orders": 1, "qty": 1, "sale": 40000, "cost": 15000, "profit": 25000},
      {"product": "Bread", "orders": 1, "qty": 1, "sale": 9000, "cost": 4000, "profit": 5000}])"));
  EXPECT_EQ(march["sale"], 49000);
  EXPECT_EQ(march["cost"], 19000);
  EXPECT_EQ(march["profit"], 30000);
  EXPECT_EQ(march["pending_count"], 1);
  EXPECT_EQ(march["pending_sale"], 30000);
  EXPECT_EQ(tindo.error("orders_page", {{"month", "2026-13"}}), "Bad month 2026-13");

  EXPECT_EQ(
      tindo.error("post_order", {{"id", pending}, {"accountId", kMtn}, {"date", "2026-03-15"}}),
      "Mark the order as paid before posting it");
  // Once paid, the order joins its group: Cake then has two orders and a profit of 25000 + 30000 =
  // 55000, which keeps it first.
  ASSERT_TRUE(tindo.ok("set_order_status", {{"id", pending}, {"status", "paid"}}).is_null());
  march = tindo.ok("orders_page", {{"month", "2026-03"}});
  EXPECT_EQ(march["pending_count"], 0);
  EXPECT_EQ(march["by_product"][0]["orders"], 2);

  const json posted =
      tindo.ok("post_order", {{"id", cake}, {"accountId", kMtn}, {"date", "2026-03-15"}});
  EXPECT_TRUE(posted["income_tx_id"].is_number());
  EXPECT_TRUE(posted["expense_tx_id"].is_number());
  EXPECT_EQ(tindo.error("post_order", {{"id", cake}, {"accountId", kMtn}, {"date", "2026-03-15"}}),
            "This order is already in your books");
  EXPECT_EQ(tindo.error("set_order_status", {{"id", cake}, {"status", "pending"}}),
            "This order is already in your books, so it can't go back to pending.");
  // The month's money follows the posting date: February's cake brings its 60000 and 25000 into
  // March. The March orders are missing because they were never posted.
  const json summary = tindo.ok("summary", {{"month", "2026-03"}});
  EXPECT_EQ(summary["income"], 60000);
  EXPECT_EQ(summary["expense"], 25000);
  // The order itself stays on February's page and is merely marked as posted there.
  EXPECT_EQ(tindo.ok("orders_page", {{"month", "2026-02"}})["orders"][0]["posted"], true);
}

}  // namespace
}  // namespace tindo
