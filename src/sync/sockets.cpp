#include "sync/sockets.hpp"

#include <arpa/inet.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

namespace tindo {
namespace {

// Waits for `events` on the socket; false when the wait ran out or failed.
bool wait_for(int fd, short events, int timeout_ms) {
  pollfd p{fd, events, 0};
  for (;;) {
    const int n = ::poll(&p, 1, timeout_ms);
    if (n > 0) return true;
    if (n == 0) return false;
    if (errno != EINTR) return false;
  }
}

std::optional<uint16_t> parse_port(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

}  // namespace

Socket& Socket::operator=(Socket&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

Socket::~Socket() {
  if (fd_ >= 0) ::close(fd_);
}

int Socket::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

std::optional<sockaddr_storage> parse_socket_address(std::string_view text) {
  sockaddr_storage out{};
  if (!text.empty() && text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      return std::nullopt;
    }
    const std::string host(text.substr(1, close - 1));
    const auto port = parse_port(text.substr(close + 2));
    auto& v6 = reinterpret_cast<sockaddr_in6&>(out);
    if (!port || ::inet_pton(AF_INET6, host.c_str(), &v6.sin6_addr) != 1) return std::nullopt;
    v6.sin6_family = AF_INET6;
    v6.sin6_port = htons(*port);
    return out;
  }
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string host(text.substr(0, colon));
  const auto port = parse_port(text.substr(colon + 1));
  auto& v4 = reinterpret_cast<sockaddr_in&>(out);
  // inet_pton takes only the four dotted numbers, never a name.
  if (!port || ::inet_pton(AF_INET, host.c_str(), &v4.sin_addr) != 1) return std::nullopt;
  v4.sin_family = AF_INET;
  v4.sin_port = htons(*port);
  return out;
}

std::optional<Socket> connect_within(const sockaddr_storage& address,
                                     std::chrono::milliseconds limit) {
  Socket socket(::socket(address.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!socket.valid()) return std::nullopt;
  const socklen_t size = address.ss_family == AF_INET6 ? sizeof(sockaddr_in6) : sizeof(sockaddr_in);
  if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&address), size) == 0) {
    return socket;
  }
  if (errno != EINPROGRESS) return std::nullopt;
  if (!wait_for(socket.fd(), POLLOUT, static_cast<int>(limit.count()))) return std::nullopt;
  int error = 0;
  socklen_t error_size = sizeof error;
  if (::getsockopt(socket.fd(), SOL_SOCKET, SO_ERROR, &error, &error_size) != 0 || error != 0) {
    return std::nullopt;
  }
  return socket;
}

ReadEnd read_growing(const Socket& socket, std::vector<uint8_t>& out, uint64_t size,
                     std::chrono::milliseconds per_read,
                     const std::function<bool(uint64_t)>& keep_going) {
  constexpr size_t kPiece = 256 * 1024;
  constexpr auto kLook = std::chrono::milliseconds(100);
  const size_t start = out.size();
  uint64_t received = 0;
  auto last_byte = std::chrono::steady_clock::now();
  while (received < size) {
    if (!keep_going(received)) return ReadEnd::Stopped;
    const size_t want = static_cast<size_t>(std::min<uint64_t>(size - received, kPiece));
    out.resize(start + received + want);
    const ssize_t n = ::recv(socket.fd(), out.data() + start + received, want, 0);
    out.resize(start + received + (n > 0 ? static_cast<size_t>(n) : 0));
    if (n > 0) {
      received += static_cast<uint64_t>(n);
      last_byte = std::chrono::steady_clock::now();
      continue;
    }
    if (n == 0) return ReadEnd::Broken;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return ReadEnd::Broken;
    if (std::chrono::steady_clock::now() - last_byte > per_read) return ReadEnd::Broken;
    (void)wait_for(socket.fd(), POLLIN, static_cast<int>(kLook.count()));
  }
  return ReadEnd::Done;
}

}  // namespace tindo
