#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/write.hpp>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <latch>
#include <optional>
#include <thread>

#include "base/error.hpp"
#include "base/files.hpp"
#include "books/schema.hpp"
#include "books/settings.hpp"
#include "support/fake_server.hpp"
#include "sync/copy_payload.hpp"
#include "sync/sockets.hpp"
#include "sync/wifi_fetch.hpp"
#include "sync/wifi_offer.hpp"
#include "vault/data_file.hpp"
#include "vault/vault_fixture.hpp"

namespace tindo::testing {
namespace {

constexpr char kWrongCode[] = "The code is not right. Type the code shown on the other device.";
constexpr char kNotBooks[] = "The other device did not send Tindo books. Check the address.";
constexpr char kTypeAddress[] =
    "Type the address exactly as the other device shows it, for example 192.168.1.5:52011";
constexpr char kUnreachable[] =
    "Could not reach the other device. Check that both are on the same Wi-Fi and that it still "
    "shows the code.";

using asio::ip::tcp;

// A listener on a free loopback port, for a sender's one connection.
class OneListener {
 public:
  OneListener()
      : acceptor_(context_, tcp::endpoint(asio::ip::address_v4::loopback(), 0)),
        address_("127.0.0.1:" + std::to_string(acceptor_.local_endpoint().port())) {}
  std::string address() const { return address_; }
  // The first connection, once it came within 20 s.
  std::optional<tcp::socket> accept() {
    std::optional<tcp::socket> out;
    acceptor_.async_accept([&out](const std::error_code& error, tcp::socket connection) {
      if (!error) out = std::move(connection);
    });
    context_.run_for(std::chrono::seconds(20));
    return out;
  }

 private:
  asio::io_context context_;
  tcp::acceptor acceptor_;
  const std::string address_;
};

// Accepts one connection and sends it `bytes`, then closes; the port is free before use.
class OneShotSender {
 public:
  explicit OneShotSender(std::vector<uint8_t> bytes) {
    thread_ = std::thread([this, bytes = std::move(bytes)] {
      auto connection = listener_.accept();
      if (!connection) return;
      std::error_code ignored;
      asio::write(*connection, asio::buffer(bytes), ignored);
    });
  }
  ~OneShotSender() { thread_.join(); }
  std::string address() const { return listener_.address(); }

 private:
  OneListener listener_;
  std::thread thread_;
};

// Accepts one connection and sends `bytes` in pieces of `piece` with `pause` between them;
// the last piece waits for release(). Stops when the receiver goes away.
class PacedSender {
 public:
  PacedSender(std::vector<uint8_t> bytes, size_t piece, std::chrono::milliseconds pause) {
    thread_ = std::thread([this, bytes = std::move(bytes), piece, pause] {
      auto connection = listener_.accept();
      if (!connection) return;
      std::error_code broken;
      size_t done = 0;
      while (!stop_.load() && done + piece < bytes.size()) {
        asio::write(*connection, asio::buffer(bytes.data() + done, piece), broken);
        if (broken) return;
        done += piece;
        sent_.store(done);
        std::this_thread::sleep_for(pause);
      }
      while (!stop_.load() && !released_.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (!stop_.load()) {
        asio::write(*connection, asio::buffer(bytes.data() + done, bytes.size() - done), broken);
      }
    });
  }
  ~PacedSender() {
    stop_.store(true);
    thread_.join();
  }
  std::string address() const { return listener_.address(); }
  size_t sent() const { return sent_.load(); }
  void release() { released_.store(true); }

 private:
  OneListener listener_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> released_{false};
  std::atomic<size_t> sent_{0};
  std::thread thread_;
};

// A payload built by hand from the published layout, not by seal_copy.
std::vector<uint8_t> hand_sealed(std::span<const uint8_t> image, const char* code,
                                 uint64_t claimed_length = 0) {
  CopySalt salt{};
  salt.fill(7);
  Nonce12 nonce{};
  nonce.fill(9);
  const Key32 key = derive_copy_key(code, salt);
  std::vector<uint8_t> out(42 + image.size() + 16);
  std::memcpy(out.data(), "TINDO1", 6);
  std::memcpy(out.data() + 6, salt.data(), 16);
  std::memcpy(out.data() + 22, nonce.data(), 12);
  const uint64_t n = claimed_length ? claimed_length : image.size() + 16;
  for (int i = 0; i < 8; ++i) out[34 + i] = static_cast<uint8_t>(n >> (56 - 8 * i));
  EXPECT_TRUE(aead_seal(key, nonce, {}, image, out.data() + 42));
  return out;
}

// Waits until `reached` holds, unless `answer` comes first (a fetch that failed early) or a
// hang guard passes; true once it holds.
template <typename T>
bool reached_before_answer(const std::function<bool()>& reached, std::future<T>& answer) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!reached()) {
    if (answer.wait_for(std::chrono::milliseconds(5)) == std::future_status::ready) return false;
    if (std::chrono::steady_clock::now() > guard) return false;
  }
  return true;
}

// A socket to `address` that never reads, with a small receive window so that what it takes
// in stays small.
asio::ip::tcp::socket non_reader(asio::io_context& context, const std::string& address) {
  asio::ip::tcp::socket socket(context);
  socket.open(asio::ip::tcp::v4());
  socket.set_option(asio::socket_base::receive_buffer_size(4096));
  const auto colon = address.rfind(':');
  socket.connect({asio::ip::make_address(address.substr(0, colon)),
                  static_cast<uint16_t>(std::stoi(address.substr(colon + 1)))});
  return socket;
}

// What a connection to `address` is sent until the sender closes it: nothing when no one
// accepts there, or when the sender goes quiet for 5 s.
std::optional<std::vector<uint8_t>> served_at(const std::string& address) {
  asio::io_context context;
  asio::ip::tcp::socket socket(context);
  const auto colon = address.rfind(':');
  std::error_code error;
  socket.connect({asio::ip::make_address(address.substr(0, colon)),
                  static_cast<uint16_t>(std::stoi(address.substr(colon + 1)))},
                 error);
  if (error) return std::nullopt;
  // Read with recv itself: asio's blocking read goes on waiting past the socket's time limit,
  // so a port another program has taken since, and holds open, would be waited on for ever.
  const timeval quiet{5, 0};
  ::setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &quiet, sizeof quiet);
  std::vector<uint8_t> got;
  std::vector<uint8_t> piece(64 * 1024);
  for (;;) {
    const ssize_t n = ::recv(socket.native_handle(), piece.data(), piece.size(), 0);
    if (n == 0) return got;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return std::nullopt;
    got.insert(got.end(), piece.begin(), piece.begin() + n);
  }
}

class WifiTest : public VaultTest {
 protected:
  void SetUp() override {
    setenv("TINDO_WIFI_ADDRESS", "127.0.0.1", 1);
    VaultTest::SetUp();
    app_->sync.monotonic_now = clock_.reader();
  }
  void TearDown() override {
    // Stopped here, the offer closes its port before the state that runs it ends.
    if (app_) stop_offer(app_->sync);
    unsetenv("TINDO_WIFI_ADDRESS");
    VaultTest::TearDown();
  }

  void add_expense(const char* date, int64_t amount) {
    ok("save_transaction",
       {{"tx", {{"date", date}, {"kind", "expense"}, {"amount", amount}, {"account_id", 1}}}});
  }

  std::vector<uint8_t> books_image() {
    std::lock_guard lock(app_->db_mutex);
    const BooksImage image = serialize_books(*app_->db);
    return {image.bytes().begin(), image.bytes().end()};
  }

  int64_t transaction_count() {
    std::lock_guard lock(app_->db_mutex);
    SQLite::Statement q(*app_->db, "SELECT COUNT(*) FROM transactions");
    q.executeStep();
    return q.getColumn(0).getInt64();
  }

  // Waits until the offer at `address` no longer answers.
  bool offer_gone(const std::string& address, const std::string& code) {
    for (int i = 0; i < 100; ++i) {
      const Reply reply = call("wifi_fetch", {{"address", address}, {"code", code}});
      if (!reply.ok && reply.error == kUnreachable) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  std::string fetch_error(const std::string& address, const std::string& code) {
    return error("wifi_fetch", {{"address", address}, {"code", code}});
  }

  // The fetch on a thread of its own; the future joins it whatever the test does.
  std::future<Reply> fetch_later(const std::string& address, const std::string& code) {
    return std::async(std::launch::async, [this, address, code] {
      return call("wifi_fetch", {{"address", address}, {"code", code}});
    });
  }

  // Books whose copy is far larger than what sockets hold in their buffers.
  std::vector<uint8_t> large_books_image() {
    auto db = open_memory_database();
    init_books(*db);
    db->exec(
        "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 24000) "
        "INSERT INTO transactions (date, kind, amount, account_id, note) "
        "SELECT '2026-01-01', 'expense', x, 1, hex(randomblob(200)) FROM n");
    return serialize_database(*db);
  }
};

TEST_F(WifiTest, PairingCodeSymbols) {
  const std::vector<uint8_t> bytes = {0, 31, 62, 248, 30, 255, 8};
  EXPECT_EQ(make_pairing_code(bytes), "2222Z9A");
}

TEST_F(WifiTest, OfferCountsDownAndEnds) {
  const Json started = ok("wifi_offer_start");
  EXPECT_EQ(started["minutes"], 15);
  EXPECT_EQ(started["sent"], 0);
  EXPECT_EQ(started["active"], true);
  const std::string code = started["code"];
  ASSERT_EQ(code.size(), 11u);
  EXPECT_EQ(code[5], '-');
  const std::string address = started["address"];
  EXPECT_EQ(address.rfind("127.0.0.1:", 0), 0u);
  EXPECT_EQ(started.dump().find("\"address\""), 1u);  // members in the record's order

  const std::pair<int, int> table[] = {{60, 14}, {899, 1}};
  for (const auto& [seconds, minutes] : table) {
    SCOPED_TRACE(seconds);
    clock_.set(std::chrono::steady_clock::time_point(std::chrono::hours(1)) +
               std::chrono::seconds(seconds));
    const Json status = ok("wifi_offer_status");
    EXPECT_EQ(status["minutes"], minutes);
    EXPECT_EQ(status["active"], true);
  }
  advance(std::chrono::seconds(1));
  const Json ended = ok("wifi_offer_status");
  EXPECT_EQ(ended["minutes"], 0);
  EXPECT_EQ(ended["active"], false);
  // The server reads the offer's clock at the next connection and closes its port.
  EXPECT_TRUE(offer_gone(address, code));

  EXPECT_EQ(ok("wifi_offer_stop"), nullptr);
  EXPECT_EQ(ok("wifi_offer_status"), nullptr);
  EXPECT_EQ(ok("wifi_offer_stop"), nullptr);
}

TEST_F(WifiTest, TwoFetchesAreBothServedAndANewOfferEndsTheOld) {
  add_expense("2026-03-02", 5000);
  add_expense("2026-11-20", 700);
  ok("save_business_profile", {{"profile", {{"name", "Mama Shop"}}}});
  const Json first = ok("wifi_offer_start");
  const Json summary = ok("wifi_fetch", {{"address", first["address"]}, {"code", first["code"]}});
  EXPECT_EQ(summary, Json::parse(R"({"business":"Mama Shop","transactions":2,
      "first_date":"2026-03-02","last_date":"2026-11-20","accounts":)" +
                                 std::to_string(summary["accounts"].get<int64_t>()) + "}"));
  EXPECT_GT(summary["accounts"].get<int64_t>(), 0);
  std::string lower = first["code"];
  for (char& c : lower) c = static_cast<char>(std::tolower(c));
  lower.erase(5, 1);
  ok("wifi_fetch", {{"address", first["address"]}, {"code", lower}});
  EXPECT_EQ(ok("wifi_offer_status")["sent"], 2);
  // The decrypted books of a fetch or an offer lie nowhere but in the received copy.
  EXPECT_FALSE(std::filesystem::exists(cache_folder(app_->env) / "wifi-copy.db"));

  const Json second = ok("wifi_offer_start");
  EXPECT_NE(second["code"], first["code"]);
  EXPECT_NE(second["address"], first["address"]);
  EXPECT_TRUE(offer_gone(first["address"], first["code"]));
}

// Starts at the same moment on several threads: the offer recorded last is the one that runs,
// and every other start's server ends, so none serves on that nobody can see or stop.
TEST_F(WifiTest, OffersStartedAtOnceLeaveOnlyTheRecordedOneServing) {
  constexpr int kStarts = 8;
  // Each start's own payload, so that a port the system hands out again is not taken for the
  // offer that had it before.
  const auto payload_of = [](int round, int start) {
    return std::vector<uint8_t>(4096, static_cast<uint8_t>(round * kStarts + start));
  };
  // And its own code, by which the recorded offer is known: its address may be one an offer
  // ended a moment before had in the same round, since the system may hand a freed port out
  // again at once.
  const auto code_of = [](int round, int start) {
    return std::string("ABCDE-FGH") + "23456789"[round] + "23456789"[start];
  };
  for (int round = 0; round < 6 && !HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::vector<std::string> addresses(kStarts);
    std::vector<std::string> errors(kStarts);
    {
      std::latch together(kStarts);
      std::vector<std::jthread> starts;
      for (int i = 0; i < kStarts; ++i) {
        starts.emplace_back([&, i] {
          together.arrive_and_wait();
          try {
            addresses[i] =
                start_offer_server(app_->sync, app_->env, payload_of(round, i), code_of(round, i))
                    .address;
          } catch (const std::exception& e) {
            errors[i] = e.what();
          }
        });
      }
    }
    EXPECT_EQ(errors, std::vector<std::string>(kStarts));
    const std::optional<WifiOffer> recorded = offer_status(app_->sync);
    ASSERT_TRUE(recorded.has_value());
    int kept = 0;
    while (kept < kStarts && code_of(round, kept) != recorded->code) ++kept;
    ASSERT_LT(kept, kStarts);
    EXPECT_EQ(recorded->address, addresses[kept]);
    EXPECT_EQ(served_at(recorded->address), payload_of(round, kept));
    // The others end within moments; one that still serves its payload after 10 s runs on.
    const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 0; i < kStarts; ++i) {
      if (i == kept) continue;
      SCOPED_TRACE(addresses[i]);
      while (served_at(addresses[i]) == payload_of(round, i) &&
             std::chrono::steady_clock::now() < guard) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      EXPECT_FALSE(served_at(addresses[i]) == payload_of(round, i))
          << "an offer no one records serves";
    }
  }
}

TEST_F(WifiTest, FetchFailuresAnswerTheirTexts) {
  add_expense("2026-05-01", 100);
  const std::vector<uint8_t> image = books_image();
  const std::string garbage_text = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nhi........";
  const std::vector<uint8_t> garbage(garbage_text.begin(), garbage_text.end());
  auto half = hand_sealed(image, "ABCDE-FGHJK");
  half.resize(half.size() / 2);
  const auto too_large = hand_sealed({}, "ABCDE-FGHJK", 314572801);
  struct Case {
    const char* name;
    std::vector<uint8_t> sent;
    const char* code;
    const char* expected;
  };
  const Case cases[] = {
      {"garbage", garbage, "ABCDE-FGHJK", kNotBooks},
      {"nothing", {}, "ABCDE-FGHJK", kNotBooks},
      {"too large", too_large, "ABCDE-FGHJK", "The copy is too large"},
      {"half way", half, "ABCDE-FGHJK",
       "The copy stopped half way. Keep both devices on the same Wi-Fi and try again."},
      {"wrong code", hand_sealed(image, "ABCDE-FGHJK"), "ABCDE-FGHJ2", kWrongCode},
      {"not books", hand_sealed(garbage, "ABCDE-FGHJK"), "ABCDE-FGHJK",
       "That is not a copy of Tindo books"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OneShotSender sender(c.sent);
    EXPECT_EQ(fetch_error(sender.address(), c.code), c.expected);
  }
  // A copy that is not books is checked when it arrives and never kept.
  EXPECT_EQ(error("wifi_use_copy"), "Collect the copy from the other device first");

  for (const char* address : {"192.168.1.5", "localhost:80", "", "127.0.0.1:99999", "[::1]"}) {
    SCOPED_TRACE(address);
    EXPECT_EQ(fetch_error(address, "ABCDE-FGHJK"), kTypeAddress);
  }
  const int closed_port = FakeServer::closed_port();
  EXPECT_EQ(fetch_error("127.0.0.1:" + std::to_string(closed_port), "ABCDE-FGHJK"), kUnreachable);
}

TEST_F(WifiTest, AddressTypedWithBlanksParses) {
  const auto address = parse_socket_address("192.168.1.5:52011");
  ASSERT_TRUE(address);
  auto spaced = OneShotSender(hand_sealed(books_image(), "ABCDE-FGHJK"));
  std::string typed = "  " + spaced.address() + " ";
  typed[typed.find(':')] = ' ';
  EXPECT_EQ(ok("wifi_fetch", {{"address", typed}, {"code", "ABCDEFGHJK"}})["transactions"], 0);
}

// Nothing of a received copy is ever on disk, and it is forgotten when the preview is left,
// when the books lock and at a restart.
TEST_F(WifiTest, ReceivedCopyNeverWaitsOnDiskAndIsForgottenWhenLeft) {
  EXPECT_EQ(error("wifi_use_copy"), "Collect the copy from the other device first");
  add_expense("2026-01-15", 900);
  const std::vector<uint8_t> other = books_image();
  add_expense("2026-01-16", 901);
  const auto fetch = [&] {
    OneShotSender sender(hand_sealed(other, "ABCDE-FGHJK"));
    EXPECT_EQ(
        ok("wifi_fetch", {{"address", sender.address()}, {"code", "ABCDE-FGHJK"}})["transactions"],
        1);
  };
  const auto files_left = [this] {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(cache_folder(app_->env))) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  };
  // A decrypted copy an earlier version left behind goes at the next start.
  write_file_replacing(cache_folder(app_->env) / "wifi-incoming.db",
                       std::string(other.begin(), other.end()));
  restart();
  EXPECT_EQ(files_left(), std::vector<std::string>{});

  struct Case {
    const char* what;
    std::function<void()> leave;
  };
  const Case cases[] = {
      {"the preview left", [&] { ok("wifi_fetch_cancel"); }},
      {"the books locked",
       [&] {
         protect_with_pin("2580");
         ok("lock_now");
         ok("unlock", {{"pin", "2580"}});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fetch();
    EXPECT_EQ(files_left(), std::vector<std::string>{});
    c.leave();
    EXPECT_EQ(error("wifi_use_copy"), "Collect the copy from the other device first");
  }

  fetch();
  EXPECT_EQ(files_left(), std::vector<std::string>{});
  // Fetching changed nothing here yet.
  EXPECT_EQ(transaction_count(), 2);
  EXPECT_EQ(ok("wifi_use_copy"), nullptr);
  EXPECT_EQ(transaction_count(), 1);
  EXPECT_EQ(error("wifi_use_copy"), "Collect the copy from the other device first");
}

// A copy whose transactions or accounts never end is answered within seconds; the books answer
// while it arrives and afterwards.
TEST_F(WifiTest, AnEndlessViewInACopyIsAnsweredAndTheBooksStillAnswer) {
  for (const char* table : {"transactions", "accounts"}) {
    SCOPED_TRACE(table);
    std::vector<uint8_t> image;
    {
      auto db = open_memory_database();
      init_books(*db);
      db->exec("PRAGMA foreign_keys = OFF");
      db->exec(std::string("DROP TABLE ") + table);
      db->exec(std::string("CREATE VIEW ") + table +
               " AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x AS "
               "id, x AS date, 0 AS archived FROM n");
      image = serialize_database(*db);
    }
    PacedSender sender(hand_sealed(image, "ABCDE-FGHJK"), 4096, std::chrono::milliseconds(0));
    std::future<Reply> answered = fetch_later(sender.address(), "ABCDE-FGHJK");
    // While the copy arrives.
    ASSERT_TRUE(reached_before_answer([&] { return sender.sent() > 0; }, answered));
    EXPECT_EQ(ok("lock_status")["locked"], false);
    add_expense("2026-03-01", 10);
    sender.release();
    // A hang guard only: the answer comes as soon as the copy is checked.
    ASSERT_EQ(answered.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    const Reply reply = answered.get();
    EXPECT_FALSE(reply.ok);
    EXPECT_EQ(reply.error, "That is not a copy of Tindo books");
    EXPECT_EQ(ok("lock_status")["locked"], false);
    add_expense("2026-03-02", 11);
    EXPECT_EQ(error("wifi_use_copy"), "Collect the copy from the other device first");
  }
  EXPECT_EQ(transaction_count(), 4);
}

// A sender that trickles is ended by the fetch's deadline, or by the owner's cancel; a copy
// that keeps coming is not, however long it takes, since the deadline grows with it.
TEST_F(WifiTest, ATricklingSenderIsEndedByTheDeadlineOrACancel) {
  app_->sync.copy_pace.base_limit = std::chrono::milliseconds(300);
  app_->sync.copy_pace.floor_rate = 16 * 1024;
  const auto payload = hand_sealed(books_image(), "ABCDE-FGHJK");
  {
    PacedSender trickle(payload, 1, std::chrono::milliseconds(20));
    std::future<Reply> answered = fetch_later(trickle.address(), "ABCDE-FGHJK");
    ASSERT_TRUE(reached_before_answer([&] { return trickle.sent() >= 10; }, answered));
    // Ten bytes bought well under a second more; an hour later the fetch is over.
    advance(std::chrono::hours(1));
    EXPECT_EQ(answered.get().error,
              "The other device is sending too slowly. Bring both devices closer to the Wi-Fi "
              "and try again.");
    EXPECT_LT(trickle.sent(), payload.size() / 2);
  }
  {
    app_->sync.copy_pace.base_limit = std::chrono::hours(1);
    PacedSender trickle(payload, 1, std::chrono::milliseconds(20));
    std::future<Reply> answered = fetch_later(trickle.address(), "ABCDE-FGHJK");
    ASSERT_TRUE(reached_before_answer([&] { return trickle.sent() >= 100; }, answered));
    EXPECT_EQ(ok("wifi_fetch_cancel"), nullptr);
    EXPECT_EQ(answered.get().error, "Getting the copy was cancelled");
  }
  {
    // Far past the bare limit on the wall clock, yet not on the fetch's own: the deadline is
    // measured on the state's clock, which stands still here.
    app_->sync.copy_pace.base_limit = std::chrono::milliseconds(1);
    PacedSender steady(payload, 4096, std::chrono::milliseconds(20));
    steady.release();
    EXPECT_EQ(
        ok("wifi_fetch", {{"address", steady.address()}, {"code", "ABCDE-FGHJK"}})["transactions"],
        0);
  }
}

// The time a copy may take grows by a second for every `floor_rate` bytes that moved.
TEST(CopyPace, TheAllowanceGrowsWithWhatMoved) {
  const CopyPace pace{std::chrono::seconds(60), 16 * 1024};
  const std::pair<uint64_t, int64_t> table[] = {
      {0, 60000},
      {16 * 1024, 61000},
      {16 * 1024 - 1, 60999},
      // A 52 MB copy over a link of 512 KiB/s takes about 102 s: well inside.
      {52'000'000, 60000 + 3'173'828},
      {314'572'800, 60000 + 19'200'000},
  };
  for (const auto& [moved, allowed_ms] : table) {
    SCOPED_TRACE(moved);
    EXPECT_EQ(pace.allowed(moved).count(), allowed_ms);
  }
}

// Peers that connect and read nothing never keep the owner's device from its copy: it waits
// for a place and takes that of a send that stalled.
TEST_F(WifiTest, PeersThatReadNothingDoNotKeepTheOwnerOut) {
  app_->sync.copy_pace.base_limit = std::chrono::hours(1);
  const std::vector<uint8_t> image = large_books_image();
  start_offer_server(app_->sync, app_->env, hand_sealed(image, "ABCDE-FGHJK"), "ABCDE-FGHJK");
  const std::string address = offer_status(app_->sync)->address;
  asio::io_context context;
  std::vector<asio::ip::tcp::socket> idle;
  for (unsigned i = 0; i < kMaxOfferConnections + 2; ++i)
    idle.push_back(non_reader(context, address));

  std::future<Reply> answered = fetch_later(address, "ABCDE-FGHJK");
  // The idle peers stall at once; the owner's fetch gets in as the offer's clock runs on.
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (answered.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    ASSERT_LT(std::chrono::steady_clock::now(), guard);
    advance(std::chrono::seconds(2));
  }
  const Reply reply = answered.get();
  ASSERT_TRUE(reply.ok) << reply.error;
  EXPECT_EQ(reply.value["transactions"], 24000);
}

// A send's deadline grows with what it moved: a slow reader whose copy takes minutes gets all
// of it, while a peer that stops reading is ended once its allowance is spent.
TEST_F(WifiTest, AnOffersSendLastsAsLongAsItMoves) {
  const CopyPace pace = app_->sync.copy_pace;
  const std::vector<uint8_t> payload = hand_sealed(large_books_image(), "ABCDE-FGHJK");
  const auto started = std::chrono::steady_clock::time_point(std::chrono::hours(1));
  clock_.set(started);
  start_offer_server(app_->sync, app_->env, payload, "ABCDE-FGHJK");
  const std::string address = offer_status(app_->sync)->address;
  asio::io_context context;

  // Read at twice the floor rate, by the offer's clock: minutes in all, never past the deadline.
  {
    asio::ip::tcp::socket slow = non_reader(context, address);
    std::vector<uint8_t> piece(64 * 1024);
    uint64_t read = 0;
    std::error_code error;
    while (!error) {
      read += slow.read_some(asio::buffer(piece), error);
      clock_.set(started + pace.base_limit / 2 +
                 std::chrono::milliseconds(read * 1000 / (2 * pace.floor_rate)));
    }
    EXPECT_EQ(error, asio::error::eof);
    EXPECT_EQ(read, payload.size());
    EXPECT_GT(clock_.reader()() - started, std::chrono::minutes(5));
  }
  EXPECT_EQ(offer_status(app_->sync)->sent, 1u);
  // A peer that stops reading is closed once the clock passes what it moved allows, even
  // after the offer itself has ended.
  {
    start_offer_server(app_->sync, app_->env, payload, "ABCDE-FGHJK");
    asio::ip::tcp::socket stuck = non_reader(context, offer_status(app_->sync)->address);
    std::vector<uint8_t> piece(4096);
    uint64_t read = 0;
    std::error_code error;
    read += stuck.read_some(asio::buffer(piece), error);
    ASSERT_FALSE(error);
    advance(std::chrono::hours(2));
    while (!error) read += stuck.read_some(asio::buffer(piece), error);
    EXPECT_TRUE(error == asio::error::eof || error == asio::error::connection_reset)
        << error.message();
    EXPECT_LT(read, payload.size());
  }
  EXPECT_EQ(offer_status(app_->sync)->sent, 0u);
}

// A send may take exactly its allowance and no more, to the millisecond: with the allowance
// held to the base limit whatever moved, a reader whose clock stands at the limit gets the whole
// copy, and one a millisecond past it is ended.
TEST_F(WifiTest, AnOffersSendIsEndedOnlyPastItsAllowance) {
  app_->sync.copy_pace = CopyPace{std::chrono::seconds(60), uint64_t{1} << 50};
  const std::chrono::milliseconds limit = app_->sync.copy_pace.allowed(uint64_t{1} << 30);
  ASSERT_EQ(limit, std::chrono::seconds(60));
  const std::vector<uint8_t> payload = hand_sealed(large_books_image(), "ABCDE-FGHJK");
  asio::io_context context;
  for (const auto& [past, whole] : {std::pair{std::chrono::milliseconds(0), true},
                                    std::pair{std::chrono::milliseconds(1), false}}) {
    SCOPED_TRACE(past.count());
    const auto started = std::chrono::steady_clock::time_point(std::chrono::hours(1));
    clock_.set(started);
    start_offer_server(app_->sync, app_->env, payload, "ABCDE-FGHJK");
    asio::ip::tcp::socket reader = non_reader(context, offer_status(app_->sync)->address);
    // The first bytes come once the send has started, at `started`; then the clock moves.
    std::vector<uint8_t> piece(64 * 1024);
    std::error_code error;
    uint64_t read = reader.read_some(asio::buffer(piece), error);
    ASSERT_FALSE(error);
    clock_.set(started + limit + past);
    while (!error) read += reader.read_some(asio::buffer(piece), error);
    if (whole) {
      EXPECT_EQ(error, asio::error::eof) << error.message();
      EXPECT_EQ(read, payload.size());
      EXPECT_EQ(offer_status(app_->sync)->sent, 1u);
    } else {
      EXPECT_LT(read, payload.size());
      EXPECT_EQ(offer_status(app_->sync)->sent, 0u);
    }
  }
}

// An offer serves a device that comes in its last second, and none once 900 s have passed.
TEST_F(WifiTest, AnOfferServesUpToItsLastSecondAndNoLonger) {
  const std::vector<uint8_t> payload(4096, 0x5A);
  const auto started = std::chrono::steady_clock::time_point(std::chrono::hours(1));
  clock_.set(started);
  start_offer_server(app_->sync, app_->env, payload, "ABCDE-FGHJK");
  const std::string address = offer_status(app_->sync)->address;
  clock_.set(started + std::chrono::seconds(900) - std::chrono::milliseconds(1));
  EXPECT_EQ(served_at(address), payload);
  EXPECT_EQ(offer_status(app_->sync)->sent, 1u);
  clock_.set(started + std::chrono::seconds(900));
  EXPECT_NE(served_at(address), payload);
  EXPECT_FALSE(offer_status(app_->sync)->active);
  EXPECT_EQ(offer_status(app_->sync)->sent, 1u);
}

// The receiving device keeps its own sign-ins, keys, tokens and Drive backup password; the
// giving device's never arrive.
TEST_F(WifiTest, ACopyKeepsThisDevicesOwnCredentials) {
  struct Row {
    const char* key;
    const char* theirs;
    std::optional<std::string> mine;
  };
  const Row rows[] = {
      {"drive_refresh_token", "their-refresh", "my-refresh"},
      {"drive_backup_password", "their-password", "my-password"},
      {"advisor_api_key", "sk-theirs", "sk-mine"},
      {"advisor_base_url", "https://theirs.example/v1", std::nullopt},
      {"sunbird_token", "their-voice", std::nullopt},
  };
  std::vector<uint8_t> image;
  {
    auto db = open_memory_database();
    init_books(*db);
    set_meta(*db, "biz_name", "Their Shop");
    for (const Row& row : rows) set_meta(*db, row.key, row.theirs);
    image = serialize_database(*db);
  }
  {
    std::lock_guard lock(app_->db_mutex);
    for (const Row& row : rows) {
      if (row.mine) set_meta(*app_->db, row.key, *row.mine);
    }
  }
  OneShotSender sender(hand_sealed(image, "ABCDE-FGHJK"));
  ok("wifi_fetch", {{"address", sender.address()}, {"code", "ABCDE-FGHJK"}});
  EXPECT_EQ(ok("wifi_use_copy"), nullptr);
  restart();
  std::lock_guard lock(app_->db_mutex);
  EXPECT_EQ(get_meta(*app_->db, "biz_name"), "Their Shop");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    EXPECT_EQ(get_meta(*app_->db, row.key), row.mine);
  }
}

TEST_F(WifiTest, ProtectedBooksTravelSealedAndComeBackLocked) {
  add_expense("2026-02-01", 4200);
  protect_with_pin("1234");
  ASSERT_TRUE(app_->is_protected.load());
  const Json offer = ok("wifi_offer_start");
  // Only the sealed payload leaves: no plain copy of the books in the cache folder.
  for (const auto& entry : std::filesystem::directory_iterator(cache_folder(app_->env))) {
    ADD_FAILURE() << "left in the cache folder: " << entry.path();
  }
  ok("wifi_offer_stop");

  // Plain books that receive a copy carrying a PIN start locked.
  const std::vector<uint8_t> protected_image = books_image();
  ok("remove_pin", {{"current", "1234"}});
  ASSERT_FALSE(app_->is_protected.load());
  ok("save_transaction",
     {{"tx", {{"date", "2026-02-02"}, {"kind", "expense"}, {"amount", 1}, {"account_id", 1}}}});
  {
    OneShotSender sender(hand_sealed(protected_image, "ABCDE-FGHJK"));
    ok("wifi_fetch", {{"address", sender.address()}, {"code", "ABCDE-FGHJK"}});
  }
  EXPECT_EQ(ok("wifi_use_copy"), nullptr);
  EXPECT_TRUE(app_->locked.load());
  EXPECT_EQ(error("wifi_offer_start"), "Tindo is locked. Enter your PIN first.");
  EXPECT_EQ(error("wifi_use_copy"), "Tindo is locked. Enter your PIN first.");
}

}  // namespace
}  // namespace tindo::testing
