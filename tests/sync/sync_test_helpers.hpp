#pragma once

#include <functional>
#include <string>

#include "base/error.hpp"
#include "support/fake_server.hpp"

namespace tindo::testing {

// The owner's sentence `f` throws, or "(no error)".
inline std::string error_of(const std::function<void()>& f) {
  try {
    f();
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

// A scripted reply of a fake service.
inline FakeServer::Reply reply(int status, std::string body,
                               std::string content_type = "application/json") {
  FakeServer::Reply out;
  out.status = status;
  out.body = std::move(body);
  out.content_type = std::move(content_type);
  return out;
}

}  // namespace tindo::testing
