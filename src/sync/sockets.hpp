#pragma once

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace tindo {

// The Wi-Fi fetch's client side on Asio: a connect and reads, each bounded in time.

// An IP socket address typed by a person: "a.b.c.d:port" or "[v6]:port"; no name lookup.
std::optional<asio::ip::tcp::endpoint> parse_socket_address(std::string_view text);

// How a read_growing ended.
enum class ReadEnd { Done, Broken, Stopped };

// One connection on an event loop of its own, which runs only inside the calls below, on the
// caller's thread: every wait has its limit, and nothing of it runs on after the call. One
// thread at a time.
class TimedConnection {
 public:
  // Connects within `limit`; false when the peer cannot be reached in time.
  bool connect_within(const asio::ip::tcp::endpoint& peer, std::chrono::milliseconds limit);

  // Appends exactly `size` bytes to `out`, growing it as they arrive (never by more than what
  // came), waiting at most `per_read` for each piece. `keep_going` is asked with the count
  // received so far at least every 100 ms; false ends the read as Stopped. Broken: the peer
  // closed, the connection broke or a wait ran out.
  ReadEnd read_growing(std::vector<uint8_t>& out, uint64_t size, std::chrono::milliseconds per_read,
                       const std::function<bool(uint64_t)>& keep_going);

 private:
  void run_until_ended(const bool& ended, std::chrono::milliseconds look,
                       const std::function<bool()>& keep_waiting);

  asio::io_context context_{1};
  asio::ip::tcp::socket socket_{context_};
};

}  // namespace tindo
