#pragma once

#include <optional>
#include <string>
#include <vector>

#include "advisor/chat_client.hpp"
#include "base/json.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// The attached file as the hosted service gets it ({"data", "kind", "name"}), checked.
// Throws Error("That file is empty."), Error("That file is too big. Attach one under 3 MB.")
// or Error("Tindo can attach photos, PDFs and text files such as CSV.").
JsonValue check_advisor_attachment(const JsonValue& attachment);

// Answers the owner's last question about the books on `today` ("YYYY-MM-DD"), through the
// hosted service or the owner's own model. Checks the attachment before the lock; holds the
// database mutex only while it reads the settings and the snapshot, never during the call. Throws
// Error.
std::string ask_advisor(VaultState& vault_state, const std::vector<ChatMessage>& messages,
                        const JsonValue* attachment, const std::string& today);

}  // namespace tindo
