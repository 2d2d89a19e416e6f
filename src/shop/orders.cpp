#include "shop/orders.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/dates.hpp"
#include "base/error.hpp"
#include "base/json_reply.hpp"
#include "base/money.hpp"
#include "base/optional_values.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

#define TINDO_ORDER_COLUMNS                                                              \
  "id, date, customer, product, qty, sale_total, supplier_cost, delivery_cost, status, " \
  "note, income_tx_id, expense_tx_id, posted_at"

constexpr char kMonthOrders[] =
    "SELECT " TINDO_ORDER_COLUMNS
    " FROM orders WHERE deleted=0 AND substr(date,1,7)=?1 AND date >= ?1 "
    "AND date < ?2 ORDER BY date DESC, id DESC";
constexpr char kOrderRow[] = "SELECT " TINDO_ORDER_COLUMNS " FROM orders WHERE id=?1 AND deleted=0";
constexpr char kNewestProducts[] =
    "SELECT product FROM orders WHERE deleted=0 AND product<>'' ORDER BY id DESC";
constexpr char kNewestCustomers[] =
    "SELECT customer FROM orders WHERE deleted=0 AND customer<>'' ORDER BY id DESC";
constexpr char kInsertOrder[] =
    "INSERT INTO orders(date, customer, product, qty, sale_total, supplier_cost, delivery_cost, "
    "status, note)\n"
    "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9)";
constexpr char kUpdateOrder[] =
    "UPDATE orders SET date=?1, customer=?2, product=?3, qty=?4, sale_total=?5, "
    "supplier_cost=?6,\n"
    "delivery_cost=?7, status=?8, note=?9 WHERE id=?10";
constexpr char kSetStatus[] = "UPDATE orders SET status=?1 WHERE id=?2";
constexpr char kDeleteOrder[] = "UPDATE orders SET deleted=1 WHERE id=?1";

#undef TINDO_ORDER_COLUMNS

constexpr char kPending[] = "pending";
constexpr size_t kRecentNames = 50;
constexpr char kNotFound[] = "That order was not found";
constexpr char kAmountsLocked[] =
    "This order is already in your books, so its amounts can't change here. Edit its "
    "transactions instead.";
constexpr char kNoWayBack[] =
    "This order is already in your books, so it can't go back to pending.";

bool is_order_status(const std::string& status) {
  return status == "pending" || status == "paid" || status == "delivered";
}

OrderRow order_row_from(SQLite::Statement& q) {
  OrderRow row;
  row.id = q.getColumn(0).getInt64();
  row.date = q.getColumn(1).getString();
  row.customer = q.getColumn(2).getString();
  row.product = q.getColumn(3).getString();
  row.qty = q.getColumn(4).getInt64();
  row.sale_total = q.getColumn(5).getInt64();
  row.supplier_cost = q.getColumn(6).getInt64();
  row.delivery_cost = q.getColumn(7).getInt64();
  row.status = q.getColumn(8).getString();
  row.note = q.getColumn(9).getString();
  row.profit = checked_sub(checked_sub(row.sale_total, row.supplier_cost), row.delivery_cost);
  row.posted = !q.getColumn(12).isNull();
  row.income_tx_id = optional_int(q, 10);
  row.expense_tx_id = optional_int(q, 11);
  return row;
}

// Larger profit first; equal profit by name, byte by byte.
bool product_total_order(const ProductTotal& a, const ProductTotal& b) {
  if (a.profit != b.profit) return a.profit > b.profit;
  return a.product < b.product;
}

std::vector<ProductTotal> totals_by_product(const std::vector<OrderRow>& orders) {
  std::vector<ProductTotal> lines;
  std::unordered_map<std::string, size_t> line_of_key;
  // A month holds thousands of orders of a few products: each product text as written is
  // trimmed and lower-cased once, not once per order.
  std::unordered_map<std::string_view, size_t> line_of_text;
  for (const OrderRow& order : orders) {
    if (order.status == kPending) continue;
    const int64_t cost = checked_add(order.supplier_cost, order.delivery_cost);
    auto known = line_of_text.find(order.product);
    if (known == line_of_text.end()) {
      std::string name = trim(order.product);
      const auto [found, added] = line_of_key.try_emplace(to_lower(name), lines.size());
      line_of_text.emplace(order.product, found->second);
      if (added) {
        lines.push_back({std::move(name), 1, order.qty, order.sale_total, cost, order.profit});
        continue;
      }
      known = line_of_text.find(order.product);
    }
    ProductTotal& line = lines[known->second];
    line.orders += 1;
    line.qty = checked_add(line.qty, order.qty);
    line.sale = checked_add(line.sale, order.sale_total);
    line.cost = checked_add(line.cost, cost);
    line.profit = checked_add(line.profit, order.profit);
  }
  std::stable_sort(lines.begin(), lines.end(), product_total_order);
  return lines;
}

Json product_total_json(const ProductTotal& line) {
  Json out = json_object_with_room(6);
  out["product"] = line.product;
  out["orders"] = line.orders;
  out["qty"] = line.qty;
  out["sale"] = line.sale;
  out["cost"] = line.cost;
  out["profit"] = line.profit;
  return out;
}

}  // namespace

OrderInput read_order_input(const JsonValue& value) {
  static const std::vector<const char*> kFields = {
      "id",         "date",          "customer",      "product", "qty",
      "sale_total", "supplier_cost", "delivery_cost", "status",  "note"};
  const JsonValue object = record_from_sequence(value, kFields, 6, "OrderInput");
  FieldReader r(object, "OrderInput");
  OrderInput order;
  order.id = r.optional_integer("id");
  order.date = r.text("date");
  order.customer = r.text_or("customer", "");
  order.product = r.text("product");
  order.qty = r.integer("qty");
  order.sale_total = r.integer("sale_total");
  order.supplier_cost = r.integer_or("supplier_cost", 0);
  order.delivery_cost = r.integer_or("delivery_cost", 0);
  order.status = r.text_or("status", kPending);
  order.note = r.text_or("note", "");
  return order;
}

OrderRow read_order_row(Db& db, int64_t id) {
  Query q(db, kOrderRow);
  q.bind(1, id);
  if (!q.executeStep()) throw Error(kNotFound);
  return order_row_from(q);
}

// The names in order of their newest order, walked from the newest order back until 50
// groups are found: the same as grouping by SQLite's lower() and ordering by MAX(id), without
// sorting every order of the books.
std::vector<std::string> recent_order_names(Db& db, OrderNameColumn column) {
  Query q(db, column == OrderNameColumn::Product ? kNewestProducts : kNewestCustomers);
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  // Most rows repeat a name already found: each is looked at in place, and only a new name
  // is copied out of the row.
  std::string key;
  while (names.size() < kRecentNames && q.executeStep()) {
    const SQLite::Column column = q.getColumn(0);
    const std::string_view name(static_cast<const char*>(column.getBlob()),
                                static_cast<size_t>(column.getBytes()));
    key.assign(name);
    for (char& c : key) c = ascii_lower(c);  // as SQLite's lower()
    if (seen.count(key) != 0) continue;
    seen.insert(key);
    names.emplace_back(name);
  }
  return names;
}

OrdersPage month_orders(Db& db, const std::string& month) {
  const std::string first_day = date_text(read_month(month));
  OrdersPage page;
  page.month = month;
  {
    // The month as checked ("2026-3" is March), so the rows match the month asked for.
    // The second bound lets the date index find the month: every valid text that begins with
    // the month sorts below it.
    const std::string checked_month = first_day.substr(0, 7);
    Query q(db, kMonthOrders);
    q.bind(1, checked_month);
    q.bind(2, checked_month + "\xff");
    while (q.executeStep()) page.orders.push_back(order_row_from(q));
  }
  page.by_product = totals_by_product(page.orders);
  for (const ProductTotal& line : page.by_product) {
    page.sale = checked_add(page.sale, line.sale);
    page.cost = checked_add(page.cost, line.cost);
    page.profit = checked_add(page.profit, line.profit);
  }
  for (const OrderRow& order : page.orders) {
    if (order.status != kPending) continue;
    ++page.pending_count;
    page.pending_sale = checked_add(page.pending_sale, order.sale_total);
  }
  page.products = recent_order_names(db, OrderNameColumn::Product);
  page.customers = recent_order_names(db, OrderNameColumn::Customer);
  return page;
}

Json order_row_json(const OrderRow& row) {
  Json out = json_object_with_room(14);
  add_new_member(out, "id", row.id);
  add_new_member(out, "date", row.date);
  add_new_member(out, "customer", row.customer);
  add_new_member(out, "product", row.product);
  add_new_member(out, "qty", row.qty);
  add_new_member(out, "sale_total", row.sale_total);
  add_new_member(out, "supplier_cost", row.supplier_cost);
  add_new_member(out, "delivery_cost", row.delivery_cost);
  add_new_member(out, "status", row.status);
  add_new_member(out, "note", row.note);
  add_new_member(out, "profit", row.profit);
  add_new_member(out, "posted", row.posted);
  add_new_member(out, "income_tx_id", optional_json(row.income_tx_id));
  add_new_member(out, "expense_tx_id", optional_json(row.expense_tx_id));
  return out;
}

Json orders_page_json(const OrdersPage& page) {
  Json orders = Json::array();
  orders.get_ref<Json::array_t&>().reserve(page.orders.size());
  for (const OrderRow& row : page.orders) orders.push_back(order_row_json(row));
  Json lines = Json::array();
  lines.get_ref<Json::array_t&>().reserve(page.by_product.size());
  for (const ProductTotal& line : page.by_product) lines.push_back(product_total_json(line));
  Json out = json_object_with_room(10);
  out["month"] = page.month;
  out["orders"] = std::move(orders);
  out["by_product"] = std::move(lines);
  out["sale"] = page.sale;
  out["cost"] = page.cost;
  out["profit"] = page.profit;
  out["pending_count"] = page.pending_count;
  out["pending_sale"] = page.pending_sale;
  out["products"] = page.products;
  out["customers"] = page.customers;
  return out;
}

int64_t save_order(Db& db, const OrderInput& order) {
  const std::string product = trim(order.product);
  if (product.empty()) throw Error("Say what was ordered");
  if (order.qty < 1) throw Error("Quantity must be at least 1");
  if (order.sale_total < 1) throw Error("Enter the sale price");
  if (order.supplier_cost < 0 || order.delivery_cost < 0) {
    throw Error("Costs can't be less than zero");
  }
  if (!is_order_status(order.status)) throw Error("Unknown order status");
  const std::string date = check_date(order.date);
  // Every figure the pages and the posting derive from the order must fit in 64 bits.
  (void)checked_sub(order.sale_total, checked_add(order.supplier_cost, order.delivery_cost));

  if (order.id) {
    const OrderRow stored = read_order_row(db, *order.id);
    if (stored.posted) {
      if (stored.sale_total != order.sale_total || stored.supplier_cost != order.supplier_cost ||
          stored.delivery_cost != order.delivery_cost) {
        throw Error(kAmountsLocked);
      }
      if (order.status == kPending) throw Error(kNoWayBack);
    }
  }
  Query q(db, order.id ? kUpdateOrder : kInsertOrder);
  q.bind(1, date);
  q.bind(2, trim(order.customer));
  q.bind(3, product);
  q.bind(4, order.qty);
  q.bind(5, order.sale_total);
  q.bind(6, order.supplier_cost);
  q.bind(7, order.delivery_cost);
  q.bind(8, order.status);
  q.bind(9, trim(order.note));
  if (order.id) q.bind(10, *order.id);
  q.exec();
  return order.id ? *order.id : db.getLastInsertRowid();
}

void set_order_status(Db& db, int64_t id, const std::string& status) {
  if (!is_order_status(status)) throw Error("Unknown order status");
  const OrderRow stored = read_order_row(db, id);
  if (stored.posted && status == kPending) throw Error(kNoWayBack);
  Query q(db, kSetStatus);
  q.bind(1, status);
  q.bind(2, id);
  q.exec();
}

void delete_order(Db& db, int64_t id) {
  Query q(db, kDeleteOrder);
  q.bind(1, id);
  q.exec();
}

}  // namespace tindo
