#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_state.hpp"
#include "bench_books.hpp"
#include "sync/books_image.hpp"
#include "sync/copy_payload.hpp"
#include "sync/drive_backup.hpp"
#include "sync/wifi_offer.hpp"
#include "vault/backup.hpp"
#include "vault/data_file.hpp"

namespace tindo {
namespace {

// Plain books of 100,000 transactions in a temporary folder; made once.
struct SyncBooks : BooksInFolder {
  SyncBooks() : BooksInFolder(100000) {
    app->env.xdg_cache_home = (folder / "cache").string();
    app->env.wifi_address = "127.0.0.1";
  }
};

SyncBooks& sync_books() {
  static SyncBooks books;
  return books;
}

// Budget 700 ms: snapshot, 200,001 hashes of the code's key, sealing, and the listener.
void BM_WifiOfferStart(benchmark::State& state) {
  AppState& app = *sync_books().app;
  for (auto _ : state) {
    benchmark::DoNotOptimize(wifi_offer_start(app, app.sync));
    state.PauseTiming();
    stop_offer(app.sync);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_WifiOfferStart)->Unit(benchmark::kMillisecond)->Iterations(5);

// Budget 1 s: the backup key's 300,001 hashes, an image of the books and the sealed body.
void BM_DriveBackupReady(benchmark::State& state) {
  AppState& app = *sync_books().app;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        drive_upload_body(app, "bench-password", "Tindo-backup-bench.tindo", "folder"));
  }
}
BENCHMARK(BM_DriveBackupReady)->Unit(benchmark::kMillisecond)->Iterations(5);

// The part of both that is the books themselves: an image of them in memory.
void BM_BooksImage(benchmark::State& state) {
  AppState& app = *sync_books().app;
  size_t size = 0;
  for (auto _ : state) {
    with_books_image(app, [&](std::span<const uint8_t> image) { size = image.size(); });
  }
  state.counters["image_MB"] = static_cast<double>(size) / (1024.0 * 1024.0);
}
BENCHMARK(BM_BooksImage)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CopyKeyDerivation(benchmark::State& state) {
  const CopySalt salt{};
  for (auto _ : state) benchmark::DoNotOptimize(derive_copy_key("ABCDE-FGHJK", salt));
}
BENCHMARK(BM_CopyKeyDerivation)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BackupKeyDerivation(benchmark::State& state) {
  const std::array<uint8_t, 16> salt{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(derive_backup_key("bench-password", salt, kBackupIterations));
  }
}
BENCHMARK(BM_BackupKeyDerivation)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tindo
