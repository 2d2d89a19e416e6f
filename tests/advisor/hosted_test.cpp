/*
 * Checks the hosted Ask Tindo service from the app's side: its address, the stored counters,
 * questions, attachments and voice. Most cases start a Tindo process whose hosted address leads to
 * a fake server, then compare both the command's answer and the body that was sent. Several count
 * requests to show that something was refused before it left the machine. The last part holds
 * replies back to show what happens to other commands while the advisor threads wait; release()
 * has to come before those waiting answers are collected.
 */
#include "advisor/hosted.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <future>
#include <thread>

#include "books/settings.hpp"
#include "support/books.hpp"
#include "support/fake_server.hpp"
#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"

// Replies name only the fields a case sets.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace tindo {
namespace {

using nlohmann::json;
using testing::FakeServer;
using testing::ServeProcess;
using testing::TempFolder;
using namespace std::chrono_literals;

// Seeing this sentence means that the checks made before the lock have passed.
constexpr char kLocked[] = "Tindo is locked. Enter your PIN first.";

// Plain http is accepted for this machine alone, with or without a port. An unusable address gives
// no value instead of an exception, and a blank one has no default to fall back on.
TEST(HostedAddress, OnlyHttpsOrTheLoopbackHost) {
  struct Case {
    const char* typed;
    std::optional<std::string> base;
  };
  const Case cases[] = {
      {" https://api.example.com/api/tindo/// ", "https://api.example.com/api/tindo"},
      {"http://127.0.0.1:8080/api/tindo", "http://127.0.0.1:8080/api/tindo"},
      {"http://localhost/api/tindo/", "http://localhost/api/tindo"},
      {"http://api.example.com/api/tindo", std::nullopt},
      {"HTTPS://api.example.com", std::nullopt},
      {"ftp://127.0.0.1/x", std::nullopt},
      {"   ", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(normalize_hosted_base_url(c.typed), c.base);
  }
}

class HostedCounters : public testing::BooksTest {};

// A single sign before the digits is allowed; a blank, a fraction or a second sign makes the whole
// text count as 0. The largest int64_t is still read, while a number too big for it gives 0, not
// the nearest limit.
TEST_F(HostedCounters, ReadAsNumbersOrZero) {
  struct Case {
    const char* stored;
    int64_t read;
  };
  const Case cases[] = {{"12", 12},
                        {"+7", 7},
                        {"-3", -3},
                        {"abc", 0},
                        {" 12", 0},
                        {"1.5", 0},
                        {"", 0},
                        {"++1", 0},
                        {"99999999999999999999", 0},
                        {"9223372036854775807", INT64_MAX}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    set_meta(db(), "hosted_used", c.stored);
    EXPECT_EQ(read_meta_number(db(), "hosted_used"), c.read);
  }
  // This counter was never stored, and that reads as 0 too.
  EXPECT_EQ(read_meta_number(db(), "hosted_limit"), 0);
}

// Each case has its own home folder and fake server, and starts the process itself once it knows
// whether the hosted address should be set.
class HostedServe : public ::testing::Test {
 protected:
  void start(bool hosted = true, std::map<std::string, std::string> env = {}) {
    env["TINDO_NOW"] = "2026-03-15 10:00:00";
    // The slash at the end is deliberate: the cases register /api/tindo/v1/ask, which matches only
    // if that slash is removed before the path is added.
    if (hosted) env["TINDO_HOSTED_URL"] = service_.url("/api/tindo/");
    tindo_ = std::make_unique<ServeProcess>(home_.path(), env);
    ASSERT_TRUE(tindo_->running()) << tindo_->error_output();
  }
  // Returns the whole body so that a caller can look at either "ok" or "error". Without an
  // attachment a null is sent, which counts as no file.
  json ask(const json& messages, const json& attachment = nullptr) {
    return tindo_->invoke("ask_advisor", {{"messages", messages}, {"attachment", attachment}}).body;
  }
  // Wraps the text as a conversation of one user message.
  static json question(const std::string& text) {
    return json::array({{{"role", "user"}, {"content", text}}});
  }

  TempFolder home_;
  FakeServer service_;
  std::unique_ptr<ServeProcess> tindo_;
};

// With an address set, the service is on before anyone has touched the switch, and switching it
// off leaves it available.
TEST_F(HostedServe, SwitchAndStatus) {
  start();
  EXPECT_EQ(tindo_->ok("ask_service"),
            json::parse(R"({"available":true,"on":true,"used":0,"limit":0})"));
  EXPECT_EQ(tindo_->ok("set_ask_service", {{"on", false}}),
            json::parse(R"({"available":true,"on":false,"used":0,"limit":0})"));
  EXPECT_EQ(tindo_->ok("set_ask_service", {{"on", true}}),
            json::parse(R"({"available":true,"on":true,"used":0,"limit":0})"));
}

// Without the address the switch cannot be turned on, and voice and attachments are refused with
// their own sentences instead of being passed to the user's own model.
TEST_F(HostedServe, WithoutAnAddressTheOwnModelAnswers) {
  start(false);
  EXPECT_EQ(tindo_->ok("ask_service"),
            json::parse(R"({"available":false,"on":false,"used":0,"limit":0})"));
  EXPECT_EQ(tindo_->error("set_ask_service", {{"on", true}}),
            "Velmora's Ask Tindo service is not switched on in this copy of Tindo yet.");
  EXPECT_EQ(tindo_->error("speak_answer", {{"text", "Hello"}}),
            "Voice needs Velmora's Ask Tindo service.");
  EXPECT_EQ(ask(question("Hi"), {{"kind", "text"}, {"data", "a,b"}})["error"],
            "Attaching files needs Velmora's Ask Tindo service.");
  EXPECT_EQ(service_.request_count(), 0u);
}

TEST_F(HostedServe, AsksWithTheLastTwelveTurnsAndKeepsTheCounters) {
  start();
  service_.on("POST", "/api/tindo/v1/ask",
              {.body = R"({"reply":"  Save 10,000 a week.  ","used":3,"limit":50})"});
  // Builds 21 messages, numbered 0 to 20. The last twelve are 9 to 20, and number 15 is blank, so
  // eleven are sent.
  json messages = json::array();
  messages.push_back({{"role", "user"}, {"content", "The only real question"}});
  for (int i = 1; i < 20; ++i) {
    // Odd turns are the assistant's. Even ones carry the role "system", which is sent on as
    // "user", as turn 10 shows below.
    messages.push_back({{"role", i % 2 ? "assistant" : "system"},
                        {"content", i == 15 ? "   " : "turn " + std::to_string(i)}});
  }
  // The last message is an array with the role first and the text second, not an object; that form
  // is accepted as well. Its 5000 letters are cut to 4000.
  messages.push_back(json::array({"user", std::string(5000, 'q')}));
  EXPECT_EQ(ask(messages)["ok"], "Save 10,000 a week.");

  const FakeServer::Request sent = service_.last();
  EXPECT_EQ(sent.path, "/api/tindo/v1/ask");
  EXPECT_EQ(sent.header("Content-Type"), "application/json");
  const json body = json::parse(sent.body);
  // "attachment" would sort before "code", so this start of the body also shows that none was
  // sent.
  EXPECT_EQ(sent.body.find(R"({"code":"","device":")"), 0u) << "keys in byte order";
  const std::string device = body["device"];
  EXPECT_EQ(device.size(), 32u);
  EXPECT_FALSE(body.contains("attachment"));
  ASSERT_EQ(body["messages"].size(), 11u);  // turns 9 to 20, less the blank one
  EXPECT_EQ(body["messages"][0], json::parse(R"({"content":"turn 9","role":"assistant"})"));
  EXPECT_EQ(body["messages"][1], json::parse(R"({"content":"turn 10","role":"user"})"));
  EXPECT_EQ(body["messages"][10]["content"], std::string(4000, 'q'));
  EXPECT_EQ(body["snapshot"]["today"], "2026-03-15");
  EXPECT_EQ(body["snapshot"].size(), 12u);
  EXPECT_EQ(tindo_->ok("ask_service"),
            json::parse(R"({"available":true,"on":true,"used":3,"limit":50})"));

  // The identity lives beside the books, private, and stays the same.
  const auto file = home_.path() / "data" / "com.velmorasoftware.tindo" / "device-id";
  // The word struct is needed because stat is also the name of the function called next.
  struct stat info {};
  ASSERT_EQ(stat(file.c_str(), &info), 0);
  // The mask leaves out the file type bits, so just the permissions are compared: read and write
  // for the owner, nothing for others.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  // A second question has to read the stored identity, not make a new one.
  ask(question("Again"));
  EXPECT_EQ(json::parse(service_.last().body)["device"], device);

  // An answer without counters stores 0; a blank one stores nothing.
  service_.once("POST", "/api/tindo/v1/ask", {.body = R"({"reply":"Fine","used":3.5})"});
  // 3.5 is not a whole number and "limit" is missing, so both counters become 0 and replace the 3
  // and 50 from before.
  EXPECT_EQ(ask(question("x"))["ok"], "Fine");
  EXPECT_EQ(tindo_->ok("ask_service"),
            json::parse(R"({"available":true,"on":true,"used":0,"limit":0})"));
  service_.once("POST", "/api/tindo/v1/ask", {.body = R"({"reply":"   ","used":9,"limit":9})"});
  EXPECT_EQ(ask(question("x"))["error"],
            "Velmora's Ask Tindo service sent an empty answer. Try again.");
  // The blank answer carried 9. The 0 shows that counters are taken over only together with a
  // usable reply.
  EXPECT_EQ(tindo_->ok("ask_service")["used"], 0);

  // The user's message is blank and the other is the assistant's, so no question is left to send.
  EXPECT_EQ(ask(json::array({{{"role", "user"}, {"content", "  "}},
                             {{"role", "assistant"}, {"content", "hi"}}}))["error"],
            "Type a question first");
}

TEST_F(HostedServe, FailuresOfTheService) {
  start();
  struct Case {
    const char* name;
    FakeServer::Reply reply;
    std::string error;
  };
  // The service's own error text is shown, trimmed and cut to 300 characters. If there is none to
  // read, because the body is not JSON or is over 10 MiB, the sentence gives the status number
  // instead. A successful status with an unreadable body counts as an empty answer.
  const Case cases[] = {
      {"error text",
       {.status = 402, .body = R"({"error":"  Your free questions are used up.  "})"},
       "Your free questions are used up."},
      {"not JSON",
       {.status = 500, .body = "<html>"},
       "Velmora's Ask Tindo service had a problem (number 500). Try again later."},
      {"long error",
       {.status = 400, .body = json{{"error", std::string(400, 'e')}}.dump()},
       std::string(300, 'e')},
      {"over-long body",
       {.status = 413,
        .body = "{\"error\":\"" + std::string(10 * 1024 * 1024, 'e') + "\"}",
        .content_type = "application/octet-stream"},
       "Velmora's Ask Tindo service had a problem (number 413). Try again later."},
      {"reply not JSON",
       {.body = "hello"},
       "Velmora's Ask Tindo service sent an empty answer. Try again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service_.once("POST", "/api/tindo/v1/ask", c.reply);
    EXPECT_EQ(ask(question("How is business?"))["error"], c.error);
  }
}

TEST_F(HostedServe, AnUnreachableServiceIsLoggedWithoutTheQuestion) {
  const int closed = FakeServer::closed_port();
  // This case does not call start(), since that would point Tindo at the fake server, which does
  // answer.
  TempFolder home;
  ServeProcess tindo(home.path(), {{"TINDO_HOSTED_URL",
                                    "http://127.0.0.1:" + std::to_string(closed) + "/api/tindo"}});
  ASSERT_TRUE(tindo.running());
  EXPECT_EQ(
      tindo.error("ask_advisor", {{"messages", question("my secret question")}}),
      "Tindo could not reach Velmora's Ask Tindo service. Check your internet and try again.");
  // Read after the failed question, so the log line is already there. The word "secret" was put in
  // the question as a marker to search for.
  const std::string log = tindo.error_output();
  EXPECT_NE(log.find("[tindo hosted] "), std::string::npos) << log;
  EXPECT_EQ(log.find("secret"), std::string::npos) << log;
}

TEST_F(HostedServe, AttachmentsAreCheckedBeforeTheLock) {
  start();
  service_.on("POST", "/api/tindo/v1/ask", {.body = R"({"reply":"Seen"})"});
  // A tab and a delete character among 100 characters leave 98 letters once they are removed, and
  // the cut then gives 80. Cutting first would leave 78, so the expected name also fixes the order
  // of the two steps.
  std::string named(100, 'n');
  named[3] = '\t';
  named[10] = '\x7f';
  EXPECT_EQ(ask(question("Read this"),
                {{"kind", "text"}, {"data", std::string(50000, 'd')}, {"name", named}})["ok"],
            "Seen");
  const json sent = json::parse(service_.last().body)["attachment"];
  EXPECT_EQ(service_.last().body.find(R"({"attachment":{"data":")"), 0u);
  // The 50,000 characters of text are cut to 40,000 without an error.
  EXPECT_EQ(sent["data"].get<std::string>().size(), 40000u);
  EXPECT_EQ(sent["kind"], "text");
  EXPECT_EQ(sent["name"], std::string(80, 'n'));
  ask(question("Photo"), {{"kind", "image"}, {"data", "data:image/png;base64,AAAA"}});
  // An attachment without a name is sent as "file".
  EXPECT_EQ(json::parse(service_.last().body)["attachment"]["name"], "file");

  // From here on Tindo is locked. A bad file must still get its own sentence, and a good one the
  // lock's, which shows which check comes first.
  tindo_->ok("set_pin", {{"current", nullptr}, {"pin", "2468"}});
  EXPECT_EQ(tindo_->ok("lock_now"), true);
  const size_t sent_before = service_.request_count();
  struct Case {
    const char* name;
    json attachment;
    std::string error;
  };
  // The limit is on the length of the data: 4,000,000 characters pass and one more is refused. The
  // kind has to be in small letters, and data that does not look like its kind, such as "hello"
  // for a PDF, is refused.
  const Case cases[] = {
      {"too big",
       {{"kind", "text"}, {"data", std::string(4'000'001, 'd')}},
       "That file is too big. Attach one under 3 MB."},
      {"empty", {{"kind", "text"}, {"data", ""}}, "That file is empty."},
      {"not an object", "data", "That file is empty."},
      {"GIF",
       {{"kind", "image"}, {"data", "data:image/gif;base64,AAAA"}},
       "Tindo can attach photos, PDFs and text files such as CSV."},
      {"capital kind",
       {{"kind", "TEXT"}, {"data", "a"}},
       "Tindo can attach photos, PDFs and text files such as CSV."},
      {"PDF as text",
       {{"kind", "pdf"}, {"data", "hello"}},
       "Tindo can attach photos, PDFs and text files such as CSV."},
      {"exactly 4,000,000 bytes",
       {{"kind", "text"}, {"data", std::string(4'000'000, 'd')}},
       kLocked},
      {"no file", nullptr, kLocked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ask(question("Read this"), c.attachment)["error"], c.error);
  }
  // Neither the bad files nor the good one sent anything while Tindo was locked.
  EXPECT_EQ(service_.request_count(), sent_before);
}

// While every advisor thread waits on a silent service, a question queued behind them is
// answered when its time limit runs out, and is never sent.
TEST_F(HostedServe, AQuestionQueuedPastItsTimeLimitIsEnded) {
  start(true, {{"TINDO_ADVISOR_TIME_LIMIT_MS", "1000"}});
  FakeServer::Reply silent{.body = R"({"audio":"data:audio/mpeg;base64,SUQz"})"};
  // A held reply is not sent until release() is called.
  silent.hold = true;
  service_.on("POST", "/api/tindo/v1/speak", silent);
  // Has to equal the number of advisor threads in the app. With a thread left over, a question
  // would be sent instead of waiting in the queue.
  constexpr int kAdvisorThreads = 6;
  std::vector<std::future<json>> voices;
  for (int i = 0; i < kAdvisorThreads; ++i) {
    // std::launch::async gives each call its own thread. A deferred call would not run until
    // get(), and the threads would never be filled.
    voices.push_back(std::async(std::launch::async, [&] {
      return tindo_->invoke("speak_answer", {{"text", "Hello"}}).body;
    }));
  }
  // The questions may be asked only after all six voice requests have arrived; before that, one
  // could take a free thread.
  ASSERT_TRUE(service_.wait_for(kAdvisorThreads));
  std::vector<std::future<json>> questions;
  for (int i = 0; i < 4; ++i) {
    questions.push_back(
        std::async(std::launch::async, [&] { return ask(question("How am I doing?")); }));
  }
  // Only a hang guard: the questions must be answered while the service is still silent.
  for (auto& q : questions)
    ASSERT_EQ(q.wait_for(std::chrono::minutes(2)), std::future_status::ready);
  for (auto& q : questions) {
    EXPECT_EQ(q.get(), json({{"error",
                              "The advisor is still busy with earlier questions. Wait for their "
                              "answers, then ask again."}}));
  }
  // The count is still that of the voice requests, so no question got through.
  EXPECT_EQ(service_.request_count(), size_t{kAdvisorThreads});
  // Must come before the get() calls below, which would otherwise wait for replies that are still
  // held. The voice requests outlast the one-second limit and still get their sound.
  service_.release();
  for (auto& v : voices) EXPECT_EQ(v.get(), json({{"ok", "data:audio/mpeg;base64,SUQz"}}));
}

TEST_F(HostedServe, Voice) {
  start();
  service_.on("POST", "/api/tindo/v1/speak",
              {.body = R"({"audio":"data:audio/mpeg;base64,SUQz"})"});
  service_.on("POST", "/api/tindo/v1/listen", {.body = R"({"text":"  How much is left?  "})"});
  // The 1000 letters are accepted and cut to 900 before sending.
  EXPECT_EQ(tindo_->ok("speak_answer", {{"text", std::string(1000, 'a')}}),
            "data:audio/mpeg;base64,SUQz");
  const json spoken = json::parse(service_.last().body);
  EXPECT_EQ(service_.last().body.find(R"({"code":"","device":")"), 0u);
  EXPECT_EQ(spoken["text"], std::string(900, 'a'));
  EXPECT_EQ(tindo_->error("speak_answer", {{"text", "   "}}), "There is nothing to read aloud.");

  struct Case {
    const char* name;
    std::string reply;
    json answer;
  };
  // Just the start "data:audio/" is looked at, so the bare prefix passes as sound; an image or a
  // missing field is refused.
  const Case speech[] = {
      {"bare prefix", R"({"audio":"data:audio/"})", {{"ok", "data:audio/"}}},
      {"image",
       R"({"audio":"data:image/png;base64,AA"})",
       {{"error", "The voice sent no sound. Try again."}}},
      {"missing", R"({})", {{"error", "The voice sent no sound. Try again."}}},
  };
  for (const Case& c : speech) {
    SCOPED_TRACE(c.name);
    service_.once("POST", "/api/tindo/v1/speak", {.body = c.reply});
    EXPECT_EQ(tindo_->invoke("speak_answer", {{"text", "Hello"}}).body, c.answer);
  }

  EXPECT_EQ(tindo_->ok("hear_question", {{"audio", "data:audio/wav;base64,UklGRg=="}}),
            "How much is left?");
  // The recording is passed on unchanged, while the text that comes back is trimmed.
  EXPECT_EQ(json::parse(service_.last().body)["audio"], "data:audio/wav;base64,UklGRg==");
  const size_t calls = service_.request_count();
  // This recording is refused for its type before anything is sent, which the count confirms.
  EXPECT_EQ(tindo_->error("hear_question", {{"audio", "data:audio/webm;base64,GkXf"}}),
            "Tindo could not hear that. Hold the microphone button and speak again.");
  EXPECT_EQ(service_.request_count(), calls);
  service_.once("POST", "/api/tindo/v1/listen", {.body = R"({"text":"   "})"});
  // A WAV prefix with no data after it does go to the service; here it is the blank text in the
  // reply that gives the error.
  EXPECT_EQ(tindo_->error("hear_question", {{"audio", "data:audio/wav;base64,"}}),
            "Tindo did not hear any words. Speak again a little closer.");

  // Both inputs are bad as well, yet the answer is about the service, so the switch is checked
  // before the input.
  tindo_->ok("set_ask_service", {{"on", false}});
  EXPECT_EQ(tindo_->error("speak_answer", {{"text", "  "}}),
            "Voice needs Velmora's Ask Tindo service.");
  EXPECT_EQ(tindo_->error("hear_question", {{"audio", "x"}}),
            "Voice needs Velmora's Ask Tindo service.");
}

// A question that waits on a slow service never holds back unlock or the other commands.
TEST_F(HostedServe, SlowQuestionsDoNotHoldBackUnlock) {
  start();
  tindo_->ok("set_pin", {{"current", nullptr}, {"pin", "2468"}});
  service_.on("POST", "/api/tindo/v1/ask", {.body = R"({"reply":"Late answer"})", .hold = true});
  // As many as there are advisor threads, so each of them is kept waiting.
  constexpr int kQuestions = 6;
  std::vector<std::future<json>> waiting;
  for (int i = 0; i < kQuestions; ++i) {
    waiting.push_back(std::async(std::launch::async, [&] { return ask(question("Slow?")); }));
  }
  // Without this wait the commands below might run before the questions had taken the threads.
  ASSERT_TRUE(service_.wait_for(kQuestions));
  EXPECT_EQ(tindo_->ok("lock_now"), true);
  EXPECT_EQ(tindo_->ok("unlock", {{"pin", "2468"}}), true);
  EXPECT_EQ(tindo_->ok("chat_list"), json::array());
  service_.release();
  // These questions were sent before the lock, and locking in between does not cost them their
  // answers.
  for (auto& w : waiting) EXPECT_EQ(w.get()["ok"], "Late answer");
}

}  // namespace
}  // namespace tindo
