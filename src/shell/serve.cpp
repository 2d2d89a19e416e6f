#include "shell/serve.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <future>
#include <limits>
#include <optional>
#include <thread>

#include "base/clock.hpp"
#include "base/loopback_server.hpp"
#include "base/random.hpp"
#include "base/task_pool.hpp"
#include "base/text.hpp"
#include "shell/app_config.hpp"
#include "shell/bridge.hpp"
#include "shell/embedded_pages.hpp"
#include "sync/updates.hpp"

namespace tindo {
namespace {

// The largest request body: far above any argument the page sends (a receipt photo, a
// voice note), far below what would strain memory with a few at once.
constexpr size_t kMaxBodyBytes = size_t{64} << 20;

// Threads for requests whose heads have arrived: the page's own (a browser keeps up to six
// connections) and long tasks waiting for their answers. Idle connections never hold one.
LoopbackServer::Limits serve_limits() {
  LoopbackServer::Limits limits;
  limits.head_deadline = std::chrono::seconds(5);
  limits.workers = 32;
  limits.requests_per_connection = 100;
  return limits;
}

void close_after_reply(httplib::Response& res) {
  res.set_header("Connection", "close");
  LoopbackServer::close_after_reply();
}

// The request body, read only after the checks; nothing when it is larger than the cap or
// does not arrive whole. The rest of a body over the cap is dropped after the answer.
std::optional<std::string> read_body(const httplib::Request& req,
                                     const httplib::ContentReader& reader) {
  if (req.has_header("Content-Length")) {
    const std::string length = req.get_header_value("Content-Length");
    uint64_t declared = 0;
    const auto [end, error] =
        std::from_chars(length.data(), length.data() + length.size(), declared);
    if (error != std::errc() || end != length.data() + length.size()) return std::nullopt;
    if (declared > kMaxBodyBytes) {
      LoopbackServer::drop_body_after_reply(declared);
      return std::nullopt;
    }
  }
  std::string body;
  bool too_long = false;
  const bool whole = reader([&](const char* data, size_t size) {
    too_long = body.size() + size > kMaxBodyBytes;
    if (too_long) return false;
    body.append(data, size);
    return true;
  });
  if (too_long) LoopbackServer::drop_body_after_reply(std::numeric_limits<uint64_t>::max());
  if (!whole) return std::nullopt;
  return body;
}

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
  close_after_reply(res);
}

// The index as sent: the books' today on its root element ("data-today"), so the page's first
// reads can name their month and leave with the start's calls instead of after the start data's
// answer. Its validator carries the day too, so a copy from another day is never taken as it.
void date_index(std::string& text, std::string& etag) {
  const std::string day = today();
  if (const size_t at = text.find("<html"); at != std::string::npos) {
    text.insert(at + 5, " data-today=\"" + day + "\"");
  }
  std::string digits;
  for (const char c : day) {
    if (c >= '0' && c <= '9') digits += c;
  }
  etag.insert(etag.size() - 1, digits);  // before the closing quote; still hex
}

}  // namespace

int run_serve_mode(Bridge& bridge, int port, const Env& env) {
  SerialQueue main_queue;
  bridge.run_sync_on([&](std::function<void()> job) { main_queue.post(std::move(job)); });
  const std::string key = hex_encode(random_bytes(16));

  LoopbackServer server(serve_limits(), env);
  server.set_tcp_nodelay(true);
  server.set_payload_max_length(kMaxBodyBytes);
  int bound_port = 0;

  // Only the two kinds of request the page makes go further: anything else that may carry a
  // body is refused before a byte of it is read.
  server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response& res) {
    if (req.method == "GET" || (req.method == "POST" && req.path.starts_with("/invoke/"))) {
      return httplib::Server::HandlerResponse::Unhandled;
    }
    res.status = 405;
    res.set_content("Not allowed", "text/plain; charset=utf-8");
    close_after_reply(res);
    return httplib::Server::HandlerResponse::Handled;
  });

  server.Post(R"(/invoke/(.*))", [&](const httplib::Request& req, httplib::Response& res,
                                     const httplib::ContentReader& reader) {
    // The key, Host and Origin are checked before a byte of the body is read.
    if (!allowed_request(req, bound_port) || !same_key(req.get_header_value("X-Tindo-Key"), key)) {
      forbid(res);
      return;
    }
    const auto body = read_body(req, reader);
    if (!body) {
      res.status = 413;
      res.set_content("Request body too large", "text/plain; charset=utf-8");
      close_after_reply(res);
      return;
    }
    std::promise<Answered> answer;
    auto future = answer.get_future();
    bridge.invoke(req.matches[1].str(), *body,
                  [&answer](Answered done) { answer.set_value(std::move(done)); });
    Answered done = future.get();
    res.set_content(Bridge::reply_envelope(done.reply), "application/json");
    if (done.restart) {
      // The program is started again once this reply has gone out.
      // The listener closes first: a connection accepted while the program replaces itself
      // would be handed to the new program.
      LoopbackServer::after_reply([&server, program = std::move(*done.restart)] {
        server.stop();
        restart_program(program);
      });
      close_after_reply(res);
    }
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
    std::string text;
    std::string etag = page->etag;
    const bool index = std::string_view(page->path) == "/index.html";
    if (index) {
      text.assign(reinterpret_cast<const char*>(page->data), page->size);
      date_index(text, etag);
    }
    const size_t size = index ? text.size() : page->size;
    for (const PageHeader& header : page_headers(*page)) {
      res.set_header(header.name, std::string_view(header.name) == "ETag" ? etag : header.value);
    }
    // The browser names the copy it holds by the validator it was given with it.
    if (req.get_header_value("If-None-Match") == etag) {
      res.status = 304;
      // The size the copy has, as a 304 may only state that.
      res.set_header("Content-Length", std::to_string(size));
      return;
    }
    if (index) {
      res.set_content(text, page->mime);
    } else {
      res.set_content(reinterpret_cast<const char*>(page->data), page->size, page->mime);
    }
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
  bridge.wait_for_jobs();  // tasks still running use the bridge
  return 0;
}

}  // namespace tindo
