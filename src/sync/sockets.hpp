#pragma once

#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace tindo {

// The Wi-Fi fetch's client side: a connect and reads, each bounded in time, on a plain
// descriptor.

// An owned socket descriptor, closed when it leaves scope.
class Socket {
 public:
  Socket() = default;
  explicit Socket(int fd) : fd_(fd) {}
  Socket(Socket&& other) noexcept : fd_(other.release()) {}
  Socket& operator=(Socket&& other) noexcept;
  ~Socket();
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  int fd() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  int release();

 private:
  int fd_ = -1;
};

// An IP socket address typed by a person: "a.b.c.d:port" or "[v6]:port"; no name lookup.
std::optional<sockaddr_storage> parse_socket_address(std::string_view text);

// Connects within `limit`; nothing when the peer cannot be reached in time.
std::optional<Socket> connect_within(const sockaddr_storage& address,
                                     std::chrono::milliseconds limit);

// How a read_growing ended.
enum class ReadEnd { Done, Broken, Stopped };

// Appends exactly `size` bytes to `out`, growing it as they arrive (never by more than what
// came), waiting at most `per_read` for each piece. `keep_going` is asked with the count
// received so far at least every 100 ms; false ends the read as Stopped. Broken: the peer
// closed, the connection broke or a wait ran out.
ReadEnd read_growing(const Socket& socket, std::vector<uint8_t>& out, uint64_t size,
                     std::chrono::milliseconds per_read,
                     const std::function<bool(uint64_t)>& keep_going);

}  // namespace tindo
