/*
 * Sends one blocking HTTP request through libcurl and turns the outcome into a response or an
 * HttpError. HttpClient::send checks the headers, sets up a fresh handle and points both callbacks
 * at one Transfer on its stack, which on_header and on_body fill while curl_easy_perform runs. If
 * that fails, failure_kind picks the category and failure_text the wording. Credentials are found
 * by plain text search in userinfo_of, whereas url_origin goes through libcurl's own address
 * parser.
 */
#include "base/http_client.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <mutex>

#include "base/text.hpp"

namespace tindo {
namespace {

struct CurlDeleter {
  void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, CurlDeleter>;

// Without this, the first curl_easy_init would do the global set-up itself, which is not
// guaranteed to be thread-safe when two threads make their first call together.
void init_curl_once() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool is_token_char(unsigned char c) {
  if (c >= '0' && c <= '9') return true;
  // Setting bit 0x20 folds 'A' (0x41) onto 'a' (0x61). The neighbours stay out: '@' becomes 0x60,
  // just below 'a', and '[' becomes 0x7B, just above 'z'.
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
  return std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

// A header line that cannot smuggle another header or a second request.
bool header_allowed(const std::string& name, const std::string& value) {
  if (name.empty() || !std::all_of(name.begin(), name.end(), [](char c) {
        return is_token_char(static_cast<unsigned char>(c));
      })) {
    return false;
  }
  // CR and LF would end the header line early, and a NUL would cut it short, since send passes it
  // on as a C string. Tabs and bytes from 0x80 up may stay.
  return std::none_of(value.begin(), value.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return (c < 0x20 && c != '\t') || c == 0x7f;
  });
}

// The `user:password` part of an address (possibly empty, as in "http://@host"); a null
// view when the address has none.
std::string_view userinfo_of(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return {};
  const size_t start = scheme + 3;
  const size_t end = std::min(url.find_first_of("/?#", start), url.size());
  const size_t at = url.substr(start, end - start).rfind('@');
  if (at == std::string_view::npos) return {};
  return url.substr(start, at);
}

void erase_all(std::string& text, std::string_view part) {
  // An empty part would match at every position without shortening the text, and the loop would
  // never end.
  if (part.empty()) return;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) {
    text.erase(at, part.size());
  }
}

// libcurl's message, with anything of the address's credentials taken out.
std::string failure_text(CURLcode code, const char* buffer, std::string_view url) {
  std::string text = buffer[0] != '\0' ? buffer : curl_easy_strerror(code);
  const std::string_view userinfo = userinfo_of(url);
  if (!userinfo.empty()) {
    // Longest form first: for "joe:pw", taking out the bare pair before "joe:pw@" would leave a
    // stray '@' behind. The password is then searched for alone, in case the message quotes it
    // without the user.
    erase_all(text, std::string(userinfo) + "@");
    erase_all(text, userinfo);
    const size_t colon = userinfo.find(':');
    if (colon != std::string_view::npos) erase_all(text, userinfo.substr(colon + 1));
  }
  return text;
}

HttpFailure failure_kind(CURLcode code) {
  // CURLE_WRITE_ERROR also lands in the default branch, so send has to look at too_long before it
  // asks here.
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT:
      return HttpFailure::Timeout;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_BAD_FUNCTION_ARGUMENT:
      return HttpFailure::BadRequest;
    default:
      return HttpFailure::Transport;
  }
}

struct Transfer {
  HttpResponse response;
  size_t max_body = 0;
  bool too_long = false;
};

size_t on_body(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t n = size * count;
  // Checked before appending, so the body never grows past max_body; exactly max_body bytes still
  // pass. With a limit of 10 and 8 bytes held, a chunk of 3 stops the transfer. The bytes counted
  // are those after decompression.
  if (transfer->response.body.size() + n > transfer->max_body) {
    transfer->too_long = true;
    return 0;  // ends the transfer with a write error
  }
  transfer->response.body.append(data, n);
  return n;
}

size_t on_header(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  const size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    // A new response (after a redirect or an interim 1xx): only the last one counts.
    transfer->response.headers.clear();
    return n;
  }
  const size_t colon = line.find(':');
  // The blank line that ends the headers has no colon. It is still reported as consumed, because a
  // count other than n would make libcurl abort.
  if (colon == std::string_view::npos) return n;
  std::string_view value = line.substr(colon + 1);
  while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
  while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
  transfer->response.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
  return n;
}

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (ascii_iequals(key, name)) return value;
  }
  return std::nullopt;
}

std::string url_without_credentials(std::string_view url) {
  const std::string_view userinfo = userinfo_of(url);
  if (userinfo.data() == nullptr) return std::string(url);
  const size_t start = url.find("://") + 3;
  return std::string(url.substr(0, start)) + std::string(url.substr(start + userinfo.size() + 1));
}

std::optional<std::string> url_origin(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
  // With no flags set, libcurl refuses an address without a scheme instead of guessing one.
  if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
    return std::nullopt;
  }
  auto part = [&](CURLUPart which, unsigned flags) -> std::optional<std::string> {
    char* text = nullptr;
    if (curl_url_get(handle.get(), which, &text, flags) != CURLUE_OK) return std::nullopt;
    // The locale-free lower-casing of the rest of the program: GTK sets the process locale.
    std::string out = to_lower(text);
    curl_free(text);
    return out;
  };
  const auto scheme = part(CURLUPART_SCHEME, 0);
  const auto host = part(CURLUPART_HOST, 0);
  const auto port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
  if (!scheme || !host || !port) return std::nullopt;
  return *scheme + "://" + *host + ":" + *port;
}

HttpResponse HttpClient::send(const HttpRequest& request) const {
  init_curl_once();
  CurlHandle curl(curl_easy_init());
  if (!curl) throw HttpError(HttpFailure::Transport, "The HTTP client could not start");

  HeaderList headers;
  for (const auto& [name, value] : request.headers) {
    if (!header_allowed(name, value)) {
      throw HttpError(HttpFailure::BadRequest, "A header of the request is not allowed: " + name);
    }
    // libcurl reads "Name:" with nothing after it as an order to drop that header; "Name;" is its
    // form for sending one with an empty value.
    const std::string line = value.empty() ? name + ";" : name + ": " + value;
    curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
    if (grown == nullptr) throw HttpError(HttpFailure::Transport, "Out of memory");
    (void)headers.release();
    // Appending returns the head of the same list, so the old pointer must be released first, or
    // reset would free the list just grown. A failed append leaves the old list with its owner.
    headers.reset(grown);
  }
  // No "Expect: 100-continue" pause before large bodies.
  curl_slist* grown = curl_slist_append(headers.get(), "Expect:");
  if (grown == nullptr) throw HttpError(HttpFailure::Transport, "Out of memory");
  (void)headers.release();
  headers.reset(grown);

  Transfer transfer;
  transfer.max_body = limits_.max_body;
  char error_buffer[CURL_ERROR_SIZE] = {0};
  CURL* h = curl.get();
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connect.count()));
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.whole_call.count()));
  curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");  // every encoding libcurl can undo
  curl_easy_setopt(h, CURLOPT_FORBID_REUSE, 1L);
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_buffer);
  // libcurl keeps only the pointer, so the list has to live until the transfer is over.
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, on_body);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &transfer);
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, on_header);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &transfer);

  const std::string& method = request.method;
  const bool has_body =
      !request.body.empty() || method == "POST" || method == "PUT" || method == "PATCH";
  if (has_body) {
    curl_easy_setopt(h, CURLOPT_POST, 1L);
    // The body is not copied either; it stays in the caller's request. The explicit size keeps NUL
    // bytes in it from ending it early.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    // PUT, PATCH and the like travel as a POST with only the verb replaced.
    if (method != "POST") curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
  } else if (method == "HEAD") {
    // Replacing just the verb would leave libcurl waiting for a body that a HEAD reply does not
    // have.
    curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
  } else if (method != "GET") {
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
  }

  const CURLcode code = curl_easy_perform(h);
  long status = 0;
  curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
  // Comes before the general check, since the aborted write also sets an error code and would be
  // reported as Transport.
  if (transfer.too_long) {
    throw HttpError(HttpFailure::BodyTooLong, "The reply was longer than expected",
                    static_cast<int>(status));
  }
  if (code != CURLE_OK) {
    throw HttpError(failure_kind(code), failure_text(code, error_buffer, request.url));
  }
  transfer.response.status = static_cast<int>(status);
  // A member is not moved implicitly on return; without std::move the whole body would be copied.
  return std::move(transfer.response);
}

}  // namespace tindo
