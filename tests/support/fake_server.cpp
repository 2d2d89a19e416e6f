/*
 * Answers HTTP requests inside the test process with scripted replies and keeps a record of what
 * came in. A routed request is recorded, wakes the waiting tests, takes its reply, and then sits
 * out that reply's delay or hold. Scripts, records and the two flags share one mutex. One
 * condition variable serves both the tests waiting for requests and the handlers waiting to
 * answer.
 */
#include "support/fake_server.hpp"

#include <gtest/gtest.h>
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <mutex>
#include <thread>
#include <vector>

namespace tindo::testing {
namespace {

// httplib parses multipart bodies itself and would not keep the raw bytes, so such a
// request's type is moved aside before routing and put back when it is recorded.
constexpr char kMovedContentType[] = "X-Fake-Server-Content-Type";

bool same_letters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

struct FakeServer::Impl {
  httplib::Server server;
  std::thread thread;
};

std::optional<std::string> FakeServer::Request::header(const std::string& name) const {
  for (const auto& [key, value] : headers) {
    if (same_letters(key, name)) return value;
  }
  return std::nullopt;
}

FakeServer::FakeServer() : impl_(std::make_unique<Impl>()) {
  httplib::Server& server = impl_->server;
  server.set_pre_routing_handler([](const httplib::Request& req, httplib::Response&) {
    auto& request = const_cast<httplib::Request&>(req);
    auto it = request.headers.find("Content-Type");
    if (it != request.headers.end() && it->second.starts_with("multipart/")) {
      // Copied before the erase, which destroys the string the iterator points to.
      const std::string type = it->second;
      request.headers.erase(it);
      request.headers.emplace(kMovedContentType, type);
    }
    return httplib::Server::HandlerResponse::Unhandled;
  });
  auto handle = [this](const httplib::Request& req, httplib::Response& res) {
    Request seen;
    seen.method = req.method;
    seen.path = req.path;
    // The target /files?id=3 gives the query id=3; replies are looked up by method and path,
    // without the query.
    const size_t q = req.target.find('?');
    if (q != std::string::npos) seen.query = req.target.substr(q + 1);
    for (const auto& [name, value] : req.headers) {
      seen.headers.emplace_back(name == kMovedContentType ? "Content-Type" : name, value);
    }
    seen.body = req.body;
    {
      // The lock must end with this block, because reply_for takes the same mutex and it is not
      // recursive. Recording comes before any waiting, so wait_for() can see a held request while
      // its client still waits.
      std::lock_guard lock(mutex_);
      requests_.push_back(std::move(seen));
    }
    changed_.notify_all();
    // The reply is fixed on arrival: a script changed during the delay or hold affects later
    // requests only.
    const Reply reply = reply_for(req.method, req.path);
    wait_before_reply(reply);
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    res.set_content(reply.body, reply.content_type);
  };
  server.Get(".*", handle);
  server.Post(".*", handle);
  server.Put(".*", handle);
  server.Patch(".*", handle);
  server.Delete(".*", handle);
  port_ = server.bind_to_any_port("127.0.0.1");
  // The port is bound before the thread starts, so requests can't miss it. The loop below waits
  // until the server runs, since stop() does nothing to one that is not running yet and the
  // destructor's join would then hang.
  impl_->thread = std::thread([this] { impl_->server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

FakeServer::~FakeServer() {
  {
    std::lock_guard lock(mutex_);
    // Set before stop() and join(), since a handler still waiting on a held reply would keep the
    // server thread from ending.
    stopping_ = true;
  }
  changed_.notify_all();
  impl_->server.stop();
  impl_->thread.join();
}

int FakeServer::closed_port() {
  // A socket bound but never listening: a connection to its port is refused, and while the test
  // lives no other server can take the port (a port just given up could be handed to a test
  // running beside this one, which would then answer). Held until the test's process ends.
  static std::mutex mutex;
  static std::vector<int> held;
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // Port 0, left by the empty initializer, makes the kernel pick a free port; getsockname writes
  // that choice back into address.
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    ADD_FAILURE() << "no loopback port could be held closed";
    if (fd >= 0) ::close(fd);
    return 0;
  }
  std::lock_guard lock(mutex);
  held.push_back(fd);
  return ntohs(address.sin_port);
}

std::string FakeServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void FakeServer::on(const std::string& method, const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  always_[{method, path}] = std::move(reply);
}

void FakeServer::once(const std::string& method, const std::string& path, Reply reply) {
  std::lock_guard lock(mutex_);
  queued_[{method, path}].push_back(std::move(reply));
}

void FakeServer::release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  changed_.notify_all();
}

FakeServer::Reply FakeServer::reply_for(const std::string& method, const std::string& path) {
  std::lock_guard lock(mutex_);
  auto queued = queued_.find({method, path});
  if (queued != queued_.end() && !queued->second.empty()) {
    // Queued replies go out in the order given: after once(A), once(B) and on(C), four requests
    // get A, B, C, C.
    Reply reply = std::move(queued->second.front());
    queued->second.erase(queued->second.begin());
    return reply;
  }
  auto always = always_.find({method, path});
  if (always != always_.end()) return always->second;
  Reply missing;
  missing.status = 404;
  missing.body = "no reply scripted for " + method + " " + path;
  missing.content_type = "text/plain";
  return missing;
}

void FakeServer::wait_before_reply(const Reply& reply) {
  std::unique_lock lock(mutex_);
  if (reply.delay.count() > 0) {
    // Only stopping cuts the delay short; release() does not. The wait gives up the mutex, so
    // other requests are still recorded meanwhile.
    changed_.wait_for(lock, reply.delay, [&] { return stopping_; });
  }
  if (reply.hold) changed_.wait(lock, [&] { return released_ || stopping_; });
}

std::vector<FakeServer::Request> FakeServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

size_t FakeServer::request_count() const {
  std::lock_guard lock(mutex_);
  return requests_.size();
}

FakeServer::Request FakeServer::last() const {
  std::lock_guard lock(mutex_);
  EXPECT_FALSE(requests_.empty()) << "the fake server got no request";
  return requests_.empty() ? Request{} : requests_.back();
}

bool FakeServer::wait_for(size_t n, std::chrono::milliseconds limit) const {
  std::unique_lock lock(mutex_);
  // Counts every request since the start, so after two earlier requests a test waits for the next
  // one with n = 3.
  return changed_.wait_for(lock, limit, [&] { return requests_.size() >= n; });
}

}  // namespace tindo::testing
