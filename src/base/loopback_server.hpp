#pragma once

// Included only by the two .cpp files that serve on loopback (serve mode, the Google sign-in
// listener): cpp-httplib stays out of every other header.
#include <httplib.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/env.hpp"

namespace tindo {

// cpp-httplib's server for 127.0.0.1 on which no connection holds a worker thread before its
// request head has arrived whole. Every connection, new or kept alive between requests,
// waits in one poller thread until its request line and headers are there, within
// `head_deadline`; one that sends nothing, or its head too slowly, is closed there. Workers
// only ever serve whole heads, so any number of idle or slow connections leave the real
// requests answered. Replies go out uncompressed (on loopback compressing only costs time).
class LoopbackServer : public httplib::Server {
 public:
  struct Limits {
    std::chrono::milliseconds head_deadline{5000};
    size_t workers = 4;
    size_t requests_per_connection = 100;
    // Written to a connection whose head did not come in time, before it is closed.
    std::string late_head_reply = {};
  };

  // TINDO_HEAD_DEADLINE_MS in `env`, a number of milliseconds above 0, replaces
  // `limits.head_deadline`.
  LoopbackServer(Limits limits, const Env& env);
  ~LoopbackServer() override;
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  // As httplib::Server's: `options` are set on the listening socket before it is bound.
  LoopbackServer& set_socket_options(httplib::SocketOptions options);

  // What a handler may ask of the connection its request came on; handlers run on that
  // connection's worker thread. Outside a handler these do nothing.
  static void close_after_reply();
  // The request's body was refused unread: up to `bytes` of it are read and dropped after the
  // reply (for at most half a minute), so a sender still sending sees the answer instead of a
  // reset. Closes the connection after the reply.
  static void drop_body_after_reply(uint64_t bytes);
  // Runs `action` once the reply has gone out and the connection is closed.
  static void after_reply(std::function<void()> action);

 private:
  class Connections;
  bool process_and_close_socket(socket_t sock) override;

  Limits limits_;
  Connections* connections_ = nullptr;  // owned by the task queue of the running listen
  socket_t listener_ = INVALID_SOCKET;
};

}  // namespace tindo
