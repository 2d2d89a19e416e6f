/*
 * Holds the shared steps of talking to Google: choosing addresses, sending with limits, encoding
 * forms and turning replies into JSON or a sentence for the owner. A form post goes through
 * google_send, which turns transport failures into Error, and then google_json_reply, which lets
 * only status 200 through. Nothing is kept between calls; each form post makes its own client.
 */
#include "sync/google_http.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "base/build_settings.hpp"
#include "base/error.hpp"
#include "base/json_read.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

// A variable that is set and not empty replaces the whole base address.
std::string endpoint(const std::optional<std::string>& value, const char* fallback) {
  return value && !value->empty() ? *value : fallback;
}

// The pointer leads into `object` and lasts only as long as that value; a non-object, a missing
// name or a non-string gives null.
const std::string* string_member(const JsonValue& object, const char* name) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(name);
  if (it == object.end() || !it->is_string()) return nullptr;
  return it->get_ptr<const std::string*>();
}

}  // namespace

GoogleEndpoints google_endpoints(const Env& env) {
  return {endpoint(env.google_auth_url, "https://accounts.google.com/o/oauth2/v2/auth"),
          endpoint(env.google_token_url, "https://oauth2.googleapis.com/token"),
          endpoint(env.google_api_url, "https://www.googleapis.com/drive/v3"),
          endpoint(env.google_upload_url, "https://www.googleapis.com/upload/drive/v3")};
}

std::string google_revoke_url(const GoogleEndpoints& endpoints) {
  const std::string& token = endpoints.token;
  const size_t scheme = token.find("://");
  const size_t path = token.find('/', scheme == std::string::npos ? 0 : scheme + 3);
  return token.substr(0, path) + "/revoke";
}

std::string google_client_id(const Env& env) { return google_client_id_setting(env); }
std::string google_client_secret(const Env& env) { return google_client_secret_setting(env); }

HttpClient google_agent(size_t max_body) {
  HttpLimits limits;
  limits.connect = std::chrono::seconds(15);
  limits.whole_call = std::chrono::seconds(300);
  limits.max_body = max_body;
  return HttpClient(limits);
}

HttpResponse google_send(const HttpClient& agent, const HttpRequest& request,
                         const char* too_long_text) {
  try {
    return agent.send(request);
  } catch (const HttpError& e) {
    // Google did answer here, so the text about not reaching it would mislead.
    if (e.kind() == HttpFailure::BodyTooLong) throw Error(too_long_text);
    std::fprintf(stderr, "[tindo drive] %s\n", e.what());
    std::fflush(stderr);
    // The sign-in's code exchange retries when a text starts with "Could not reach Google", so
    // changing those words would stop its retries.
    throw Error("Could not reach Google (" + first_chars(e.what(), 120) +
                "). Check the internet and try again.");
  }
}

std::string google_error_message(int status, std::string_view body) {
  const JsonValue reply = JsonValue::parse(body, nullptr, false);
  // A body that is not JSON becomes null, so the lookups below find nothing and only the status
  // shapes the text.
  const JsonValue& parsed = reply.is_discarded() ? JsonValue() : reply;
  std::string detail;
  if (const auto* description = string_member(parsed, "error_description")) {
    detail = *description;
  } else if (parsed.is_object() && parsed.contains("error") && parsed["error"].is_object() &&
             string_member(parsed["error"], "message")) {
    detail = *string_member(parsed["error"], "message");
  } else if (const auto* error = string_member(parsed, "error")) {
    detail = *error;
  }
  if (detail.find("client_secret") != std::string::npos) {
    return "Google Drive sign-in is not switched on in this copy of Tindo yet. Ask Velmora for a "
           "newer copy.";
  }
  // Read apart from `detail`, which may hold the description instead: "invalid_grant" described as
  // "Bad Request" is still recognised by its code.
  const auto* error = string_member(parsed, "error");
  if (status == 400 &&
      (detail.find("expired") != std::string::npos || detail.find("revoked") != std::string::npos ||
       (error != nullptr && *error == "invalid_grant"))) {
    return "Google no longer lets Tindo reach your Drive. Connect Google Drive again in Settings.";
  }
  if (status == 403 && detail.find("storage") != std::string::npos) {
    return "Your Google Drive is full.";
  }
  // Google's own words, when it sent some, then what the owner can do.
  const std::string said = detail.empty() ? "" : ": " + first_chars(trim(detail), 200);
  // A 503 without a readable body gives "(503)"; with the message "Backend Error" it gives "(503:
  // Backend Error)".
  return "Google said no (" + std::to_string(status) + said +
         "). Try again in a few minutes; if it keeps happening, connect Google Drive again in "
         "Settings.";
}

std::string form_body(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string out;
  for (const auto& [key, value] : pairs) {
    if (value.empty()) continue;
    // Testing the output, not the position, avoids a leading "&" when the first pair was skipped.
    if (!out.empty()) out += '&';
    // Keys are written as they are, so they must need no encoding.
    out += key + "=" + percent_encode(value);
  }
  return out;
}

Json google_json_reply(const HttpResponse& response) {
  if (response.status != 200) throw Error(google_error_message(response.status, response.body));
  // Any valid JSON passes, even a bare number, so callers check the shape themselves.
  Json parsed = Json::parse(response.body, nullptr, false);
  if (parsed.is_discarded()) throw Error(kGoogleUnreadableText);
  return parsed;
}

Json post_form(const std::string& url, const std::string& body) {
  HttpRequest request;
  request.method = "POST";
  request.url = url;
  request.headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
  request.body = body;
  return google_json_reply(google_send(google_agent(), request));
}

}  // namespace tindo
