#include "sync/wifi_offer.hpp"

#include <asio/connect.hpp>
#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/ip/udp.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/write.hpp>

#include <cstdlib>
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
constexpr auto kSendLimit = std::chrono::seconds(60);
// Nothing is sent there: connecting a UDP socket only makes the system pick the route.
constexpr char kRouteProbeAddress[] = "8.8.8.8";

using asio::ip::tcp;
using Clock = std::function<std::chrono::steady_clock::time_point()>;

int64_t whole_seconds_since(std::chrono::steady_clock::time_point started,
                            std::chrono::steady_clock::time_point now) {
  return std::chrono::duration_cast<std::chrono::seconds>(now - started).count();
}

// One offer's listener and what its sends share. Touched only on the network thread once
// started; `stop` and `sent` are read by the commands too.
struct OfferServer {
  OfferServer(asio::io_context& context, std::vector<uint8_t> bytes)
      : acceptor(context),
        ends(context),
        retry(context),
        payload(std::make_shared<const std::vector<uint8_t>>(std::move(bytes))) {}

  tcp::acceptor acceptor;
  asio::steady_timer ends;   // the offer's 900 s, on the real clock
  asio::steady_timer retry;  // a pause after a failed accept
  std::shared_ptr<const std::vector<uint8_t>> payload;
  std::shared_ptr<std::atomic<bool>> stop = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::atomic<uint32_t>> sent = std::make_shared<std::atomic<uint32_t>>(0);
  unsigned connections = 0;
  std::chrono::steady_clock::time_point started;
  Clock now;
};

// One connection being sent the payload, within one deadline for the whole send.
struct OfferSend {
  explicit OfferSend(tcp::socket connection)
      : socket(std::move(connection)), limit(socket.get_executor()) {}
  tcp::socket socket;
  asio::steady_timer limit;
};

void end_offer(OfferServer& server) {
  server.stop->store(true);
  std::error_code ignored;
  server.acceptor.close(ignored);
  server.ends.cancel();
  server.retry.cancel();
}

void send_offer(const std::shared_ptr<OfferServer>& server, tcp::socket connection) {
  // A flood of connections gets closed at once rather than a send each.
  if (server->connections >= kMaxOfferConnections) return;
  ++server->connections;
  auto send = std::make_shared<OfferSend>(std::move(connection));
  send->limit.expires_after(kSendLimit);
  send->limit.async_wait([send](const std::error_code& error) {
    std::error_code ignored;
    if (!error) send->socket.close(ignored);
  });
  // Nothing is read: the payload goes out at once.
  asio::async_write(send->socket, asio::buffer(*server->payload),
                    [server, send](const std::error_code& error, size_t) {
                      send->limit.cancel();
                      if (!error) {
                        server->sent->fetch_add(1);
                        std::error_code ignored;
                        send->socket.shutdown(tcp::socket::shutdown_send, ignored);
                      }
                      --server->connections;
                    });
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
    send_offer(server, std::move(connection));
    accept_next(server);
  });
}

void start_serving(const std::shared_ptr<OfferServer>& server) {
  server->ends.expires_after(std::chrono::seconds(kOfferSeconds));
  server->ends.async_wait([server](const std::error_code& error) {
    if (!error) end_offer(*server);
  });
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

std::optional<std::string> local_wifi_address() {
  if (const char* fixed = std::getenv("TINDO_WIFI_ADDRESS")) return std::string(fixed);
  return probe_local_address();
}

WifiOffer start_offer_server(SyncState& sync, std::vector<uint8_t> payload,
                             const std::string& code) {
  stop_offer(sync);
  const std::shared_ptr<OfferNetwork> network = offer_network(sync);
  auto server = std::make_shared<OfferServer>(network->context(), std::move(payload));
  open_listener(server->acceptor);
  std::error_code error;
  const uint16_t port = server->acceptor.local_endpoint(error).port();
  if (error) throw Error(system_message(error.value()));
  const auto local = local_wifi_address();
  if (!local) throw Error(kNoNetworkText);

  server->started = sync.now();
  server->now = sync.monotonic_now;
  if (!server->now) server->now = [] { return std::chrono::steady_clock::now(); };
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
  {
    std::lock_guard slot(sync.offer_mutex);
    sync.offer = record;
  }
  return offer_of(record, sync.now());
}

WifiOffer wifi_offer_start(VaultState& app, SyncState& sync) {
  ensure_unlocked(app);
  const std::vector<uint8_t> code_bytes = random_bytes(10);
  const std::string symbols = make_pairing_code(code_bytes);
  const std::string code = symbols.substr(0, 5) + "-" + symbols.substr(5);
  // The key is stretched before the books are touched; the books are then sealed straight
  // from memory, so no plain copy of them is ever written.
  const CopySealer sealer = prepare_copy_seal(code);
  std::vector<uint8_t> payload;
  with_books_image(
      app, [&](std::span<const uint8_t> image) { payload = seal_copy_with(sealer, image); });
  return start_offer_server(sync, std::move(payload), code);
}

std::optional<WifiOffer> offer_status(SyncState& sync) {
  std::lock_guard slot(sync.offer_mutex);
  if (!sync.offer) return std::nullopt;
  return offer_of(*sync.offer, sync.now());
}

void stop_offer(SyncState& sync) {
  std::lock_guard slot(sync.offer_mutex);
  if (!sync.offer) return;
  sync.offer->stop->store(true);
  sync.offer->end();
  sync.offer.reset();
}

}  // namespace tindo
