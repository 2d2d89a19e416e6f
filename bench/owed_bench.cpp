/*
 * Times the money-owed page, its read model, the credit book, the upcoming reminders and the
 * reminder tick on one shared set of books. The first benchmark to run builds that set, by
 * generating 100,000 transactions and then topping up clients and receivables. The page and list
 * benchmarks pass a fixed day, while the tick moves the global clock to the evening and must put
 * it back for whatever runs next.
 */
#include <benchmark/benchmark.h>

#include "app/app_state.hpp"
#include "base/clock.hpp"
#include "base/dates.hpp"
#include "bench_books.hpp"
#include "books/lists.hpp"
#include "books/schema.hpp"
#include "books_generator.hpp"
#include "owed/credit_book.hpp"
#include "owed/owed_view.hpp"
#include "owed/reminder_notices.hpp"
#include "owed/upcoming_reminders.hpp"

namespace tindo {
namespace {

constexpr int kClients = 2000;
constexpr int kReceivables = 5000;
constexpr char kBenchToday[] = "2026-12-13";

// Notices go nowhere; the tick's own work is what is timed.
class QuietDesktop : public Desktop {
 public:
  void notify(const std::string&, const std::string&, const std::string&) override {}
  void open_url(const std::string&) override {}
};

// Tops the generated books up to 2,000 clients and 5,000 receivables, due from a year ago to
// two months ahead, a third paid, a third part-paid, a few cancelled.
void add_money_owed(Db& db) {
  SQLite::Transaction tx(db);
  SQLite::Statement client(db, "INSERT INTO clients(name, phone) VALUES (?1, ?2)");
  // Counting the rows already there makes the total come out at kClients whatever the generator
  // added; with its 3 clients, 1,997 are inserted.
  for (int i = static_cast<int>(db.execAndGet("SELECT COUNT(*) FROM clients").getInt());
       i < kClients; ++i) {
    client.bind(1, "Customer " + std::to_string(i) + " Shop");
    client.bind(2, "07" + std::to_string(70000000 + i));
    client.exec();
    client.reset();
  }
  const Date today = *parse_date(kBenchToday);
  SQLite::Statement receivable(db,
                               "INSERT INTO receivables(client_id, description, amount, due_date, "
                               "received, status, created_at) VALUES (?1,?2,?3,?4,?5,?6,?7)");
  for (int i = static_cast<int>(db.execAndGet("SELECT COUNT(*) FROM receivables").getInt());
       i < kReceivables; ++i) {
    // Arithmetic on i instead of random numbers keeps the rows the same on each run. Amounts lie
    // between 5,000 and 404,999; i = 300 gives 380,700.
    const int64_t amount = 5000 + (i * 7919) % 400000;
    const int kind = i % 3;
    const int64_t received = kind == 0 ? amount : kind == 1 ? amount / 4 : 0;
    // The remainder runs from 0 to 424, so due dates lie from 365 days before today to 59 after; i
    // = 300 gives 50, which is 315 days ago.
    const Date due = add_days(today, (i * 37) % 425 - 365);
    // Gives ids 1 to 2,000, which relies on the clients being numbered without gaps.
    receivable.bind(1, 1 + (i * 13) % kClients);
    receivable.bind(2, i % 4 == 0 ? "" : "Goods " + std::to_string(i));
    receivable.bind(3, amount);
    receivable.bind(4, date_text(due));
    receivable.bind(5, received);
    // Cancelled is tested first, so it wins over the payment state: row 300 is cancelled although
    // its whole amount was received.
    receivable.bind(6, i % 50 == 0 ? "cancelled" : kind == 0 ? "paid" : "open");
    receivable.bind(7, date_text(add_days(due, -30)) + " 09:00:00");
    receivable.exec();
    receivable.reset();
  }
  tx.commit();
}

AppState& owed_books() {
  // Declared before the state that points to it: statics are destroyed in reverse order, so the
  // desktop outlives the state.
  static QuietDesktop desktop;
  static std::unique_ptr<AppState> app = [] {
    auto state = memory_books(100000);
    add_money_owed(*state->db);
    state->desktop = &desktop;
    return state;
  }();
  return *app;
}

void BM_OwedPage(benchmark::State& state) {
  Db& db = *owed_books().db;
  for (auto _ : state) benchmark::DoNotOptimize(owed_page_text(db, kBenchToday));
}
BENCHMARK(BM_OwedPage)->Unit(benchmark::kMillisecond);

// The read model alone, without its JSON reply.
void BM_OwedModel(benchmark::State& state) {
  Db& db = *owed_books().db;
  for (auto _ : state) benchmark::DoNotOptimize(owed_page(db, kBenchToday));
}
BENCHMARK(BM_OwedModel)->Unit(benchmark::kMillisecond);

void BM_CreditBook(benchmark::State& state) {
  Db& db = *owed_books().db;
  for (auto _ : state) benchmark::DoNotOptimize(credit_book_text(credit_book(db, kBenchToday)));
}
BENCHMARK(BM_CreditBook)->Unit(benchmark::kMillisecond);

void BM_UpcomingReminders(benchmark::State& state) {
  Db& db = *owed_books().db;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        json_list(upcoming_reminder_items(db, kBenchToday), reminder_item_json));
  }
}
BENCHMARK(BM_UpcomingReminders)->Unit(benchmark::kMillisecond);

// Range 0: a tick that finds both notices already shown; 1: the evening's first tick, which
// builds and shows both.
void BM_RemindersTick(benchmark::State& state) {
  AppState& app = owed_books();
  // Set after owed_books(), whose first call puts the clock at noon through memory_books.
  Clock::set_local_now("2026-12-13 20:30:00");
  const LocalNow now = local_now();
  const bool first_of_day = state.range(0) == 1;
  (void)reminders_tick(app, nullptr, now);
  // The untimed tick above has already shown what was due, so with range 0 the loop times ticks
  // with nothing new to show.
  for (auto _ : state) {
    if (first_of_day) {
      state.PauseTiming();
      // Forgets that the notices were shown, so the next tick builds them again; the delete itself
      // is kept out of the timing.
      app.db->exec("DELETE FROM meta WHERE key IN ('reminders_shown_on', 'day_close_shown_on')");
      state.ResumeTiming();
    }
    benchmark::DoNotOptimize(reminders_tick(app, nullptr, now));
  }
  // The clock is shared by the whole process, so later benchmarks would otherwise run at the
  // evening time.
  Clock::set_local_now(kBenchNow);
}
BENCHMARK(BM_RemindersTick)->Arg(0)->Arg(1)->ArgName("first")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tindo
