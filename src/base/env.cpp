/*
 * Fills an Env by walking one table that pairs each variable's name with the member that receives
 * its text, so the reading loop holds no per-variable code.
 */
#include "base/env.hpp"

#include <cstdlib>
#include <utility>

namespace tindo {
namespace {

// A new variable needs both a member in Env and a row here; without the row its member stays
// empty.
constexpr std::pair<const char*, std::optional<std::string> Env::*> kVariables[] = {
    {"HOME", &Env::home},
    {"XDG_DATA_HOME", &Env::xdg_data_home},
    {"XDG_CACHE_HOME", &Env::xdg_cache_home},
    {"XDG_DOWNLOAD_DIR", &Env::xdg_download_dir},
    {"TINDO_SUPPORT_PUBLIC_KEY", &Env::support_public_key},
    {"TINDO_HOSTED_URL", &Env::hosted_url},
    {"TINDO_GOOGLE_CLIENT_ID", &Env::google_client_id},
    {"TINDO_GOOGLE_CLIENT_SECRET", &Env::google_client_secret},
    {"TINDO_UPDATE_ENDPOINT", &Env::update_endpoint},
    {"TINDO_UPDATE_PUBKEY", &Env::update_public_key},
    {"TINDO_GOOGLE_AUTH_URL", &Env::google_auth_url},
    {"TINDO_GOOGLE_TOKEN_URL", &Env::google_token_url},
    {"TINDO_GOOGLE_API_URL", &Env::google_api_url},
    {"TINDO_GOOGLE_UPLOAD_URL", &Env::google_upload_url},
    {"TINDO_SUNBIRD_URL", &Env::sunbird_url},
    {"TINDO_WIFI_ADDRESS", &Env::wifi_address},
    {"TINDO_NOW", &Env::now},
    {"TINDO_HEAD_DEADLINE_MS", &Env::head_deadline_ms},
    {"TINDO_ADVISOR_TIME_LIMIT_MS", &Env::advisor_time_limit_ms},
    {"TINDO_SMOKE", &Env::smoke},
};

}  // namespace

Env read_env() {
  Env env;
  for (const auto& [name, member] : kVariables) {
    // A variable set to nothing still yields an empty string, distinct from an unset one. The text
    // is copied because later environment changes may invalidate getenv's pointer.
    if (const char* value = std::getenv(name)) env.*member = std::string(value);
  }
  return env;
}

}  // namespace tindo
