#include "base/build_settings.hpp"

#include <cstdlib>

namespace tindo {
namespace {

std::string setting(const char* name, const char* built_in) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : built_in;
}

}  // namespace

std::string support_public_key_setting() {
  return setting("TINDO_SUPPORT_PUBLIC_KEY", TINDO_BUILD_SUPPORT_PUBLIC_KEY);
}
std::string hosted_url_setting() { return setting("TINDO_HOSTED_URL", TINDO_BUILD_HOSTED_URL); }
std::string google_client_id_setting() {
  return setting("TINDO_GOOGLE_CLIENT_ID", TINDO_BUILD_GOOGLE_CLIENT_ID);
}
std::string google_client_secret_setting() {
  return setting("TINDO_GOOGLE_CLIENT_SECRET", TINDO_BUILD_GOOGLE_CLIENT_SECRET);
}
std::string update_endpoint_setting() {
  return setting("TINDO_UPDATE_ENDPOINT", TINDO_BUILD_UPDATE_ENDPOINT);
}
std::string update_public_key_setting() {
  return setting("TINDO_UPDATE_PUBKEY", TINDO_BUILD_UPDATE_PUBKEY);
}

bool updater_configured() {
  return !update_endpoint_setting().empty() && !update_public_key_setting().empty();
}

}  // namespace tindo
