#pragma once

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "base/db.hpp"

namespace tindo {

// How long sending or receiving a Wi-Fi copy may take: `base_limit`, and one second more for
// each `floor_rate` bytes moved, so a slow but real copy of large books gets through while a
// peer that stalls or trickles is ended.
struct CopyPace {
  std::chrono::milliseconds base_limit{std::chrono::seconds(60)};
  uint64_t floor_rate = 16 * 1024;

  std::chrono::milliseconds allowed(uint64_t moved) const {
    return base_limit + std::chrono::milliseconds(moved * 1000 / std::max<uint64_t>(floor_rate, 1));
  }
};

// The thread and event loop that serve Wi-Fi offers (wifi_offer.cpp); stopped and joined when
// the last share of it goes.
class OfferNetwork;

// The Wi-Fi offer in progress. `stop` and `sent` are shared with the offer's network thread,
// which takes no lock.
struct RunningOffer {
  std::string address;
  std::string code;
  std::chrono::steady_clock::time_point started;
  std::shared_ptr<std::atomic<bool>> stop;
  std::shared_ptr<std::atomic<uint32_t>> sent;
  // Closes the offer's listener on its network thread; sends under way finish.
  std::function<void()> end;
};

// What the Drive, Wi-Fi and update commands share between calls; nothing survives a restart.
struct SyncState {
  // Whether this build has an update feed; set before the state is shared.
  bool updater_configured = false;

  std::mutex offer_mutex;
  // Made by the first offer; declared before `offer` so that it ends after it. Guarded by
  // offer_mutex.
  std::shared_ptr<OfferNetwork> offer_network;
  std::optional<RunningOffer> offer;  // Guarded by offer_mutex.

  // Drive backups run one at a time, as do Drive restores; a second run waits.
  std::mutex drive_backup_mutex;
  std::mutex drive_restore_mutex;
  // The received Wi-Fi copy, checked and open in memory: it never waits on disk, and goes
  // when it is used, forgotten, or the books lock. The mutex is held only to put it in or
  // take it out, never across the network or a check, so no command waits behind a fetch.
  std::mutex incoming_mutex;
  std::unique_ptr<Db> incoming;  // Guarded by incoming_mutex.

  // Each cancel ends every fetch that started before it.
  std::atomic<uint64_t> fetch_cancels{0};

  // Bounds every fetch and every send of an offer, both measured on `now()`. Tests change it;
  // set before the state is shared.
  CopyPace copy_pace;

  void forget_incoming() {
    std::unique_ptr<Db> gone;
    std::lock_guard slot(incoming_mutex);
    gone = std::move(incoming);
  }

  // Browser sign-ins wait here for Google's answer; each cancel ends every sign-in that started
  // before it.
  std::mutex sign_in_mutex;
  std::condition_variable sign_in_woken;
  uint64_t sign_in_cancels = 0;  // Guarded by sign_in_mutex.

  // The monotonic clock of offers and fetches; empty means std::chrono::steady_clock. Set
  // before the state is shared.
  std::function<std::chrono::steady_clock::time_point()> monotonic_now;

  std::chrono::steady_clock::time_point now() const {
    return monotonic_now ? monotonic_now() : std::chrono::steady_clock::now();
  }
};

}  // namespace tindo
