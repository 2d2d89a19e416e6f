#include <benchmark/benchmark.h>

#include "base/clock.hpp"
#include "books/history.hpp"
#include "books/schema.hpp"
#include "books/summary.hpp"
#include "books_generator.hpp"
#include "owed/owed_view.hpp"
#include "plan/fee_watch.hpp"

namespace tindo {
namespace {

// Books shared by the benchmarks of this file: generating them takes a second or two.
Db& money_books() {
  static std::unique_ptr<Db> db = [] {
    Clock::set_local_now(kBenchNow);
    auto books = open_memory_database();
    init_books(*books);
    generate_books(*books, 100000);
    return books;
  }();
  return *db;
}

int64_t history_id(const char* sql) {
  SQLite::Statement q(money_books(), sql);
  q.executeStep();
  return q.getColumn(0).getInt64();
}

void BM_Summary(benchmark::State& state) {
  Db& db = money_books();
  const Date today = today_date();
  for (auto _ : state)
    benchmark::DoNotOptimize(month_summary_json(month_summary(db, "2026-12", today)));
}
BENCHMARK(BM_Summary)->Unit(benchmark::kMillisecond);

// The first summary after the books changed sums every balance again.
void BM_SummaryAfterAChange(benchmark::State& state) {
  Db& db = money_books();
  const Date today = today_date();
  for (auto _ : state) {
    state.PauseTiming();
    db.exec("INSERT OR REPLACE INTO meta(key, value) VALUES ('bench_tick', random())");
    state.ResumeTiming();
    benchmark::DoNotOptimize(month_summary_json(month_summary(db, "2026-12", today)));
  }
}
BENCHMARK(BM_SummaryAfterAChange)->Unit(benchmark::kMillisecond);

// A page at 0 %, 50 % and 99 % of the history's depth, over all tables and over one table
// (a large, a middling and a small one).
void BM_HistoryPage(benchmark::State& state) {
  Db& db = money_books();
  const int64_t low = history_id("SELECT MIN(id) FROM history");
  const int64_t high = history_id("SELECT MAX(id) FROM history");
  std::optional<int64_t> before;
  if (state.range(0) > 0) before = high - (high - low) * state.range(0) / 100;
  static const char* const kFilters[] = {nullptr, "transactions", "orders", "goals"};
  std::optional<std::string> filter;
  if (const char* table = kFilters[state.range(1)]) filter = table;
  for (auto _ : state)
    benchmark::DoNotOptimize(history_page_text(history_page(db, before, filter)));
}
BENCHMARK(BM_HistoryPage)
    ->ArgsProduct({{0, 50, 99}, {0, 1, 2, 3}})
    ->ArgNames({"depth%", "table"})
    ->Unit(benchmark::kMillisecond);

void BM_Owed(benchmark::State& state) {
  Db& db = money_books();
  for (auto _ : state) benchmark::DoNotOptimize(owed_page_text(db, "2026-12-13"));
}
BENCHMARK(BM_Owed)->Unit(benchmark::kMillisecond);

void BM_FeeWatch(benchmark::State& state) {
  Db& db = money_books();
  for (auto _ : state) benchmark::DoNotOptimize(fee_watch_json(fee_watch(db, "2026-12")));
}
BENCHMARK(BM_FeeWatch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tindo
