#include <gtest/gtest.h>
#include <unistd.h>

#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>

#include <filesystem>
#include <functional>
#include <thread>

#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"

namespace tindo::testing {
namespace {

size_t thread_count(pid_t pid) {
  size_t n = 0;
  for (const auto& entry :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
    (void)entry;
    ++n;
  }
  return n;
}

// Asks `settled` again until it holds or a generous hang guard passes: thread and connection
// counts on a busy machine trail the events that change them (a thread that finished its work
// is still listed until the system reaps it).
bool settles(const std::function<bool()>& settled) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!settled()) {
    if (std::chrono::steady_clock::now() > guard) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

uint16_t port_of(const std::string& address) {
  return static_cast<uint16_t>(std::stoi(address.substr(address.rfind(':') + 1)));
}

// Two programs on their own folders: one offers its books, the other fetches and uses them.
TEST(WifiServe, SecondProgramFetchesAndUsesTheOfferAndTheOfferSurvivesAFlood) {
  TempFolder home_a;
  TempFolder home_b;
  const std::map<std::string, std::string> env = {{"TINDO_WIFI_ADDRESS", "127.0.0.1"}};
  ServeProcess a(home_a.path(), env);
  ServeProcess b(home_b.path(), env);
  ASSERT_TRUE(a.running() && b.running());
  a.ok("save_business_profile", {{"profile", {{"name", "Nakato Stores"}}}});
  a.ok(
      "save_transaction",
      {{"tx", {{"date", "2026-06-01"}, {"kind", "expense"}, {"amount", 1500}, {"account_id", 1}}}});
  const auto offer = a.ok("wifi_offer_start");
  ASSERT_TRUE(offer.is_object());
  EXPECT_EQ(b.error("wifi_fetch", {{"address", offer["address"]}, {"code", "ZZZZZ-ZZZZZ"}}),
            "The code is not right. Type the code shown on the other device.");
  const auto summary = b.ok("wifi_fetch", {{"address", offer["address"]}, {"code", offer["code"]}});
  EXPECT_EQ(summary["business"], "Nakato Stores");
  EXPECT_EQ(summary["transactions"], 1);
  EXPECT_EQ(summary["first_date"], "2026-06-01");
  EXPECT_EQ(b.ok("wifi_use_copy"), nullptr);
  EXPECT_NE(b.ok("bootstrap").dump().find("Nakato Stores"), std::string::npos);

  // 500 connections that never read: at most 8 are served at once, the rest closed.
  const size_t threads_before = thread_count(a.pid());
  asio::io_context context;
  const asio::ip::tcp::endpoint target(asio::ip::address_v4::loopback(), port_of(offer["address"]));
  std::vector<asio::ip::tcp::socket> flood;
  for (int i = 0; i < 500; ++i) {
    asio::ip::tcp::socket s(context);
    std::error_code error;
    s.open(asio::ip::tcp::v4(), error);
    ASSERT_FALSE(error);
    s.connect(target, error);
    if (!error) flood.push_back(std::move(s));
  }
  EXPECT_GT(flood.size(), 400u);
  EXPECT_EQ(a.ok("wifi_offer_status")["active"], true);
  // Room for 8 senders (they share the offer's one network thread), and a few threads of the
  // server answering this test's own calls (on a busy machine an earlier call's thread may not
  // have ended yet): far below one a socket.
  size_t threads = 0;
  EXPECT_TRUE(settles([&] {
    threads = thread_count(a.pid());
    return threads <= threads_before + 8 + 6;
  })) << threads
      << " threads, " << threads_before << " before the flood";
  EXPECT_EQ(a.ok("lock_status")["locked"], false);
  flood.clear();

  // Once the flood is gone, fetching works again.
  nlohmann::json again;
  EXPECT_TRUE(settles([&] {
    again = b.invoke("wifi_fetch", {{"address", offer["address"]}, {"code", offer["code"]}}).body;
    return again.contains("ok");
  })) << again.dump();
  // A sender counts its copy after its last write, which may come after the fetch's answer.
  EXPECT_TRUE(settles([&] { return a.ok("wifi_offer_status")["sent"].get<int>() >= 2; }));
}

}  // namespace
}  // namespace tindo::testing
