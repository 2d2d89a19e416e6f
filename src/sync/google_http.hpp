#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/env.hpp"
#include "base/http_client.hpp"
#include "base/json.hpp"

namespace tindo {

// Google's four bases, without a trailing slash; each TINDO_GOOGLE_*_URL in `env` replaces one.
struct GoogleEndpoints {
  std::string auth;    // the OAuth 2.0 authorization endpoint
  std::string token;   // the OAuth 2.0 token endpoint
  std::string api;     // Drive v3
  std::string upload;  // Drive v3 uploads
};
GoogleEndpoints google_endpoints(const Env& env);

// The token endpoint's host with the path "/revoke".
std::string google_revoke_url(const GoogleEndpoints& endpoints);

// The desktop OAuth client (build settings, empty by default) and the app client, which is
// empty in this build and has no secret.
std::string google_client_id(const Env& env);
std::string google_client_secret(const Env& env);
constexpr char kGoogleAppClientId[] = "";

constexpr char kGoogleUnreadableText[] = "Google sent an answer Tindo could not read";

// A client with a 15 s connect limit and 300 s for a whole call; bodies up to `max_body`.
HttpClient google_agent(size_t max_body = 10 * 1024 * 1024);

// Sends `request`: error statuses come back as responses; a failure to reach Google writes
// "[tindo drive] …" to standard error and throws "Could not reach Google (…). Check the
// internet and try again."; a body over the limit throws `too_long_text`.
HttpResponse google_send(const HttpClient& agent, const HttpRequest& request,
                         const char* too_long_text = kGoogleUnreadableText);

// The owner's text for a reply of Google's that is not a success.
std::string google_error_message(int status, std::string_view body);

// key=value pairs joined by "&", values percent-encoded; pairs with empty values are left out.
std::string form_body(const std::vector<std::pair<std::string, std::string>>& pairs);

// POSTs a form; the JSON of a 200 reply. Throws google_send's texts, kGoogleUnreadableText,
// or google_error_message's text.
Json post_form(const std::string& url, const std::string& body);

// The JSON of a 200 reply, kGoogleUnreadableText when it does not parse, otherwise
// google_error_message's text.
Json google_json_reply(const HttpResponse& response);

}  // namespace tindo
