#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/db.hpp"
#include "base/json.hpp"
#include "sync/sync_state.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// The answer of `wifi_fetch`: what the received books hold.
struct CopySummary {
  std::string business;
  int64_t transactions = 0;
  std::optional<std::string> first_date;
  std::optional<std::string> last_date;
  int64_t accounts = 0;
};

// The name under which earlier versions left a received copy in the cache folder.
constexpr char kIncomingCopyName[] = "wifi-incoming.db";

// What bounds a fetch: the whole fetch may take what `pace` allows for the bytes received,
// measured on `now` (empty: the steady clock); `cancelled` is asked as the bytes come.
struct FetchWatch {
  CopyPace pace;
  std::function<std::chrono::steady_clock::time_point()> now;
  std::function<bool()> cancelled;
};

// Connects to `address` ("192.168.1.5:52011", a blank in place of the colon allowed),
// receives the whole payload and opens it with `code`. Nothing is written to the socket.
// Throws the texts of a bad address, an unreachable device, a payload that is not Tindo
// books, too large, broken off half way, too slow, cancelled, or a wrong code.
std::vector<uint8_t> receive_copy(const std::string& address, const std::string& code,
                                  const FetchWatch& watch);
std::vector<uint8_t> receive_copy(const std::string& address, const std::string& code);

// Throws Error("That is not a copy of Tindo books") when the transactions cannot be read.
CopySummary summarize_copy(Db& db);

Json copy_summary_json(const CopySummary& summary);

// The body of `wifi_fetch`: receives the copy, opens it as every outside copy is opened
// (checked, in memory) and keeps it in memory until it is used, forgotten or the books lock.
// Changes nothing of the books. Answers "Getting the copy was cancelled" after a cancel.
CopySummary wifi_fetch(VaultState& vault_state, SyncState& sync, const std::string& address,
                       const std::string& code);

// The body of `wifi_fetch_cancel`: ends every fetch under way and forgets a received copy
// (the owner left its preview).
void wifi_fetch_cancel(SyncState& sync);

// The body of `wifi_use_copy`: swaps the received copy in as the books.
// Throws Error("Collect the copy from the other device first") or the swap's text.
void wifi_use_copy(VaultState& vault_state, SyncState& sync);

// Removes a received copy an earlier version left decrypted in the cache folder.
void remove_left_over_copy(const Env& env);

}  // namespace tindo
