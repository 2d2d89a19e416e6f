/*
 * Runs the quick-sale list: it shows the products with the day's totals, and saves, archives,
 * sells and restocks them. A product's `stock` may be NULL, meaning its pieces are not counted,
 * and each step that touches the count has to allow for that. Selling and restocking check their
 * input first, then change the count and write the money inside one savepoint. A sale also
 * remembers its account, which shop_page later offers as the preselected one.
 */
#include "shop/products.hpp"

#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/money.hpp"
#include "base/optional_values.hpp"
#include "base/text.hpp"
#include "books/settings.hpp"
#include "books/transaction_writer.hpp"
#include "shop/business_transaction.hpp"
#include "shop/note_words.hpp"

namespace tindo {
namespace {

// The inner sum gives one row per product even without sales that day, and COALESCE turns its NULL
// into 0.
constexpr char kListProducts[] =
    "SELECT p.id, p.name, p.price, p.stock, p.low_at,\n"
    "COALESCE((SELECT SUM(s.qty) FROM product_sales s WHERE s.product_id = p.id AND s.date = "
    "?1), 0)\n"
    "FROM products p WHERE p.archived = 0 ORDER BY p.name COLLATE NOCASE";
// Counts sale rows, not pieces: a sale of 3 and a sale of 1 count as 2. Sales of products archived
// since are included.
constexpr char kDayTotals[] =
    "SELECT COUNT(*), COALESCE(SUM(amount), 0) FROM product_sales WHERE date = ?1";
constexpr char kOpenAccount[] = "SELECT id FROM accounts WHERE id=?1 AND archived=0";
// The comparison yields 1 for cash and 0 for other kinds, so descending order puts cash accounts
// first; the lowest id wins among equals.
constexpr char kFirstOpenAccount[] =
    "SELECT id FROM accounts WHERE archived=0 ORDER BY (kind='cash') DESC, id LIMIT 1";
// SQLite's built-in lower() folds only ASCII letters. An archived product does not block its name
// from being used again.
constexpr char kSameName[] = "SELECT id FROM products WHERE lower(name)=lower(?1) AND archived=0";
constexpr char kInsertProduct[] =
    "INSERT INTO products(name, price, stock, low_at) VALUES (?1,?2,?3,?4)";
constexpr char kUpdateProduct[] =
    "UPDATE products SET name=?1, price=?2, stock=?3, low_at=?4 WHERE id=?5";
constexpr char kArchiveProduct[] = "UPDATE products SET archived=1 WHERE id=?1";
constexpr char kProductForSale[] =
    "SELECT name, price, stock FROM products WHERE id=?1 AND archived=0";
constexpr char kTakeStock[] =
    "UPDATE products SET stock = stock - ?1 WHERE id=?2 AND stock IS NOT NULL";
// `qty` is what was sold and `taken` what left the count; they differ when more was sold than
// counted.
constexpr char kInsertSale[] =
    "INSERT INTO product_sales(product_id, transaction_id, qty, taken, amount, date) VALUES "
    "(?1,?2,?3,?4,?5,?6)";
constexpr char kProductForRestock[] = "SELECT name, stock FROM products WHERE id=?1";
constexpr char kSetStock[] = "UPDATE products SET stock=?1 WHERE id=?2";

constexpr char kSalesCategory[] = "Sales";
constexpr char kStockCategory[] = "Stock & Supplies";

// The open account the last quick sale used, else the first open cash account, else the first
// open account.
std::optional<int64_t> default_sale_account(Db& db) {
  // The remembered account may have been archived since, so it is looked up again before it is
  // offered.
  if (const auto id = get_meta_integer(db, meta::kQuickSaleAccount)) {
    try {
      Query q(db, kOpenAccount);
      q.bind(1, *id);
      if (q.executeStep()) return q.getColumn(0).getInt64();
    } catch (const SQLite::Exception&) {
      // A failed look-up falls back to the first open account, as a missing one does.
    }
  }
  Query q(db, kFirstOpenAccount);
  if (q.executeStep()) return q.getColumn(0).getInt64();
  return std::nullopt;
}

// `stock` is the count before the sale: 5 with 2 taken says "3 left." An uncounted product gets no
// word about what remains.
std::string sale_message(int64_t qty, const std::string& name, int64_t amount,
                         const std::optional<int64_t>& stock, int64_t taken) {
  // "2 × Soap bar": a product's name is not made plural by adding letters.
  std::string message =
      "Sold " + std::to_string(qty) + " \u00d7 " + name + " for " + format_money(amount) + ".";
  if (!stock) return message;
  if (*stock == taken) return message + " None left on the count.";
  return message + " " + std::to_string(*stock - taken) + " left.";
}

}  // namespace

Product read_product(const JsonValue& value) {
  FieldReader r(value, "Product");
  Product p;
  p.id = r.optional_integer("id");
  p.name = r.text("name");
  p.price = r.integer("price");
  p.stock = r.optional_integer("stock");
  p.low_at = r.integer_or("low_at", 0);
  p.sold_today = r.integer_or("sold_today", 0);
  return p;
}

Json product_json(const Product& product) {
  Json out = Json::object();
  out["id"] = optional_json(product.id);
  out["name"] = product.name;
  out["price"] = product.price;
  out["stock"] = optional_json(product.stock);
  out["low_at"] = product.low_at;
  out["sold_today"] = product.sold_today;
  return out;
}

ShopPage shop_page(Db& db, const std::string& today) {
  ShopPage page;
  {
    Query q(db, kListProducts);
    q.bind(1, today);
    while (q.executeStep()) {
      Product p;
      p.id = q.getColumn(0).getInt64();
      p.name = q.getColumn(1).getString();
      p.price = q.getColumn(2).getInt64();
      p.stock = optional_int(q, 3);
      p.low_at = q.getColumn(4).getInt64();
      p.sold_today = q.getColumn(5).getInt64();
      // The mark itself counts as low: stock 3 with `low_at` 3 is listed, and so is stock 0 with
      // `low_at` 0. The name is copied here because the next line moves `p` away.
      if (p.stock && *p.stock <= p.low_at) page.low.push_back(p.name);
      page.products.push_back(std::move(p));
    }
  }
  {
    Query q(db, kDayTotals);
    q.bind(1, today);
    // An aggregate without GROUP BY returns one row even on a day without sales, giving zeros.
    if (q.executeStep()) {
      page.sales_today = q.getColumn(0).getInt64();
      page.sold_today = q.getColumn(1).getInt64();
    }
  }
  page.account_id = default_sale_account(db);
  return page;
}

Json shop_page_json(const ShopPage& page) {
  Json products = Json::array();
  for (const Product& p : page.products) products.push_back(product_json(p));
  Json out = Json::object();
  out["products"] = std::move(products);
  out["account_id"] = optional_json(page.account_id);
  out["sold_today"] = page.sold_today;
  out["sales_today"] = page.sales_today;
  out["low"] = page.low;
  return out;
}

// The name is stored trimmed, and a negative low mark is raised to 0 instead of being refused.
int64_t save_product(Db& db, const Product& product) {
  const std::string name = trim(product.name);
  if (name.empty()) throw Error("Enter what you sell");
  if (product.price < 1) throw Error("Enter the price of one");
  if (product.stock && *product.stock < 0) throw Error("The count cannot be below zero");
  const int64_t low_at = product.low_at < 0 ? 0 : product.low_at;

  // An edit skips this look-up, which would otherwise match the product's own row whenever its
  // name is kept.
  if (!product.id) {
    Query same(db, kSameName);
    same.bind(1, name);
    if (same.executeStep()) throw Error(name + " is already on your list");
  }
  // Both statements take the same first four values in the same order; only the update has a
  // fifth, the id.
  Query q(db, product.id ? kUpdateProduct : kInsertProduct);
  q.bind(1, name);
  q.bind(2, product.price);
  bind_optional(q, 3, product.stock);
  q.bind(4, low_at);
  if (product.id) q.bind(5, *product.id);
  q.exec();
  return product.id ? *product.id : db.getLastInsertRowid();
}

// Only a flag is set, so sale rows can still point at the product while the list and sell_product
// pass over it.
void archive_product(Db& db, int64_t id) {
  Query q(db, kArchiveProduct);
  q.bind(1, id);
  q.exec();
}

Sale sell_product(Db& db, int64_t product_id, int64_t qty, int64_t account_id,
                  const std::string& today) {
  if (qty < 1) throw Error("Sell at least one");
  const std::string date = check_date(today);

  std::string name;
  int64_t price = 0;
  std::optional<int64_t> stock;
  {
    Query q(db, kProductForSale);
    q.bind(1, product_id);
    if (!q.executeStep()) throw Error("That item is not on your list any more");
    name = q.getColumn(0).getString();
    price = q.getColumn(1).getInt64();
    stock = optional_int(q, 2);
  }
  // Multiplied with an overflow check before anything is written: 3 pieces at 250 make 750.
  const int64_t amount = checked_mul(price, qty);
  // Selling more than the count is allowed, and the count stops at 0. With stock 3 and `qty` 5,
  // `taken` is 3 and 0 are left, while the amount still covers all 5.
  const int64_t taken = stock ? std::min(*stock, qty) : 0;

  Savepoint transaction(db, "sell_product");
  TxInput income =
      business_transaction(db, date, TxKind::Income, amount, account_id, kSalesCategory);
  income.note = sale_note_text(db, qty, name);
  Sale sale;
  // The income goes first because the sale row below stores its id.
  sale.transaction_id = write_transaction(db, income);
  {
    Query q(db, kTakeStock);
    q.bind(1, taken);
    q.bind(2, product_id);
    q.exec();
  }
  {
    Query q(db, kInsertSale);
    q.bind(1, product_id);
    q.bind(2, sale.transaction_id);
    q.bind(3, qty);
    q.bind(4, taken);
    q.bind(5, amount);
    q.bind(6, date);
    q.exec();
  }
  // Set inside the savepoint, so a sale that fails does not change the preselected account.
  set_meta_integer(db, meta::kQuickSaleAccount, account_id);
  transaction.release();

  sale.amount = amount;
  if (stock) sale.left = *stock - taken;
  sale.message = sale_message(qty, name, amount, stock, taken);
  sale.note = income.note;
  return sale;
}

Json sale_json(const Sale& sale) {
  Json out = Json::object();
  out["transaction_id"] = sale.transaction_id;
  out["amount"] = sale.amount;
  out["left"] = optional_json(sale.left);
  out["message"] = sale.message;
  out["note"] = sale.note;
  return out;
}

// The account is needed only when there is a cost to record; pieces that cost nothing change the
// count alone.
int64_t restock_product(Db& db, int64_t product_id, int64_t qty, int64_t cost,
                        std::optional<int64_t> account_id, const std::string& today) {
  if (qty < 1) throw Error("Enter how many came in");
  const std::string date = check_date(today);

  std::string name;
  std::optional<int64_t> stock;
  {
    Query q(db, kProductForRestock);
    q.bind(1, product_id);
    if (!q.executeStep()) throw Error("That item was not found");
    name = q.getColumn(0).getString();
    stock = optional_int(q, 1);
  }
  // An uncounted product starts from 0 here and is counted from now on: 12 pieces coming in give a
  // count of 12.
  const int64_t new_stock = checked_add(stock.value_or(0), qty);

  Savepoint transaction(db, "restock_product");
  {
    Query q(db, kSetStock);
    q.bind(1, new_stock);
    q.bind(2, product_id);
    q.exec();
  }
  if (cost > 0) {
    // The new count is already written at this point, but the savepoint has not been released, so
    // throwing here drops it too.
    if (!account_id) throw Error("Pick the account the money came from");
    TxInput expense =
        business_transaction(db, date, TxKind::Expense, cost, *account_id, kStockCategory);
    expense.note = "Stock: " + std::to_string(qty) + " x " + name;
    write_transaction(db, expense);
  }
  transaction.release();
  return new_stock;
}

}  // namespace tindo
