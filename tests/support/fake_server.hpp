#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tindo::testing {

// An outside service for tests: an HTTP server on 127.0.0.1 at a free port that answers
// scripted replies and records every request it gets, raw body included.
class FakeServer {
 public:
  struct Request {
    std::string method;
    std::string path;                                          // without the query
    std::string query;                                         // the text after "?", or empty
    std::vector<std::pair<std::string, std::string>> headers;  // as received
    std::string body;                                          // the raw bytes

    // The first header of that name (case-insensitive), or nothing.
    std::optional<std::string> header(const std::string& name) const;
  };

  struct Reply {
    int status = 200;
    std::string body;
    std::string content_type = "application/json";
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds delay{0};  // waited before answering
    bool hold = false;                   // wait until release() before answering
  };

  FakeServer();
  ~FakeServer();
  FakeServer(const FakeServer&) = delete;
  FakeServer& operator=(const FakeServer&) = delete;

  int port() const { return port_; }
  // A loopback port that nothing listens on, held so for the rest of the test.
  static int closed_port();
  // "http://127.0.0.1:PORT" followed by `path`.
  std::string url(const std::string& path = "") const;

  // Every later `method` request to `path` gets `reply`; unscripted ones get 404.
  void on(const std::string& method, const std::string& path, Reply reply);
  // The next request to `path` gets `reply`, once, before any reply given with on().
  void once(const std::string& method, const std::string& path, Reply reply);

  // Lets held replies go, now and from now on.
  void release();

  std::vector<Request> requests() const;
  size_t request_count() const;
  // The last request; fails the test when there was none.
  Request last() const;
  // Waits until `n` requests have arrived (up to `limit`); answers whether they did.
  bool wait_for(size_t n, std::chrono::milliseconds limit = std::chrono::seconds(30)) const;

 private:
  Reply reply_for(const std::string& method, const std::string& path);
  void wait_before_reply(const Reply& reply);

  struct Impl;
  std::unique_ptr<Impl> impl_;
  int port_ = 0;

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::vector<Request> requests_;                                             // Guarded by mutex_.
  std::map<std::pair<std::string, std::string>, Reply> always_;               // Guarded by mutex_.
  std::map<std::pair<std::string, std::string>, std::vector<Reply>> queued_;  // Guarded.
  bool released_ = false;                                                     // Guarded by mutex_.
  bool stopping_ = false;                                                     // Guarded by mutex_.
};

}  // namespace tindo::testing
