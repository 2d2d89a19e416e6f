/*
 * Checks how the advisor's address, API key and model name are cleaned, stored and put to use. The
 * first two cases call the cleaning functions directly; the others start a Tindo process, send it
 * commands, mostly with a fake server as the advisor, and compare its answers and the HTTP
 * requests that arrived. Commands need start() to have run first, and save() leaves settings
 * behind that later commands in the same case read, so the order inside a case matters. Error
 * sentences are compared whole, so a change of wording in the app has to be made here too.
 */
#include "advisor/advisor_settings.hpp"

#include <gtest/gtest.h>

#include "base/error.hpp"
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

// Holds the prompt as it stands inside a JSON string, not as a reader sees it: the escapes leave a
// backslash before each inner quote. The byte-for-byte test can therefore join it straight into
// the expected body without encoding it first.
constexpr char kPrompt[] =
    "You are Tindo, a practical business and personal finance advisor for the owner of a small "
    "business in Uganda. The business name, its kind and the owner's name are in the numbers "
    "below under \\\"business\\\"; speak to the owner by name when it is given. All money is in "
    "Uganda shillings (UGX). Reply in the language the user writes in (English, Luganda or "
    "Swahili). Be concise and specific: short sentences, clear next steps, real figures. Use "
    "the numbers provided below and say so when a number you need is missing; never invent "
    "figures. Add the note \\\"This is guidance, not licensed financial advice.\\\" only when the "
    "question is about loans, investments or tax.";

std::string completion(const std::string& content) {
  // In these nested braces the first pair after "choices" becomes an array and the next an object,
  // giving {"choices":[{"message":{...}}]}. dump() also escapes the content, so quotes or line
  // breaks in it still leave valid JSON.
  return json{{"choices", {{{"message", {{"role", "assistant"}, {"content", content}}}}}}}.dump();
}

// An address is either brought to one base form or refused with an exception; an empty one is not
// an error but falls back to the local default.
TEST(AdvisorAddress, IsCleanedAsTyped) {
  struct Case {
    const char* typed;
    const char* saved;
  };
  const Case cases[] = {
      {"\" https://api.example.com/v1/chat/completions/ \"", "https://api.example.com/v1"},
      {"", "http://127.0.0.1:11434/v1"},
      {"  ' '  ", "http://127.0.0.1:11434/v1"},
      {"192.168.1.5:8080/v1", "https://192.168.1.5:8080/v1"},
      {"api.example.com", "https://api.example.com"},
      {"https://api.example.com/v1?key=abc#top", "https://api.example.com/v1"},
      {"https://h.example/v1/completions/completions", "https://h.example/v1"},
      {"https://h.example/v1//", "https://h.example/v1"},
      {"https://generativelanguage.googleapis.com/v1/whatever",
       "https://generativelanguage.googleapis.com/v1beta/openai"},
  };
  for (const Case& c : cases) {
    // The rows share one line of code, so the trace is what tells which of them failed.
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(normalize_advisor_base_url(c.typed), c.saved);
  }
  for (const char* refused : {"localhost:11434", "HTTPS://api.example.com", "ftp://a.example"}) {
    SCOPED_TRACE(refused);
    // EXPECT_THROW checks the type but not the text. The inner handler compares the text and then
    // throws again, because a swallowed exception would make the outer check fail.
    EXPECT_THROW(
        {
          try {
            normalize_advisor_base_url(refused);
          } catch (const Error& e) {
            EXPECT_STREQ(e.what(), "The address must start with http:// or https://");
            throw;
          }
        },
        Error);
  }
}

// One "Bearer" is taken off in any case, and blanks inside the key go too: "BEARER", a tab and
// "sk-x y" give "sk-xy". Only the first prefix goes, so "bearerbearer" leaves "bearer", and a lone
// "Bearer" leaves an empty key.
TEST(AdvisorKeyAndModel, AreCleanedAsPasted) {
  EXPECT_EQ(clean_api_key("Bearer sk-abc123\n"), "sk-abc123");
  EXPECT_EQ(clean_api_key(" \"BEARER\tsk-x y\" "), "sk-xy");
  EXPECT_EQ(clean_api_key("Bearer"), "");
  EXPECT_EQ(clean_api_key("bearerbearer"), "bearer");
  const std::string gemini = kGeminiBaseUrl;
  // For the Gemini address the name loses quotes and "models/", turns to small letters and gets
  // one hyphen for each run of blanks.
  EXPECT_EQ(normalize_model_name(gemini, " 'models/Gemini 2.5   Flash' "), "gemini-2.5-flash");
  // The capital M keeps the prefix from being recognised, so it stays and is merely put in small
  // letters.
  EXPECT_EQ(normalize_model_name(gemini, "Models/Gemini Pro"), "models/gemini-pro");
  // Other services may use names with capitals and blanks, so here just the outer quotes and
  // blanks go.
  EXPECT_EQ(normalize_model_name("https://a.example/v1", " \"My Model\" "), "My Model");
}

// Gives each case its own home folder and fake server, so no settings carry over from one case to
// another. The process is not started here, because a case may need its own environment.
class AdvisorSettingsServe : public ::testing::Test {
 protected:
  // The environment is taken by value so that the fixed clock can be added to the caller's map,
  // replacing any TINDO_NOW in it. The function returns void because ASSERT_TRUE cannot be used in
  // one that returns a value.
  void start(std::map<std::string, std::string> env = {}) {
    env["TINDO_NOW"] = "2026-03-15 10:00:00";
    tindo_ = std::make_unique<ServeProcess>(home_.path(), env);
    ASSERT_TRUE(tindo_->running()) << tindo_->error_output();
  }
  // The key has three forms: std::nullopt leaves apiKey out, nullptr sends a JSON null, and a
  // string sends that string. The first two keep a stored key while the origin stays the same; a
  // string replaces it.
  json save(const std::string& url, const std::string& model, std::optional<json> key) {
    json args = {{"baseUrl", url}, {"model", model}};
    if (key) args["apiKey"] = *key;
    return tindo_->ok("save_advisor_settings", args);
  }

  // Members are destroyed in reverse order, so the process goes before the server it talks to and
  // the folder it works in.
  TempFolder home_;
  FakeServer service_;
  std::unique_ptr<ServeProcess> tindo_;
};

TEST_F(AdvisorSettingsServe, AreSavedNormalisedAndTheKeyNeverShown) {
  start();
  // Nothing has been saved yet, so these are the defaults.
  EXPECT_EQ(
      tindo_->ok("advisor_settings"),
      json::parse(
          R"({"base_url":"http://127.0.0.1:11434/v1","model":"llama3.1","has_api_key":false})"));
  // An empty model is accepted together with the empty address and becomes llama3.1. With another
  // address a blank model is an error, as checked further down.
  EXPECT_EQ(
      save("", "", nullptr),
      json::parse(
          R"({"base_url":"http://127.0.0.1:11434/v1","model":"llama3.1","has_api_key":false})"));
  // The whole answer is compared, so a key shown in any field would make this fail; has_api_key is
  // the one trace of it.
  EXPECT_EQ(
      save("\" https://api.example.com/v1/chat/completions/ \"", " 'gpt-x' ", "Bearer sk-secret\n"),
      json::parse(
          R"({"base_url":"https://api.example.com/v1","model":"gpt-x","has_api_key":true})"));
  // A null or absent key means "unchanged", which lets a form be saved without typing the key
  // again. "Bearer" cleans to an empty string, and that removes the stored key.
  EXPECT_EQ(save("https://api.example.com/v1", "gpt-x", nullptr)["has_api_key"], true);
  EXPECT_EQ(save("https://api.example.com/v1", "gpt-x", std::nullopt)["has_api_key"], true);
  EXPECT_EQ(save("https://api.example.com/v1", "gpt-x", "Bearer")["has_api_key"], false);
  EXPECT_EQ(tindo_->error("save_advisor_settings",
                          {{"baseUrl", "https://api.example.com/v1"}, {"model", "  "}}),
            "Enter the model name. Press Find models to see the names this service offers.");
  EXPECT_EQ(tindo_->error("save_advisor_settings", {{"baseUrl", "localhost:1"}, {"model", "m"}}),
            "The address must start with http:// or https://");
  // Both refused saves came after "gpt-x" was stored, so finding it here shows that a refused save
  // changes nothing.
  EXPECT_EQ(tindo_->ok("advisor_settings")["model"], "gpt-x");
  EXPECT_EQ(tindo_->ok("advisor_settings").dump().find("secret"), std::string::npos);
}

// Compares the request as raw text, then follows which key goes along with it: none, the stored
// one, or the one typed for this test.
TEST_F(AdvisorSettingsServe, TestSendsTheRequestByteForByte) {
  start();
  service_.on("POST", "/v1/chat/completions", {.body = completion("OK")});
  save(service_.url("/v1"), "llama3.1", nullptr);
  // The two slashes are cleaned before the path is added; otherwise the request would miss the
  // path registered above.
  EXPECT_EQ(tindo_->ok("test_advisor", {{"baseUrl", service_.url("/v1//")}, {"model", "llama3.1"}}),
            "It works. llama3.1 answered.");
  const FakeServer::Request sent = service_.last();
  EXPECT_EQ(sent.method, "POST");
  EXPECT_EQ(sent.path, "/v1/chat/completions");
  EXPECT_EQ(sent.header("Content-Type"), "application/json");
  // The key was saved as null on a fresh home, so the header must be absent, not empty.
  EXPECT_EQ(sent.header("Authorization"), std::nullopt);
  // The object keys stand in alphabetical order, "content" before "role" and "messages" before
  // "model". In the raw strings \n is a backslash and an n, as JSON writes a line break. The
  // numbers are {} because a test of the connection carries none of the owner's figures.
  EXPECT_EQ(
      sent.body,
      std::string(R"({"messages":[{"content":")") + kPrompt +
          R"(\n\nThe owner's numbers from the Tindo app, as JSON (all amounts in UGX):\n{}","role":"system"},)"
          R"({"content":"Reply with the single word OK.","role":"user"}],"model":"llama3.1","stream":false,"temperature":0.4})");

  // The stored key goes with the address it was saved for, and nowhere else.
  save(service_.url("/v1"), "llama3.1", "sk-stored");
  // A null key asks for the stored one, which applies because the address is the one it was saved
  // with.
  tindo_->ok("test_advisor",
             {{"baseUrl", service_.url("/v1")}, {"model", "llama3.1"}, {"apiKey", nullptr}});
  EXPECT_EQ(service_.last().header("Authorization"), "Bearer sk-stored");
  // A typed key wins over the stored one and is cleaned in the same way as a saved one.
  tindo_->ok("test_advisor",
             {{"baseUrl", service_.url("/v1")}, {"model", "m"}, {"apiKey", " Bearer sk-typed "}});
  EXPECT_EQ(service_.last().header("Authorization"), "Bearer sk-typed");
  // The request reaches the same fake server, but the host is spelled localhost, so it counts as
  // another origin and the stored key stays behind.
  tindo_->ok(
      "test_advisor",
      {{"baseUrl", "http://localhost:" + std::to_string(service_.port()) + "/v1"}, {"model", "m"}});
  EXPECT_EQ(service_.last().header("Authorization"), std::nullopt);
  EXPECT_EQ(tindo_->error("test_advisor", {{"baseUrl", service_.url("/v1")}, {"model", " "}}),
            "No model is chosen yet. Open Advisor settings, press Find models and pick one.");
  // The four are the tests with no key, the stored key, the typed key and the localhost address.
  // The blank model was refused before anything was sent.
  EXPECT_EQ(service_.request_count(), 4u);
}

// A saved key is sent only to the origin (scheme, host, port) it was saved with.
TEST_F(AdvisorSettingsServe, TheStoredKeyNeverReachesASecondOrigin) {
  start();
  FakeServer second;
  for (FakeServer* server : {&service_, &second}) {
    server->on("POST", "/v1/chat/completions", {.body = completion("Fine.")});
    server->on("POST", "/v2/chat/completions", {.body = completion("Fine.")});
  }
  // The same question is asked after each step. ask_advisor is given no address or key, so it has
  // to use what was saved.
  const json question = {{"messages", {{{"role", "user"}, {"content", "How am I doing?"}}}}};
  // One save followed by one question. The steps build on each other: what a step leaves stored is
  // what the next one starts from.
  struct Step {
    const char* name;
    std::string base_url;
    std::optional<json> key;
    bool has_key;
    FakeServer* reached;
    std::optional<std::string> authorization;
  };
  // Moving from /v1 to /v2 keeps sk-first, since the path is not part of the origin. Another port
  // drops it, and going back does not bring it back: the key is gone from the settings, not just
  // held back. The last step drops sk-second for a changed host name, although the port is the
  // same.
  const Step steps[] = {
      {"saved with its key", service_.url("/v1"), "sk-first", true, &service_, "Bearer sk-first"},
      {"another path of the same origin", service_.url("/v2"), nullptr, true, &service_,
       "Bearer sk-first"},
      {"another port", second.url("/v1"), nullptr, false, &second, std::nullopt},
      {"back to the first origin", service_.url("/v1"), std::nullopt, false, &service_,
       std::nullopt},
      {"a new key for the second origin", second.url("/v1"), "sk-second", true, &second,
       "Bearer sk-second"},
      {"another host name, same port", "http://localhost:" + std::to_string(second.port()) + "/v1",
       nullptr, false, &second, std::nullopt},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(save(step.base_url, "m", step.key)["has_api_key"], step.has_key);
    EXPECT_EQ(tindo_->ok("ask_advisor", question), "Fine.");
    EXPECT_EQ(step.reached->last().header("Authorization"), step.authorization);
  }
  // Looks through all requests the second server received, so a leak in an early step is found
  // even if later ones were right.
  for (const auto& request : second.requests()) {
    EXPECT_NE(request.header("Authorization"), "Bearer sk-first");
  }
}

TEST_F(AdvisorSettingsServe, ModelListIsSortedWithoutRepeats) {
  start();
  struct Case {
    const char* name;
    std::string reply;
    int status;
    json answer;  // a list, or the error text
  };
  // In the first row the id 7 is not a string, so the name is used and loses "models/"; {"x":1}
  // and the bare "s" give nothing, the second "b" is dropped, and "models" is not read because
  // "data" is there. An empty name is kept and sorts first. In the refused row the service quotes
  // the key back, and it is shown as "(your key)".
  const Case cases[] = {
      {"data wins over models",
       R"({"data":[{"id":"b"},{"id":"a"},{"id":"b"},{"id":7,"name":"models/c"},{"x":1},"s"],"models":[{"id":"z"}]})",
       200, json::array({"a", "b", "c"})},
      {"models when no data", R"({"models":[{"name":"m2"},{"name":"m1"},{"name":""}]})", 200,
       json::array({"", "m1", "m2"})},
      {"not JSON", "<html>", 200,
       "This service did not send a list of models. Type the model name instead."},
      {"empty", R"({"data":[]})", 200,
       "This service did not list any models. Type the model name instead."},
      {"refused", R"({"error":{"message":"Invalid API key sk-typed"}})", 401,
       "The service did not accept the API key. Copy the key again and paste it in Advisor "
       "settings. The service said: \"Invalid API key (your key)\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service_.on("GET", "/v1/models", {.status = c.status, .body = c.reply});
    // invoke() hands back the raw answer, because a row may end in a list or in an error.
    const ServeProcess::Answer a = tindo_->invoke(
        "list_advisor_models", {{"baseUrl", service_.url("/v1")}, {"apiKey", "sk-typed"}});
    // The type of the expected value decides the check: an array stands for success, a string for
    // an error sentence.
    if (c.answer.is_array()) {
      EXPECT_EQ(a.body["ok"], c.answer);
    } else {
      EXPECT_EQ(a.body["error"], c.answer);
    }
    EXPECT_EQ(service_.last().method, "GET");
    EXPECT_EQ(service_.last().header("Authorization"), "Bearer sk-typed");
  }
}

// The service's time limit is shortened only here: with it short, a busy machine could run
// out of time carrying the large replies of the table below.
TEST_F(AdvisorSettingsServe, ASlowServiceRunsOutOfTime) {
  start({{"TINDO_ADVISOR_TIME_LIMIT_MS", "1000"}});
  // The reply itself is a good one, so only the time can make this fail: it comes after 4 seconds
  // against a limit of 1.
  service_.on("POST", "/v1/chat/completions", {.body = completion("late"), .delay = 4s});
  EXPECT_EQ(tindo_->error("test_advisor", {{"baseUrl", service_.url("/v1")}, {"model", "m"}}),
            "The advisor took too long to answer. Try again, or choose a smaller model in Advisor "
            "settings.");
}

// Goes through the ways a request can fail and the sentence the user gets for each, including what
// is quoted from the service's own message.
TEST_F(AdvisorSettingsServe, EveryFailureHasItsSentence) {
  start();
  // Nothing listens on this port, so a connection to it is refused at once and no time limit is
  // involved.
  const int closed = FakeServer::closed_port();
  const std::string refused = "http://127.0.0.1:" + std::to_string(closed);
  struct Case {
    const char* name;
    std::string base;
    std::string model;
    // Plays no part in the refused rows, whose address does not lead to the fake server.
    FakeServer::Reply reply;
    // An empty string means that apiKey is left out of the command.
    std::string key;
    std::string error;
  };
  const std::string url = service_.url("/v1");
  const std::string long_message(300, 'x');
  // The wording can outweigh the status: a 400 that speaks of an API key or of a model gets the
  // key or model sentence, while "{}" with 400 gets the general one. Quoted messages have runs of
  // blanks and line breaks joined to one space, and 300 letters are cut to 240. The message may
  // sit under "error", "message" or "detail", even inside an array. A 500 page that is not JSON is
  // not quoted, nor is an error body over 10 MiB.
  const Case cases[] = {
      {"refused, other host",
       refused + "/v1",
       "m",
       {},
       "",
       "Can't reach the advisor at 127.0.0.1:" + std::to_string(closed) +
           ". Check your internet and the address in Advisor settings."},
      {"refused, credentials never shown",
       "http://me:pw@127.0.0.1:" + std::to_string(closed) + "/v1",
       "m",
       {},
       "",
       "Can't reach the advisor at 127.0.0.1:" + std::to_string(closed) +
           ". Check your internet and the address in Advisor settings."},
      {"401 without a key",
       url,
       "m",
       {.status = 401, .body = R"({"error":{"message":"Missing\n  bearer   token"}})"},
       "",
       "This service needs an API key. Open Advisor settings and paste your key. The service "
       "said: \"Missing bearer token\""},
      {"key quoted back",
       url,
       "m",
       {.status = 400, .body = R"({"error":{"message":"Invalid API Key: sk-live-1"}})"},
       "sk-live-1",
       "The service did not accept the API key. Copy the key again and paste it in Advisor "
       "settings. The service said: \"Invalid API Key: (your key)\""},
      {"model words",
       url,
       "gpt-9",
       {.status = 400, .body = R"([{"detail":"model gpt-9 not found"}])"},
       "",
       "The service does not know the model \"gpt-9\". Open Advisor settings, press Find "
       "models and pick one from the list. The service said: \"model gpt-9 not found\""},
      {"404 without a message",
       url,
       "gpt-9",
       {.status = 404, .body = "nope"},
       "",
       "The service does not know the model \"gpt-9\". Open Advisor settings, press Find models "
       "and pick one from the list."},
      {"429",
       url,
       "m",
       {.status = 429, .body = R"({"message":"slow down"})"},
       "",
       "You have reached this service's limit for now, or the free allowance for this model is "
       "used up. Wait a minute, or pick another model in Advisor settings. The service said: "
       "\"slow down\""},
      {"500 not JSON",
       url,
       "m",
       {.status = 500, .body = "<html>oops</html>"},
       "",
       "The advisor service had a problem on its side. Try again in a moment."},
      {"400 no message",
       url,
       "m",
       {.status = 400, .body = "{}"},
       "",
       "The advisor could not answer (error 400). Check the address and model in Advisor "
       "settings."},
      {"message cut at 240",
       url,
       "m",
       {.status = 418, .body = json{{"error", long_message}}.dump()},
       "",
       "The advisor could not answer (error 418). Check the address and model in Advisor "
       "settings. The service said: \"" +
           std::string(240, 'x') + "\""},
      {"over-long body",
       url,
       "m",
       {.body = std::string(10 * 1024 * 1024 + 1, ' '), .content_type = "application/octet-stream"},
       "",
       "The advisor sent a reply Tindo could not read. Check the address in Advisor settings."},
      {"over-long error body",
       url,
       "m",
       {.status = 503,
        .body = "{\"error\":\"" + std::string(10 * 1024 * 1024, 'y') + "\"}",
        .content_type = "application/octet-stream"},
       "",
       "The advisor service had a problem on its side. Try again in a moment."},
      {"not JSON",
       url,
       "m",
       {.body = "Hello"},
       "",
       "The advisor sent a reply Tindo could not read. Check the address in Advisor settings."},
      {"empty answer",
       url,
       "m",
       {.body = completion("   ")},
       "",
       "The advisor sent an empty reply. Try again."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service_.on("POST", "/v1/chat/completions", c.reply);
    json args = {{"baseUrl", c.base}, {"model", c.model}};
    if (!c.key.empty()) args["apiKey"] = c.key;
    EXPECT_EQ(tindo_->error("test_advisor", args), c.error);
  }
  // An address naming Ollama's port gets Ollama's sentences.
  service_.on("POST", "/o:11434/v1/chat/completions", {.status = 404, .body = R"({"error":"x"})"});
  // The text :11434 sits in the path, so the fake server can answer on its own port and still be
  // treated as Ollama. The same 404 elsewhere advises Find models; here it gives the pull command.
  EXPECT_EQ(
      tindo_->error("test_advisor", {{"baseUrl", service_.url("/o:11434/v1")}, {"model", "qwen3"}}),
      "Ollama does not have the model \"qwen3\" yet. Open a terminal, run: ollama pull qwen3 "
      "and try again.");
  EXPECT_EQ(tindo_->error("test_advisor", {{"baseUrl", refused + "/o:11434/v1"}, {"model", "m"}}),
            "Can't reach Ollama. Is it running? Open Ollama and try again.");
}

}  // namespace
}  // namespace tindo
