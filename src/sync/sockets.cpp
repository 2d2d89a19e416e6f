#include "sync/sockets.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

#include "base/error.hpp"
#include "base/files.hpp"

namespace tindo {
namespace {

int remaining_ms(Deadline deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
      deadline - std::chrono::steady_clock::now());
  if (left.count() <= 0) return 0;
  return static_cast<int>(std::min<int64_t>(left.count(), 60 * 60 * 1000));
}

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

void set_non_blocking(const Socket& socket) {
  const int flags = ::fcntl(socket.fd(), F_GETFL, 0);
  if (flags < 0 || ::fcntl(socket.fd(), F_SETFL, flags | O_NONBLOCK) < 0) {
    throw Error(system_message(errno));
  }
}

sockaddr_in ipv4_address(const char* host, uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  ::inet_pton(AF_INET, host, &address.sin_addr);
  return address;
}

Socket listen_tcp(const sockaddr_in& address) {
  Socket socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!socket.valid()) throw Error(system_message(errno));
  if (::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      ::listen(socket.fd(), SOMAXCONN) != 0) {
    throw Error(system_message(errno));
  }
  set_non_blocking(socket);
  return socket;
}

uint16_t local_port(const Socket& socket) {
  sockaddr_storage address{};
  socklen_t size = sizeof address;
  if (::getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    throw Error(system_message(errno));
  }
  if (address.ss_family == AF_INET6) {
    return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
  }
  return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

std::optional<Socket> accept_within(const Socket& listener, std::chrono::milliseconds wait) {
  if (!wait_for(listener.fd(), POLLIN, static_cast<int>(wait.count()))) return std::nullopt;
  const int fd = ::accept4(listener.fd(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return std::nullopt;
  return Socket(fd);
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

bool write_all(const Socket& socket, std::span<const uint8_t> bytes, Deadline deadline) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::send(socket.fd(), bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      const int left = remaining_ms(deadline);
      if (left == 0 || !wait_for(socket.fd(), POLLOUT, left)) return false;
      continue;
    }
    return false;
  }
  return true;
}

bool read_exact(const Socket& socket, std::span<uint8_t> out, std::chrono::milliseconds per_read) {
  size_t done = 0;
  while (done < out.size()) {
    const ssize_t n = ::recv(socket.fd(), out.data() + done, out.size() - done, 0);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n == 0) return false;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return false;
    if (!wait_for(socket.fd(), POLLIN, static_cast<int>(per_read.count()))) return false;
  }
  return true;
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

std::string read_first_line(const Socket& socket, size_t max, Deadline deadline) {
  std::string out;
  char buffer[1024];
  while (out.size() < max && out.find('\n') == std::string::npos) {
    const ssize_t n = ::recv(socket.fd(), buffer, std::min(sizeof buffer, max - out.size()), 0);
    if (n > 0) {
      out.append(buffer, static_cast<size_t>(n));
      continue;
    }
    if (n == 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) break;
    const int left = remaining_ms(deadline);
    if (left == 0 || !wait_for(socket.fd(), POLLIN, left)) break;
  }
  return out;
}

}  // namespace tindo
