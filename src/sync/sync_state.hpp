#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace tindo {

// The Wi-Fi offer in progress. `stop` and `sent` are shared with the server thread and its
// connection threads, which take no lock.
struct RunningOffer {
  std::string address;
  std::string code;
  std::chrono::steady_clock::time_point started;
  std::shared_ptr<std::atomic<bool>> stop;
  std::shared_ptr<std::atomic<uint32_t>> sent;
};

// What the Drive, Wi-Fi and update commands share between calls; nothing survives a restart.
struct SyncState {
  ~SyncState() {
    if (offer) offer->stop->store(true);
  }

  std::mutex offer_mutex;
  std::optional<RunningOffer> offer;  // Guarded by offer_mutex.

  // Drive backups run one at a time, as do Drive restores; a second run waits.
  std::mutex drive_backup_mutex;
  std::mutex drive_restore_mutex;
  // The received Wi-Fi copy is written, read and swapped in by one command at a time.
  std::mutex incoming_mutex;
  // Set to end the browser sign-in that is waiting for Google's answer.
  std::atomic<bool> sign_in_cancelled{false};

  // The monotonic clock of offers; empty means std::chrono::steady_clock. Set before the
  // state is shared.
  std::function<std::chrono::steady_clock::time_point()> monotonic_now;

  std::chrono::steady_clock::time_point now() const {
    return monotonic_now ? monotonic_now() : std::chrono::steady_clock::now();
  }
};

}  // namespace tindo
