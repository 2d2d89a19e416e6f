#pragma once

#include <string>

#include "base/json.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// What the owner sends the maker's support to reset a lost PIN and recovery code.
struct SupportResetRequest {
  bool available = false;
  std::string request;   // "SR1-" and the escrow in upper-case hexadecimal
  std::string whatsapp;  // a WhatsApp link to the support line carrying the request
};

// Reads only the data file on disk; works locked or open. Plain books, a damaged header
// and a file without an escrow give the unavailable answer.
// Throws Error with the system's text when the file cannot be read.
SupportResetRequest support_reset_request(VaultState& vault_state);

Json support_reset_request_json(const SupportResetRequest& request);

}  // namespace tindo
