#include "sync/sockets.hpp"

#include <asio/buffer.hpp>

#include <algorithm>
#include <charconv>
#include <string>
#include <system_error>

namespace tindo {
namespace {

using asio::ip::tcp;

// The largest piece one read asks for: the buffer grows by what came, not by what is declared.
constexpr size_t kPiece = 256 * 1024;
// How often a read that waits asks whether to go on.
constexpr auto kLook = std::chrono::milliseconds(100);

std::optional<uint16_t> parse_port(std::string_view text) {
  if (text.empty() || text.size() > 5) return std::nullopt;
  unsigned value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value > 65535) return std::nullopt;
  return static_cast<uint16_t>(value);
}

// Asio's parsers take only the numeric forms, never a name.
std::optional<tcp::endpoint> endpoint_of(std::string_view host, std::string_view port, tcp family) {
  const auto number = parse_port(port);
  const std::string name(host);
  std::error_code error;
  const asio::ip::address address = family == tcp::v6()
                                        ? asio::ip::address(asio::ip::make_address_v6(name, error))
                                        : asio::ip::address(asio::ip::make_address_v4(name, error));
  // A scope ("fe80::1%eth0") names an interface of this machine, not the other device.
  if (!number || error || name.find('%') != std::string::npos) return std::nullopt;
  return tcp::endpoint(address, *number);
}

}  // namespace

std::optional<tcp::endpoint> parse_socket_address(std::string_view text) {
  if (!text.empty() && text.front() == '[') {
    const size_t close = text.find(']');
    if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':') {
      return std::nullopt;
    }
    return endpoint_of(text.substr(1, close - 1), text.substr(close + 2), tcp::v6());
  }
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  return endpoint_of(text.substr(0, colon), text.substr(colon + 1), tcp::v4());
}

// The one operation under way ends by setting `ended` in its handler. While it waits,
// `keep_waiting` is asked each time `look` passed without it; once that answers no, the socket
// closes, which ends the operation at once, and its handler runs before the call returns.
void TimedConnection::run_until_ended(const bool& ended, std::chrono::milliseconds look,
                                      const std::function<bool()>& keep_waiting) {
  context_.restart();
  auto asked = std::chrono::steady_clock::now();
  while (!ended) {
    const auto next = asked + look;
    context_.run_one_until(next);
    if (ended || std::chrono::steady_clock::now() < next) continue;
    if (keep_waiting()) {
      asked = std::chrono::steady_clock::now();
      continue;
    }
    std::error_code ignored;
    socket_.close(ignored);
    context_.run();
  }
}

bool TimedConnection::connect_within(const tcp::endpoint& peer, std::chrono::milliseconds limit) {
  bool ended = false;
  std::error_code result;
  socket_.async_connect(peer, [&](const std::error_code& error) {
    result = error;
    ended = true;
  });
  run_until_ended(ended, limit, [] { return false; });
  // A connect that completed just as the limit closed the socket came too late.
  return !result && socket_.is_open();
}

ReadEnd TimedConnection::read_growing(std::vector<uint8_t>& out, uint64_t size,
                                      std::chrono::milliseconds per_read,
                                      const std::function<bool(uint64_t)>& keep_going) {
  const size_t start = out.size();
  uint64_t received = 0;
  auto last_byte = std::chrono::steady_clock::now();
  while (received < size) {
    if (!keep_going(received)) return ReadEnd::Stopped;
    const size_t want = static_cast<size_t>(std::min<uint64_t>(size - received, kPiece));
    out.resize(start + received + want);
    bool ended = false;
    bool stopped = false;
    size_t came = 0;
    socket_.async_read_some(asio::buffer(out.data() + start + received, want),
                            [&](const std::error_code&, size_t moved) {
                              came = moved;
                              ended = true;
                            });
    run_until_ended(ended, kLook, [&] {
      stopped = !keep_going(received);
      return !stopped && std::chrono::steady_clock::now() - last_byte <= per_read;
    });
    out.resize(start + received + came);
    received += came;
    if (stopped) return ReadEnd::Stopped;
    // Nothing came: the peer closed, the connection broke or the wait ran out.
    if (came == 0) return ReadEnd::Broken;
    last_byte = std::chrono::steady_clock::now();
  }
  return ReadEnd::Done;
}

}  // namespace tindo
