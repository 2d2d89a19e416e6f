#include <benchmark/benchmark.h>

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
