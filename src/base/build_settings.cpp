/*
 * Picks each setting from the environment if it is set there, else from a TINDO_BUILD_ macro the
 * build must define as a string.
 */
#include "base/build_settings.hpp"

namespace tindo {
namespace {

// A variable that is set overrides the build's value, even when it is empty.
std::string setting(const std::optional<std::string>& value, const char* built_in) {
  return value ? *value : built_in;
}

}  // namespace

std::string support_public_key_setting(const Env& env) {
  return setting(env.support_public_key, TINDO_BUILD_SUPPORT_PUBLIC_KEY);
}
std::string hosted_url_setting(const Env& env) {
  return setting(env.hosted_url, TINDO_BUILD_HOSTED_URL);
}
std::string google_client_id_setting(const Env& env) {
  return setting(env.google_client_id, TINDO_BUILD_GOOGLE_CLIENT_ID);
}
std::string google_client_secret_setting(const Env& env) {
  return setting(env.google_client_secret, TINDO_BUILD_GOOGLE_CLIENT_SECRET);
}
std::string update_endpoint_setting(const Env& env) {
  return setting(env.update_endpoint, TINDO_BUILD_UPDATE_ENDPOINT);
}
std::string update_public_key_setting(const Env& env) {
  return setting(env.update_public_key, TINDO_BUILD_UPDATE_PUBKEY);
}

// Tests the values after overriding, so setting either variable to an empty text switches the
// updater off even in a build that has both. One value without the other also counts as not
// configured.
bool updater_configured(const Env& env) {
  return !update_endpoint_setting(env).empty() && !update_public_key_setting(env).empty();
}

}  // namespace tindo
