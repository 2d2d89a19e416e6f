#include "sync/google_sign_in.hpp"

#include <openssl/crypto.h>

#include <thread>

#include <nlohmann/json.hpp>

#include "app/commands.hpp"
#include "base/crypto.hpp"
#include "base/error.hpp"
#include "base/random.hpp"
#include "base/text.hpp"
#include "sync/google_http.hpp"
#include "sync/sockets.hpp"
#include "vault/lock.hpp"

namespace tindo {
namespace {

constexpr char kScope[] = "https://www.googleapis.com/auth/drive.file";
constexpr char kCancelledText[] = "Google sign-in was cancelled";
constexpr char kDidNotWorkText[] = "Google sign-in did not work. Try again.";
constexpr char kTooLongText[] = "Google sign-in took too long. Try again.";
constexpr char kNoLastingAccessText[] =
    "Google did not give Tindo lasting access. Try connecting again.";
constexpr char kCouldNotReachGoogle[] = "Could not reach Google";
constexpr auto kSignInLimit = std::chrono::seconds(300);
constexpr auto kExchangeWindow = std::chrono::seconds(120);
constexpr auto kExchangeRetryPause = std::chrono::seconds(3);
constexpr auto kRequestReadLimit = std::chrono::seconds(5);
constexpr size_t kRequestReadMax = 8192;

constexpr char kNotFoundReply[] =
    "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
constexpr char kAlmostDonePage[] =
    "<!doctype html><meta charset=utf-8><meta name=viewport "
    "content='width=device-width,initial-scale=1'><title>Tindo</title><body "
    "style='font-family:system-ui,sans-serif;text-align:center;padding:48px 20px'><h2>Almost "
    "done</h2><p>Go back to Tindo to finish connecting your Google Drive.</p>";
constexpr char kNotConnectedPage[] =
    "<!doctype html><meta charset=utf-8><meta name=viewport "
    "content='width=device-width,initial-scale=1'><title>Tindo</title><body "
    "style='font-family:system-ui,sans-serif;text-align:center;padding:48px 20px'><h2>Tindo was "
    "not connected</h2><p>Go back to Tindo and try again.</p>";

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string random_base64url() { return base64url_encode(random_bytes(32)); }

// The second word of the request's first line, or empty.
std::string request_target(const std::string& request) {
  const size_t end = request.find('\n');
  if (end == std::string::npos) return "";
  std::string line = request.substr(0, end);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  const size_t first_end = line.find_first_of(" \t");
  if (first_end == std::string::npos) return "";
  const size_t start = line.find_first_not_of(" \t", first_end);
  if (start == std::string::npos) return "";
  const size_t stop = line.find_first_of(" \t", start);
  return line.substr(start, stop == std::string::npos ? std::string::npos : stop - start);
}

void answer(const Socket& connection, const std::string& bytes) {
  (void)write_all(connection, as_bytes(bytes),
                  std::chrono::steady_clock::now() + kRequestReadLimit);
}

void answer_page(const Socket& connection, const char* page) {
  const std::string body = page;
  answer(connection,
         "HTTP/1.1 200 OK\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: " +
             std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
}

// The query of a request target: the text after its first "?", or empty.
std::string_view query_of(std::string_view target) {
  const size_t question = target.find('?');
  return question == std::string_view::npos ? std::string_view() : target.substr(question + 1);
}

// Whether the request carries this sign-in's state: only Google's redirect knows it.
bool carries_state(std::string_view target, std::string_view expected_state) {
  const auto state = split_query(query_of(target), "state");
  return state && state->size() == expected_state.size() &&
         CRYPTO_memcmp(state->data(), expected_state.data(), state->size()) == 0;
}

// The owner's sentence for an error code Google put in the redirect; never the request's own
// text, which any program on this computer could have written.
std::string google_sign_in_error_text(const std::string& code) {
  if (code == "access_denied") return kCancelledText;
  if (code == "temporarily_unavailable" || code == "server_error") {
    return "Google could not finish the sign-in just now. Try again in a few minutes.";
  }
  if (code == "admin_policy_enforced" || code == "org_internal") {
    return "This Google account may not connect Tindo to its Drive. Ask whoever manages the "
           "account, or connect another Google account.";
  }
  if (code == "invalid_client" || code == "unauthorized_client" || code == "invalid_scope" ||
      code == "unsupported_response_type" || code == "redirect_uri_mismatch") {
    return "Google Drive sign-in is not switched on in this copy of Tindo yet. Ask Velmora for a "
           "newer copy.";
  }
  return kDidNotWorkText;
}

// Waits for the browser's redirect: a request with this sign-in's state and a code or an
// error. Every other request (an icon, a forged redirect) gets 404 and the wait goes on, until
// the owner cancels.
std::pair<Socket, std::string> wait_for_redirect(const Socket& listener,
                                                 const std::string& expected_state,
                                                 const std::atomic<bool>& cancelled) {
  const Deadline deadline = std::chrono::steady_clock::now() + kSignInLimit;
  for (;;) {
    if (cancelled.load()) throw Error(kCancelledText);
    if (std::chrono::steady_clock::now() > deadline) throw Error(kTooLongText);
    auto connection = accept_within(listener, std::chrono::milliseconds(150));
    if (!connection) continue;
    const std::string request = lossy_utf8(read_first_line(
        *connection, kRequestReadMax, std::chrono::steady_clock::now() + kRequestReadLimit));
    std::string target = request_target(request);
    const bool outcome =
        target.find("code=") != std::string::npos || target.find("error=") != std::string::npos;
    if (outcome && carries_state(target, expected_state)) {
      return {std::move(*connection), std::move(target)};
    }
    answer(*connection, kNotFoundReply);
  }
}

std::string exchange_code(const GoogleEndpoints& endpoints, const std::string& code,
                          const std::string& verifier, const std::string& redirect_uri) {
  const std::string body = form_body({{"client_id", google_client_id()},
                                      {"client_secret", google_client_secret()},
                                      {"code", code},
                                      {"code_verifier", verifier},
                                      {"grant_type", "authorization_code"},
                                      {"redirect_uri", redirect_uri}});
  const auto window_end = std::chrono::steady_clock::now() + kExchangeWindow;
  for (;;) {
    try {
      const Json reply = post_form(endpoints.token, body);
      if (!reply.is_object() || !reply.contains("refresh_token") ||
          !reply["refresh_token"].is_string()) {
        throw Error(kNoLastingAccessText);
      }
      return reply["refresh_token"].get<std::string>();
    } catch (const Error& e) {
      const bool unreachable = std::string_view(e.what()).starts_with(kCouldNotReachGoogle);
      if (!unreachable || std::chrono::steady_clock::now() >= window_end) throw;
      std::this_thread::sleep_for(kExchangeRetryPause);
    }
  }
}

}  // namespace

std::optional<std::string> split_query(std::string_view query, std::string_view key) {
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string_view::npos) end = query.size();
    const std::string_view piece = query.substr(start, end - start);
    const size_t equals = piece.find('=');
    if (equals != std::string_view::npos && piece.substr(0, equals) == key) {
      const std::string_view raw = piece.substr(equals + 1);
      std::string decoded;
      for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '+') {
          decoded += ' ';
        } else if (raw[i] == '%' && i + 2 < raw.size() && hex_digit(raw[i + 1]) >= 0 &&
                   hex_digit(raw[i + 2]) >= 0) {
          decoded += static_cast<char>(hex_digit(raw[i + 1]) * 16 + hex_digit(raw[i + 2]));
          i += 2;
        } else {
          decoded += raw[i];
        }
      }
      return lossy_utf8(decoded);
    }
    start = end + 1;
  }
  return std::nullopt;
}

std::string parse_redirect_request(std::string_view target, std::string_view expected_state) {
  const std::string_view query = query_of(target);
  if (!carries_state(target, expected_state)) throw Error(kDidNotWorkText);
  if (const auto error = split_query(query, "error")) {
    throw Error(google_sign_in_error_text(*error));
  }
  const auto code = split_query(query, "code");
  if (!code || code->empty()) throw Error(kDidNotWorkText);
  return *code;
}

DriveStatus drive_connect(AppState& app) {
  ensure_unlocked(app);
  const GoogleEndpoints endpoints = google_endpoints();
  const Socket listener = listen_tcp(ipv4_address("127.0.0.1", 0));
  const std::string redirect_uri = "http://127.0.0.1:" + std::to_string(local_port(listener));
  const std::string state = random_base64url();
  const std::string verifier = random_base64url();
  const Digest challenge_hash = sha256(as_bytes(verifier));
  const std::string challenge =
      base64url_encode(std::vector<uint8_t>(challenge_hash.begin(), challenge_hash.end()));
  const std::string url = endpoints.auth + "?client_id=" + percent_encode(google_client_id()) +
                          "&redirect_uri=" + percent_encode(redirect_uri) +
                          "&response_type=code&scope=" + percent_encode(kScope) +
                          "&state=" + percent_encode(state) + "&code_challenge=" + challenge +
                          "&code_challenge_method=S256&access_type=offline&prompt=consent";
  if (app.desktop == nullptr) throw Error("There is no browser to open");
  app.sync.sign_in_cancelled.store(false);
  app.desktop->open_url(url);

  auto [connection, target] = wait_for_redirect(listener, state, app.sync.sign_in_cancelled);
  std::string code;
  try {
    code = parse_redirect_request(target, state);
  } catch (const Error&) {
    answer_page(connection, kNotConnectedPage);
    throw;
  }
  answer_page(connection, kAlmostDonePage);
  connection = Socket();
  const std::string token = exchange_code(endpoints, code, verifier, redirect_uri);
  ensure_unlocked(app);
  DriveStatus status;
  with_books(app, [&](Db& db) {
    store_refresh_token(db, token);
    status = read_drive_status(db);
    return Json();
  });
  return status;
}

void cancel_drive_sign_in(AppState& app) { app.sync.sign_in_cancelled.store(true); }

DriveStatus drive_app_finish(AppState& app, const std::string&) {
  ensure_unlocked(app);
  // Only a phone build fills the pending app sign-in; here it is always empty.
  throw Error("This Google sign-in has ended. Press Connect Google Drive again.");
}

}  // namespace tindo
