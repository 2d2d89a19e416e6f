#include "shell/serve.hpp"

#include <httplib.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <future>
#include <optional>
#include <thread>

#include "base/random.hpp"
#include "base/task_pool.hpp"
#include "base/text.hpp"
#include "shell/app_config.hpp"
#include "shell/bridge.hpp"
#include "shell/embedded_pages.hpp"
#include "sync/updates.hpp"

namespace tindo {
namespace {

// The largest request body: far above any argument the page sends (a receipt photo, a
// voice note), far below what would strain memory with a few at once.
constexpr size_t kMaxBodyBytes = size_t{64} << 20;
// A refused body is read and dropped up to this size and for at most this long, so its
// sender sees the answer.
constexpr uint64_t kMaxDroppedBytes = uint64_t{256} << 20;
constexpr auto kDropDeadline = std::chrono::seconds(30);
// A request line and its headers must arrive within this; a slow sender loses its
// connection instead of holding a thread.
constexpr auto kHeaderDeadline = std::chrono::seconds(5);
// Threads for connections: the page's own (a browser keeps up to six) stay served while
// others wait out their deadline.
constexpr size_t kConnectionThreads = 32;
constexpr int kReadTimeoutMs = 5000;
constexpr int kWriteTimeoutMs = 5000;
constexpr int kKeepAliveMs = 5000;
constexpr size_t kKeepAliveRequests = 100;

using Clock = std::chrono::steady_clock;

// Waits until `fd` is ready for `events`, at most `ms`; answers whether it is.
bool wait_for(int fd, short events, int ms) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int n = ::poll(&p, 1, ms);
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

// One connection's socket, with an overall deadline for reading a request's head.
class DeadlineStream : public httplib::Stream {
 public:
  explicit DeadlineStream(int fd) : fd_(fd) {}

  void start_request() { head_deadline_ = Clock::now() + kHeaderDeadline; }
  void head_read() { head_deadline_.reset(); }
  void close_after_reply() { close_ = true; }
  // The request's body was refused unread: up to `bytes` of it are read and dropped after
  // the reply, so the sender, still sending, sees the answer instead of a reset.
  void drop_body_after_reply(uint64_t bytes) {
    close_ = true;
    unread_body_ = std::min<uint64_t>(bytes, kMaxDroppedBytes);
  }
  uint64_t unread_body() const { return unread_body_; }
  // The program is started again once this reply has gone out.
  void restart_after_reply(std::string program) {
    close_ = true;
    restart_ = std::move(program);
  }
  const std::optional<std::string>& restart() const { return restart_; }
  bool must_close() const { return close_ || expired_; }

  bool is_readable() const override { return wait_for(fd_, POLLIN, read_wait_ms()); }
  bool is_writable() const override { return wait_for(fd_, POLLOUT, kWriteTimeoutMs); }
  ssize_t read(char* ptr, size_t size) override {
    if (!is_readable()) {
      if (head_deadline_ && Clock::now() >= *head_deadline_) expired_ = true;
      return -1;
    }
    for (;;) {
      const ssize_t n = ::recv(fd_, ptr, size, 0);
      if (n < 0 && errno == EINTR) continue;
      return n;
    }
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    for (;;) {
      const ssize_t n = ::send(fd_, ptr, size, MSG_NOSIGNAL);
      if (n < 0 && errno == EINTR) continue;
      return n;
    }
  }
  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 0;
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    ip = "127.0.0.1";
    port = 0;
  }
  socket_t socket() const override { return fd_; }

 private:
  int read_wait_ms() const {
    if (!head_deadline_) return kReadTimeoutMs;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(*head_deadline_ - Clock::now());
    return static_cast<int>(std::clamp<int64_t>(left.count(), 0, kReadTimeoutMs));
  }

  int fd_;
  std::optional<Clock::time_point> head_deadline_;
  bool close_ = false;
  bool expired_ = false;
  uint64_t unread_body_ = 0;
  std::optional<std::string> restart_;
};

// Reads and drops what the peer still sends after our side is shut, up to `bytes`, while it
// keeps sending and within kDropDeadline.
void drop_unread_body(int fd, uint64_t bytes) {
  ::shutdown(fd, SHUT_WR);
  const auto deadline = Clock::now() + kDropDeadline;
  char buffer[64 * 1024];
  while (bytes > 0 && Clock::now() < deadline && wait_for(fd, POLLIN, kReadTimeoutMs)) {
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes -= std::min<uint64_t>(bytes, static_cast<uint64_t>(n));
  }
}

// The stream of the request this thread serves (handlers run on the connection's thread).
thread_local DeadlineStream* t_stream = nullptr;

// cpp-httplib's server with its connection loop replaced: each request head has a
// deadline, replies go out uncompressed (on loopback compressing only costs time), and a
// refused request closes its connection instead of reading a body nobody wants.
class LoopbackServer : public httplib::Server {
 public:
  LoopbackServer() {
    new_task_queue = [] { return new httplib::ThreadPool(kConnectionThreads); };
  }

 private:
  bool process_and_close_socket(socket_t sock) override {
    DeadlineStream stream(sock);
    t_stream = &stream;
    bool ok = false;
    for (size_t left = kKeepAliveRequests; left > 0 && is_running(); --left) {
      if (!wait_for(sock, POLLIN, kKeepAliveMs)) break;
      stream.start_request();
      bool closed = false;
      ok = process_request(stream, left == 1, closed, [&](httplib::Request& req) {
        stream.head_read();
        req.headers.erase("Accept-Encoding");
      });
      if (!ok || closed || stream.must_close()) break;
    }
    t_stream = nullptr;
    if (stream.unread_body() > 0) drop_unread_body(sock, stream.unread_body());
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    if (stream.restart()) restart_program(*stream.restart());
    return ok;
  }
};

void close_after_reply(httplib::Response& res) {
  res.set_header("Connection", "close");
  if (t_stream != nullptr) t_stream->close_after_reply();
}

// The request body, read only after the checks; nothing when it is larger than the cap or
// does not arrive whole. A body over the cap is left for drop_unread_body.
std::optional<std::string> read_body(const httplib::Request& req,
                                     const httplib::ContentReader& reader) {
  if (req.has_header("Content-Length")) {
    const std::string length = req.get_header_value("Content-Length");
    uint64_t declared = 0;
    const auto [end, error] =
        std::from_chars(length.data(), length.data() + length.size(), declared);
    if (error != std::errc() || end != length.data() + length.size()) return std::nullopt;
    if (declared > kMaxBodyBytes) {
      if (t_stream != nullptr) t_stream->drop_body_after_reply(declared);
      return std::nullopt;
    }
  }
  std::string body;
  bool too_long = false;
  const bool whole = reader([&](const char* data, size_t size) {
    too_long = body.size() + size > kMaxBodyBytes;
    if (too_long) return false;
    body.append(data, size);
    return true;
  });
  if (too_long && t_stream != nullptr) t_stream->drop_body_after_reply(kMaxDroppedBytes);
  if (!whole) return std::nullopt;
  return body;
}

// Compares without an early exit, so the key cannot be found by timing.
bool same_key(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// Only this program's own page, reached by loopback name, may call.
bool allowed_request(const httplib::Request& req, int port) {
  const std::string suffix = ":" + std::to_string(port);
  const std::string host = req.get_header_value("Host");
  if (host != "127.0.0.1" + suffix && host != "localhost" + suffix) return false;
  if (req.has_header("Origin")) {
    const std::string origin = req.get_header_value("Origin");
    if (origin != "http://127.0.0.1" + suffix && origin != "http://localhost" + suffix) {
      return false;
    }
  }
  return true;
}

void forbid(httplib::Response& res) {
  res.status = 403;
  res.set_content("Forbidden", "text/plain; charset=utf-8");
  close_after_reply(res);
}

}  // namespace

int run_serve_mode(Bridge& bridge, int port) {
  SerialQueue main_queue;
  bridge.run_sync_on([&](std::function<void()> job) { main_queue.post(std::move(job)); });
  const std::string key = hex_encode(random_bytes(16));

  LoopbackServer server;
  server.set_tcp_nodelay(true);
  int bound_port = 0;

  server.Post(R"(/invoke/(.*))", [&](const httplib::Request& req, httplib::Response& res,
                                     const httplib::ContentReader& reader) {
    // The key, Host and Origin are checked before a byte of the body is read.
    if (!allowed_request(req, bound_port) || !same_key(req.get_header_value("X-Tindo-Key"), key)) {
      forbid(res);
      return;
    }
    const auto body = read_body(req, reader);
    if (!body) {
      res.status = 413;
      res.set_content("Request body too large", "text/plain; charset=utf-8");
      close_after_reply(res);
      return;
    }
    std::promise<std::string> answer;
    auto future = answer.get_future();
    bridge.invoke(req.matches[1].str(), *body, [&answer](const Reply& reply) {
      answer.set_value(Bridge::reply_envelope(reply));
    });
    res.set_content(future.get(), "application/json");
    if (auto program = take_pending_restart()) {
      if (t_stream != nullptr) t_stream->restart_after_reply(std::move(*program));
      close_after_reply(res);
    }
  });

  server.Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
    if (!allowed_request(req, bound_port)) {
      forbid(res);
      return;
    }
    const EmbeddedPage* page = find_embedded_page(req.path);
    if (page == nullptr) {
      res.status = 404;
      res.set_content("Not found", "text/plain; charset=utf-8");
      return;
    }
    for (const PageHeader& header : page_headers()) res.set_header(header.name, header.value);
    res.set_content(reinterpret_cast<const char*>(page->data), page->size, page->mime);
  });

  bound_port = port == 0 ? server.bind_to_any_port("127.0.0.1")
                         : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound_port <= 0) {
    std::fprintf(stderr, "Tindo could not listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("http://127.0.0.1:%d/#key=%s\n", bound_port, key.c_str());
  std::fflush(stdout);

  std::thread listener([&] {
    server.listen_after_bind();
    main_queue.stop();
  });
  main_queue.run();  // Synchronous commands run here, one at a time.
  server.stop();
  listener.join();
  bridge.wait_for_jobs();  // tasks still running use the bridge
  return 0;
}

}  // namespace tindo
