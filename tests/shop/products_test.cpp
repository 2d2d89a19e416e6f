/*
 * Checks the commands behind the product list: saving, archiving, selling, restocking and the shop
 * page. A sale touches several tables at once: an income in the transactions, a row tying it to
 * the product, the product's count and the account remembered for next time. The tests compare all
 * of these, after success and after refusal. A product's stock is either a number or NULL, which
 * means that it is not counted, and much of the behaviour depends on that difference. Dates come
 * from the settable clock, which one test moves.
 */
#include <gtest/gtest.h>

#include "books/money_fixture.hpp"

namespace tindo::testing {
namespace {

class ProductsTest : public MoneyTest {
 protected:
  // No stock is sent as an explicit null, which creates a product that is not counted; zero would
  // mean counted and sold out.
  int64_t add(const char* name, int64_t price, std::optional<int64_t> stock = std::nullopt,
              int64_t low_at = 0) {
    JsonValue product = {{"name", name}, {"price", price}, {"low_at", low_at}};
    product["stock"] = stock ? JsonValue(*stock) : JsonValue(nullptr);
    return ok("save_product", {{"product", product}});
  }
  Json sell(int64_t id, int64_t qty, int64_t account = kCash) {
    return ok("sell_product", {{"productId", id}, {"qty", qty}, {"accountId", account}});
  }
  // Builds the arguments without running the command, so that the same helper serves accepted and
  // refused restocks.
  JsonValue restock(int64_t id, int64_t qty, int64_t cost, std::optional<int64_t> account) {
    JsonValue args = {{"productId", id}, {"qty", qty}, {"cost", cost}};
    args["accountId"] = account ? JsonValue(*account) : JsonValue(nullptr);
    return args;
  }
  // Returns text because a count that is switched off reads as "NULL", which a number could not
  // tell from zero.
  std::string stock(int64_t id) {
    return text("SELECT stock FROM products WHERE id=" + std::to_string(id));
  }
  int64_t count(const char* table) { return scalar(std::string("SELECT COUNT(*) FROM ") + table); }
};

TEST_F(ProductsTest, SavesProductsAndRefusesBadOnes) {
  // A warning level below zero is raised to 0, and the name is stored without its outer spaces.
  const int64_t soap = add("  Soap ", 2500, 10, -4);
  EXPECT_EQ(text("SELECT name || '|' || price || '|' || stock || '|' || low_at FROM products"),
            "Soap|2500|10|0");

  // A no-break space counts as blank too. The duplicate check ignores case and outer spaces, and
  // its sentence shows the name as just typed, not the stored "Soap".
  const std::pair<JsonValue, const char*> refused[] = {
      {{{"name", " \u00a0 "}, {"price", 100}}, "Enter what you sell"},
      {{{"name", "Salt"}, {"price", 0}}, "Enter the price of one"},
      {{{"name", "Salt"}, {"price", 100}, {"stock", -1}}, "The count cannot be below zero"},
      {{{"name", " SOAP\t"}, {"price", 100}}, "SOAP is already on your list"},
  };
  for (const auto& [product, sentence] : refused) {
    SCOPED_TRACE(product.dump());
    EXPECT_EQ(error("save_product", {{"product", product}}), sentence);
  }
  // A missing name fails while the input is read, so it gets the technical sentence instead of
  // "Enter what you sell".
  EXPECT_EQ(error("save_product", {{"product", {{"price", 100}}}}),
            "invalid args `product` for command `save_product`: missing field `name`");
  EXPECT_EQ(count("products"), 1);

  // An archived product's name is free again.
  ok("archive_product", {{"id", soap}});
  const int64_t again = add("Soap", 3000);
  EXPECT_GT(again, soap);
  // An edit may take a name already on the list, and a null stock stops the count.
  const int64_t salt = add("Salt", 700, 3);
  // The duplicate check is for new products, so this edit passes and two open products are now
  // called soap. Leaving `stock` out drops the earlier count of 3, just as null would.
  EXPECT_EQ(ok("save_product", {{"product", {{"id", salt}, {"name", "soap"}, {"price", 800}}}}),
            salt);
  EXPECT_EQ(stock(salt), "NULL");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM products WHERE lower(name)='soap' AND archived=0"), 2);
  EXPECT_TRUE(ok("archive_product", {{"id", 999}}).is_null());
}

TEST_F(ProductsTest, AQuickSaleRecordsTheIncomeAndCountsDown) {
  const int64_t bread = add("Bread", 4000, 5);
  // Income is 2 x 4000 = 8000, and the count goes from 5 to 3.
  const Json sale = sell(bread, 2, kMtn);
  EXPECT_EQ(sale, Json::parse(R"({"transaction_id": 1, "amount": 8000, "left": 3,
      "message": "Sold 2 \u00d7 Bread for UGX 8,000. 3 left.", "note": "Sale: 2 x Bread"})"));
  EXPECT_EQ(text("SELECT date || '|' || kind || '|' || amount || '|' || account_id || '|' || "
                 "category_id || '|' || scope || '|' || payee || '|' || note FROM transactions"),
            "2025-03-10|income|8000|2|18|business||Sale: 2 x Bread");
  // `qty` is what was sold and `taken` what the count went down by. They agree here because enough
  // was in stock.
  EXPECT_EQ(text("SELECT product_id || '|' || transaction_id || '|' || qty || '|' || taken || "
                 "'|' || amount || '|' || date FROM product_sales"),
            "1|1|2|2|8000|2025-03-10");
  EXPECT_EQ(stock(bread), "3");
  // The account of the sale is remembered as text, and the shop page offers it for the next one.
  EXPECT_EQ(text("SELECT value FROM meta WHERE key='quick_sale_account'"), "2");

  EXPECT_EQ(sell(bread, 1)["message"], "Sold 1 \u00d7 Bread for UGX 4,000. 2 left.");
  // A single piece leaves the number out of the note, though the message still says 1.
  EXPECT_EQ(text("SELECT note FROM transactions WHERE id=2"), "Sale: Bread");
}

TEST_F(ProductsTest, ASaleNoteIsWrittenInTheOwnersLanguageOfItsDay) {
  const int64_t bread = add("Bread", 4000);
  const std::pair<const char*, const char*> said[] = {
      {"lg", "Okutunda: 2 x Bread"}, {"sw", "Mauzo: Bread"}, {"en", "Sale: 3 x Bread"}};
  int64_t qty = 2;
  for (const auto& [language, note] : said) {
    SCOPED_TRACE(language);
    ok("save_locale", {{"currency", "UGX"}, {"language", language}});
    EXPECT_EQ(sell(bread, qty)["note"], note);
    // Steps the quantity through 2, 1 and 3, so the languages are tried with and without a number
    // in the note.
    qty = qty == 2 ? 1 : 3;
  }
  // A note keeps the language it was written in.
  EXPECT_EQ(text("SELECT group_concat(note, '|') FROM transactions"),
            "Okutunda: 2 x Bread|Mauzo: Bread|Sale: 3 x Bread");
}

TEST_F(ProductsTest, SellingMoreThanIsCountedTakesWhatIsThere) {
  const int64_t eggs = add("Eggs", 500, 3);
  // Selling five of three counted eggs is allowed: the full 5 x 500 = 2500 is income, while the
  // count stops at 0 and `taken` records 3.
  const Json sale = sell(eggs, 5);
  EXPECT_EQ(sale["amount"], 2500);
  EXPECT_EQ(sale["left"], 0);
  EXPECT_EQ(sale["message"], "Sold 5 \u00d7 Eggs for UGX 2,500. None left on the count.");
  EXPECT_EQ(scalar("SELECT taken FROM product_sales"), 3);

  const Json again = sell(eggs, 1);
  EXPECT_EQ(again["message"], "Sold 1 \u00d7 Eggs for UGX 500. None left on the count.");
  // With nothing left on the count this sale takes 0, and undoing it would have nothing to give
  // back.
  EXPECT_EQ(scalar("SELECT taken FROM product_sales WHERE id=2"), 0);

  // Undoing the first sale gives back only the pieces it took.
  ok("delete_transaction", {{"id", sale["transaction_id"]}});
  // Had the undo used the quantity sold, the count would read 5, more than there ever was.
  EXPECT_EQ(stock(eggs), "3");
}

TEST_F(ProductsTest, AnUncountedProductSellsWithoutASuffix) {
  const int64_t tea = add("Tea", 1000);
  const Json sale = sell(tea, 40);
  // For an uncounted product `left` is null, and the message ends after the amount.
  EXPECT_TRUE(sale["left"].is_null());
  EXPECT_EQ(sale["message"], "Sold 40 \u00d7 Tea for UGX 40,000.");
  EXPECT_EQ(stock(tea), "NULL");

  // A product that stopped being counted gets nothing back when its sale is undone.
  const int64_t rice = add("Rice", 3000, 4);
  const Json counted = sell(rice, 2);
  // Saving without a stock ends the count between the sale and its undoing. Adding the 2 pieces
  // back must not start it again.
  ok("save_product", {{"product", {{"id", rice}, {"name", "Rice"}, {"price", 3000}}}});
  ok("delete_transaction", {{"id", counted["transaction_id"]}});
  EXPECT_EQ(stock(rice), "NULL");
}

TEST_F(ProductsTest, AFailedSaleLeavesNoTrace) {
  // Half of INT64_MAX still fits when doubled, but three times that overflows, so the sale must be
  // refused before a wrapped amount is stored.
  const int64_t gold = add("Gold", INT64_MAX / 2, 1);
  const int64_t pen = add("Pen", 500, 1);
  const std::pair<JsonValue, const char*> cases[] = {
      {{{"productId", pen}, {"qty", 0}, {"accountId", kCash}}, "Sell at least one"},
      {{{"productId", 99}, {"qty", 1}, {"accountId", kCash}},
       "That item is not on your list any more"},
      {{{"productId", gold}, {"qty", 3}, {"accountId", kCash}}, "That amount is too large"},
      {{{"productId", pen}, {"qty", 1}, {"accountId", 999}}, "FOREIGN KEY constraint failed"},
  };
  for (const auto& [args, sentence] : cases) {
    SCOPED_TRACE(args.dump());
    EXPECT_EQ(error("sell_product", args), sentence);
  }
  ok("archive_product", {{"id", pen}});
  // An archived product counts as absent when selling, with the same sentence as an unknown id.
  EXPECT_EQ(error("sell_product", {{"productId", pen}, {"qty", 1}, {"accountId", kCash}}),
            "That item is not on your list any more");
  // The unknown account passes the first checks and fails in the database, so these counts prove
  // that the whole sale is undone, including the stock and the remembered account.
  EXPECT_EQ(count("transactions"), 0);
  EXPECT_EQ(count("product_sales"), 0);
  EXPECT_EQ(stock(pen), "1");
  EXPECT_EQ(scalar("SELECT COUNT(*) FROM meta WHERE key='quick_sale_account'"), 0);
}

TEST_F(ProductsTest, RestockAddsPiecesAndRecordsTheirCost) {
  const int64_t flour = add("Flour", 5000);
  // Restocking an uncounted product starts its count from zero, giving 12. Nothing was paid, so no
  // account is needed and no expense is written.
  EXPECT_EQ(ok("restock_product", restock(flour, 12, 0, std::nullopt)), 12);
  EXPECT_EQ(count("transactions"), 0);

  // The cost is for the whole delivery, not for each piece: three pieces for 9000 give an expense
  // of 9000.
  EXPECT_EQ(ok("restock_product", restock(flour, 3, 9000, kMtn)), 15);
  EXPECT_EQ(text("SELECT date || '|' || kind || '|' || amount || '|' || account_id || '|' || "
                 "category_id || '|' || scope || '|' || note FROM transactions"),
            "2025-03-10|expense|9000|2|13|business|Stock: 3 x Flour");

  // An archived product can still be restocked by id.
  ok("archive_product", {{"id", flour}});
  // A cost below zero is treated like no cost: the piece is added, and the number of transactions
  // stays at one.
  EXPECT_EQ(ok("restock_product", restock(flour, 1, -5, std::nullopt)), 16);

  // The overflow case adds INT64_MAX to the 16 already counted. The last case fails on the
  // account, and the check below shows that its piece was not kept.
  const std::pair<JsonValue, const char*> refused[] = {
      {restock(flour, 0, 0, std::nullopt), "Enter how many came in"},
      {restock(99, 1, 0, std::nullopt), "That item was not found"},
      {restock(flour, 1, 500, std::nullopt), "Pick the account the money came from"},
      {restock(flour, INT64_MAX, 0, std::nullopt), "That amount is too large"},
      {restock(flour, 1, 500, 999), "FOREIGN KEY constraint failed"},
  };
  for (const auto& [args, sentence] : refused) {
    SCOPED_TRACE(args.dump());
    EXPECT_EQ(error("restock_product", args), sentence);
  }
  EXPECT_EQ(stock(flour), "16");
  EXPECT_EQ(count("transactions"), 1);
}

TEST_F(ProductsTest, TheShopPageShowsTodayAndTheLowProducts) {
  const int64_t soap = add("soap", 2500, 0);
  const int64_t bread = add("Bread", 4000, 6, 5);
  add("Airtime", 1000);
  sell(bread, 1, kAirtel);
  sell(bread, 2, kAirtel);
  // Soap is sold with none in stock and archived later. It leaves the product list, but its 2500
  // stays in today's takings.
  sell(soap, 1, kAirtel);
  // Yesterday's sale does not count.
  ok("save_product", {{"product", {{"name", "Milk"}, {"price", 1500}}}});
  Clock::set_local_now("2025-03-09 12:00:00");
  // Product 4 is the milk just saved. This sale goes to the cash account and is the last one made,
  // which is why the page offers account 1 instead of the one used earlier.
  sell(4, 1);
  Clock::set_local_now("2025-03-10 12:00:00");
  ok("archive_product", {{"id", soap}});

  // Today's takings are 4000 + 8000 + 2500 = 14500 from three sales. Bread is low because 3 is not
  // above its level of 5, and products without a count are not listed as low. Names are sorted
  // alphabetically.
  EXPECT_EQ(ok("shop"), Json::parse(R"({
    "products": [
      {"id": 3, "name": "Airtime", "price": 1000, "stock": null, "low_at": 0, "sold_today": 0},
      {"id": 2, "name": "Bread", "price": 4000, "stock": 3, "low_at": 5, "sold_today": 3},
      {"id": 4, "name": "Milk", "price": 1500, "stock": null, "low_at": 0, "sold_today": 0}],
    "account_id": 1, "sold_today": 14500, "sales_today": 3, "low": ["Bread"]})"));
}

TEST_F(ProductsTest, TheShopPicksAnOpenAccount) {
  const int64_t tea = add("Tea", 1000);
  sell(tea, 1, kAirtel);
  EXPECT_EQ(ok("shop")["account_id"], kAirtel);

  struct Case {
    const char* sql;
    Json account;
  };
  // Each statement acts on what the earlier ones left, so the order matters. An archived account
  // gives way to cash. "+3" is read as 3 once account 3 is open again, but "3 " is not a valid id.
  // With account 1 archived the next open account is taken, until account 4 becomes a cash account
  // and is preferred. With none open the answer is null.
  const Case cases[] = {
      {"UPDATE accounts SET archived=1 WHERE id=3", kCash},
      {"UPDATE meta SET value='+3' WHERE key='quick_sale_account'", kCash},
      {"UPDATE accounts SET archived=0 WHERE id=3", kAirtel},
      {"UPDATE meta SET value='3 ' WHERE key='quick_sale_account'", kCash},
      {"UPDATE accounts SET archived=1 WHERE id=1", kMtn},
      {"UPDATE accounts SET kind='cash' WHERE id=4", kBank},
      {"UPDATE accounts SET archived=1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    db().exec(c.sql);
    EXPECT_EQ(ok("shop")["account_id"], c.account);
  }
}

}  // namespace
}  // namespace tindo::testing
