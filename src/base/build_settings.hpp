#pragma once

#include <string>

#include "base/env.hpp"

namespace tindo {

// Values each build may set (CMake cache settings, empty by default); an environment variable
// of the same name, as `env` holds it, overrides each at run time. Empty means the feature is
// not switched on.
std::string support_public_key_setting(const Env& env);    // TINDO_SUPPORT_PUBLIC_KEY
std::string hosted_url_setting(const Env& env);            // TINDO_HOSTED_URL
std::string google_client_id_setting(const Env& env);      // TINDO_GOOGLE_CLIENT_ID
std::string google_client_secret_setting(const Env& env);  // TINDO_GOOGLE_CLIENT_SECRET
std::string update_endpoint_setting(const Env& env);       // TINDO_UPDATE_ENDPOINT
std::string update_public_key_setting(const Env& env);     // TINDO_UPDATE_PUBKEY

// Both the update feed and its signing key are set.
bool updater_configured(const Env& env);

}  // namespace tindo
