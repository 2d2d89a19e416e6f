#pragma once

#include <string>

#include "vault/vault_state.hpp"

namespace tindo {

// Speech of up to 900 characters of `text` through the hosted service: an audio data URL.
// Throws Error with the owner's sentence.
std::string speak_answer(VaultState& vault_state, const std::string& text);
// The words of a WAV data URL recording, through the hosted service. Throws Error.
std::string hear_question(VaultState& vault_state, const std::string& audio);

}  // namespace tindo
