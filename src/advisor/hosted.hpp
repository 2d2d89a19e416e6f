#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "advisor/chat_client.hpp"
#include "base/db.hpp"
#include "base/http_client.hpp"
#include "base/json.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// The maker's hosted service: its address, this installation's identity, usage and requests.

struct AskServiceStatus {
  bool available = false;  // the hosted base address is valid
  bool on = false;         // available, and the owner has not chosen the own model
  int64_t used = 0;
  int64_t limit = 0;
};
Json ask_service_status_json(const AskServiceStatus& status);

// The values every hosted request carries.
struct HostedIdentity {
  std::string device;
  std::string code;  // "" when there is none
};

constexpr char kHostedOffText[] =
    "Velmora's Ask Tindo service is not switched on in this copy of Tindo yet.";

// The cleaned address, or nothing when it is neither https nor http to the loopback host.
std::optional<std::string> normalize_hosted_base_url(const std::string& text);
// The hosted service's base address from the build setting (TINDO_HOSTED_URL), or nothing.
std::optional<std::string> hosted_service_base_url(const Env& env);

// A setting read as a signed decimal number; 0 when absent or not such a number.
// Throws SQLite::Exception.
int64_t read_meta_number(Db& db, const std::string& key);
// Call with the database mutex held. Throws SQLite::Exception.
AskServiceStatus hosted_service_status(Db& db, const Env& env);
// Call with the database mutex held. Throws SQLite::Exception.
void store_hosted_usage(Db& db, int64_t used, int64_t limit);

// The turns with words, each cut to its first 4000 characters, roles "user" or "assistant".
JsonValue hosted_chat_messages(const std::vector<ChatMessage>& turns);

// The client of the hosted service and of the Luganda speech service: connect 10 s,
// whole call 120 s.
HttpClient service_agent(size_t max_body = 10 * 1024 * 1024);

// POSTs `body` to base + path without any lock held; answers the service's JSON (null when
// a 2xx body is not JSON). Throws Error with the owner's sentence.
JsonValue hosted_reply(const std::string& base, const std::string& path, const JsonValue& body);

// This installation's identity: a random device id made on first use and kept in a file of
// the application data folder (0600), never in the books. Throws Error when the file cannot
// be read or written.
HostedIdentity installation_identity(const Env& env);

// A JSON number as a signed 64-bit integer; 0 for anything else (missing, 3.5, too large).
int64_t json_integer_or_zero(const JsonValue& object, const char* key);

// The answer's text member `key`, trimmed; empty when missing or not text.
std::string answer_text(const JsonValue& answer, const char* key);

// Stores the usage counters a hosted answer carries (0 for a missing or odd one) in a
// database step of its own. They are only a display: when the books were locked meanwhile
// or the database fails, they stay as they were and nothing is reported.
void keep_hosted_usage(VaultState& vault_state, const JsonValue& answer);

}  // namespace tindo
