#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/db.hpp"
#include "base/json.hpp"
#include "base/json_read.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// {"enabled": a Sunbird AI token is saved}. Throws SQLite::Exception.
Json read_voice_settings(Db& db);
// Stores the pasted token without blanks around it or "Bearer " before it; answers the
// voice settings. Throws SQLite::Exception.
Json save_voice_token(Db& db, const std::string& token);

// {"text": the Luganda translation, "audio": its speech as a data URL}. Throws Error.
Json speak_luganda(VaultState& vault_state, const std::string& text);
// The words heard in a recording of `mime` type. Throws Error.
std::string hear_luganda(VaultState& vault_state, const std::vector<uint8_t>& audio,
                         const std::string& mime);

// The argument reader of a recording's media type: text without control characters, so it
// can go into a header line of the upload. Throws JsonMismatch.
void check_media_type(const JsonValue& value);

// The owner's text for a Sunbird AI status outside 200 to 299.
std::string sunbird_status_message(int status);

}  // namespace tindo
