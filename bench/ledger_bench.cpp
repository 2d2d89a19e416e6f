// The transactions screen and the CSV export on large books.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "app/app_state.hpp"
#include "app/commands.hpp"
#include "base/dates.hpp"
#include "bench_books.hpp"
#include "books_generator.hpp"
#include "shell/bridge.hpp"

namespace tindo {
namespace {

constexpr int kTransactions = 100000;

// Books shared by the benchmarks of this file, with the commands' shared state around them.
AppState& books() {
  static std::unique_ptr<AppState> app = memory_books(kTransactions);
  return *app;
}

// The last whole month before the generated books end, as the page asks for it.
JsonValue month_filter() {
  const Date start = add_months(*parse_date(std::string(kBenchNow, 7) + "-01"), -1);
  return {{"from", date_text(start)}, {"to", date_text(month_end(start))}};
}

// Runs the command as the page's call does; with `as_served`, also writes the reply's text as
// serve mode sends it.
void run(benchmark::State& state, const char* name, const JsonValue& args, bool as_served = false) {
  const Command& command = *find_command(name);
  AppState& app = books();
  size_t items = 0;
  for (auto _ : state) {
    Reply reply = run_command(command, app, args);
    if (!reply.ok) {
      state.SkipWithError(reply.error.c_str());
      return;
    }
    items = reply.value.is_array() ? reply.value.size() : 0;
    if (as_served) benchmark::DoNotOptimize(Bridge::reply_envelope(reply));
    benchmark::DoNotOptimize(reply);
  }
  state.counters["rows"] = static_cast<double>(items);
}

void BM_MonthList(benchmark::State& state) {
  run(state, "list_transactions", {{"filter", month_filter()}});
}
BENCHMARK(BM_MonthList)->Unit(benchmark::kMillisecond);

void BM_MonthListServed(benchmark::State& state) {
  run(state, "list_transactions", {{"filter", month_filter()}}, true);
}
BENCHMARK(BM_MonthListServed)->Unit(benchmark::kMillisecond);

// The newest page of the history, as served.
void BM_HistoryPageServed(benchmark::State& state) {
  run(state, "history", JsonValue::object(), true);
}
BENCHMARK(BM_HistoryPageServed)->Unit(benchmark::kMillisecond);

// What the page sends when the owner types in the search box over a month.
void BM_MonthSearch(benchmark::State& state) {
  JsonValue filter = month_filter();
  filter["search"] = "fuel";
  filter["kind"] = "expense";
  run(state, "list_transactions", {{"filter", filter}});
}
BENCHMARK(BM_MonthSearch)->Unit(benchmark::kMillisecond);

// The heaviest search: every transaction of the books, no date range.
void BM_SearchAllTime(benchmark::State& state) {
  run(state, "list_transactions", {{"filter", {{"search", "market"}, {"scope", "business"}}}});
}
BENCHMARK(BM_SearchAllTime)->Unit(benchmark::kMillisecond);

// A search that finds nothing reads every transaction of the books.
void BM_SearchAllTimeNoMatch(benchmark::State& state) {
  run(state, "list_transactions", {{"filter", {{"search", "no such payee"}}}});
}
BENCHMARK(BM_SearchAllTimeNoMatch)->Unit(benchmark::kMillisecond);

void BM_ExportCsv(benchmark::State& state) {
  const auto dest = std::filesystem::temp_directory_path() / "tindo-ledger-bench.csv";
  run(state, "export_csv", {{"dest", dest.string()}});
  std::error_code ignored;
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(dest, ignored));
  std::filesystem::remove(dest, ignored);
}
BENCHMARK(BM_ExportCsv)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tindo
