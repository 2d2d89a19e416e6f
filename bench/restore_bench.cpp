#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "app/commands.hpp"
#include "bench_books.hpp"
#include "vault/backup.hpp"
#include "vault/pin_change.hpp"
#include "vault/restore.hpp"

namespace tindo {
namespace {

constexpr char kPin[] = "2580";
constexpr char kBackupPassword[] = "bench-backup";

// Protected books of `transactions` transactions, a copy of their sealed file and a locked
// backup of them to restore, made once for the benchmarks of this file.
struct BigProtectedBooks : BooksInFolder {
  explicit BigProtectedBooks(int transactions) : BooksInFolder(transactions) {
    set_pin(*app, std::nullopt, kPin);
    copy = folder / "copy.tindo-db";
    std::filesystem::copy_file(app->db_path, copy);
    backup = folder / "backup.tindo";
    make_backup(*app, backup.string(), std::string(kBackupPassword));
    // An owner's copy has long been on disk: the writing of these files is not charged to the
    // first restore's sync.
    ::sync();
  }
  std::filesystem::path copy;
  std::filesystem::path backup;
};

BigProtectedBooks& big_books(int transactions = 1000000) {
  static std::map<int, std::unique_ptr<BigProtectedBooks>> made;
  auto& books = made[transactions];
  if (!books) books = std::make_unique<BigProtectedBooks>(transactions);
  return *books;
}

void restore_copy(BigProtectedBooks& books) {
  restore_backup(*books.app, books.copy.string(), std::string(kPin));
}

// Each restore keeps a safety copy; removing them is not what is measured.
void remove_safety_copies(BigProtectedBooks& books) {
  for (const auto& entry : std::filesystem::directory_iterator(books.folder)) {
    if (entry.path().filename().string().starts_with("tindo.before-restore-")) {
      std::filesystem::remove(entry.path());
    }
  }
}

void bootstrap_once(AppState& app) {
  const Reply reply = run_command(*find_command("bootstrap"), app, Json::object());
  if (!reply.ok) throw std::runtime_error(reply.error);
  benchmark::DoNotOptimize(reply.value);
}

// Restore of a protected copy into protected books, as the owner does it: the PIN opens it.
void BM_Restore1M(benchmark::State& state) {
  BigProtectedBooks& books = big_books();
  for (auto _ : state) {
    restore_copy(books);
    state.PauseTiming();
    remove_safety_copies(books);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Restore1M)->Unit(benchmark::kMillisecond)->Iterations(3);

// Restore of a locked backup into protected books: the backup's password opens it.
void BM_RestoreLockedBackup(benchmark::State& state) {
  BigProtectedBooks& books = big_books(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    restore_backup(*books.app, books.backup.string(), std::string(kBackupPassword));
    state.PauseTiming();
    remove_safety_copies(books);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_RestoreLockedBackup)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The screen after a restore: the first bootstrap on the restored books.
void BM_BootstrapAfterRestore1M(benchmark::State& state) {
  BigProtectedBooks& books = big_books();
  for (auto _ : state) {
    state.PauseTiming();
    restore_copy(books);
    remove_safety_copies(books);
    state.ResumeTiming();
    bootstrap_once(*books.app);
  }
}
BENCHMARK(BM_BootstrapAfterRestore1M)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tindo
