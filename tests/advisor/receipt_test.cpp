/*
 * Checks how a photo of a receipt becomes a draft transaction, on two levels. The ReceiptReply
 * tests call the parser directly with model answers, good and bad, and a fixed day. The
 * ReceiptServe tests run the whole process against a fake service, once as the owner's own chat
 * service and once as the hosted one, and look at the request as well as the draft. Both routes
 * end in the same kind of draft, but they differ in path, request body and in how the answer is
 * wrapped.
 */
#include "advisor/receipt.hpp"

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

// The day that dates are judged against. Later dates and those 400 or more days back are dropped
// from the draft, so moving this day changes what the cases below expect.
constexpr char kReceiptDay[] = "2026-03-15";

// Turns the thrown message into a value that can be compared. An answer that parses after all
// gives "(no error)", which matches no expected sentence, so the case fails with a readable
// difference.
std::string parse_error(const std::string& answer) {
  try {
    parse_receipt_reply(answer, kReceiptDay);
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(ReceiptReply, BecomesADraft) {
  struct Case {
    const char* answer;
    const char* draft;  // receipt_draft_json, category_id still null
    const char* hint;   // category name, or ""
  };
  // Only the total is required. In the first case the words around the braces are skipped, -4500
  // loses its sign, and the blank item and the number among the items are left out. In the others
  // 4999.5 rounds to 5000, "UGX 12,500" gives 12500, and a paid_by of "NULL", 5 or "" becomes
  // null. The date 2026-03-16 is tomorrow, so it is dropped while the rest of the draft is kept.
  const Case cases[] = {
      {"Here it is:\n{\"date\":\"2026-03-15\",\"shop\":\"  Capital Shoppers  \",\"total\":-4500,"
       "\"items\":[\"Rice\",\" \",7,\" Sugar \"],\"paid_by\":\"Mobile Money\"}\nThanks!",
       R"({"date":"2026-03-15","payee":"Capital Shoppers","amount":4500,"note":"Receipt: Rice, Sugar","paid_by":"mobile money","category_id":null})",
       "Food & Groceries"},
      {R"({"total":4999.5,"date":"2025-02-09","paid_by":"NULL"})",
       R"({"date":"2025-02-09","payee":"","amount":5000,"note":"From a receipt photo","paid_by":null,"category_id":null})",
       ""},
      {R"({"total":"UGX 12,500","date":"2025-02-08","shop":"   ","paid_by":5})",
       R"({"date":null,"payee":"","amount":12500,"note":"From a receipt photo","paid_by":null,"category_id":null})",
       ""},
      {R"({"total":100,"date":"2026-03-16","paid_by":""})",
       R"({"date":null,"payee":"","amount":100,"note":"From a receipt photo","paid_by":null,"category_id":null})",
       ""},
      {R"({"total":100,"date":"15/03/2026","shop":"Shell Kira Road","items":["fuel"]})",
       R"({"date":"2026-03-15","payee":"Shell Kira Road","amount":100,"note":"Receipt: fuel","paid_by":null,"category_id":null})",
       "Transport & Fuel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const ParsedReceipt parsed = parse_receipt_reply(c.answer, kReceiptDay);
    EXPECT_EQ(receipt_draft_json(parsed.draft).dump(), c.draft);
    // The parser has no database, so it returns a category name and leaves category_id null. The
    // id is filled in later, as the test with the owner's service shows.
    EXPECT_EQ(parsed.category_name.value_or(""), c.hint);
  }
  // Limits: 75 letters of the shop are cut to 60, and only the first six of the eight items reach
  // the note.
  const ParsedReceipt long_one = parse_receipt_reply(
      json{{"total", 1},
           {"shop", std::string(75, 's')},
           {"items", {"one", "two", "three", "four", "five", "six", "seven", "eight"}}}
          .dump(),
      kReceiptDay);
  EXPECT_EQ(long_one.draft.payee, std::string(60, 's'));
  EXPECT_EQ(long_one.draft.note, "Receipt: one, two, three, four, five, six");
  const std::string item(60, 'i');
  // The full note would have 9 + 60 + 2 + 60 + 2 + 60 = 193 characters. Cut to 140, it ends seven
  // letters into the third item.
  EXPECT_EQ(
      parse_receipt_reply(json{{"total", 1}, {"items", {item, item, item}}}.dump(), kReceiptDay)
          .draft.note,
      ("Receipt: " + item + ", " + item + ", " + item).substr(0, 140));
}

TEST(ReceiptReply, FailuresHaveSentences) {
  struct Case {
    const char* answer;
    const char* error;
  };
  // Three stages fail in turn. Without both an opening and a closing brace the receipt counts as
  // unread. With both, but in the wrong order or around text that is not JSON, the answer counts
  // as unreadable. Valid JSON whose total is zero, missing, a boolean or a word without digits
  // counts as having no total.
  const Case cases[] = {
      {"I cannot read this",
       "The AI could not read this receipt. Try a clearer photo, flat and in good light."},
      {"{\"total\": 5",
       "The AI could not read this receipt. Try a clearer photo, flat and in good light."},
      {"} backwards {", "The AI's answer could not be read. Try again."},
      {"{total: 5}", "The AI's answer could not be read. Try again."},
      {R"({"total":0})", "No total was found on this photo. Is it a receipt? Try a clearer photo."},
      {R"({"total":true})",
       "No total was found on this photo. Is it a receipt? Try a clearer photo."},
      {R"({"total":"none"})",
       "No total was found on this photo. Is it a receipt? Try a clearer photo."},
      {R"({"items":["Bread"]})",
       "No total was found on this photo. Is it a receipt? Try a clearer photo."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(parse_error(c.answer), c.error);
  }
  // 399 days ago is kept, 400 days ago is not.
  EXPECT_EQ(parse_receipt_reply(R"({"total":1,"date":"2025-02-09"})", kReceiptDay).draft.date,
            "2025-02-09");
  EXPECT_EQ(parse_receipt_reply(R"({"total":1,"date":"2025-02-08"})", kReceiptDay).draft.date,
            std::nullopt);
}

// The size is the length of the whole string, with the 23 characters of the prefix included. At
// 4,000,000 that leaves 3,999,977 letters of picture data. A size below 23 would cut the prefix
// itself.
std::string image(size_t size) {
  std::string data = "data:image/jpeg;base64,";
  data.resize(size, 'A');
  return data;
}

class ReceiptServe : public ::testing::Test {
 protected:
  // Each test calls this itself instead of using SetUp, because the choice of service is read from
  // the environment and has to be made before the process starts. TINDO_NOW pins the clock, so the
  // dates in the replies stay within the accepted range.
  void start(bool hosted) {
    std::map<std::string, std::string> env = {{"TINDO_NOW", "2026-03-15 10:00:00"}};
    if (hosted) env["TINDO_HOSTED_URL"] = service_.url("/api/tindo");
    tindo_ = std::make_unique<ServeProcess>(home_.path(), env);
    ASSERT_TRUE(tindo_->running()) << tindo_->error_output();
  }
  json read(const std::string& photo) {
    return tindo_->invoke("read_receipt", {{"image", photo}}).body;
  }

  // The process is declared last so that it is destroyed first, before the server and the folder
  // it works with.
  TempFolder home_;
  FakeServer service_;
  std::unique_ptr<ServeProcess> tindo_;
};

TEST_F(ReceiptServe, ThroughTheOwnersService) {
  start(false);
  // The space after the model name is trimmed on saving, as the settings below show. Saving a
  // service does not turn on the reading of photos.
  tindo_->ok("save_advisor_settings",
             {{"baseUrl", service_.url("/v1")}, {"model", "llava "}, {"apiKey", "sk-1"}});
  EXPECT_EQ(tindo_->ok("receipt_settings"),
            json::parse(R"({"enabled":false,"service":"127.0.0.1:)" +
                        std::to_string(service_.port()) + R"(","model":"llava"})"));
  // The text is no picture, yet the answer is about the switch, so the switch is checked first.
  EXPECT_EQ(read("not a picture")["error"],
            "Reading receipt photos is off. Turn it on in Settings first.");
  EXPECT_EQ(tindo_->ok("save_receipt_settings", {{"enabled", true}})["enabled"], true);

  const std::string answer =
      "Sure! {\"date\": \"2026-03-10\", \"shop\": \"Shell Kira Road\", \"total\": 45000, "
      "\"items\": [\"Petrol\"], \"paid_by\": \"Cash\"}";
  // The innermost extra braces make "choices" an array with one object. With one pair fewer,
  // nlohmann::json would build a plain object.
  service_.on("POST", "/v1/chat/completions",
              {.body = json{{"choices", {{{"message", {{"content", answer}}}}}}}.dump()});
  const std::string photo = "data:image/jpeg;base64,/9j/4AAQ";
  const json draft = read(photo)["ok"];
  // 3 is the seeded "Transport & Fuel".
  EXPECT_EQ(draft, json::parse(R"({"date":"2026-03-10","payee":"Shell Kira Road","amount":45000,
      "note":"Receipt: Petrol","paid_by":"cash","category_id":3})"));
  const FakeServer::Request sent = service_.last();
  EXPECT_EQ(sent.header("Authorization"), "Bearer sk-1");
  // The whole body is compared as text. Its keys stand in alphabetical order, because
  // nlohmann::json sorts them, and the photo is passed on unchanged.
  EXPECT_EQ(
      sent.body,
      R"({"messages":[{"content":[{"text":"This is a photo of a shop receipt or invoice from Uganda. Read it and answer with JSON only, no other words: {\"date\": \"YYYY-MM-DD or null\", \"shop\": \"who was paid\", \"total\": whole number of Uganda shillings paid, \"items\": [\"short item names\"], \"paid_by\": \"cash\" or \"mobile money\" or \"card\" or null}. If the picture is not a receipt, answer {\"total\": 0}.","type":"text"},{"image_url":{"url":"data:image/jpeg;base64,/9j/4AAQ"},"type":"image_url"}],"role":"user"}],"model":"llava","temperature":0})");

  // Books kept in another currency ask for the total in that currency.
  const std::pair<const char*, const char*> currencies[] = {{"KES", "Kenya shillings"},
                                                            {"RWF", "Rwanda francs"}};
  for (const auto& [code, name] : currencies) {
    SCOPED_TRACE(code);
    tindo_->ok("save_locale", {{"currency", code}, {"language", "en"}});
    EXPECT_TRUE(read(photo).contains("ok"));
    // The text part comes before the picture in the content list, so it is at index 0.
    const std::string asked =
        json::parse(service_.last().body)["messages"][0]["content"][0]["text"];
    EXPECT_NE(asked.find("a shop receipt or invoice from East Africa."), std::string::npos)
        << asked;
    EXPECT_NE(asked.find(std::string("whole number of ") + name + " paid"), std::string::npos)
        << asked;
    EXPECT_EQ(asked.find("Uganda"), std::string::npos) << asked;
  }
  // Puts the currency back, so the cases below run with the same settings as the first read.
  tindo_->ok("save_locale", {{"currency", "UGX"}, {"language", "en"}});

  const size_t calls = service_.request_count();
  struct Case {
    const char* name;
    std::string photo;
    std::string error;
  };
  const Case cases[] = {
      {"PDF", "data:application/pdf;base64,AAAA", "That file is not a picture."},
      {"too big", image(4'000'001),
       "The photo is too big. Try again; Tindo makes it smaller first."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read(c.photo)["error"], c.error);
  }
  EXPECT_EQ(service_.request_count(), calls);
  // Exactly at the limit the photo is still sent, which together with the case above fixes the
  // border between 4,000,000 and 4,000,001 characters.
  EXPECT_TRUE(read(image(4'000'000)).contains("ok"));

  // A reply set with once serves a single request and comes before the lasting one. Each failure
  // is therefore set right before the read that uses it.
  service_.once("POST", "/v1/chat/completions", {.body = "not json"});
  EXPECT_EQ(read(photo)["error"], "The AI sent an answer Tindo could not read.");
  service_.once("POST", "/v1/chat/completions", {.body = R"({"choices":[]})"});
  EXPECT_EQ(read(photo)["error"], "The AI sent an empty answer. Try again.");
  service_.once("POST", "/v1/chat/completions", {.status = 404, .body = "{}"});
  EXPECT_EQ(
      read(photo)["error"],
      "The service does not know the model \"llava\". Open Advisor settings, press Find models "
      "and pick one from the list.");
}

TEST_F(ReceiptServe, ThroughTheHostedService) {
  start(true);
  EXPECT_EQ(tindo_->ok("receipt_settings"),
            json::parse(R"({"enabled":false,"service":"Velmora's Ask Tindo service","model":""})"));
  tindo_->ok("save_receipt_settings", {{"enabled", true}});
  // The receipt is wrapped twice: the service answers with JSON, and its "reply" is a string that
  // holds the model's JSON, here with spaces around it.
  service_.on(
      "POST", "/api/tindo/v1/receipt",
      {.body =
           R"({"reply":" {\"total\": \"UGX 12,500\", \"shop\": \"Mama Rose\", \"date\": \"2026-03-14\"} ","used":4,"limit":20})"});
  const std::string photo = "data:image/jpeg;base64,/9j/";
  EXPECT_EQ(read(photo)["ok"],
            json::parse(R"({"date":"2026-03-14","payee":"Mama Rose","amount":12500,
      "note":"From a receipt photo","paid_by":null,"category_id":null})"));
  const FakeServer::Request sent = service_.last();
  EXPECT_EQ(sent.path, "/api/tindo/v1/receipt");
  const json body = json::parse(sent.body);
  EXPECT_EQ(body["image"], photo);
  EXPECT_EQ(body["code"], "");
  EXPECT_EQ(body["device"].get<std::string>().size(), 32u);
  // The count comes from the receipt reply, so photos and questions report the same usage figure.
  EXPECT_EQ(tindo_->ok("ask_service")["used"], 4);

  // A blank reply is an error, and its count of 9 is not taken over: the figure stays at 4.
  service_.once("POST", "/api/tindo/v1/receipt", {.body = R"({"reply":"  ","used":9})"});
  EXPECT_EQ(read(photo)["error"], "The receipt reader sent an empty answer. Try again.");
  EXPECT_EQ(tindo_->ok("ask_service")["used"], 4);
  service_.once("POST", "/api/tindo/v1/receipt",
                {.status = 402, .body = R"({"error":"No more photos this month."})"});
  // For this status the service's own sentence is shown to the user as it is.
  EXPECT_EQ(read(photo)["error"], "No more photos this month.");
}

}  // namespace
}  // namespace tindo
