#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "sync/sync_state.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// The answer of `wifi_offer_start` and `wifi_offer_status`.
struct WifiOffer {
  std::string address;  // "192.168.1.5:52011"
  std::string code;     // "ABCDE-FGHJK"
  uint16_t minutes = 0;
  uint32_t sent = 0;
  bool active = false;
};

constexpr int64_t kOfferSeconds = 900;
constexpr unsigned kMaxOfferConnections = 8;

// One symbol of "23456789ABCDEFGHJKMNPQRSTUVWXYZ" per byte (byte mod 31).
std::string make_pairing_code(std::span<const uint8_t> bytes);

// Whole minutes left, rounded up, `elapsed` whole seconds into an offer.
uint16_t offer_minutes_left(int64_t elapsed);

// {address, code, minutes, sent, active}.
Json offer_status_json(const WifiOffer& offer);

// The body of `wifi_offer_start`: seals an in-memory image of the books under a fresh code
// and serves it for 900 s. Throws the locked text, SQLite's text, the random source's,
// "Could not lock the copy", "Could not open Wi-Fi sharing: …" or the no-network text.
WifiOffer wifi_offer_start(VaultState& vault_state, SyncState& sync);

// Serves `payload` to every connection for 900 s on the state's one network thread, at most 8
// at once, each within what the state's copy pace allows for what it moved; a device that
// comes while all 8 places are taken waits, and takes the place of a send that stalled.
// Records the offer in place of any running one, which ends. Safe from any thread: of two
// starts at once, the one recorded last is the offer, and the other's server ends too.
// Throws as wifi_offer_start does.
WifiOffer start_offer_server(SyncState& sync, const Env& env, std::vector<uint8_t> payload,
                             const std::string& code);

// The recorded offer, or nothing.
std::optional<WifiOffer> offer_status(SyncState& sync);

// Stops and forgets the recorded offer; its listener closes within a moment on the network
// thread, and sends under way finish.
void stop_offer(SyncState& sync);

// This device's local IPv4 address (TINDO_WIFI_ADDRESS in `env` as it is when set), or nothing.
std::optional<std::string> local_wifi_address(const Env& env);

}  // namespace tindo
