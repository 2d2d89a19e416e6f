#include "sync/wifi_offer.hpp"

#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "base/error.hpp"
#include "base/files.hpp"
#include "base/random.hpp"
#include "sync/books_image.hpp"
#include "sync/copy_payload.hpp"
#include "vault/data_file.hpp"
#include "vault/lock.hpp"
#include "vault/saving.hpp"

namespace tindo {

// One event loop on one thread serves every offer of the program: each offer's listener and
// its sends, each send bounded by its own timer. Stopped with its context when the state ends.
class OfferNetwork {
 public:
  OfferNetwork() : thread_([this] { context_.run(); }) {}
  ~OfferNetwork() {
    context_.stop();
    thread_.join();
  }
  OfferNetwork(const OfferNetwork&) = delete;
  OfferNetwork& operator=(const OfferNetwork&) = delete;

  asio::io_context& context() { return context_; }

 private:
  asio::io_context context_;
  asio::executor_work_guard<asio::io_context::executor_type> idle_{context_.get_executor()};
  std::thread thread_;  // Last: it starts once the context and its guard exist.
};

namespace {

constexpr char kCodeAlphabet[] = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
constexpr char kNoNetworkText[] =
    "This device is not on a Wi-Fi network. Join the same Wi-Fi as the other device first.";
constexpr char kCouldNotShareText[] = "Could not open Wi-Fi sharing: ";
constexpr auto kAcceptRetry = std::chrono::milliseconds(150);
// How often the sends are looked over: their deadlines, and a waiting device to let in.
constexpr auto kLookOver = std::chrono::milliseconds(250);
// A send that moved nothing for this long gives its place to a device that waits.
constexpr auto kStalledFor = std::chrono::seconds(5);
// Devices let wait for a place once every place is taken; more are closed at once.
constexpr size_t kMaxWaiting = 56;
// One write of a send: each moves the send's deadline on by what it moved.
constexpr size_t kWritePiece = 64 * 1024;
// Nothing is sent there: connecting a UDP socket only makes the system pick the route.
constexpr char kRouteProbeAddress[] = "8.8.8.8";

using asio::ip::tcp;
using Clock = std::function<std::chrono::steady_clock::time_point()>;
using TimePoint = std::chrono::steady_clock::time_point;

int64_t whole_seconds_since(TimePoint started, TimePoint now) {
  return std::chrono::duration_cast<std::chrono::seconds>(now - started).count();
}

// One connection being sent the payload. Its deadline grows with what it moved, as the
// fetching side's does, so a slow link gets the whole copy and a stalled peer is ended.
struct OfferSend {
  explicit OfferSend(tcp::socket connection) : socket(std::move(connection)) {}
  tcp::socket socket;
  uint64_t written = 0;
  TimePoint started;
  TimePoint last_moved;
  bool over = false;
};

// One offer's listener and what its sends share. Touched only on the network thread once
// started; `stop` and `sent` are read by the commands too.
struct OfferServer {
  OfferServer(asio::io_context& context, std::vector<uint8_t> bytes)
      : acceptor(context),
        ends(context),
        retry(context),
        look_over(context),
        payload(std::make_shared<const std::vector<uint8_t>>(std::move(bytes))) {}

  tcp::acceptor acceptor;
  asio::steady_timer ends;       // the offer's 900 s, on the real clock
  asio::steady_timer retry;      // a pause after a failed accept
  asio::steady_timer look_over;  // every kLookOver while the offer runs
  std::shared_ptr<const std::vector<uint8_t>> payload;
  std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<uint32_t>> sent = std::make_shared<std::atomic<uint32_t>>(0);
  std::vector<std::shared_ptr<OfferSend>> sends;  // at most kMaxOfferConnections
  std::deque<tcp::socket> waiting;                // at most kMaxWaiting, first come first in
  TimePoint started;
  Clock now;
  CopyPace pace;
};

void end_offer(OfferServer& server) {
  server.stop->store(true);
  std::error_code ignored;
  server.acceptor.close(ignored);
  server.ends.cancel();
  server.retry.cancel();
  server.waiting.clear();
}

void close_send(OfferSend& send) {
  send.over = true;
  std::error_code ignored;
  send.socket.close(ignored);
}

void start_send(const std::shared_ptr<OfferServer>& server, tcp::socket connection);

// A place came free: the device that waited longest takes it.
void let_in_waiting(const std::shared_ptr<OfferServer>& server) {
  while (server->sends.size() < kMaxOfferConnections && !server->waiting.empty()) {
    tcp::socket next = std::move(server->waiting.front());
    server->waiting.pop_front();
    start_send(server, std::move(next));
  }
}

void finish_send(const std::shared_ptr<OfferServer>& server,
                 const std::shared_ptr<OfferSend>& send) {
  std::erase(server->sends, send);
  let_in_waiting(server);
}

// Checked at every write and every look-over, so a send past its deadline ends even while
// its peer reads.
bool past_deadline(const OfferServer& server, const OfferSend& send, TimePoint now) {
  return !send.over && now - send.started > server.pace.allowed(send.written);
}

void write_next(const std::shared_ptr<OfferServer>& server, const std::shared_ptr<OfferSend>& send);

void on_written(const std::shared_ptr<OfferServer>& server, const std::shared_ptr<OfferSend>& send,
                const std::error_code& error, size_t moved) {
  if (error || send->over) {
    close_send(*send);
    finish_send(server, send);
    return;
  }
  send->written += moved;
  if (moved > 0) send->last_moved = server->now();
  if (past_deadline(*server, *send, send->last_moved)) {
    close_send(*send);
    finish_send(server, send);
    return;
  }
  if (send->written < server->payload->size()) {
    write_next(server, send);
    return;
  }
  server->sent->fetch_add(1);
  std::error_code ignored;
  send->socket.shutdown(tcp::socket::shutdown_send, ignored);
  send->over = true;
  finish_send(server, send);
}

void write_next(const std::shared_ptr<OfferServer>& server,
                const std::shared_ptr<OfferSend>& send) {
  const std::vector<uint8_t>& bytes = *server->payload;
  const size_t piece = std::min<uint64_t>(kWritePiece, bytes.size() - send->written);
  send->socket.async_write_some(asio::buffer(bytes.data() + send->written, piece),
                                [server, send](const std::error_code& error, size_t moved) {
                                  on_written(server, send, error, moved);
                                });
}

// Nothing is read: the payload goes out at once.
void start_send(const std::shared_ptr<OfferServer>& server, tcp::socket connection) {
  auto send = std::make_shared<OfferSend>(std::move(connection));
  send->started = server->now();
  send->last_moved = send->started;
  server->sends.push_back(send);
  write_next(server, send);
}

bool stalled(const OfferSend& send, TimePoint now) {
  return !send.over && now - send.last_moved >= kStalledFor;
}

// Ends the sends past their deadline, and makes room for each waiting device by ending a send
// that stalled, longest stalled first: peers that read nothing never keep the owner's device out.
void look_over_sends(const std::shared_ptr<OfferServer>& server) {
  const TimePoint now = server->now();
  for (const auto& send : server->sends) {
    if (past_deadline(*server, *send, now)) close_send(*send);
  }
  std::vector<std::shared_ptr<OfferSend>> given_way;
  for (const auto& send : server->sends) {
    if (stalled(*send, now)) given_way.push_back(send);
  }
  std::ranges::sort(given_way, {}, &OfferSend::last_moved);
  const size_t free_places =
      kMaxOfferConnections - std::min<size_t>(server->sends.size(), kMaxOfferConnections);
  const size_t wanted = server->waiting.size() - std::min(server->waiting.size(), free_places);
  for (size_t i = 0; i < std::min(wanted, given_way.size()); ++i) close_send(*given_way[i]);
}

// Runs while the offer does and while any of its sends is under way.
void keep_looking_over(const std::shared_ptr<OfferServer>& server) {
  server->look_over.expires_after(kLookOver);
  server->look_over.async_wait([server](const std::error_code& error) {
    if (error) return;
    look_over_sends(server);
    if (server->stop->load() && server->sends.empty()) return;
    keep_looking_over(server);
  });
}

void take_connection(const std::shared_ptr<OfferServer>& server, tcp::socket connection) {
  if (server->sends.size() < kMaxOfferConnections) {
    start_send(server, std::move(connection));
    return;
  }
  // A flood beyond the waiting room is closed at once rather than kept.
  if (server->waiting.size() >= kMaxWaiting) return;
  server->waiting.push_back(std::move(connection));
  look_over_sends(server);
}

void accept_next(const std::shared_ptr<OfferServer>& server) {
  server->acceptor.async_accept([server](const std::error_code& error, tcp::socket connection) {
    if (!server->acceptor.is_open()) return;
    // The clock may be a test's, which no timer follows: it is read at every connection.
    if (whole_seconds_since(server->started, server->now()) > kOfferSeconds - 1) {
      end_offer(*server);
      return;
    }
    if (error) {
      // Out of descriptors, say: the server goes on after a pause instead of spinning.
      server->retry.expires_after(kAcceptRetry);
      server->retry.async_wait([server](const std::error_code& stopped) {
        if (!stopped) accept_next(server);
      });
      return;
    }
    take_connection(server, std::move(connection));
    accept_next(server);
  });
}

void start_serving(const std::shared_ptr<OfferServer>& server) {
  server->ends.expires_after(std::chrono::seconds(kOfferSeconds));
  server->ends.async_wait([server](const std::error_code& error) {
    if (!error) end_offer(*server);
  });
  keep_looking_over(server);
  accept_next(server);
}

// The listener on all IPv4 interfaces, a port the system picks. Throws the sharing text.
void open_listener(tcp::acceptor& acceptor) {
  std::error_code error;
  acceptor.open(tcp::v4(), error);
  if (!error) acceptor.bind(tcp::endpoint(asio::ip::address_v4::any(), 0), error);
  if (!error) acceptor.listen(tcp::acceptor::max_listen_connections, error);
  if (error) throw Error(kCouldNotShareText + system_message(error.value()));
}

WifiOffer offer_of(const RunningOffer& record, std::chrono::steady_clock::time_point now) {
  const int64_t elapsed = whole_seconds_since(record.started, now);
  WifiOffer offer;
  offer.address = record.address;
  offer.code = record.code;
  offer.minutes = offer_minutes_left(elapsed);
  offer.sent = record.sent->load();
  offer.active = elapsed < kOfferSeconds && !record.stop->load();
  return offer;
}

// Call with offer_mutex held.
void end_running(const RunningOffer& record) {
  record.stop->store(true);
  record.end();
}

std::optional<std::string> probe_local_address() {
  asio::io_context context;
  asio::ip::udp::socket socket(context);
  std::error_code error;
  socket.open(asio::ip::udp::v4(), error);
  if (!error) socket.bind(asio::ip::udp::endpoint(asio::ip::address_v4::any(), 0), error);
  if (!error) {
    socket.connect(asio::ip::udp::endpoint(asio::ip::make_address_v4(kRouteProbeAddress), 80),
                   error);
  }
  if (error) return std::nullopt;
  const auto local = socket.local_endpoint(error);
  if (error || !local.address().is_v4()) return std::nullopt;
  const asio::ip::address_v4 address = local.address().to_v4();
  if (address.is_unspecified() || address.is_loopback()) return std::nullopt;
  return address.to_string();
}

std::shared_ptr<OfferNetwork> offer_network(SyncState& sync) {
  std::lock_guard slot(sync.offer_mutex);
  try {
    if (!sync.offer_network) sync.offer_network = std::make_shared<OfferNetwork>();
  } catch (const std::system_error& e) {
    throw Error(kCouldNotShareText + std::string(e.what()));
  }
  return sync.offer_network;
}

}  // namespace

std::string make_pairing_code(std::span<const uint8_t> bytes) {
  std::string out;
  for (uint8_t b : bytes) out += kCodeAlphabet[b % 31];
  return out;
}

uint16_t offer_minutes_left(int64_t elapsed) {
  const int64_t left = elapsed <= kOfferSeconds ? kOfferSeconds - std::max<int64_t>(elapsed, 0) : 0;
  return static_cast<uint16_t>((left + 59) / 60);
}

Json offer_status_json(const WifiOffer& offer) {
  Json out = Json::object();
  out["address"] = offer.address;
  out["code"] = offer.code;
  out["minutes"] = offer.minutes;
  out["sent"] = offer.sent;
  out["active"] = offer.active;
  return out;
}

std::optional<std::string> local_wifi_address(const Env& env) {
  if (env.wifi_address) return *env.wifi_address;
  return probe_local_address();
}

WifiOffer start_offer_server(SyncState& sync, const Env& env, std::vector<uint8_t> payload,
                             const std::string& code) {
  stop_offer(sync);
  const std::shared_ptr<OfferNetwork> network = offer_network(sync);
  auto server = std::make_shared<OfferServer>(network->context(), std::move(payload));
  open_listener(server->acceptor);
  std::error_code error;
  const uint16_t port = server->acceptor.local_endpoint(error).port();
  if (error) throw Error(system_message(error.value()));
  const auto local = local_wifi_address(env);
  if (!local) throw Error(kNoNetworkText);

  server->started = sync.now();
  server->now = sync.monotonic_now;
  if (!server->now) server->now = [] { return std::chrono::steady_clock::now(); };
  server->pace = sync.copy_pace;
  RunningOffer record;
  record.address = *local + ":" + std::to_string(port);
  record.code = code;
  record.started = server->started;
  record.stop = server->stop;
  record.sent = server->sent;
  record.end = [executor = network->context().get_executor(), weak = std::weak_ptr(server)] {
    asio::post(executor, [weak] {
      if (const auto running = weak.lock()) end_offer(*running);
    });
  };
  // From here on only the network thread touches the server.
  asio::post(network->context(), [server] { start_serving(server); });
  std::lock_guard slot(sync.offer_mutex);
  // A start that ran at the same time may have recorded its offer since this one stopped the
  // old: that one ends here, so no server runs on that nobody can see or stop.
  if (sync.offer) end_running(*sync.offer);
  sync.offer = record;
  return offer_of(record, sync.now());
}

WifiOffer wifi_offer_start(VaultState& vault_state, SyncState& sync) {
  ensure_unlocked(vault_state);
  const std::vector<uint8_t> code_bytes = random_bytes(10);
  const std::string symbols = make_pairing_code(code_bytes);
  const std::string code = symbols.substr(0, 5) + "-" + symbols.substr(5);
  // The key is stretched before the books are touched; the books are then sealed straight
  // from memory, so no plain copy of them is ever written.
  const CopySealer sealer = prepare_copy_seal(code);
  std::vector<uint8_t> payload;
  with_books_image(vault_state, [&](std::span<const uint8_t> image) {
    payload = seal_copy_with(sealer, image);
  });
  return start_offer_server(sync, vault_state.env, std::move(payload), code);
}

std::optional<WifiOffer> offer_status(SyncState& sync) {
  std::lock_guard slot(sync.offer_mutex);
  if (!sync.offer) return std::nullopt;
  return offer_of(*sync.offer, sync.now());
}

void stop_offer(SyncState& sync) {
  std::lock_guard slot(sync.offer_mutex);
  if (!sync.offer) return;
  end_running(*sync.offer);
  sync.offer.reset();
}

}  // namespace tindo
