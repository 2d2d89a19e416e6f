#include "vault/support_request.hpp"

#include <nlohmann/json.hpp>

#include "base/error.hpp"
#include "base/text.hpp"
#include "books/share_links.hpp"
#include "books/support.hpp"
#include "vault/data_file.hpp"

namespace tindo {

SupportResetRequest support_reset_request(VaultState& vault_state) {
  if (!vault_state.is_protected.load()) return {};
  const MappedFile file(vault_state.db_path);
  std::optional<SupportEscrow> escrow;
  try {
    escrow = parse_data_file_header(file.bytes()).support_escrow;
  } catch (const Error&) {
    return {};
  }
  if (!escrow) return {};
  SupportResetRequest out;
  out.available = true;
  out.request = "SR1-" + hex_encode(std::vector<uint8_t>(escrow->begin(), escrow->end()), true);
  const std::string message =
      "Hello Velmora, I forgot my Tindo PIN and lost my recovery code. Please help me reset "
      "it. My reset request: " +
      out.request;
  out.whatsapp = share_links_to(std::string(kBuiltInSupportNumber), message).whatsapp;
  return out;
}

Json support_reset_request_json(const SupportResetRequest& request) {
  Json out = Json::object();
  out["available"] = request.available;
  out["request"] = request.request;
  out["whatsapp"] = request.whatsapp;
  return out;
}

}  // namespace tindo
