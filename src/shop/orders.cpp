#include "shop/orders.hpp"

#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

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
#include "base/value_texts.hpp"

namespace tindo {
namespace {

#define TINDO_ORDER_COLUMNS                                                              \
  "id, date, customer, product, qty, sale_total, supplier_cost, delivery_cost, status, " \
  "note, income_tx_id, expense_tx_id, posted_at"

// The range holds exactly the date texts that begin with the month.
constexpr char kMonthOrders[] =
    "SELECT " TINDO_ORDER_COLUMNS
    " FROM orders WHERE deleted=0 AND date >= ?1 AND date < ?2 ORDER BY date DESC, id DESC";
// Rows of the month's dates, deleted ones too: room for the reply, counted on the date index
// alone.
constexpr char kMonthOrderRoom[] = "SELECT COUNT(*) FROM orders WHERE date >= ?1 AND date < ?2";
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

// The texts are in people's books: never change one.
constexpr ValueText<OrderStatus> kOrderStatusTexts[] = {
    {OrderStatus::Pending, "pending"},
    {OrderStatus::Paid, "paid"},
    {OrderStatus::Delivered, "delivered"},
};
constexpr size_t kRecentNames = 50;
constexpr char kNotFound[] = "That order was not found";
constexpr char kAmountsLocked[] =
    "This order is already in your books, so its amounts can't change here. Edit its "
    "transactions instead.";
constexpr char kNoWayBack[] =
    "This order is already in your books, so it can't go back to pending.";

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
  row.status = read_order_status(q.getColumn(8).getText());
  row.note = q.getColumn(9).getString();
  row.posted = !q.getColumn(12).isNull();
  row.income_tx_id = optional_int(q, 10);
  row.expense_tx_id = optional_int(q, 11);
  return row;
}

// One product's line over the month's sold (not pending) orders.
struct ProductTotal {
  std::string product;
  int64_t orders = 0;
  int64_t qty = 0;
  int64_t sale = 0;
  int64_t cost = 0;
  int64_t profit = 0;
};

// Larger profit first; equal profit by name, byte by byte.
bool product_total_order(const ProductTotal& a, const ProductTotal& b) {
  if (a.profit != b.profit) return a.profit > b.profit;
  return a.product < b.product;
}

// Texts equal as written find their line without trimming and lower-casing again.
struct TextHash {
  using is_transparent = void;
  size_t operator()(std::string_view text) const noexcept {
    return std::hash<std::string_view>{}(text);
  }
};

// The month's sold orders summed per product, order by order; names equal once trimmed and
// lower-cased share a line, spelled as in the first order seen.
class ProductTotals {
 public:
  void add(std::string_view product, int64_t qty, int64_t sale_total, int64_t cost,
           int64_t profit) {
    // A month holds thousands of orders of a few products: each product text as written is
    // trimmed and lower-cased once, not once per order.
    auto known = line_of_text_.find(product);
    if (known == line_of_text_.end()) {
      std::string name = trim(std::string(product));
      const auto [found, added] = line_of_key_.try_emplace(to_lower(name), lines_.size());
      line_of_text_.emplace(std::string(product), found->second);
      if (added) {
        lines_.push_back({std::move(name), 1, qty, sale_total, cost, profit});
        return;
      }
      known = line_of_text_.find(product);
    }
    ProductTotal& line = lines_[known->second];
    line.orders += 1;
    line.qty = checked_add(line.qty, qty);
    line.sale = checked_add(line.sale, sale_total);
    line.cost = checked_add(line.cost, cost);
    line.profit = checked_add(line.profit, profit);
  }

  // Larger profit first, then by name.
  std::vector<ProductTotal> take() {
    std::stable_sort(lines_.begin(), lines_.end(), product_total_order);
    return std::move(lines_);
  }

 private:
  std::vector<ProductTotal> lines_;
  std::unordered_map<std::string, size_t> line_of_key_;
  std::unordered_map<std::string, size_t, TextHash, std::equal_to<>> line_of_text_;
};

// The month as checked ("2026-3" is March), so the rows match the month asked for, and a
// bound above it that lets the date index find the month: every valid text that begins
// with the month sorts below it.
struct MonthBounds {
  std::string month;
  std::string end;
};

MonthBounds month_bounds(const std::string& month) {
  const std::string first_day = date_text(read_month(month));
  std::string checked_month = first_day.substr(0, 7);
  std::string month_end = checked_month + "\xff";
  return {std::move(checked_month), std::move(month_end)};
}

size_t month_order_room(Db& db, const MonthBounds& bounds) {
  Query count(db, kMonthOrderRoom);
  count.bind(1, bounds.month);
  count.bind(2, bounds.end);
  count.executeStep();
  return static_cast<size_t>(count.getColumn(0).getInt64());
}

// Rows read straight from SQLite's statement: a month of many thousands of orders spent a good
// part of its time making and dropping the wrapper's column objects, thirteen a row.
class Rows {
 public:
  Rows(Db& db, const char* sql) : db_(db) {
    check(sqlite3_prepare_v2(db.getHandle(), sql, -1, &statement_, nullptr));
  }
  ~Rows() { sqlite3_finalize(statement_); }
  Rows(const Rows&) = delete;
  Rows& operator=(const Rows&) = delete;

  // `value` must outlive the rows.
  void bind(int i, std::string_view value) {
    check(sqlite3_bind_text(statement_, i, value.data(), static_cast<int>(value.size()),
                            SQLITE_STATIC));
  }

  // Throws SQLite::Exception for a failed step.
  bool next() {
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW) return true;
    if (result != SQLITE_DONE) check(result);
    return false;
  }
  int64_t integer(int i) const { return sqlite3_column_int64(statement_, i); }
  bool null(int i) const { return sqlite3_column_type(statement_, i) == SQLITE_NULL; }
  std::optional<int64_t> optional_integer(int i) const {
    return null(i) ? std::nullopt : std::optional<int64_t>(integer(i));
  }
  // The bytes as stored (NULL reads as empty), valid until the next row.
  std::string_view text(int i) const {
    const void* bytes = sqlite3_column_blob(statement_, i);
    if (bytes == nullptr) return {};
    return {static_cast<const char*>(bytes),
            static_cast<size_t>(sqlite3_column_bytes(statement_, i))};
  }

 private:
  void check(int result) const {
    if (result != SQLITE_OK) throw SQLite::Exception(db_.getHandle(), result);
  }

  Db& db_;
  sqlite3_stmt* statement_ = nullptr;
};

// The month's sold orders per product, and its pending ones counted and summed.
struct MonthTally {
  ProductTotals totals;
  int64_t pending_count = 0;
  int64_t pending_sale = 0;
};

// Writes the month's orders, newest first, each as it is read, and tallies them; only the
// product of a sold order is looked at again.
MonthTally write_month_orders(Db& db, const MonthBounds& bounds, JsonText& out) {
  MonthTally tally;
  Rows q(db, kMonthOrders);
  q.bind(1, bounds.month);
  q.bind(2, bounds.end);
  while (q.next()) {
    const int64_t qty = q.integer(4);
    const int64_t sale_total = q.integer(5);
    const int64_t supplier_cost = q.integer(6);
    const int64_t delivery_cost = q.integer(7);
    const int64_t profit = checked_sub(checked_sub(sale_total, supplier_cost), delivery_cost);
    const std::string_view product = q.text(3);
    const std::string_view status = q.text(8);
    out.raw("{\"id\":").integer(q.integer(0));
    out.raw(",\"date\":").text(q.text(1));
    out.raw(",\"customer\":").text(q.text(2));
    out.raw(",\"product\":").text(product);
    out.raw(",\"qty\":").integer(qty);
    out.raw(",\"sale_total\":").integer(sale_total);
    out.raw(",\"supplier_cost\":").integer(supplier_cost);
    out.raw(",\"delivery_cost\":").integer(delivery_cost);
    out.raw(",\"status\":").text(status);
    out.raw(",\"note\":").text(q.text(9));
    out.raw(",\"profit\":").integer(profit);
    out.raw(",\"posted\":").boolean(!q.null(12));
    out.raw(",\"income_tx_id\":").optional_integer(q.optional_integer(10));
    out.raw(",\"expense_tx_id\":").optional_integer(q.optional_integer(11));
    out.raw("},");
    if (status == order_status_text(OrderStatus::Pending)) {
      ++tally.pending_count;
      tally.pending_sale = checked_add(tally.pending_sale, sale_total);
    } else {
      tally.totals.add(product, qty, sale_total, checked_add(supplier_cost, delivery_cost), profit);
    }
  }
  return tally;
}

// Writes `by_product`, larger profit first, then the sold orders' sale, cost and profit in
// all.
void write_product_totals(ProductTotals& totals, JsonText& out) {
  int64_t sale = 0;
  int64_t cost = 0;
  int64_t profit = 0;
  out.raw(",\"by_product\":[");
  for (const ProductTotal& line : totals.take()) {
    sale = checked_add(sale, line.sale);
    cost = checked_add(cost, line.cost);
    profit = checked_add(profit, line.profit);
    out.raw("{\"product\":").text(line.product);
    out.raw(",\"orders\":").integer(line.orders);
    out.raw(",\"qty\":").integer(line.qty);
    out.raw(",\"sale\":").integer(line.sale);
    out.raw(",\"cost\":").integer(line.cost);
    out.raw(",\"profit\":").integer(line.profit);
    out.raw("},");
  }
  out.close(']');
  out.raw(",\"sale\":").integer(sale);
  out.raw(",\"cost\":").integer(cost);
  out.raw(",\"profit\":").integer(profit);
}

// Writes `products` and `customers`: the names of recent orders, for the form's suggestions.
void write_recent_names(Db& db, JsonText& out) {
  for (const auto& [key, column] : {std::pair{",\"products\":[", OrderNameColumn::Product},
                                    std::pair{",\"customers\":[", OrderNameColumn::Customer}}) {
    out.raw(key);
    for (const std::string& name : recent_order_names(db, column)) out.text(name).raw(",");
    out.close(']');
  }
}

}  // namespace

const char* order_status_text(OrderStatus status) { return text_of(kOrderStatusTexts, status); }

std::optional<OrderStatus> read_order_status(std::string_view text) {
  return value_of(kOrderStatusTexts, text);
}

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
  order.status = read_order_status(r.text_or("status", order_status_text(OrderStatus::Pending)));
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
  Rows q(db, column == OrderNameColumn::Product ? kNewestProducts : kNewestCustomers);
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  // A few names fill most rows, and a book with fewer than 50 is read to its first order:
  // each row's text is looked up as it stands, and lower-cased only when it is new.
  std::unordered_set<std::string, TextHash, std::equal_to<>> met;
  std::string key;
  while (names.size() < kRecentNames && q.next()) {
    const std::string_view name = q.text(0);
    if (met.find(name) != met.end()) continue;
    met.emplace(name);
    key.assign(name);
    for (char& c : key) c = ascii_lower(c);  // as SQLite's lower()
    if (!seen.insert(key).second) continue;
    names.emplace_back(name);
  }
  return names;
}

std::string orders_page_text(Db& db, const std::string& month) {
  const MonthBounds bounds = month_bounds(month);
  // About 330 bytes an order: one allocation, not a copy at each doubling.
  JsonText out(month_order_room(db, bounds) * 360 + 16 * 1024);
  out.raw("{\"month\":").text(month).raw(",\"orders\":[");
  MonthTally tally = write_month_orders(db, bounds, out);
  out.close(']');
  write_product_totals(tally.totals, out);
  out.raw(",\"pending_count\":").integer(tally.pending_count);
  out.raw(",\"pending_sale\":").integer(tally.pending_sale);
  write_recent_names(db, out);
  out.raw("}");
  return out.take();
}

int64_t save_order(Db& db, const OrderInput& order) {
  const std::string product = trim(order.product);
  if (product.empty()) throw Error("Say what was ordered");
  if (order.qty < 1) throw Error("Quantity must be at least 1");
  if (order.sale_total < 1) throw Error("Enter the sale price");
  if (order.supplier_cost < 0 || order.delivery_cost < 0) {
    throw Error("Costs can't be less than zero");
  }
  if (!order.status) throw Error("Unknown order status");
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
      if (order.status == OrderStatus::Pending) throw Error(kNoWayBack);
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
  q.bind(8, order_status_text(*order.status));
  q.bind(9, trim(order.note));
  if (order.id) q.bind(10, *order.id);
  q.exec();
  return order.id ? *order.id : db.getLastInsertRowid();
}

void set_order_status(Db& db, int64_t id, std::optional<OrderStatus> status) {
  if (!status) throw Error("Unknown order status");
  const OrderRow stored = read_order_row(db, id);
  if (stored.posted && status == OrderStatus::Pending) throw Error(kNoWayBack);
  Query q(db, kSetStatus);
  q.bind(1, order_status_text(*status));
  q.bind(2, id);
  q.exec();
}

void delete_order(Db& db, int64_t id) {
  Query q(db, kDeleteOrder);
  q.bind(1, id);
  q.exec();
}

}  // namespace tindo
