// The advisor's snapshot of large books and the saved-chats list.
#include <benchmark/benchmark.h>

#include <memory>

#include "advisor/chats.hpp"
#include "advisor/snapshot.hpp"
#include "app/app_state.hpp"
#include "app/commands.hpp"
#include "base/clock.hpp"
#include "bench_books.hpp"

namespace tindo {
namespace {

constexpr int kTransactions = 100000;
constexpr int kChats = 10000;

// Large books with 10,000 saved chats of four messages each.
AppState& books() {
  // The first benchmark to call this builds the books and later calls get the same object. Both
  // benchmarks call it before their timed loop, so the build is never counted.
  static std::unique_ptr<AppState> app = [] {
    auto state = memory_books(kTransactions);
    Db& db = *state->db;
    // One transaction spans the 40,000 messages; an exception before the commit rolls back what
    // was added here.
    SQLite::Transaction tx(db);
    for (int i = 0; i < kChats; ++i) {
      // Passing no id starts a chat; the id returned here goes to the next three calls so that the
      // four messages share one chat.
      const int64_t id = chat_add(db, std::nullopt, "user",
                                  "How did the shop do in week " + std::to_string(i) + "?");
      chat_add(db, id, "assistant", "Sales were up on last week; transport costs rose a little.");
      chat_add(db, id, "user", "What should I cut?");
      chat_add(db, id, "assistant",
               "Buy stock in bulk on Mondays and share a boda for deliveries.");
    }
    tx.commit();
    return state;
  }();
  return *app;
}

// Built and written as the text that goes to the owner's model.
void BM_AdvisorSnapshot(benchmark::State& state) {
  AppState& app = books();
  const std::string day = today();
  size_t bytes = 0;
  for (auto _ : state) {
    // Taken inside the loop, so the cost of locking is part of the measured time, along with
    // building the snapshot and dumping it to text.
    std::lock_guard lock(app.db_mutex);
    const std::string text = build_advisor_snapshot(*app.db, day).dump();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_AdvisorSnapshot)->Unit(benchmark::kMillisecond);

void BM_ChatList(benchmark::State& state) {
  AppState& app = books();
  const Command& command = *find_command("chat_list");
  const JsonValue args = JsonValue::object();
  size_t rows = 0;
  for (auto _ : state) {
    Reply reply = run_command(command, app, args);
    // A failed command stops the benchmark with its error, so the time of an error reply is not
    // reported as a result.
    if (!reply.ok) {
      state.SkipWithError(reply.error.c_str());
      return;
    }
    rows = reply.value.size();
    benchmark::DoNotOptimize(reply);
  }
  state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ChatList)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tindo
