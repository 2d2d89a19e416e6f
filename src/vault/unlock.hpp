#pragma once

#include <optional>
#include <string>
#include <utility>

#include "base/json.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// The recovery code's symbols: digits 2-9 and capitals without I, L and O.
constexpr char kRecoveryAlphabet[] = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";

// 20 symbols in four groups of five joined by "-". Throws the random source's Error.
std::string make_recovery_code();

// ASCII letters and digits only, upper-cased: dashes, blanks and case do not matter.
std::string normalize_code(const std::string& code);

// A new data key with a PIN slot, a recovery slot (and its code) and, when support is
// switched on, an escrow with an empty identity. Costs come from the state's tuning.
std::pair<Vault, std::string> new_vault(const VaultState& vault_state, const std::string& pin);

// true: the books are open; false: wrong PIN (counted by the limiter).
// Throws the limiter's wait text, the file system's text, or the damaged-file text.
bool unlock(VaultState& vault_state, const std::string& pin);

// Opens the protected file with its recovery code and gives it `new_pin`; false for a
// wrong code. Throws Error("This data file has no recovery code") on plain books.
bool unlock_with_recovery(VaultState& vault_state, const std::string& code,
                          const std::string& new_pin);

// Opens the protected file with a support reset code, gives it new keys and `new_pin`, and
// answers the new recovery code; nothing for a wrong code.
// Throws Error("This data file is not locked with a PIN") on plain books.
std::optional<std::string> unlock_with_support(VaultState& vault_state, const std::string& code,
                                               const std::string& new_pin);

// A recovery code as the command's answer: the text, or null.
Json recovery_code_reply(const std::optional<std::string>& code);

}  // namespace tindo
