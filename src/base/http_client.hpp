#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/error.hpp"

namespace tindo {

// The program's one HTTP client (libcurl): requests, responses and the kinds of failure.

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";  // "GET", "POST", "PUT", "PATCH", "DELETE", …
  std::string url;
  HttpHeaders headers;
  std::string body;  // sent as it is when not empty, or always for POST, PUT and PATCH
};

struct HttpResponse {
  int status = 0;
  HttpHeaders headers;  // of the final response, names as the server wrote them
  std::string body;

  // The first header of that name (case-insensitive), or nothing.
  std::optional<std::string> header(std::string_view name) const;
};

// Why a call brought back no usable response.
enum class HttpFailure {
  BadRequest,   // the address or a header cannot be sent
  Timeout,      // the connect limit or the whole-call limit ran out
  Transport,    // name lookup, connection, TLS, reading or writing
  BodyTooLong,  // a response came, but its body is over the client's byte limit
};

// A failed call. Its text never holds the `user:password@` part of the address.
class HttpError : public Error {
 public:
  HttpError(HttpFailure kind, const std::string& text, int status = 0)
      : Error(text), kind_(kind), status_(status) {}
  HttpFailure kind() const { return kind_; }
  // The response's status for BodyTooLong; 0 otherwise.
  int status() const { return status_; }

 private:
  HttpFailure kind_;
  int status_;
};

struct HttpLimits {
  std::chrono::milliseconds connect{std::chrono::seconds(10)};
  std::chrono::milliseconds whole_call{std::chrono::seconds(120)};
  size_t max_body = 10 * 1024 * 1024;
};

// The program's one HTTP client (libcurl): blocking, TLS with the system's roots, gzip,
// proxies from the environment (http_proxy, https_proxy, NO_PROXY, …), up to five
// redirects over http and https. Error statuses come back as responses. Each call opens its
// own connection; a client may be used from one thread at a time, and clients share
// nothing.
class HttpClient {
 public:
  explicit HttpClient(HttpLimits limits = {}) : limits_(limits) {}

  // Sends `request` and reads the whole response. Throws HttpError.
  HttpResponse send(const HttpRequest& request) const;

 private:
  HttpLimits limits_;
};

// "scheme://host:port" of `url`, lower case, with the scheme's default port written out; nothing
// when `url` is not an address.
std::optional<std::string> url_origin(const std::string& url);

// `url` without a `user:password@` part, for texts the owner or a log may see.
std::string url_without_credentials(std::string_view url);

}  // namespace tindo
