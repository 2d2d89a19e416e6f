#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/desktop.hpp"
#include "sync/drive_status.hpp"
#include "sync/sync_state.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// The decoded value of the first `key=` piece of a query ("+" is a blank, "%XX" a byte),
// or nothing.
std::optional<std::string> split_query(std::string_view query, std::string_view key);

// The code of a redirect request target, after checking its state before anything else.
// Throws "Google sign-in did not work. Try again." for a missing or wrong state or code, and a
// fixed sentence for each error code Google sends ("Google sign-in was cancelled", …).
std::string parse_redirect_request(std::string_view target, std::string_view expected_state);

// The body of `drive_connect`: signs in through the browser (PKCE over a loopback redirect)
// and stores the refresh token. Throws the sign-in's texts, Google's, or the lock's.
DriveStatus drive_connect(VaultState& vault_state, SyncState& sync, Desktop* desktop);

// Ends a `drive_connect` that waits for Google's answer: it throws "Google sign-in was
// cancelled" within a moment.
void cancel_drive_sign_in(SyncState& sync);

// The body of `drive_app_finish`; no app sign-in is ever pending in this build.
DriveStatus drive_app_finish(VaultState& vault_state, const std::string& url);

}  // namespace tindo
