#pragma once

#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tindo {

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

using Deadline = std::chrono::steady_clock::time_point;

// A TCP listener on `address` (IPv4, port 0 picks one), non-blocking, with a long backlog.
// Throws Error with the system's text.
Socket listen_tcp(const sockaddr_in& address);

// The port a bound socket was given. Throws Error with the system's text.
uint16_t local_port(const Socket& socket);

// An IPv4 address and port; `host` in dotted form.
sockaddr_in ipv4_address(const char* host, uint16_t port);

// Waits up to `wait` for a connection and accepts it, non-blocking; nothing when none came
// or accepting failed.
std::optional<Socket> accept_within(const Socket& listener, std::chrono::milliseconds wait);

// An IP socket address typed by a person: "a.b.c.d:port" or "[v6]:port"; no name lookup.
std::optional<sockaddr_storage> parse_socket_address(std::string_view text);

// Connects within `limit`; nothing when the peer cannot be reached in time.
std::optional<Socket> connect_within(const sockaddr_storage& address,
                                     std::chrono::milliseconds limit);

// Writes all of `bytes` before `deadline` on a non-blocking socket; false when the peer
// went away or the deadline passed.
bool write_all(const Socket& socket, std::span<const uint8_t> bytes, Deadline deadline);

// Fills `out` completely, waiting at most `per_read` for each piece; false when the peer
// closed, the connection broke or a wait ran out.
bool read_exact(const Socket& socket, std::span<uint8_t> out, std::chrono::milliseconds per_read);

// How a read_growing ended.
enum class ReadEnd { Done, Broken, Stopped };

// Appends exactly `size` bytes to `out`, growing it as they arrive (never by more than what
// came), waiting at most `per_read` for each piece. `keep_going` is asked with the count
// received so far at least every 100 ms; false ends the read as Stopped. Broken: the peer
// closed, the connection broke or a wait ran out.
ReadEnd read_growing(const Socket& socket, std::vector<uint8_t>& out, uint64_t size,
                     std::chrono::milliseconds per_read,
                     const std::function<bool(uint64_t)>& keep_going);

// Reads until a "\n" arrives, `max` bytes are in, the peer closes or `deadline` passes;
// answers what came.
std::string read_first_line(const Socket& socket, size_t max, Deadline deadline);

// Makes the socket non-blocking. Throws Error with the system's text.
void set_non_blocking(const Socket& socket);

}  // namespace tindo
