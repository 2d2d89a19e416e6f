#include "sync/wifi_offer.hpp"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cstdlib>
#include <memory>
#include <system_error>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/commands.hpp"
#include "base/error.hpp"
#include "base/random.hpp"
#include "sync/books_image.hpp"
#include "sync/copy_payload.hpp"
#include "sync/sockets.hpp"
#include "vault/data_file.hpp"
#include "vault/lock.hpp"

namespace tindo {
namespace {

constexpr char kCodeAlphabet[] = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
constexpr char kNoNetworkText[] =
    "This device is not on a Wi-Fi network. Join the same Wi-Fi as the other device first.";
constexpr char kCouldNotShareText[] = "Could not open Wi-Fi sharing: ";
constexpr auto kAcceptPoll = std::chrono::milliseconds(150);
constexpr auto kSendLimit = std::chrono::seconds(60);
// Nothing is sent there: connecting a UDP socket only makes the system pick the route.
constexpr char kRouteProbeAddress[] = "8.8.8.8";

using Payload = std::shared_ptr<const std::vector<uint8_t>>;

struct OfferShared {
  Payload payload;
  std::shared_ptr<std::atomic<bool>> stop;
  std::shared_ptr<std::atomic<uint32_t>> sent;
  std::shared_ptr<std::atomic<unsigned>> connections = std::make_shared<std::atomic<unsigned>>(0);
  std::chrono::steady_clock::time_point started;
  std::function<std::chrono::steady_clock::time_point()> now;
};

int64_t whole_seconds_since(std::chrono::steady_clock::time_point started,
                            std::chrono::steady_clock::time_point now) {
  return std::chrono::duration_cast<std::chrono::seconds>(now - started).count();
}

void send_offer(Socket socket, Payload payload, std::shared_ptr<std::atomic<uint32_t>> sent,
                std::shared_ptr<std::atomic<unsigned>> connections) {
  // Nothing is read: the payload goes out at once, within one deadline for the whole send.
  const Deadline deadline = std::chrono::steady_clock::now() + kSendLimit;
  if (write_all(socket, *payload, deadline)) {
    sent->fetch_add(1);
    ::shutdown(socket.fd(), SHUT_WR);
  }
  connections->fetch_sub(1);
}

void serve_connection(const OfferShared& shared, Socket socket) {
  // A flood of connections gets closed at once rather than a thread each.
  if (shared.connections->fetch_add(1) >= kMaxOfferConnections) {
    shared.connections->fetch_sub(1);
    return;
  }
  try {
    std::thread(send_offer, std::move(socket), shared.payload, shared.sent, shared.connections)
        .detach();
  } catch (const std::system_error&) {
    // No thread to be had: this connection is closed unserved and the server goes on.
    shared.connections->fetch_sub(1);
  }
}

void offer_accept_loop(OfferShared shared, Socket listener) {
  while (!shared.stop->load()) {
    if (whole_seconds_since(shared.started, shared.now()) > kOfferSeconds - 1) break;
    auto connection = accept_within(listener, kAcceptPoll);
    if (!connection) continue;
    serve_connection(shared, std::move(*connection));
  }
  shared.stop->store(true);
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
  Socket socket(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0));
  if (!socket.valid()) return std::nullopt;
  const sockaddr_in any = ipv4_address("0.0.0.0", 0);
  if (::bind(socket.fd(), reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
    return std::nullopt;
  }
  const sockaddr_in probe = ipv4_address(kRouteProbeAddress, 80);
  if (::connect(socket.fd(), reinterpret_cast<const sockaddr*>(&probe), sizeof probe) != 0) {
    return std::nullopt;
  }
  sockaddr_in local{};
  socklen_t size = sizeof local;
  if (::getsockname(socket.fd(), reinterpret_cast<sockaddr*>(&local), &size) != 0) {
    return std::nullopt;
  }
  const uint32_t host = ntohl(local.sin_addr.s_addr);
  if (host == 0 || (host >> 24) == 127) return std::nullopt;
  char text[INET_ADDRSTRLEN] = {};
  if (::inet_ntop(AF_INET, &local.sin_addr, text, sizeof text) == nullptr) return std::nullopt;
  return std::string(text);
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

WifiOffer start_offer_server(AppState& app, std::vector<uint8_t> payload, const std::string& code) {
  stop_offer(app);
  Socket listener;
  try {
    listener = listen_tcp(ipv4_address("0.0.0.0", 0));
  } catch (const Error& e) {
    throw Error(kCouldNotShareText + std::string(e.what()));
  }
  const uint16_t port = local_port(listener);
  const auto local = local_wifi_address();
  if (!local) throw Error(kNoNetworkText);

  RunningOffer record;
  record.address = *local + ":" + std::to_string(port);
  record.code = code;
  record.stop = std::make_shared<std::atomic<bool>>(false);
  record.sent = std::make_shared<std::atomic<uint32_t>>(0);
  record.started = app.sync.now();

  OfferShared shared;
  shared.payload = std::make_shared<const std::vector<uint8_t>>(std::move(payload));
  shared.stop = record.stop;
  shared.sent = record.sent;
  shared.started = record.started;
  // The thread may outlive the state, so it takes its own copy of the clock.
  shared.now = app.sync.monotonic_now;
  if (!shared.now) shared.now = [] { return std::chrono::steady_clock::now(); };
  try {
    std::thread(offer_accept_loop, std::move(shared), std::move(listener)).detach();
  } catch (const std::system_error& e) {
    throw Error(kCouldNotShareText + std::string(e.what()));
  }
  {
    std::lock_guard slot(app.sync.offer_mutex);
    app.sync.offer = record;
  }
  return offer_of(record, app.sync.now());
}

WifiOffer wifi_offer_start(AppState& app) {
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
  return start_offer_server(app, std::move(payload), code);
}

std::optional<WifiOffer> offer_status(AppState& app) {
  std::lock_guard slot(app.sync.offer_mutex);
  if (!app.sync.offer) return std::nullopt;
  return offer_of(*app.sync.offer, app.sync.now());
}

void stop_offer(AppState& app) {
  std::lock_guard slot(app.sync.offer_mutex);
  if (!app.sync.offer) return;
  app.sync.offer->stop->store(true);
  app.sync.offer.reset();
}

}  // namespace tindo
