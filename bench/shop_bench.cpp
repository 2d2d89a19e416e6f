#include <benchmark/benchmark.h>

#include <SQLiteCpp/Transaction.h>
#include <unistd.h>

#include <filesystem>

#include "app/app_state.hpp"
#include "base/clock.hpp"
#include "base/dates.hpp"
#include "books/books_file.hpp"
#include "books/schema.hpp"
#include "books_generator.hpp"
#include "shop/invoice_pdf.hpp"
#include "shop/orders.hpp"
#include "shop/products.hpp"

namespace tindo {
namespace {

namespace fs = std::filesystem;

// Plain books in a file, as the program keeps them without a PIN: every sale commits to disk.
struct PlainBooks {
  fs::path folder;
  std::unique_ptr<Db> db;
  int64_t product = 0;

  PlainBooks() {
    Clock::set_local_now(kBenchNow);
    folder = fs::temp_directory_path() / ("tindo-shop-bench-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    db = open_books_file(folder / "tindo.db");
    generate_books(*db, 100000);
    Product p;
    p.name = "Bench soap";
    p.price = 2500;
    p.stock = int64_t{1} << 40;
    product = save_product(*db, p);
  }
  ~PlainBooks() {
    db.reset();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
};

PlainBooks& plain_books() {
  static PlainBooks books;
  return books;
}

void BM_SellProduct(benchmark::State& state) {
  PlainBooks& books = plain_books();
  for (auto _ : state) {
    benchmark::DoNotOptimize(sell_product(*books.db, books.product, 1, 1, "2026-12-13"));
  }
}
BENCHMARK(BM_SellProduct)->Unit(benchmark::kMillisecond);

// The floor under a sale on these books: one row committed to the same file.
void BM_BareCommit(benchmark::State& state) {
  PlainBooks& books = plain_books();
  for (auto _ : state) {
    SQLite::Transaction tx(*books.db);
    books.db->exec("INSERT OR REPLACE INTO meta(key, value) VALUES ('bench_tick', random())");
    tx.commit();
  }
}
BENCHMARK(BM_BareCommit)->Unit(benchmark::kMillisecond);

void BM_Shop(benchmark::State& state) {
  PlainBooks& books = plain_books();
  for (auto _ : state) benchmark::DoNotOptimize(shop_page_json(shop_page(*books.db, "2026-12-13")));
}
BENCHMARK(BM_Shop)->Unit(benchmark::kMillisecond);

// 20,000 orders: spread over three years (range 0), or all in the month asked for (range 1).
Db& order_books(bool one_month) {
  static std::unique_ptr<Db> spread;
  static std::unique_ptr<Db> crowded;
  std::unique_ptr<Db>& db = one_month ? crowded : spread;
  if (db) return *db;
  db = open_memory_database();
  init_books(*db);
  SQLite::Transaction tx(*db);
  static const char* const kProducts[] = {"Cake",          "Bread",   "Wedding cake", "Cupcakes",
                                          "Birthday cake", "Cookies", "Doughnuts",    "Chapati"};
  static const OrderStatus kStatuses[] = {OrderStatus::Paid, OrderStatus::Delivered,
                                          OrderStatus::Pending};
  for (int i = 0; i < 20000; ++i) {
    OrderInput order;
    const Date day =
        one_month ? Date{2026, 12, 1 + i % 28} : add_days(Date{2024, 1, 1}, i % (3 * 365));
    order.date = date_text(day);
    order.customer = "Customer " + std::to_string(i % 700);
    order.product = std::string(kProducts[i % 8]) + (i % 5 == 0 ? " special" : "");
    order.qty = 1 + i % 4;
    order.sale_total = 20000 + (i % 97) * 1000;
    order.supplier_cost = 8000 + (i % 13) * 500;
    order.delivery_cost = i % 3 == 0 ? 3000 : 0;
    order.status = kStatuses[i % 3];
    save_order(*db, order);
  }
  tx.commit();
  return *db;
}

void BM_OrdersPage(benchmark::State& state) {
  Db& db = order_books(state.range(0) == 1);
  for (auto _ : state) benchmark::DoNotOptimize(orders_page_text(db, "2026-12"));
}
BENCHMARK(BM_OrdersPage)->Arg(0)->Arg(1)->ArgName("one_month")->Unit(benchmark::kMillisecond);

// The floor under the orders page: the month's rows read column by column and the sold
// orders summed per product, straight from SQLite.
void BM_OrdersPageBareQueries(benchmark::State& state) {
  Db& db = order_books(state.range(0) == 1);
  for (auto _ : state) {
    int64_t bytes = 0;
    SQLite::Statement rows(db,
                           "SELECT id, date, customer, product, qty, sale_total, supplier_cost, "
                           "delivery_cost, status, note, income_tx_id, expense_tx_id, posted_at "
                           "FROM orders WHERE deleted=0 AND date >= '2026-12' AND date < "
                           "'2026-12\xff' ORDER BY date DESC, id DESC");
    while (rows.executeStep()) {
      for (int i = 0; i < 13; ++i) bytes += rows.getColumn(i).getBytes();
    }
    SQLite::Statement totals(db,
                             "SELECT lower(trim(product)), COUNT(*), SUM(qty), SUM(sale_total), "
                             "SUM(supplier_cost + delivery_cost) FROM orders WHERE deleted=0 AND "
                             "date >= '2026-12' AND date < '2026-12\xff' AND status <> 'pending' "
                             "GROUP BY 1");
    while (totals.executeStep()) bytes += totals.getColumn(1).getInt64();
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_OrdersPageBareQueries)
    ->Arg(0)
    ->Arg(1)
    ->ArgName("one_month")
    ->Unit(benchmark::kMillisecond);

// An invoice of 200 lines laid out and finished into bytes, without the disk.
void BM_InvoicePdf(benchmark::State& state) {
  Invoice invoice;
  invoice.number = "INV-0200";
  invoice.issued = "2026-12-13";
  invoice.due_date = "2026-12-31";
  invoice.client = "Amina Nakato";
  invoice.phone = "0772 123456";
  invoice.business.name = "Mama Rose Bakery";
  invoice.business.phone = "0772 000111";
  invoice.business.pay_to = "MTN MoMo 0772 000111";
  invoice.note = "Delivery on Saturday morning; half now and half on delivery, as agreed.";
  for (int i = 0; i < 200; ++i) {
    const int64_t qty = 1 + i % 5;
    const int64_t price = 1000 * (1 + i % 40);
    invoice.lines.push_back({"Cake order number " + std::to_string(i + 1) +
                                 (i % 4 == 0 ? ", with a longer description that wraps" : ""),
                             qty, price, qty * price});
    invoice.total += qty * price;
  }
  invoice.received = invoice.total / 2;
  invoice.outstanding = invoice.total - invoice.received;
  for (auto _ : state) benchmark::DoNotOptimize(invoice_pdf(invoice));
}
BENCHMARK(BM_InvoicePdf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tindo
