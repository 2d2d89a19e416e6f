#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/clock.hpp"
#include "books/schema.hpp"
#include "books/start_data.hpp"
#include "books/transaction_writer.hpp"
#include "books_generator.hpp"

namespace tindo {
namespace {

// Books shared by the benchmarks of this file: generating them takes a second or two.
Db& bench_books() {
  static std::unique_ptr<Db> db = [] {
    Clock::set_local_now(kBenchNow);
    auto books = open_memory_database();
    init_books(*books);
    generate_books(*books, 100000);
    return books;
  }();
  return *db;
}

void BM_Bootstrap(benchmark::State& state) {
  Db& db = bench_books();
  const std::string day = today();
  for (auto _ : state) benchmark::DoNotOptimize(bootstrap(db, day));
}
BENCHMARK(BM_Bootstrap)->Unit(benchmark::kMillisecond);

// The floor under the start data: the rows it answers, straight from SQLite (the settings it
// shows, whether any transaction exists, the accounts with their running flows, the
// categories, goals and bills), with nothing built or written from them.
void BM_BootstrapBareQueries(benchmark::State& state) {
  Db& db = bench_books();
  benchmark::DoNotOptimize(bootstrap(db, today()));  // the running account flows are in place
  const char* const lists[] = {
      "SELECT key, value FROM meta WHERE key IN ('currency', 'language', 'biz_name', "
      "'biz_kind', 'biz_owner', 'biz_phone', 'biz_pay_to', 'biz_setup')",
      "SELECT EXISTS (SELECT 1 FROM transactions)",
      "SELECT a.id, a.name, a.kind, a.opening_balance, a.opening_balance + COALESCE(f.delta, 0) "
      "FROM accounts a LEFT JOIN temp.account_flows f ON f.account_id = a.id WHERE a.archived=0 "
      "ORDER BY a.id",
      "SELECT id, name, kind, color, monthly_budget FROM categories WHERE archived=0 ORDER BY "
      "kind DESC, id",
      "SELECT id, name, target, due_date, saved FROM goals WHERE archived=0 ORDER BY id",
      "SELECT id, name, amount, next_due, repeat_months, category_id, account_id, scope, note "
      "FROM bills WHERE active=1 ORDER BY next_due",
  };
  // Each compiled once, as the program's statements are.
  std::vector<std::unique_ptr<SQLite::Statement>> statements;
  for (const char* sql : lists) statements.push_back(std::make_unique<SQLite::Statement>(db, sql));
  for (auto _ : state) {
    int64_t bytes = 0;
    for (auto& q : statements) {
      while (q->executeStep()) {
        for (int i = 0; i < q->getColumnCount(); ++i) bytes += q->getColumn(i).getBytes();
      }
      q->reset();
    }
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_BootstrapBareQueries)->Unit(benchmark::kMillisecond);

void BM_SaveTransaction(benchmark::State& state) {
  Db& db = bench_books();
  TxInput tx;
  tx.date = "2026-12-13";
  tx.kind = TxKind::Expense;
  tx.amount = 12000;
  tx.account_id = 1;
  tx.category_id = 2;
  tx.payee = "Owino Market";
  for (auto _ : state) benchmark::DoNotOptimize(write_transaction(db, tx));
}
BENCHMARK(BM_SaveTransaction)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tindo

BENCHMARK_MAIN();
