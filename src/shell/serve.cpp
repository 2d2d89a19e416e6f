#include "shell/serve.hpp"

#include <httplib.h>

#include <cstdio>
#include <future>
#include <thread>

#include "base/random.hpp"
#include "base/task_pool.hpp"
#include "base/text.hpp"
#include "shell/app_config.hpp"
#include "shell/bridge.hpp"
#include "shell/embedded_pages.hpp"

namespace tindo {
namespace {

constexpr unsigned kTaskThreads = 4;
constexpr unsigned kNetworkThreads = 8;

// Compares without an early exit, so the key cannot be found by timing.
bool same_key(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  unsigned char diff = 0;
  for (size_t i = 0; i < a.size(); ++i) diff |= static_cast<unsigned char>(a[i] ^ b[i]);
  return diff == 0;
}

// Only this program's own page, reached by loopback name, may call.
bool allowed_request(const httplib::Request& req, int port) {
  const std::string suffix = ":" + std::to_string(port);
  const std::string host = req.get_header_value("Host");
  if (host != "127.0.0.1" + suffix && host != "localhost" + suffix) return false;
  if (req.has_header("Origin")) {
    const std::string origin = req.get_header_value("Origin");
    if (origin != "http://127.0.0.1" + suffix && origin != "http://localhost" + suffix) {
      return false;
    }
  }
  return true;
}

void forbid(httplib::Response& res) {
  res.status = 403;
  res.set_content("Forbidden", "text/plain; charset=utf-8");
}

}  // namespace

int run_serve_mode(AppState& app, int port) {
  SerialQueue main_queue;
  TaskPool pool(kTaskThreads);
  TaskPool network_pool(kNetworkThreads);
  Bridge bridge(
      app, [&](std::function<void()> job) { main_queue.post(std::move(job)); }, pool, network_pool);
  const std::string key = hex_encode(random_bytes(16));

  httplib::Server server;
  server.set_tcp_nodelay(true);
  int bound_port = 0;

  server.Post(R"(/invoke/(.*))", [&](const httplib::Request& req, httplib::Response& res) {
    if (!allowed_request(req, bound_port) || !same_key(req.get_header_value("X-Tindo-Key"), key)) {
      forbid(res);
      return;
    }
    std::promise<std::string> answer;
    auto future = answer.get_future();
    bridge.invoke(req.matches[1].str(), req.body, [&answer](const Reply& reply) {
      answer.set_value(Bridge::reply_envelope(reply));
    });
    res.set_content(future.get(), "application/json");
  });

  server.Get(R"(/.*)", [&](const httplib::Request& req, httplib::Response& res) {
    if (!allowed_request(req, bound_port)) {
      forbid(res);
      return;
    }
    const EmbeddedPage* page = find_embedded_page(req.path);
    if (page == nullptr) {
      res.status = 404;
      res.set_content("Not found", "text/plain; charset=utf-8");
      return;
    }
    res.set_header("Content-Security-Policy", app_config().content_security_policy);
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Cache-Control", "no-store");
    res.set_content(reinterpret_cast<const char*>(page->data), page->size, page->mime);
  });

  bound_port = port == 0 ? server.bind_to_any_port("127.0.0.1")
                         : (server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (bound_port <= 0) {
    std::fprintf(stderr, "Tindo could not listen on 127.0.0.1:%d\n", port);
    return 1;
  }
  std::printf("http://127.0.0.1:%d/#key=%s\n", bound_port, key.c_str());
  std::fflush(stdout);

  std::thread listener([&] {
    server.listen_after_bind();
    main_queue.stop();
  });
  main_queue.run();  // Synchronous commands run here, one at a time.
  server.stop();
  listener.join();
  return 0;
}

}  // namespace tindo
