#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/db.hpp"
#include "base/json.hpp"
#include "base/json_read.hpp"

namespace tindo {

// One thing the shop sells.
struct Product {
  std::optional<int64_t> id;  // none: a new product
  std::string name;
  int64_t price = 0;
  std::optional<int64_t> stock;  // none: not counted
  int64_t low_at = 0;
  int64_t sold_today = 0;  // pieces sold today; ignored when saving
};

// Reads the page's `product` record: `name` and `price` required.
Product read_product(const JsonValue& value);
Json product_json(const Product& product);

// The quick-sale screen.
struct ShopPage {
  std::vector<Product> products;      // not archived, by name
  std::optional<int64_t> account_id;  // the account the page preselects
  int64_t sold_today = 0;             // money of today's sales
  int64_t sales_today = 0;            // number of today's sales
  std::vector<std::string> low;       // names of counted products at or below their mark
};

// The products with today's sales, on `today` ("YYYY-MM-DD"). Changes nothing.
ShopPage shop_page(Db& db, const std::string& today);
Json shop_page_json(const ShopPage& page);

// Adds (no id) or edits a product; answers its id. Throws Error("Enter what you sell"),
// Error("Enter the price of one"), Error("The count cannot be below zero") or
// Error("NAME is already on your list") for a new product named like one on the list.
int64_t save_product(Db& db, const Product& product);

// Takes the product off the list; its sales stay.
void archive_product(Db& db, int64_t id);

struct Sale {
  int64_t transaction_id = 0;
  int64_t amount = 0;
  std::optional<int64_t> left;  // none: not counted
  std::string message;
  std::string note;  // the note on the sale's income, in the owner's language of the day
};

// Records a quick sale on `today`: the income, the count taken down and the sale row, in one
// transaction. Throws Error("Sell at least one"), Error("That item is not on your list any
// more"), Error("That amount is too large") or the writer's sentence; nothing is kept then.
Sale sell_product(Db& db, int64_t product_id, int64_t qty, int64_t account_id,
                  const std::string& today);
Json sale_json(const Sale& sale);

// Adds `qty` pieces to the count and, when `cost` is above 0, records what they cost, in one
// transaction; answers the new count. Throws Error("Enter how many came in"), Error("That item
// was not found"), Error("Pick the account the money came from"), Error("That amount is too
// large") or the writer's sentence.
int64_t restock_product(Db& db, int64_t product_id, int64_t qty, int64_t cost,
                        std::optional<int64_t> account_id, const std::string& today);

}  // namespace tindo
