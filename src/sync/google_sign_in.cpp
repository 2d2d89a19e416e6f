#include "sync/google_sign_in.hpp"

#include <openssl/crypto.h>

#include <atomic>
#include <cerrno>
#include <thread>

#include <nlohmann/json.hpp>

#include "base/crypto.hpp"
#include "base/error.hpp"
#include "base/files.hpp"
#include "base/loopback_server.hpp"
#include "base/random.hpp"
#include "base/text.hpp"
#include "sync/google_http.hpp"
#include "vault/lock.hpp"
#include "vault/saving.hpp"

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
constexpr size_t kRequestBodyMax = 8192;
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

// Whether a request target is the redirect of this sign-in: only Google's redirect carries
// the state, and with it a code or an error.
bool is_redirect(std::string_view target, std::string_view expected_state) {
  const bool outcome = target.find("code=") != std::string_view::npos ||
                       target.find("error=") != std::string_view::npos;
  return outcome && carries_state(target, expected_state);
}

// The loopback listener of one sign-in, a server on threads of its own from construction to
// destruction. The first redirect of this sign-in ends the wait and is answered with the page
// of its outcome; every other request (an icon, a forged redirect) gets 404.
class RedirectListener {
 public:
  RedirectListener(SyncState& sync, std::string expected_state, const Env& env)
      : sync_(sync), expected_state_(std::move(expected_state)), server_(limits(), env) {
    // No port shared with another program.
    server_.set_socket_options([](socket_t) {});
    server_.set_payload_max_length(kRequestBodyMax);
    server_.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
      answer(req, res);
      return httplib::Server::HandlerResponse::Handled;
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw Error(system_message(errno));
    thread_ = std::thread([this] {
      server_.listen_after_bind();
      over_.store(true);
    });
    // cpp-httplib's stop() reaches only a server whose loop has started.
    while (!server_.is_running() && !over_.load()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~RedirectListener() {
    // The answer being written goes out before the thread ends.
    server_.stop();
    thread_.join();
  }
  RedirectListener(const RedirectListener&) = delete;
  RedirectListener& operator=(const RedirectListener&) = delete;

  uint16_t port() const { return static_cast<uint16_t>(port_); }

  // The redirect's target, once it came. Throws "Google sign-in was cancelled" after a cancel
  // later than `cancels_before`, and the too-long text after 300 s.
  std::string wait(uint64_t cancels_before) {
    std::unique_lock lock(sync_.sign_in_mutex);
    sync_.sign_in_woken.wait_for(lock, kSignInLimit, [&] {
      return target_.has_value() || sync_.sign_in_cancels != cancels_before;
    });
    if (target_) return *target_;
    if (sync_.sign_in_cancels != cancels_before) throw Error(kCancelledText);
    throw Error(kTooLongText);
  }

 private:
  void answer(const httplib::Request& req, httplib::Response& res) {
    const std::string target = lossy_utf8(req.target);
    {
      std::lock_guard lock(sync_.sign_in_mutex);
      if (target_ || !is_redirect(target, expected_state_)) {
        res.status = 404;
        return;
      }
      target_ = target;
    }
    sync_.sign_in_woken.notify_all();
    bool connected = true;
    try {
      (void)parse_redirect_request(target, expected_state_);
    } catch (const Error&) {
      connected = false;
    }
    res.set_content(connected ? kAlmostDonePage : kNotConnectedPage, "text/html; charset=utf-8");
  }

  // The browser's redirect and its side requests (an icon, a connection opened in advance),
  // one request per connection; a connection that sends nothing in 5 s is an empty request,
  // answered 404. Slow or silent connections wait outside the threads, so they never keep
  // the redirect waiting.
  static LoopbackServer::Limits limits() {
    LoopbackServer::Limits limits;
    limits.head_deadline = std::chrono::seconds(5);
    limits.workers = 4;
    limits.requests_per_connection = 1;
    limits.late_head_reply = kNotFoundReply;
    return limits;
  }

  SyncState& sync_;
  const std::string expected_state_;
  LoopbackServer server_;
  int port_ = 0;
  std::atomic<bool> over_{false};
  std::thread thread_;
  std::optional<std::string> target_;  // Guarded by sync_.sign_in_mutex.
};

// Google's sign-in page for this sign-in, with the PKCE challenge of `verifier`.
std::string authorization_url(const Env& env, const GoogleEndpoints& endpoints,
                              const std::string& redirect_uri, const std::string& state,
                              const std::string& verifier) {
  const Digest challenge_hash = sha256(as_bytes(verifier));
  const std::string challenge =
      base64url_encode(std::vector<uint8_t>(challenge_hash.begin(), challenge_hash.end()));
  return endpoints.auth + "?client_id=" + percent_encode(google_client_id(env)) +
         "&redirect_uri=" + percent_encode(redirect_uri) +
         "&response_type=code&scope=" + percent_encode(kScope) + "&state=" + percent_encode(state) +
         "&code_challenge=" + challenge +
         "&code_challenge_method=S256&access_type=offline&prompt=consent";
}

std::string exchange_code(const Env& env, const GoogleEndpoints& endpoints, const std::string& code,
                          const std::string& verifier, const std::string& redirect_uri) {
  const std::string body = form_body({{"client_id", google_client_id(env)},
                                      {"client_secret", google_client_secret(env)},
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

DriveStatus drive_connect(VaultState& vault_state, SyncState& sync, Desktop* desktop) {
  ensure_unlocked(vault_state);
  const GoogleEndpoints endpoints = google_endpoints(vault_state.env);
  const std::string state = random_base64url();
  const std::string verifier = random_base64url();
  std::string redirect_uri;
  std::string target;
  {
    // The listener ends as soon as the redirect came: no later request reaches it.
    RedirectListener listener(sync, state, vault_state.env);
    redirect_uri = "http://127.0.0.1:" + std::to_string(listener.port());
    const std::string url =
        authorization_url(vault_state.env, endpoints, redirect_uri, state, verifier);
    if (desktop == nullptr) throw Error("There is no browser to open");
    uint64_t cancels = 0;
    {
      std::lock_guard lock(sync.sign_in_mutex);
      cancels = sync.sign_in_cancels;
    }
    desktop->open_url(url);
    target = listener.wait(cancels);
  }
  const std::string code = parse_redirect_request(target, state);
  const std::string token = exchange_code(vault_state.env, endpoints, code, verifier, redirect_uri);
  ensure_unlocked(vault_state);
  DriveStatus status;
  with_books(vault_state, [&](Db& db) {
    store_refresh_token(db, token);
    status = read_drive_status(db, vault_state.env);
    return Json();
  });
  return status;
}

void cancel_drive_sign_in(SyncState& sync) {
  {
    std::lock_guard lock(sync.sign_in_mutex);
    ++sync.sign_in_cancels;
  }
  sync.sign_in_woken.notify_all();
}

DriveStatus drive_app_finish(VaultState& vault_state, const std::string&) {
  ensure_unlocked(vault_state);
  // Only a phone build fills the pending app sign-in; here it is always empty.
  throw Error("This Google sign-in has ended. Press Connect Google Drive again.");
}

}  // namespace tindo
