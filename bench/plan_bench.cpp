// Planning and reporting on large books: 100,000 transactions, 50 monthly bills and 500
// receivables.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_state.hpp"
#include "app/commands.hpp"
#include "base/dates.hpp"
#include "bench_books.hpp"
#include "books/bills.hpp"
#include "books/transaction_writer.hpp"
#include "plan/business_report.hpp"
#include "plan/report_pdf.hpp"

namespace tindo {
namespace {

constexpr int kTransactions = 100000;
constexpr int kBills = 50;
constexpr int kReceivables = 500;

// Tops the generated bills and receivables up to the counts the budgets are set for.
void add_bills_and_receivables(Db& db) {
  const int64_t bills = db.execAndGet("SELECT COUNT(*) FROM bills WHERE active=1").getInt64();
  SQLite::Statement bill(db,
                         "INSERT INTO bills(name, amount, next_due, repeat_months) VALUES "
                         "(?1, ?2, ?3, 1)");
  for (int64_t i = bills; i < kBills; ++i) {
    bill.bind(1, "Bill " + std::to_string(i + 1));
    bill.bind(2, (i + 1) * 5000);
    // Spread over the month, some already late.
    bill.bind(
        3, date_text(Date{2026, 11 + static_cast<int>(i % 3) / 2, 1 + static_cast<int>(i % 28)}));
    bill.exec();
    bill.reset();
  }
  const int64_t receivables = db.execAndGet("SELECT COUNT(*) FROM receivables").getInt64();
  SQLite::Statement owed(db,
                         "INSERT INTO receivables(client_id, description, amount, due_date) "
                         "VALUES (?1, ?2, ?3, ?4)");
  for (int64_t i = receivables; i < kReceivables; ++i) {
    owed.bind(1, 1 + i % 3);
    owed.bind(2, "Order " + std::to_string(i + 1));
    owed.bind(3, (10 + i % 300) * 1000);
    owed.bind(4, date_text(add_days(Date{2026, 11, 1}, i % 120)));
    owed.exec();
    owed.reset();
  }
}

AppState& books() {
  static std::unique_ptr<AppState> app = [] {
    auto state = memory_books(kTransactions);
    add_bills_and_receivables(*state->db);
    return state;
  }();
  return *app;
}

void run(benchmark::State& state, const char* name, const JsonValue& args = JsonValue::object()) {
  const Command& command = *find_command(name);
  AppState& app = books();
  for (auto _ : state) {
    Reply reply = run_command(command, app, args);
    if (!reply.ok) {
      state.SkipWithError(reply.error.c_str());
      return;
    }
    benchmark::DoNotOptimize(reply);
  }
}

void BM_Forecast(benchmark::State& state) { run(state, "forecast", {{"includeOwed", true}}); }
BENCHMARK(BM_Forecast)->Unit(benchmark::kMillisecond);

void BM_ForecastYear(benchmark::State& state) {
  run(state, "forecast", {{"includeOwed", true}, {"days", 366}});
}
BENCHMARK(BM_ForecastYear)->Unit(benchmark::kMillisecond);

void BM_ForecastWhatIf(benchmark::State& state) {
  run(state, "forecast_what_if",
      {{"includeOwed", true},
       {"whatIf",
        {{"name", "New fridge"},
         {"amount", 1800000},
         {"monthly", true},
         {"start", "2026-12-20"}}}});
}
BENCHMARK(BM_ForecastWhatIf)->Unit(benchmark::kMillisecond);

// The floor under the forecast and the what-if: the rows both read, straight from SQLite (the
// balances, the bills, what is owed and the last 30 days' spending), with nothing built or
// written from them.
void BM_ForecastBareQueries(benchmark::State& state) {
  Db& db = *books().db;
  // The running account flows are in place after one forecast.
  benchmark::DoNotOptimize(
      run_command(*find_command("forecast"), books(), {{"includeOwed", true}}));
  // Each compiled once, as the program's statements are.
  SQLite::Statement balances(db,
                             "SELECT a.opening_balance + COALESCE(f.delta, 0) FROM accounts a "
                             "LEFT JOIN temp.account_flows f ON f.account_id = a.id WHERE "
                             "a.archived = 0");
  SQLite::Statement bills(db,
                          "SELECT name, amount, next_due, repeat_months FROM bills WHERE "
                          "active=1 ORDER BY next_due");
  SQLite::Statement owed(db,
                         "SELECT c.name, r.amount, r.due_date, r.received FROM receivables r "
                         "JOIN clients c ON c.id = r.client_id WHERE r.status <> 'cancelled' "
                         "ORDER BY (r.status = 'paid'), r.due_date, r.id");
  SQLite::Statement spent(db,
                          "SELECT COALESCE(SUM(CASE WHEN kind='expense' AND note=?3 THEN 0 "
                          "WHEN kind='expense' AND ref LIKE ?4 || '%' THEN 0 WHEN "
                          "kind='expense' THEN amount + fee ELSE fee END), 0) FROM "
                          "transactions WHERE date BETWEEN ?1 AND ?2");
  spent.bind(1, "2026-11-14");
  spent.bind(2, "2026-12-13");
  spent.bind(3, kBillPaymentNote);
  spent.bind(4, kOrderReferencePrefix);
  for (auto _ : state) {
    int64_t sum = 0;
    while (balances.executeStep()) sum += balances.getColumn(0).getInt64();
    while (bills.executeStep())
      sum += bills.getColumn(0).getBytes() + bills.getColumn(1).getInt64();
    while (owed.executeStep()) sum += owed.getColumn(0).getBytes() + owed.getColumn(1).getInt64();
    spent.executeStep();
    sum += spent.getColumn(0).getInt64();
    for (SQLite::Statement* q : {&balances, &bills, &owed, &spent}) q->reset();
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_ForecastBareQueries)->Unit(benchmark::kMillisecond);

void BM_BusinessReport(benchmark::State& state) { run(state, "business_report"); }
BENCHMARK(BM_BusinessReport)->Unit(benchmark::kMillisecond);

// The bare SQL the report needs (six month sums and the period row), to compare against.
void BM_BusinessReportBareQueries(benchmark::State& state) {
  Db& db = *books().db;
  const char* month_sql =
      "SELECT COALESCE(SUM(CASE WHEN kind='income' AND scope='business' THEN amount ELSE 0 "
      "END),0), COALESCE(SUM(CASE WHEN kind='expense' AND scope='business' THEN amount + fee "
      "WHEN kind<>'expense' AND scope='business' THEN fee ELSE 0 END),0), COALESCE(SUM(CASE "
      "WHEN kind='income' THEN amount ELSE 0 END),0), COALESCE(SUM(CASE WHEN kind='expense' "
      "THEN amount ELSE 0 END) + SUM(fee),0), COUNT(*) FROM transactions WHERE date BETWEEN ?1 "
      "AND ?2";
  const char* period_sql =
      "SELECT COALESCE(SUM(CASE WHEN kind='income' AND scope='business' AND ref IS NOT NULL AND "
      "ref<>'' AND ref NOT LIKE ?3 || '%' THEN amount ELSE 0 END),0), COUNT(DISTINCT date) "
      "FROM transactions WHERE date BETWEEN ?1 AND ?2";
  for (auto _ : state) {
    SQLite::Statement month(db, month_sql);
    for (int k = 6; k >= 1; --k) {
      const Date first = add_months(Date{2026, 12, 1}, -k);
      month.reset();
      month.bind(1, date_text(first));
      month.bind(2, date_text(month_end(first)));
      month.executeStep();
      benchmark::DoNotOptimize(month.getColumn(0).getInt64());
    }
    SQLite::Statement period(db, period_sql);
    period.bind(1, "2026-06-01");
    period.bind(2, "2026-11-30");
    period.bind(3, kOrderReferencePrefix);
    period.executeStep();
    benchmark::DoNotOptimize(period.getColumn(0).getInt64());
  }
}
BENCHMARK(BM_BusinessReportBareQueries)->Unit(benchmark::kMillisecond);

// The page drawn and the file assembled from a finished report, without the disk.
void BM_ReportPdf(benchmark::State& state) {
  const BusinessReport report = build_business_report(*books().db, *parse_date("2026-12-13"));
  size_t bytes = 0;
  for (auto _ : state) {
    const std::string pdf = business_report_pdf(report);
    bytes = pdf.size();
    benchmark::DoNotOptimize(pdf);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);

void BM_TaxGuide(benchmark::State& state) { run(state, "tax_guide"); }
BENCHMARK(BM_TaxGuide)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tindo
