#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_state.hpp"
#include "bench_books.hpp"
#include "books/settings.hpp"
#include "vault/backup.hpp"
#include "vault/lock.hpp"
#include "vault/pin_change.hpp"
#include "vault/saving.hpp"
#include "vault/unlock.hpp"

namespace tindo {
namespace {

constexpr char kPin[] = "2580";

// Protected books of 100,000 transactions in a temporary folder, with the real Argon2
// costs. Shared by the benchmarks of this file; made once.
struct ProtectedBooks : BooksInFolder {
  ProtectedBooks() : BooksInFolder(100000) { set_pin(*app, std::nullopt, kPin); }
};

ProtectedBooks& protected_books() {
  static ProtectedBooks books;
  return books;
}

void BM_SaveAfterChange(benchmark::State& state) {
  AppState& app = *protected_books().app;
  int n = 0;
  for (auto _ : state) {
    std::lock_guard db_lock(app.db_mutex);
    set_meta(*app.db, "bench_counter", std::to_string(++n));
    save_after_change(app, *app.db);
  }
  state.counters["file_MB"] =
      static_cast<double>(std::filesystem::file_size(app.db_path)) / (1024.0 * 1024.0);
}
BENCHMARK(BM_SaveAfterChange)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Unlock(benchmark::State& state) {
  AppState& app = *protected_books().app;
  for (auto _ : state) {
    state.PauseTiming();
    lock_now(app);
    state.ResumeTiming();
    if (!unlock(app, kPin)) state.SkipWithError("the PIN did not open the books");
  }
}
BENCHMARK(BM_Unlock)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LockedBackup(benchmark::State& state) {
  ProtectedBooks& books = protected_books();
  const std::string dest = (books.folder / "bench.tindo").string();
  for (auto _ : state) {
    benchmark::DoNotOptimize(make_backup(*books.app, dest, std::string("bench-password")));
  }
}
BENCHMARK(BM_LockedBackup)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tindo
