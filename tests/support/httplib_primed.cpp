// Only the ThreadSanitizer build needs this; other builds compile an empty file.
#if defined(__SANITIZE_THREAD__)

#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

namespace tindo::testing {
namespace {

// cpp-httplib builds its response-line pattern (a function-local static std::regex) when a
// client first reads an answer, inside a library built without ThreadSanitizer. The tool
// cannot see that one-time build's guard, so two test threads whose clients read their first
// answers at once are reported as racing inside std::regex. One answer read on the main
// thread before any test starts orders that build before every thread a test starts.
class HttplibPrimed : public ::testing::Environment {
 public:
  void SetUp() override {
    httplib::Server server;
    server.Get("/", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("", "text/plain");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread serving([&server] { server.listen_after_bind(); });
    // The port already listens, so the request waits in its backlog until the loop accepts.
    const auto answer = httplib::Client("127.0.0.1", port).Get("/");
    server.stop();
    serving.join();
    ASSERT_TRUE(answer) << "the loopback server made to prime cpp-httplib did not answer";
  }
};

[[maybe_unused]] ::testing::Environment* const primed =
    ::testing::AddGlobalTestEnvironment(new HttplibPrimed);

}  // namespace
}  // namespace tindo::testing

#endif
