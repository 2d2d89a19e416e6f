#include "base/http_client.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/fake_server.hpp"

// Requests and replies name only the fields a case sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace tindo {
namespace {

using testing::FakeServer;
using namespace std::chrono_literals;

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

HttpError send_failure(const HttpClient& client, const HttpRequest& request) {
  try {
    client.send(request);
  } catch (const HttpError& e) {
    return e;
  }
  ADD_FAILURE() << "the call succeeded";
  return HttpError(HttpFailure::Transport, "");
}

TEST(HttpClient, SendsTheRequestAsGivenAndReadsTheWholeReply) {
  FakeServer server;
  server.on("POST", "/v1/things",
            {.status = 201, .body = "{\"made\":true}", .headers = {{"X-Answer", "yes"}}});
  const std::string body = std::string("{\"a\":1,\"b\":\"\xc3\xa9\"}") + std::string(1, '\0') + "z";
  const HttpResponse res = HttpClient().send(
      {.method = "POST",
       .url = server.url("/v1/things?x=1&y=two"),
       .headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer k"}},
       .body = body});
  EXPECT_EQ(res.status, 201);
  EXPECT_EQ(res.body, "{\"made\":true}");
  EXPECT_EQ(res.header("x-answer"), "yes");
  EXPECT_EQ(res.header("content-type"), "application/json");
  EXPECT_EQ(res.header("X-Missing"), std::nullopt);

  const FakeServer::Request seen = server.last();
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.path, "/v1/things");
  EXPECT_EQ(seen.query, "x=1&y=two");
  EXPECT_EQ(seen.body, body);
  EXPECT_EQ(seen.header("authorization"), "Bearer k");
  EXPECT_EQ(seen.header("Content-Type"), "application/json");
  EXPECT_EQ(seen.header("Expect"), std::nullopt);
}

TEST(HttpClient, MethodsWithAndWithoutBodies) {
  FakeServer server;
  for (const char* method : {"GET", "DELETE", "PUT", "PATCH"}) {
    SCOPED_TRACE(method);
    server.on(method, "/m", {.body = method});
    const std::string body = std::string(method) == "GET" ? "" : "payload";
    const HttpResponse res =
        HttpClient().send({.method = method, .url = server.url("/m"), .body = body});
    EXPECT_EQ(res.status, 200);
    EXPECT_EQ(res.body, method);
    EXPECT_EQ(server.last().method, method);
    EXPECT_EQ(server.last().body, body);
  }
}

TEST(HttpClient, ErrorStatusesAreResponses) {
  FakeServer server;
  for (int status : {400, 401, 404, 429, 500, 503}) {
    SCOPED_TRACE(status);
    server.on("GET", "/s", {.status = status, .body = "{\"error\":\"no\"}"});
    const HttpResponse res = HttpClient().send({.url = server.url("/s")});
    EXPECT_EQ(res.status, status);
    EXPECT_EQ(res.body, "{\"error\":\"no\"}");
  }
}

TEST(HttpClient, BodyUpToTheLimitIsReadLongerIsAnError) {
  FakeServer server;
  server.on("GET", "/exact", {.body = std::string(1000, 'a')});
  server.on("GET", "/over", {.status = 502, .body = std::string(1001, 'a')});
  const HttpClient client({.max_body = 1000});
  EXPECT_EQ(client.send({.url = server.url("/exact")}).body.size(), 1000u);
  const HttpError e = send_failure(client, {.url = server.url("/over")});
  EXPECT_EQ(e.kind(), HttpFailure::BodyTooLong);
  EXPECT_EQ(e.status(), 502);
}

TEST(HttpClient, GzipRepliesArriveUnpacked) {
  FakeServer server;
  const char packed[] =
      "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xcb\x48\xcd\xc9\xc9\x57\x28\xc9\x28\xca\x2f\x4d"
      "\xcf\x50\x48\xaf\xca\x2c\x00\x00\x95\xca\x02\xc8\x12\x00\x00\x00";
  server.on("GET", "/z",
            {.body = std::string(packed, sizeof packed - 1),
             .content_type = "application/octet-stream",  // never packed again
             .headers = {{"Content-Encoding", "gzip"}}});
  const HttpResponse res = HttpClient().send({.url = server.url("/z")});
  EXPECT_EQ(res.body, "hello through gzip");
  EXPECT_NE(server.last().header("Accept-Encoding").value_or("").find("gzip"), std::string::npos);
}

TEST(HttpClient, FailuresAreNamedByKind) {
  FakeServer server;
  server.on("GET", "/slow", {.body = "late", .delay = 3s});
  const int refused = FakeServer::closed_port();
  struct Case {
    const char* name;
    HttpRequest request;
    HttpFailure kind;
  };
  const Case cases[] = {
      {"refused port",
       {.url = "http://127.0.0.1:" + std::to_string(refused) + "/"},
       HttpFailure::Transport},
      {"whole-call limit", {.url = server.url("/slow")}, HttpFailure::Timeout},
      {"not an address", {.url = "http//nothing here"}, HttpFailure::BadRequest},
      {"other scheme", {.url = "ftp://127.0.0.1/file"}, HttpFailure::BadRequest},
      {"header with a line break",
       {.url = server.url("/slow"), .headers = {{"Authorization", "Bearer a\r\nX-Evil: 1"}}},
       HttpFailure::BadRequest},
      {"header name with a blank",
       {.url = server.url("/slow"), .headers = {{"Bad Name", "v"}}},
       HttpFailure::BadRequest},
  };
  const HttpClient client({.connect = 2s, .whole_call = 300ms});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const HttpError e = send_failure(client, c.request);
    EXPECT_EQ(e.kind(), c.kind) << e.what();
    EXPECT_FALSE(std::string(e.what()).empty());
  }
  // Refused headers never leave the machine.
  server.wait_for(1);
  EXPECT_EQ(server.request_count(), 1u);
}

TEST(HttpClient, CredentialsOfTheAddressNeverReachAnErrorText) {
  const int refused = FakeServer::closed_port();
  const std::string url =
      "http://owner:s3cret-pass@127.0.0.1:" + std::to_string(refused) + "/v1/models";
  const HttpError e = send_failure(HttpClient(), {.url = url});
  EXPECT_EQ(e.kind(), HttpFailure::Transport);
  const std::string text = e.what();
  EXPECT_EQ(text.find("s3cret-pass"), std::string::npos) << text;
  EXPECT_EQ(text.find("owner:"), std::string::npos) << text;

  struct Case {
    const char* url;
    const char* shown;
  };
  const Case cases[] = {
      {"https://user:pw@example.com/v1?k=1", "https://example.com/v1?k=1"},
      {"https://user@example.com", "https://example.com"},
      {"https://example.com/a@b", "https://example.com/a@b"},
      {"http://a:b@c@127.0.0.1:8/x", "http://127.0.0.1:8/x"},
      {"no scheme:pw@host", "no scheme:pw@host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(url_without_credentials(c.url), c.shown);
  }
}

TEST(HttpClient, ProxiesComeFromTheEnvironmentAndNoProxySkipsThem) {
  FakeServer server;
  server.on("GET", "/direct", {.body = "direct"});
  const std::string dead_proxy = "http://127.0.0.1:" + std::to_string(FakeServer::closed_port());
  ScopedEnv proxy("http_proxy", dead_proxy.c_str());
  {
    ScopedEnv none("NO_PROXY", nullptr);
    ScopedEnv none_lower("no_proxy", nullptr);
    EXPECT_EQ(send_failure(HttpClient(), {.url = server.url("/direct")}).kind(),
              HttpFailure::Transport);
  }
  ScopedEnv skip("NO_PROXY", "127.0.0.1,localhost");
  EXPECT_EQ(HttpClient().send({.url = server.url("/direct")}).body, "direct");
}

}  // namespace
}  // namespace tindo
