#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <thread>
#include <vector>

#include "base/db.hpp"
#include "base/files.hpp"
#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"

namespace tindo {
namespace {

using nlohmann::json;
using testing::ServeProcess;
using testing::TempFolder;

void write_data_file(const TempFolder& home, const std::string& bytes) {
  const auto folder = home.path() / "data" / "com.velmorasoftware.tindo";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "tindo.db", std::ios::binary) << bytes;
}

TEST(ServeMode, AnswersCommandsWithTheKey) {
  TempFolder home;
  ServeProcess tindo(home.path(), {{"TINDO_NOW", "2026-03-15 10:00:00"}});
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  EXPECT_EQ(tindo.key().size(), 32u);
  const json data = tindo.ok("bootstrap");
  EXPECT_EQ(data["today"], "2026-03-15");
  EXPECT_EQ(data["accounts"].size(), 4u);
  EXPECT_EQ(tindo.error("Bootstrap"), "Command Bootstrap not found");
  EXPECT_EQ(tindo.error("bootstrap "), "Command bootstrap  not found");
  EXPECT_EQ(tindo.error("save_locale", {{"currency", "UGX"}}),
            "invalid args `language` for command `save_locale`: command save_locale missing "
            "required key language");
  EXPECT_TRUE(tindo.ok("data_location")
                  .get<std::string>()
                  .ends_with("/data/com.velmorasoftware.tindo/tindo.db"));

  // The page itself is served with its policy; nothing else answers without the checks.
  httplib::Client client("127.0.0.1", tindo.port());
  const std::string base = "127.0.0.1:" + std::to_string(tindo.port());
  struct Case {
    const char* name;
    httplib::Headers headers;
  };
  const Case refused[] = {
      {"no key", {}},
      {"wrong key", {{"X-Tindo-Key", "00000000000000000000000000000000"}}},
      {"foreign origin", {{"X-Tindo-Key", tindo.key()}, {"Origin", "http://evil.example"}}},
      {"other host", {{"X-Tindo-Key", tindo.key()}, {"Host", "evil.example:80"}}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.name);
    auto res = client.Post("/invoke/bootstrap", c.headers, "{}", "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 403);
  }
  auto allowed = client.Post("/invoke/bootstrap",
                             {{"X-Tindo-Key", tindo.key()},
                              {"Origin", "http://localhost:" + std::to_string(tindo.port())}},
                             "{}", "application/json");
  ASSERT_TRUE(allowed);
  EXPECT_EQ(allowed->status, 200);
}

TEST(ServeMode, BooksSurviveARestart) {
  TempFolder home;
  {
    ServeProcess tindo(home.path());
    ASSERT_TRUE(tindo.running()) << tindo.error_output();
    tindo.ok("save_business_profile", {{"profile", {{"name", "Mama Rose Shop"}}}});
    tindo.ok("save_locale", {{"currency", "TZS"}, {"language", "sw"}});
  }
  ServeProcess tindo(home.path());
  ASSERT_TRUE(tindo.running());
  const json data = tindo.ok("bootstrap");
  EXPECT_EQ(data["business"]["name"], "Mama Rose Shop");
  EXPECT_EQ(data["locale"]["currency_name"], "Tanzania shillings");
  struct stat info {};
  ASSERT_EQ(::stat((home.path() / "data/com.velmorasoftware.tindo/tindo.db").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(ServeMode, AFileThatIsNoDatabaseStopsTheStart) {
  TempFolder home;
  write_data_file(home, std::string(4096, 'x'));
  ServeProcess tindo(home.path());
  EXPECT_FALSE(tindo.running());
  EXPECT_NE(tindo.exit_code(), 0);
  EXPECT_EQ(tindo.error_output(), "Failed to setup app: file is not a database\n");
}

TEST(ServeMode, AnEmptyFileBecomesNewBooks) {
  TempFolder home;
  write_data_file(home, "");
  ServeProcess tindo(home.path());
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  EXPECT_EQ(tindo.ok("bootstrap")["categories"].size(), 19u);
}

TEST(ServeMode, AProtectedFileStartsLockedAndUntouched) {
  TempFolder home;
  const std::string bytes = std::string("TINDODB2") + std::string(200, '\x01');
  write_data_file(home, bytes);
  ServeProcess tindo(home.path());
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  EXPECT_EQ(tindo.error("bootstrap"), "Tindo is locked. Enter your PIN first.");
  EXPECT_TRUE(tindo.ok("data_location").get<std::string>().ends_with("tindo.db"));
  tindo.stop();
  EXPECT_EQ(read_file(home.path() / "data/com.velmorasoftware.tindo/tindo.db"), bytes);
}

TEST(ServeMode, PlainBooksWithAPinStartLocked) {
  TempFolder home;
  {
    ServeProcess tindo(home.path());
    ASSERT_TRUE(tindo.running());
  }
  {
    auto db = open_database_file(home.path() / "data/com.velmorasoftware.tindo/tindo.db");
    db->exec("INSERT INTO meta(key, value) VALUES ('pin_hash', '')");
  }
  ServeProcess tindo(home.path());
  ASSERT_TRUE(tindo.running());
  EXPECT_EQ(tindo.error("support_info"), "Tindo is locked. Enter your PIN first.");
}

// Runs the program in window mode with `home`'s folders and no desktop session to hand over
// to; answers its exit code and what it wrote on standard error.
std::pair<int, std::string> start_window_without_desktop(const TempFolder& home) {
  const std::string command = "env -i XDG_DATA_HOME='" + (home.path() / "data").string() +
                              "' XDG_CACHE_HOME='" + (home.path() / "cache").string() + "' HOME='" +
                              home.path().string() +
                              "' DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent '" +
                              testing::program_path().string() + "' 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  std::string output;
  char buffer[256];
  while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) output += buffer;
  const int status = pipe != nullptr ? ::pclose(pipe) : -1;
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(ServeMode, OneProgramPerBooks) {
  TempFolder home;
  const json expense = {
      {"tx", {{"date", "2026-06-01"}, {"kind", "expense"}, {"amount", 1500}, {"account_id", 1}}}};
  {
    ServeProcess first(home.path());
    ASSERT_TRUE(first.running()) << first.error_output();
    first.ok("set_pin", {{"current", nullptr}, {"pin", "2468"}});
    first.ok("save_transaction", expense);

    // A second program on the same folder, in either mode, opens nothing and says why.
    TempFolder second_home;
    std::filesystem::create_symlink(home.path() / "data", second_home.path() / "data");
    ServeProcess second(second_home.path());
    EXPECT_FALSE(second.running());
    EXPECT_NE(second.exit_code(), 0);
    EXPECT_EQ(second.error_output(),
              "Tindo is already open on these books. Use the Tindo that is open, or close it "
              "first.\n");
    const auto [status, output] = start_window_without_desktop(home);
    EXPECT_NE(status, 0);
    EXPECT_EQ(output,
              "Tindo is already open on these books. Use the Tindo that is open, or close it "
              "first.\n");

    // The first one goes on; what it acknowledges stays.
    first.ok("save_transaction", expense);
    EXPECT_EQ(first.ok("list_transactions", {{"filter", json::object()}}).size(), 2u);
    first.kill_now();  // the lock ends with the process, however it ends
  }
  ServeProcess again(home.path());
  ASSERT_TRUE(again.running()) << again.error_output();
  again.ok("unlock", {{"pin", "2468"}});
  EXPECT_EQ(again.ok("list_transactions", {{"filter", json::object()}}).size(), 2u);
}

// A raw connection to the program, for requests no well-behaved client sends.
class RawConnection {
 public:
  explicit RawConnection(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() { ::close(fd_); }
  bool connected() const { return connected_; }
  bool send_text(const std::string& text) {
    return ::send(fd_, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }
  // What arrives within `wait`, up to the peer closing.
  std::string receive(std::chrono::milliseconds wait) {
    std::string out;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (!closed_ && std::chrono::steady_clock::now() < deadline) out += receive_some(deadline);
    return out;
  }
  // What arrives until it ends with `end`, the peer closes, or `limit` passed.
  std::string receive_until(const std::string& end, std::chrono::milliseconds limit) {
    std::string out;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!out.ends_with(end) && !closed_ && std::chrono::steady_clock::now() < deadline) {
      out += receive_some(deadline);
    }
    return out;
  }
  bool closed() const { return closed_; }
  // Whether the program reset the connection rather than closing it in order.
  bool reset() const { return reset_; }
  // Whether the program still keeps this connection open, without waiting.
  bool still_open() const {
    char c;
    const ssize_t n = ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT);
    return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
  }

 private:
  // What one read brings before `deadline`; nothing when it passed.
  std::string receive_some(std::chrono::steady_clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLIN, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return {};
    char buffer[65536];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) {
      reset_ = n < 0 && errno == ECONNRESET;
      closed_ = true;
      return {};
    }
    return std::string(buffer, static_cast<size_t>(n));
  }

  int fd_ = -1;
  bool connected_ = false;
  bool closed_ = false;
  bool reset_ = false;
};

std::string head_of(const ServeProcess& tindo, const std::string& extra) {
  return "POST /invoke/bootstrap HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(tindo.port()) +
         "\r\n" + extra + "\r\n";
}

TEST(ServeMode, HeadersAreCheckedBeforeAnyBodyIsRead) {
  TempFolder home;
  ServeProcess tindo(home.path());
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  struct Case {
    const char* name;
    std::string extra_headers;
    const char* status;
  };
  const Case cases[] = {
      {"a gigabyte without the key", "Content-Length: 1073741824\r\n", "HTTP/1.1 403"},
      {"a gigabyte with the key",
       "X-Tindo-Key: " + tindo.key() + "\r\nContent-Length: 1073741824\r\n", "HTTP/1.1 413"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection raw(tindo.port());
    ASSERT_TRUE(raw.connected());
    ASSERT_TRUE(raw.send_text(head_of(tindo, c.extra_headers) + "{"));
    // Answered at once, without waiting for the rest of the body, and the connection closed.
    const std::string answer = raw.receive(std::chrono::seconds(3));
    EXPECT_TRUE(answer.starts_with(c.status)) << answer;
    EXPECT_TRUE(raw.closed());
  }
  EXPECT_EQ(tindo.ok("data_location").is_string(), true);
}

// Each half has its own program and head deadline: one longer than the test runs, so that no
// slow sender is cut off while the page is served however slow this machine is; one short, so
// that the cut is seen within a second rather than after serve mode's own five.
TEST(ServeMode, SlowSendersNeitherHoldThePageNorTheirConnection) {
  {
    TempFolder home;
    ServeProcess tindo(home.path(), {{"TINDO_HEAD_DEADLINE_MS", "3600000"}});
    ASSERT_TRUE(tindo.running()) << tindo.error_output();
    std::vector<std::unique_ptr<RawConnection>> slow;
    for (int i = 0; i < 12; ++i) {
      slow.push_back(std::make_unique<RawConnection>(tindo.port()));
      ASSERT_TRUE(slow.back()->connected());
      ASSERT_TRUE(slow.back()->send_text("POST /invoke/bootstrap HTTP/1.1\r\nHost: 127.0.0.1:"));
    }
    // The page's own calls are answered while every slow sender still holds its connection:
    // they wait for no slow sender to be cut off.
    for (int i = 0; i < 5; ++i) {
      SCOPED_TRACE(i);
      auto call = std::async(std::launch::async, [&] { return tindo.invoke("bootstrap"); });
      ASSERT_EQ(call.wait_for(std::chrono::minutes(2)), std::future_status::ready);  // hang guard
      EXPECT_TRUE(call.get().body.contains("ok"));
      for (const auto& connection : slow) EXPECT_TRUE(connection->still_open());
    }
  }
  // A sender that keeps trickling header bytes, each well within the deadline of the one
  // before, is cut off once the head's deadline has passed since it connected.
  TempFolder home;
  ServeProcess tindo(home.path(), {{"TINDO_HEAD_DEADLINE_MS", "400"}});
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  RawConnection trickle(tindo.port());
  ASSERT_TRUE(trickle.connected());
  ASSERT_TRUE(trickle.send_text("POST /invoke/bootstrap HTTP/1.1\r\nHost: 127.0.0.1:"));
  const auto cut_start = std::chrono::steady_clock::now();
  while (!trickle.closed() &&
         std::chrono::steady_clock::now() - cut_start < std::chrono::seconds(30)) {  // hang guard
    trickle.send_text("X");
    trickle.receive(std::chrono::milliseconds(50));
  }
  EXPECT_TRUE(trickle.closed());
}

// Connections that send nothing, or only part of a head, cost the program a descriptor and no
// thread: the page's calls are answered while hundreds of them are open. Their head deadline is
// set longer than the test runs, so a program that answered only once idle connections were
// cut off would leave some closed here, however fast or slow this machine is.
TEST(ServeMode, IdleConnectionsLeaveThePageAnswered) {
  TempFolder home;
  ServeProcess tindo(home.path(), {{"TINDO_HEAD_DEADLINE_MS", "3600000"}});
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  rlimit files{};
  ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
  const size_t count = std::min<size_t>(1100, files.rlim_cur - 128);
  ASSERT_GE(count, 200u);
  std::vector<std::unique_ptr<RawConnection>> idle;
  for (size_t i = 0; i < count; ++i) {
    idle.push_back(std::make_unique<RawConnection>(tindo.port()));
    ASSERT_TRUE(idle.back()->connected());
    if (i % 2 == 1) {
      ASSERT_TRUE(idle.back()->send_text("POST /invoke/lock_status HTTP/1.1\r\n"));
    }
  }
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    auto call = std::async(std::launch::async, [&] { return tindo.invoke("lock_status"); });
    ASSERT_EQ(call.wait_for(std::chrono::minutes(2)), std::future_status::ready);  // hang guard
    EXPECT_TRUE(call.get().body.contains("ok"));
  }
  size_t still_open = 0;
  for (const auto& connection : idle) still_open += connection->still_open() ? 1 : 0;
  EXPECT_EQ(still_open, idle.size());
}

// The answer is read while the body is still being sent, so how fast this machine writes
// changes nothing: a declared length over the limit is answered on the head alone, a chunked
// body as soon as the limit is passed.
TEST(ServeMode, ABodyOverTheLimitIsAnswered413) {
  TempFolder home;
  ServeProcess tindo(home.path());
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  const size_t over = (size_t{64} << 20) + 1;
  char size_hex[32];
  std::snprintf(size_hex, sizeof size_hex, "%zx", over);
  struct Case {
    const char* name;
    std::string head;
    std::string body;
  };
  const Case cases[] = {
      {"declared, nothing sent", "Content-Length: " + std::to_string(over) + "\r\n", ""},
      {"in chunks", "Transfer-Encoding: chunked\r\n",
       std::string(size_hex) + "\r\n" + std::string(over, ' ') + "\r\n0\r\n\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RawConnection raw(tindo.port());
    ASSERT_TRUE(raw.connected());
    ASSERT_TRUE(raw.send_text(head_of(tindo, "X-Tindo-Key: " + tindo.key() + "\r\n" + c.head)));
    // The body goes out beside the read; once the answer came, the program may stop reading.
    std::thread sender([&] { (void)raw.send_text(c.body); });
    const std::string answer = raw.receive_until("Request body too large", std::chrono::minutes(2));
    sender.join();
    EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer.substr(0, 200);
    EXPECT_TRUE(answer.ends_with("\r\n\r\nRequest body too large")) << answer.substr(0, 200);
  }
  EXPECT_TRUE(tindo.ok("data_location").is_string());
}

// A body as a client sends it: with its length declared, or in chunks of `chunk` bytes.
std::string framed_body(const std::string& body, bool chunked, size_t chunk) {
  if (!chunked) return body;
  std::string out;
  char size_hex[32];
  for (size_t at = 0; at < body.size(); at += chunk) {
    const size_t n = std::min(chunk, body.size() - at);
    std::snprintf(size_hex, sizeof size_hex, "%zx\r\n", n);
    out.append(size_hex).append(body, at, n).append("\r\n");
  }
  return out + "0\r\n\r\n";
}

// The largest body is read and answered, one byte more is answered 413, however the body comes;
// and the sender, still sending when the answer goes out, sends it all and reads the answer,
// never a reset. The whole body is sent beside the read, so how fast this machine is changes
// nothing.
TEST(ServeMode, ABodyAtTheLimitIsReadAndOneByteMoreIsRefusedHoweverItComes) {
  TempFolder home;
  ServeProcess tindo(home.path());
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  constexpr size_t kLimit = size_t{64} << 20;
  struct Way {
    const char* name;
    bool chunked;
    size_t chunk;
  };
  const Way ways[] = {
      {"with its length", false, 0},
      {"in chunks of 64 KiB", true, size_t{64} << 10},
  };
  // One byte past the limit, and far past it, so that much is still to send when the answer
  // goes out however the body comes.
  for (const size_t size : {kLimit, kLimit + 1, kLimit + (size_t{16} << 20)}) {
    // An arguments object of exactly `size` bytes, whose member no command reads.
    const std::string body = "{\"pad\":\"" + std::string(size - 10, 'x') + "\"}";
    ASSERT_EQ(body.size(), size);
    for (const Way& way : ways) {
      SCOPED_TRACE(std::string(way.name) + ", " + std::to_string(size) + " bytes");
      // The request is made whole before connecting: on a busy machine making it takes longer
      // than serve mode waits for a connection's head, and the program rightly cuts off a
      // connection that stays silent that long.
      const std::string request =
          head_of(tindo, "X-Tindo-Key: " + tindo.key() + "\r\nConnection: close\r\n" +
                             (way.chunked ? std::string("Transfer-Encoding: chunked\r\n")
                                          : "Content-Length: " + std::to_string(size) + "\r\n")) +
          framed_body(body, way.chunked, way.chunk);
      RawConnection raw(tindo.port());
      ASSERT_TRUE(raw.connected());
      bool sent_whole = false;
      std::thread sender([&] { sent_whole = raw.send_text(request); });
      const bool refused = size > kLimit;
      // Reading 64 MiB of arguments takes the program many seconds on a busy machine; these
      // caps only end a wait that would otherwise never end.
      const std::string answer =
          refused ? raw.receive_until("Request body too large", std::chrono::minutes(5))
                  : raw.receive(std::chrono::minutes(5));  // until the program closes
      sender.join();
      EXPECT_TRUE(sent_whole) << "the sender was cut off while sending";
      EXPECT_FALSE(raw.reset());
      if (refused) {
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 413")) << answer.substr(0, 200);
        EXPECT_TRUE(answer.ends_with("\r\n\r\nRequest body too large")) << answer.substr(0, 200);
      } else {
        EXPECT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer.substr(0, 200);
        EXPECT_NE(answer.find("\r\n\r\n{\"ok\":"), std::string::npos) << answer.substr(0, 400);
      }
    }
  }
  EXPECT_TRUE(tindo.ok("data_location").is_string());
}

// A client that sends part of a head, or nothing, and then goes silent is cut off once the
// head's deadline has passed, never before; a connection kept open after a request is held to
// the same deadline for its next head. The deadline is shortened for the test, so the cut is
// seen within a moment; the wait for it is bounded only as a hang guard.
TEST(ServeMode, AClientSilentBeforeItsHeadEndsIsCutOffAtTheDeadline) {
  TempFolder home;
  constexpr auto kDeadline = std::chrono::milliseconds(300);
  ServeProcess tindo(home.path(), {{"TINDO_HEAD_DEADLINE_MS", "300"}});
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  const std::string host = "Host: 127.0.0.1:" + std::to_string(tindo.port()) + "\r\n";
  const std::string whole = "POST /invoke/lock_status HTTP/1.1\r\n" + host +
                            "X-Tindo-Key: " + tindo.key() + "\r\nContent-Length: 2\r\n\r\n{}";
  struct Case {
    const char* what;
    std::string before;  // a whole request answered first, on the same connection
    std::string part;
  };
  const Case cases[] = {
      {"nothing at all", "", ""},
      {"half a request line", "", "POST /invoke/lock"},
      {"the request line", "", "POST /invoke/lock_status HTTP/1.1\r\n"},
      {"every header but the blank line", "",
       "POST /invoke/lock_status HTTP/1.1\r\n" + host + "X-Tindo-Key: " + tindo.key() + "\r\n"},
      {"a second head begun after an answer", whole, "POST /invoke/lock_status HTTP/1.1\r\n"},
      {"nothing after an answer", whole, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto start = std::chrono::steady_clock::now();
    RawConnection raw(tindo.port());
    ASSERT_TRUE(raw.connected());
    if (!c.before.empty()) {
      ASSERT_TRUE(raw.send_text(c.before));
      const std::string answer = raw.receive_until("}}", std::chrono::minutes(1));
      ASSERT_TRUE(answer.starts_with("HTTP/1.1 200")) << answer;
      ASSERT_FALSE(raw.closed());
    }
    if (!c.part.empty()) {
      ASSERT_TRUE(raw.send_text(c.part));
    }
    const std::string after = raw.receive(std::chrono::seconds(30));  // until cut off
    EXPECT_TRUE(raw.closed());
    EXPECT_FALSE(raw.reset());
    EXPECT_EQ(after, "");
    EXPECT_GE(std::chrono::steady_clock::now() - start, kDeadline);
  }
  EXPECT_TRUE(tindo.ok("data_location").is_string());
}

TEST(ServeMode, ABodyWithANulByteIsNoArguments) {
  TempFolder home;
  ServeProcess tindo(home.path());
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  httplib::Client client("127.0.0.1", tindo.port());
  const std::string body("{\"month\": \"2026-03\"}\0 and more", 30);
  auto res =
      client.Post("/invoke/summary", {{"X-Tindo-Key", tindo.key()}}, body, "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(json::parse(res->body), json({{"error", "The page sent arguments that are not JSON"}}));
}

TEST(ServeMode, RepliesAreSentUncompressed) {
  TempFolder home;
  ServeProcess tindo(home.path());
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  httplib::Client client("127.0.0.1", tindo.port());
  client.set_decompress(false);
  const httplib::Headers headers = {{"X-Tindo-Key", tindo.key()},
                                    {"Accept-Encoding", "br, gzip, deflate"}};
  auto invoke = client.Post("/invoke/bootstrap", headers, "{}", "application/json");
  ASSERT_TRUE(invoke);
  EXPECT_FALSE(invoke->has_header("Content-Encoding"));
  EXPECT_TRUE(json::parse(invoke->body).contains("ok"));
  auto page = client.Get("/", headers);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->status, 200);
  EXPECT_FALSE(page->has_header("Content-Encoding"));
}

TEST(ServeMode, HostileRestoresAnswerQuicklyAndUnlockStillAnswers) {
  TempFolder home;
  ServeProcess tindo(home.path());
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  const auto fifo = home.path() / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto endless = home.path() / "endless.db";
  {
    auto db = open_database_file(endless);
    db->exec(
        "CREATE VIEW transactions AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 "
        "FROM n) SELECT x AS id FROM n");
  }
  const std::string files[] = {fifo.string(), "/dev/zero", endless.string(), endless.string(),
                               fifo.string()};
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> restores;
  std::vector<std::string> answers(std::size(files));
  for (size_t i = 0; i < std::size(files); ++i) {
    restores.emplace_back([&, i] { answers[i] = tindo.error("restore", {{"file", files[i]}}); });
  }
  EXPECT_TRUE(tindo.ok("unlock", {{"pin", "1234"}}).is_boolean());
  for (auto& t : restores) t.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  for (const std::string& answer : answers) EXPECT_EQ(answer, "That file is not a Tindo backup");
  EXPECT_TRUE(tindo.ok("bootstrap").is_object());
}

}  // namespace
}  // namespace tindo
