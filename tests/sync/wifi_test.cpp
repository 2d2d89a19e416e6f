#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <thread>

#include "base/error.hpp"
#include "base/files.hpp"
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

// Accepts one connection and sends it `bytes`, then closes; the port is free before use.
class OneShotSender {
 public:
  explicit OneShotSender(std::vector<uint8_t> bytes)
      : listener_(listen_tcp(ipv4_address("127.0.0.1", 0))), port_(local_port(listener_)) {
    thread_ = std::thread([this, bytes = std::move(bytes)] {
      auto connection = accept_within(listener_, std::chrono::seconds(20));
      if (!connection) return;
      (void)write_all(*connection, bytes,
                      std::chrono::steady_clock::now() + std::chrono::seconds(20));
    });
  }
  ~OneShotSender() { thread_.join(); }
  std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

 private:
  Socket listener_;
  uint16_t port_;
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

class WifiTest : public VaultTest {
 protected:
  void SetUp() override {
    setenv("TINDO_WIFI_ADDRESS", "127.0.0.1", 1);
    VaultTest::SetUp();
    app_->sync.monotonic_now = [this] { return clock_; };
  }
  void TearDown() override {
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
    clock_ = std::chrono::steady_clock::time_point(std::chrono::hours(1)) +
             std::chrono::seconds(seconds);
    const Json status = ok("wifi_offer_status");
    EXPECT_EQ(status["minutes"], minutes);
    EXPECT_EQ(status["active"], true);
  }
  clock_ += std::chrono::seconds(1);
  const Json ended = ok("wifi_offer_status");
  EXPECT_EQ(ended["minutes"], 0);
  EXPECT_EQ(ended["active"], false);
  // The server sees the time is up within one poll and closes its port.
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
  EXPECT_FALSE(std::filesystem::exists(cache_folder() / "wifi-copy.db"));

  const Json second = ok("wifi_offer_start");
  EXPECT_NE(second["code"], first["code"]);
  EXPECT_NE(second["address"], first["address"]);
  EXPECT_TRUE(offer_gone(first["address"], first["code"]));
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
  // The last fetch kept its copy although it is not books; the swap refuses it.
  EXPECT_EQ(error("wifi_use_copy"), "That file is not a Tindo backup");

  for (const char* address : {"192.168.1.5", "localhost:80", "", "127.0.0.1:99999", "[::1]"}) {
    SCOPED_TRACE(address);
    EXPECT_EQ(fetch_error(address, "ABCDE-FGHJK"), kTypeAddress);
  }
  const uint16_t closed_port = [] {
    Socket s = listen_tcp(ipv4_address("127.0.0.1", 0));
    return local_port(s);
  }();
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

TEST_F(WifiTest, ReceivedCopyIsPrivateUntilUsedAndThenGone) {
  EXPECT_EQ(error("wifi_use_copy"), "Collect the copy from the other device first");
  add_expense("2026-01-15", 900);
  const std::vector<uint8_t> other = books_image();
  add_expense("2026-01-16", 901);
  {
    OneShotSender sender(hand_sealed(other, "ABCDE-FGHJK"));
    EXPECT_EQ(
        ok("wifi_fetch", {{"address", sender.address()}, {"code", "ABCDE-FGHJK"}})["transactions"],
        1);
  }
  const auto incoming = cache_folder() / "wifi-incoming.db";
  struct stat file_stat {};
  ASSERT_EQ(::stat(incoming.c_str(), &file_stat), 0);
  EXPECT_EQ(file_stat.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat(cache_folder().c_str(), &file_stat), 0);
  EXPECT_EQ(file_stat.st_mode & 0777, 0700u);
  // Fetching changed nothing here yet.
  EXPECT_EQ(transaction_count(), 2);

  EXPECT_EQ(ok("wifi_use_copy"), nullptr);
  EXPECT_EQ(transaction_count(), 1);
  EXPECT_FALSE(std::filesystem::exists(incoming));
  EXPECT_EQ(error("wifi_use_copy"), "Collect the copy from the other device first");
}

TEST_F(WifiTest, ProtectedBooksTravelSealedAndComeBackLocked) {
  add_expense("2026-02-01", 4200);
  protect_with_pin("1234");
  ASSERT_TRUE(app_->is_protected.load());
  const Json offer = ok("wifi_offer_start");
  // Only the sealed payload leaves: no plain copy of the books in the cache folder.
  for (const auto& entry : std::filesystem::directory_iterator(cache_folder())) {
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
