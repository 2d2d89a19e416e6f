#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.hpp"
#include "base/db.hpp"
#include "base/json.hpp"

namespace tindo {

// The answer of `wifi_fetch`: what the received books hold.
struct CopySummary {
  std::string business;
  int64_t transactions = 0;
  std::optional<std::string> first_date;
  std::optional<std::string> last_date;
  int64_t accounts = 0;
};

constexpr char kIncomingCopyName[] = "wifi-incoming.db";

// Connects to `address` ("192.168.1.5:52011", a blank in place of the colon allowed),
// receives the whole payload and opens it with `code`. Nothing is written to the socket.
// Throws the texts of a bad address, an unreachable device, a payload that is not Tindo
// books, too large, broken off half way, or a wrong code.
std::vector<uint8_t> receive_copy(const std::string& address, const std::string& code);

// Throws Error("That is not a copy of Tindo books") when the transactions cannot be read.
CopySummary summarize_copy(Db& db);

Json copy_summary_json(const CopySummary& summary);

// The body of `wifi_fetch`: receives the copy and keeps it in the cache folder (0600) until
// it is used or replaced. Changes nothing of the books.
CopySummary wifi_fetch(AppState& app, const std::string& address, const std::string& code);

// The body of `wifi_use_copy`: swaps the received copy in as the books and removes it.
// Throws Error("Collect the copy from the other device first") or the swap's text.
void wifi_use_copy(AppState& app);

}  // namespace tindo
