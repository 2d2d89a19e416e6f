#include "base/loopback_server.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tindo {
namespace {

using Clock = std::chrono::steady_clock;

// A head larger than this is no request of the page's.
constexpr size_t kMaxHeadBytes = size_t{64} << 10;
constexpr int kReadTimeoutMs = 5000;
constexpr int kWriteTimeoutMs = 5000;
// A refused body is read and dropped up to this size and for at most this long.
constexpr uint64_t kMaxDroppedBytes = uint64_t{256} << 20;
constexpr auto kDropDeadline = std::chrono::seconds(30);
constexpr size_t kReadPiece = size_t{64} << 10;
constexpr char kHeadTooLarge[] =
    "HTTP/1.1 431 Request Header Fields Too Large\r\nContent-Length: 0\r\nConnection: "
    "close\r\n\r\n";

// Waits until `fd` is ready for `events`, at most `ms`; answers whether it is.
bool wait_for(int fd, short events, int ms) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int n = ::poll(&p, 1, ms);
    if (n < 0 && errno == EINTR) continue;
    return n > 0;
  }
}

bool has_whole_head(const std::string& bytes, size_t from = 0) {
  return bytes.find("\r\n\r\n", from) != std::string::npos;
}

// Sends what the socket takes at once; for short fixed replies to connections being closed.
void send_now(int fd, std::string_view text) {
  (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

// Connections waiting for their heads, at most: well below the process's descriptor limit, so
// the program can still accept, open its books and reach the network.
size_t max_waiting() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return 4096;
  const auto usable = limit.rlim_cur > 256 ? limit.rlim_cur - 256 : 32;
  return std::clamp<size_t>(usable, 32, 16384);
}

// Reads and drops what the peer still sends after our side is shut, up to `bytes`, while it
// keeps sending and within kDropDeadline.
void drop_unread_body(int fd, uint64_t bytes) {
  ::shutdown(fd, SHUT_WR);
  const auto deadline = Clock::now() + kDropDeadline;
  std::vector<char> buffer(kReadPiece);
  while (bytes > 0 && Clock::now() < deadline && wait_for(fd, POLLIN, kReadTimeoutMs)) {
    const ssize_t n = ::recv(fd, buffer.data(), buffer.size(), 0);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes -= std::min<uint64_t>(bytes, static_cast<uint64_t>(n));
  }
}

// One connection's socket on a worker, with the bytes the poller already read in front.
class ConnectionStream : public httplib::Stream {
 public:
  ConnectionStream(int fd, std::string buffered) : fd_(fd), buffer_(std::move(buffered)) {}

  bool is_readable() const override {
    return at_ < buffer_.size() || wait_for(fd_, POLLIN, kReadTimeoutMs);
  }
  bool is_writable() const override { return wait_for(fd_, POLLOUT, kWriteTimeoutMs); }
  ssize_t read(char* ptr, size_t size) override {
    if (at_ == buffer_.size() && !fill()) return -1;
    const size_t n = std::min(size, buffer_.size() - at_);
    std::memcpy(ptr, buffer_.data() + at_, n);
    at_ += n;
    return static_cast<ssize_t>(n);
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

  // The next request's head is already here (a client that sends requests back to back).
  bool next_head_here() const { return has_whole_head(buffer_, at_); }
  // Bytes read but not used yet: the start of the next request.
  std::string unread() const { return buffer_.substr(at_); }

  bool close_ = false;
  uint64_t unread_body_ = 0;
  std::function<void()> after_reply_;

 private:
  // Reads what arrives next, after a wait of at most the read timeout.
  bool fill() {
    buffer_.assign(kReadPiece, '\0');
    at_ = 0;
    ssize_t n = -1;
    while (wait_for(fd_, POLLIN, kReadTimeoutMs)) {
      n = ::recv(fd_, buffer_.data(), buffer_.size(), 0);
      if (!(n < 0 && errno == EINTR)) break;
    }
    buffer_.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return n > 0;
  }

  int fd_;
  std::string buffer_;
  size_t at_ = 0;
};

// The connection whose request this worker thread serves.
thread_local ConnectionStream* t_stream = nullptr;

}  // namespace

// The accept loop's task queue: it runs each task at once on the accepting thread, which
// only hands the new socket to the poller. The poller reads heads; the workers serve them.
class LoopbackServer::Connections : public httplib::TaskQueue {
 public:
  Connections(LoopbackServer& server, const Limits& limits)
      : server_(server),
        limits_(limits),
        max_waiting_(max_waiting()),
        wake_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)),
        workers_(limits.workers) {
    poller_ = std::thread([this] { poll_heads(); });
  }
  ~Connections() override = default;

  void enqueue(std::function<void()> task) override { task(); }

  // The accept loop ended: waiting connections are closed, requests being served finish.
  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake();
    poller_.join();
    for (auto& [fd, waiting] : waiting_) ::close(fd);
    waiting_.clear();
    workers_.shutdown();
    ::close(wake_);
  }

  // `fd` waits in the poller for the rest of its next head; `served` requests it had so far.
  void wait_for_head(int fd, std::string buffered, size_t served) {
    {
      std::lock_guard lock(mutex_);
      if (!stopping_) {
        waiting_[fd] = Waiting{std::move(buffered), Clock::now() + limits_.head_deadline, served};
        fd = -1;
      }
    }
    if (fd >= 0) {
      ::close(fd);
      return;
    }
    wake();
  }

 private:
  struct Waiting {
    std::string bytes;
    Clock::time_point deadline;
    size_t served = 0;
  };

  void wake() {
    const uint64_t one = 1;
    (void)!::write(wake_, &one, sizeof one);
  }

  void poll_heads() {
    std::vector<pollfd> fds;
    for (;;) {
      int timeout_ms = -1;
      fds.assign(1, pollfd{wake_, POLLIN, 0});
      {
        std::lock_guard lock(mutex_);
        if (stopping_) return;
        const auto now = Clock::now();
        for (const auto& [fd, waiting] : waiting_) {
          fds.push_back(pollfd{fd, POLLIN, 0});
          const auto left =
              std::chrono::ceil<std::chrono::milliseconds>(waiting.deadline - now).count();
          const int ms = static_cast<int>(std::clamp<int64_t>(left, 0, 60000));
          timeout_ms = timeout_ms < 0 ? ms : std::min(timeout_ms, ms);
        }
      }
      const int n = ::poll(fds.data(), fds.size(), timeout_ms);
      if (n < 0 && errno != EINTR) return;
      if (fds[0].revents != 0) {
        uint64_t count = 0;
        (void)!::read(wake_, &count, sizeof count);
      }
      std::vector<std::pair<int, Waiting>> ready;
      {
        std::lock_guard lock(mutex_);
        for (size_t i = 1; i < fds.size(); ++i) {
          if (fds[i].revents == 0) continue;
          const auto found = waiting_.find(fds[i].fd);
          if (found == waiting_.end()) continue;
          switch (read_head(found->first, found->second)) {
            case Head::Partial:
              break;
            case Head::Whole:
              ready.emplace_back(found->first, std::move(found->second));
              waiting_.erase(found);
              break;
            case Head::Gone:
              ::close(found->first);
              waiting_.erase(found);
              break;
          }
        }
        close_expired_and_excess();
      }
      for (auto& [fd, waiting] : ready) {
        workers_.enqueue([this, fd = fd, waiting = std::move(waiting)]() mutable {
          serve(fd, std::move(waiting.bytes), waiting.served);
        });
      }
    }
  }

  enum class Head { Partial, Whole, Gone };

  // Reads what `fd` has without waiting.
  Head read_head(int fd, Waiting& waiting) {
    char buffer[8192];
    for (;;) {
      const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Head::Partial;
      if (n <= 0) return Head::Gone;
      const size_t from = waiting.bytes.size() < 3 ? 0 : waiting.bytes.size() - 3;
      waiting.bytes.append(buffer, static_cast<size_t>(n));
      if (has_whole_head(waiting.bytes, from)) return Head::Whole;
      if (waiting.bytes.size() > kMaxHeadBytes) {
        send_now(fd, kHeadTooLarge);
        return Head::Gone;
      }
    }
  }

  // Guarded by mutex_.
  void close_expired_and_excess() {
    const auto now = Clock::now();
    for (auto it = waiting_.begin(); it != waiting_.end();) {
      if (it->second.deadline > now) {
        ++it;
        continue;
      }
      if (!limits_.late_head_reply.empty()) send_now(it->first, limits_.late_head_reply);
      ::close(it->first);
      it = waiting_.erase(it);
    }
    // When full, the connection that has waited longest makes room.
    while (waiting_.size() > max_waiting_) {
      const auto oldest = std::ranges::min_element(
          waiting_, {}, [](const auto& entry) { return entry.second.deadline; });
      ::close(oldest->first);
      waiting_.erase(oldest);
    }
  }

  // Serves the requests whose heads are here, on a worker; then the connection waits for its
  // next head in the poller again, or is closed.
  void serve(int fd, std::string buffered, size_t served) {
    ConnectionStream stream(fd, std::move(buffered));
    t_stream = &stream;
    bool keep = false;
    for (;;) {
      bool closed = false;
      const bool last = ++served >= limits_.requests_per_connection;
      const bool ok = server_.process_request(stream, last, closed, [](httplib::Request& req) {
        req.headers.erase("Accept-Encoding");
      });
      if (!ok || closed || last || stream.close_ || stream.unread_body_ > 0) break;
      if (!stream.next_head_here()) {
        keep = true;
        break;
      }
    }
    t_stream = nullptr;
    if (keep) {
      wait_for_head(fd, stream.unread(), served);
      return;
    }
    if (stream.unread_body_ > 0) drop_unread_body(fd, stream.unread_body_);
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
    if (stream.after_reply_) stream.after_reply_();
  }

  LoopbackServer& server_;
  const Limits limits_;
  const size_t max_waiting_;
  const int wake_;
  std::mutex mutex_;
  std::map<int, Waiting> waiting_;  // Guarded by mutex_; only the poller reads these sockets.
  bool stopping_ = false;           // Guarded by mutex_.
  httplib::ThreadPool workers_;
  std::thread poller_;
};

LoopbackServer::LoopbackServer(Limits limits, const Env& env) : limits_(std::move(limits)) {
  // Tests that hold hundreds of idle connections open set a head deadline longer than they
  // run, so what they check never depends on how fast the machine is.
  if (env.head_deadline_ms) {
    if (const long long ms = std::strtoll(env.head_deadline_ms->c_str(), nullptr, 10); ms > 0) {
      limits_.head_deadline = std::chrono::milliseconds(ms);
    }
  }
  set_socket_options(httplib::default_socket_options);
  new_task_queue = [this] {
    // cpp-httplib listens with a queue of 5: a burst of connections would have handshakes
    // dropped and retried a second or more later. The accept loop starts here, on a bound
    // socket, which may listen again with the system's largest queue.
    if (listener_ >= 0) ::listen(listener_, SOMAXCONN);
    connections_ = new Connections(*this, limits_);
    return connections_;
  };
}

LoopbackServer::~LoopbackServer() = default;

bool LoopbackServer::process_and_close_socket(socket_t sock) {
  // A restart must not hand a client's connection to the new program.
  ::fcntl(sock, F_SETFD, FD_CLOEXEC);
  connections_->wait_for_head(sock, {}, 0);
  return true;
}

LoopbackServer& LoopbackServer::set_socket_options(httplib::SocketOptions options) {
  httplib::Server::set_socket_options([this, options = std::move(options)](socket_t sock) {
    options(sock);
    listener_ = sock;
  });
  return *this;
}

void LoopbackServer::close_after_reply() {
  if (t_stream != nullptr) t_stream->close_ = true;
}

void LoopbackServer::drop_body_after_reply(uint64_t bytes) {
  if (t_stream == nullptr) return;
  t_stream->close_ = true;
  t_stream->unread_body_ = std::min<uint64_t>(bytes, kMaxDroppedBytes);
}

void LoopbackServer::after_reply(std::function<void()> action) {
  if (t_stream == nullptr) return;
  t_stream->close_ = true;
  t_stream->after_reply_ = std::move(action);
}

}  // namespace tindo
