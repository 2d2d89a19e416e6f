#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>

#include "base/db.hpp"
#include "books/schema.hpp"
#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"

namespace tindo {
namespace {

using nlohmann::json;
using testing::ServeProcess;
using testing::TempFolder;

// Books with a client who owes, a pending order and a remembered payee, made before the
// program starts.
void write_books(const TempFolder& home) {
  const auto folder = home.path() / "data" / "com.velmorasoftware.tindo";
  std::filesystem::create_directories(folder);
  auto db = open_database_file(folder / "tindo.db");
  init_books(*db);
  db->exec(
      "INSERT INTO clients(name, phone) VALUES ('Kato Furniture', '0772 111 222');"
      "INSERT INTO receivables(client_id, description, amount, due_date) "
      "VALUES (1, 'Chairs', 80000, '2026-12-01');"
      "INSERT INTO orders(date, customer, product, qty, sale_total, supplier_cost) "
      "VALUES ('2026-12-02', 'Juma Traders', 'Table', 1, 45000, 20000);"
      "INSERT INTO payee_rules(pattern, category_id, scope) VALUES ('shell kampala', 1, "
      "'business');");
}

const char kPaste[] =
    "Y'ello. You have received UGX 80,000 from KATO FURNITURE (256772111222) on 2026-12-10. "
    "Your new balance is UGX 95,000. Financial Transaction Id: 1000000001.\n\n"
    "Y'ello. You have received UGX 45,000 from JUMA on 2026-12-11. Your new balance is "
    "UGX 140,000. Financial Transaction Id: 1000000002.\n"
    "\n"
    "You have paid UGX 30,000 to SHELL KAMPALA on 2026-12-12. Fee UGX 500. Balance UGX 109,500. "
    "MTN Transaction ID: 1000000003\n\n"
    "Not a payment at all";

TEST(MomoServe, PastedMessagesAreProposedSavedAndShownOnTheWallets) {
  TempFolder home;
  write_books(home);
  ServeProcess tindo(home.path(), {{"TINDO_NOW", "2026-12-13 10:00:00"}});
  ASSERT_TRUE(tindo.running()) << tindo.error_output();

  const json items = tindo.ok("parse_sms", {{"text", kPaste}});
  ASSERT_EQ(items.size(), 3u);
  for (const auto& item : items) {
    EXPECT_EQ(item["provider"], "MTN MoMo");
    EXPECT_EQ(item["account_id"], 2);
    EXPECT_EQ(item["duplicate"], false);
  }
  EXPECT_EQ(items[0]["matched"], json::parse(R"({"kind":"owed","id":1,"name":"Kato Furniture",
      "what":"Chairs","due":80000,"exact":true,"by_name":true})"));
  EXPECT_EQ(items[1]["matched"]["kind"], "order");
  EXPECT_EQ(items[1]["matched"]["what"], "1 x Table");
  // The remembered payee wins over the keyword guess (fuel).
  EXPECT_EQ(items[2]["category_id"], 1);
  EXPECT_EQ(items[2]["scope"], "business");
  EXPECT_EQ(items[2]["fee"], 500);

  const json saved = tindo.ok("import_parsed", {{"items", items}});
  EXPECT_EQ(saved["saved"], 3);
  EXPECT_EQ(saved["matched"], 2);
  const json owed = tindo.ok("owed");
  ASSERT_EQ(owed["items"].size(), 1u);
  EXPECT_EQ(owed["items"][0]["status"], "paid");
  EXPECT_EQ(owed["items"][0]["received"], 80000);

  bool shown = false;
  for (const auto& wallet : tindo.ok("home_wallets")) {
    if (wallet["id"] != 2) continue;
    shown = true;
    EXPECT_EQ(wallet["sms_balance"], 109500);
    EXPECT_EQ(wallet["sms_date"], "2026-12-12");
  }
  EXPECT_TRUE(shown);

  for (const auto& again : tindo.ok("parse_sms", {{"text", kPaste}})) {
    EXPECT_EQ(again["duplicate"], true);
    EXPECT_TRUE(again["matched"].is_null());
  }
  EXPECT_EQ(tindo.ok("import_parsed", {{"items", tindo.ok("parse_sms", {{"text", kPaste}})}}),
            json::parse(R"({"saved":0,"matched":0})"));
}

TEST(MomoServe, StatementsWithAndWithoutAMappingImportOnce) {
  TempFolder home;
  ServeProcess tindo(home.path(), {{"TINDO_NOW", "2026-12-13 10:00:00"}});
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  const std::string statement =
      "Date,Description,Amount\n"
      "2026-12-01,Umeme token,\"-45,000\"\n"
      "2026-12-02,Sale to Nakato,120000\n";
  const json guessed = tindo.ok("parse_statement", {{"text", statement}, {"accountId", 4}});
  ASSERT_EQ(guessed["items"].size(), 2u);
  EXPECT_EQ(guessed["items"][0]["category_id"], 9);  // Utilities
  EXPECT_EQ(tindo.ok("import_parsed", {{"items", guessed["items"]}})["saved"], 2);

  const std::string headless = "2026-12-03;Boda;-5000\n2026-12-04;Sale;9000\n";
  EXPECT_EQ(tindo.ok("parse_statement", {{"text", headless}, {"accountId", 4}})["skipped"], 2);
  const json mapping = {{"date", 0}, {"details", 1}, {"amount", 2}};
  const json mapped =
      tindo.ok("parse_statement", {{"text", headless}, {"accountId", 4}, {"mapping", mapping}});
  EXPECT_EQ(mapped["items"].size(), 2u);
  EXPECT_EQ(tindo.ok("import_parsed", {{"items", mapped["items"]}})["saved"], 2);

  for (const auto& [text, with_mapping] : {std::pair{statement, false}, {headless, true}}) {
    json args = {{"text", text}, {"accountId", 4}};
    if (with_mapping) args["mapping"] = mapping;
    const json again = tindo.ok("parse_statement", args);
    EXPECT_EQ(tindo.ok("import_parsed", {{"items", again["items"]}})["saved"], 0);
  }
  EXPECT_EQ(tindo.error("parse_statement", {{"text", "a"}, {"accountId", 4}, {"mapping", "x"}}),
            "invalid args `mapping` for command `parse_statement`: invalid type: string \"x\", "
            "expected struct Mapping");
}

// A long paste and a long statement are read off the main queue: the lock state, which the
// page asks on the main queue, answers while both are read.
TEST(MomoServe, TheLockStateAnswersWhileALongPasteAndStatementAreRead) {
  TempFolder home;
  ServeProcess tindo(home.path(), {{"TINDO_NOW", "2026-12-13 10:00:00"}});
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  // Just below the paste's bounds (4 MB, 20,000 messages) and the statement's (100,000 rows).
  const std::string message =
      "Your data bundle of 1GB is active until the end of the month. Dial *150# for more offers "
      "and keep enjoying the network. Your data bundle of 1GB is active until the end of the "
      "month. Dial *150# for more offers and keep enjoying the network.\n\n";
  std::string paste;
  while (paste.size() + message.size() <= (size_t{4} << 20)) paste += message;
  std::string statement = "Date,Details,Amount\n";
  for (int row = 0; row < 99000; ++row) {
    statement += "2026-12-01,\"" + std::string(300, 'd') + "\",0\n";
  }
  const size_t statement_rows = std::count(statement.begin(), statement.end(), '\n') - 1;

  auto read_paste = std::async(std::launch::async, [&] {
    return tindo.invoke("parse_sms", {{"text", paste}});
  });
  auto read_statement = std::async(std::launch::async, [&] {
    return tindo.invoke("parse_statement", {{"text", statement}, {"accountId", 4}});
  });
  auto in_flight = [&] {
    return read_paste.wait_for(std::chrono::seconds(0)) != std::future_status::ready ||
           read_statement.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
  };
  int answered_meanwhile = 0;
  while (in_flight()) {
    auto status = std::async(std::launch::async, [&] { return tindo.invoke("lock_status"); });
    ASSERT_EQ(status.wait_for(std::chrono::minutes(2)), std::future_status::ready);  // hang guard
    EXPECT_EQ(status.get().body["ok"]["locked"], false);
    if (in_flight()) ++answered_meanwhile;
  }
  EXPECT_GT(answered_meanwhile, 0);

  const auto pasted = read_paste.get();
  EXPECT_TRUE(pasted.body.contains("ok")) << pasted.body.dump().substr(0, 200);
  const auto read = read_statement.get();
  ASSERT_TRUE(read.body.contains("ok")) << read.body.dump().substr(0, 200);
  EXPECT_EQ(read.body["ok"]["skipped"], statement_rows);
}

// A paste of real movements as large as the bounds allow is answered item by item, and the lock
// state answers while it is read.
TEST(MomoServe, APasteOfFourMegabytesOfMovementsIsAnsweredWhileTheLockStateAnswers) {
  TempFolder home;
  ServeProcess tindo(home.path(), {{"TINDO_NOW", "2026-12-13 10:00:00"}});
  ASSERT_TRUE(tindo.running()) << tindo.error_output();
  std::string paste;
  int messages = 0;
  for (;; ++messages) {
    const std::string n = std::to_string(100000 + messages);
    const std::string message =
        "Y'ello. You have received UGX " + std::to_string(1000 + messages % 90000) +
        " from CLIENT NUMBER " + n + " (256772" + n + ") on 2026-12-" +
        std::to_string(10 + messages % 18) + " at 10:" + std::to_string(10 + messages % 50) +
        ". Your new balance is UGX 900,000. Financial Transaction Id: 7" + n + "123.\n\n";
    if (messages == 20000 || paste.size() + message.size() > (size_t{4} << 20)) break;
    paste += message;
  }
  ASSERT_GT(paste.size(), size_t{3} << 20);

  auto read_paste = std::async(std::launch::async, [&] {
    return tindo.invoke("parse_sms", {{"text", paste}});
  });
  // A lock state asked while the paste is read is answered before the paste only when the two
  // do not share one queue: behind the reading, every answer would come after the paste's. No
  // clock is compared, so a busy machine changes nothing but how many answers come meanwhile.
  int answered_meanwhile = 0;
  while (read_paste.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
    auto status = std::async(std::launch::async, [&] { return tindo.invoke("lock_status"); });
    ASSERT_EQ(status.wait_for(std::chrono::minutes(2)), std::future_status::ready);  // hang guard
    EXPECT_EQ(status.get().body["ok"]["locked"], false);
    if (read_paste.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++answered_meanwhile;
    }
  }
  EXPECT_GT(answered_meanwhile, 0);

  const auto pasted = read_paste.get();
  ASSERT_TRUE(pasted.body.contains("ok")) << pasted.body.dump().substr(0, 200);
  const json& items = pasted.body["ok"];
  ASSERT_TRUE(items.is_array());
  ASSERT_EQ(items.size(), static_cast<size_t>(messages));
  EXPECT_EQ(items[0]["kind"], "income");
  EXPECT_EQ(items[0]["payee"], "Client Number");
  EXPECT_EQ(items[0]["copies"], json::array());
  EXPECT_EQ(items[messages - 1]["reference"], "7" + std::to_string(100000 + messages - 1) + "123");
}

}  // namespace
}  // namespace tindo
