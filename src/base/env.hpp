#pragma once

#include <optional>
#include <string>

namespace tindo {

// Everything the program reads from its environment, read once at start and handed down
// (the state holds it), so no code asks the process's environment while it runs. Each member
// is a variable's text as it was set, empty when it was not; the code that uses a value keeps
// its own rules for it (which texts count, what stands in when it is missing).
struct Env {
  // The folders (XDG folders in place of the desktop's known folders).
  std::optional<std::string> home;              // HOME
  std::optional<std::string> xdg_data_home;     // XDG_DATA_HOME
  std::optional<std::string> xdg_cache_home;    // XDG_CACHE_HOME
  std::optional<std::string> xdg_download_dir;  // XDG_DOWNLOAD_DIR

  // Values each build may set, overridden here at run time.
  std::optional<std::string> support_public_key;    // TINDO_SUPPORT_PUBLIC_KEY
  std::optional<std::string> hosted_url;            // TINDO_HOSTED_URL
  std::optional<std::string> google_client_id;      // TINDO_GOOGLE_CLIENT_ID
  std::optional<std::string> google_client_secret;  // TINDO_GOOGLE_CLIENT_SECRET
  std::optional<std::string> update_endpoint;       // TINDO_UPDATE_ENDPOINT
  std::optional<std::string> update_public_key;     // TINDO_UPDATE_PUBKEY

  // Outside services' addresses.
  std::optional<std::string> google_auth_url;    // TINDO_GOOGLE_AUTH_URL
  std::optional<std::string> google_token_url;   // TINDO_GOOGLE_TOKEN_URL
  std::optional<std::string> google_api_url;     // TINDO_GOOGLE_API_URL
  std::optional<std::string> google_upload_url;  // TINDO_GOOGLE_UPLOAD_URL
  std::optional<std::string> sunbird_url;        // TINDO_SUNBIRD_URL
  std::optional<std::string> wifi_address;       // TINDO_WIFI_ADDRESS

  // Test seams.
  std::optional<std::string> now;                    // TINDO_NOW
  std::optional<std::string> head_deadline_ms;       // TINDO_HEAD_DEADLINE_MS
  std::optional<std::string> advisor_time_limit_ms;  // TINDO_ADVISOR_TIME_LIMIT_MS
  std::optional<std::string> smoke;                  // TINDO_SMOKE
};

// Reads every variable Env names from the process's environment. The program calls it once,
// at start; a test that sets variables reads again, or builds its own Env.
Env read_env();

}  // namespace tindo
