/*
 * Checks how a chat gets its title and how conversations are stored, listed, opened and deleted.
 * The title rules are tested by calling chat_title directly; the rest goes through commands to a
 * running Tindo process. There, chat_add hands back the id that later chat_add, chat_open and
 * chat_delete calls use. The clock is fixed, so chats share one update time and their order in the
 * list rests on their ids.
 */
#include "advisor/chats.hpp"

#include <gtest/gtest.h>

#include "support/serve_process.hpp"
#include "support/temp_folder.hpp"

namespace tindo {
namespace {

using nlohmann::json;
using testing::ServeProcess;
using testing::TempFolder;

// Runs of blanks become one space and the ends are trimmed before the length is looked at; if
// nothing is left, the title is "Chat".
TEST(ChatTitle, FollowsTheFirstMessage) {
  struct Case {
    const char* content;
    const char* title;
  };
  // In the transport row the first 60 characters end with "tell", and the cut goes back to the
  // last space, which leaves "and" before the "…". In the March row the cut falls after "April,",
  // and the comma goes too.
  const Case cases[] = {
      {"   \t\n ", "Chat"},
      {"", "Chat"},
      {"How much did I spend?", "How much did I spend?"},
      {"  How   much\tdid I\n\nspend?  ", "How much did I spend?"},
      // Exactly 60 characters stay whole.
      {"abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij abcde",
       "abcdefghij abcdefghij abcdefghij abcdefghij abcdefghij abcde"},
      {"Please look at my spending on transport this month, and tell me where I can save.",
       "Please look at my spending on transport this month, and\u2026"},
      {"Show me what I spent on transport and food in March, April, May and June please",
       "Show me what I spent on transport and food in March, April\u2026"},
      // No space at all, or the last space at byte 30 or before: 60 characters and "…".
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa",
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa\u2026"},
      {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
       "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bbbbbbbbbbbbbbbbbbbbbbbbbbbbb\u2026"},
      // Characters, not bytes, are counted: 61 letters "é".
      {"\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
       "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
       "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
       "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
       "\u00e9",
       "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
       "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
       "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
       "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
       "\u2026"},
      // Several closing marks go, blanks before them stay.
      {"What is going on with the money in the shop this month:;., okay then tell me",
       "What is going on with the money in the shop this month\u2026"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    EXPECT_EQ(chat_title(c.content), c.title);
  }
}

class SavedChats : public ::testing::Test {
 protected:
  TempFolder home_;
  // Starts as the fixture is built and needs the folder's path, so home_ has to be declared before
  // it.
  ServeProcess tindo_{home_.path(), {{"TINDO_NOW", "2026-03-15 10:00:00"}}};
};

TEST_F(SavedChats, KeepConversationsWithTheirTitles) {
  ASSERT_TRUE(tindo_.running()) << tindo_.error_output();
  // The line break is there to show the difference: the title turns it and the space after it into
  // one space, while the stored message keeps both.
  const std::string question =
      "Please look at my spending on transport this month,\n and tell "
      "me where I can save.";
  // A null chatId starts a new chat, and the answer is its id.
  const int64_t first =
      tindo_.ok("chat_add", {{"chatId", nullptr}, {"role", "user"}, {"content", question}});
  // Adding to an existing chat answers with the same id. The blanks around the text are kept, as
  // chat_open shows below.
  EXPECT_EQ(
      tindo_.ok("chat_add",
                {{"chatId", first}, {"role", "assistant"}, {"content", "  Spend less on boda.  "}}),
      first);
  // Leaving chatId out works like null.
  const int64_t second = tindo_.ok("chat_add", {{"role", "user"}, {"content", "   "}});
  EXPECT_NE(second, first);

  const json list = tindo_.ok("chat_list");
  ASSERT_EQ(list.size(), 2u);
  // Both were updated in the same second: the larger id comes first.
  EXPECT_EQ(list[0]["id"], second);
  EXPECT_EQ(list[0]["title"], "Chat");
  EXPECT_EQ(list[0]["messages"], 1);
  EXPECT_EQ(list[1]["title"], "Please look at my spending on transport this month, and\u2026");
  EXPECT_EQ(list[1]["messages"], 2);
  // A time written as "2026-03-15 10:00:00" has 19 characters.
  EXPECT_EQ(list[1]["updated_at"].get<std::string>().size(), 19u);
  EXPECT_EQ(list[1].dump().find("\"id\""), 1u) << "keys in the order id, title, updated_at";

  const json open = tindo_.ok("chat_open", {{"id", first}});
  // Inside the raw string \n is JSON's own escape, so parsing yields the same line break that the
  // question holds.
  EXPECT_EQ(open,
            json::parse(R"({"id":)" + std::to_string(first) +
                        R"(,"title":"Please look at my spending on transport this month, and…",
      "messages":[{"role":"user","content":"Please look at my spending on transport this month,\n and tell me where I can save."},
                  {"role":"assistant","content":"  Spend less on boda.  "}]})"));

  // A chat deleted meanwhile: the next message starts a new one with its own title.
  EXPECT_EQ(tindo_.ok("chat_delete", {{"id", first}}), nullptr);
  // Opening a deleted chat is an error, whereas deleting one that does not exist, as with 999
  // below, quietly answers null.
  EXPECT_EQ(tindo_.error("chat_open", {{"id", first}}), "That chat was deleted");
  const int64_t third =
      tindo_.ok("chat_add", {{"chatId", first}, {"role", "user"}, {"content", "New start"}});
  EXPECT_NE(third, first);
  EXPECT_EQ(tindo_.ok("chat_open", {{"id", third}})["title"], "New start");
  EXPECT_EQ(tindo_.ok("chat_delete", {{"id", 999}}), nullptr);
  // The second and third chats remain.
  EXPECT_EQ(tindo_.ok("chat_list").size(), 2u);

  // The role must match exactly, so the capital in "User" is enough to refuse it. The list is
  // counted again afterwards because a refused message must not leave an empty chat behind.
  for (const char* role : {"User", "system", ""}) {
    SCOPED_TRACE(role);
    EXPECT_EQ(tindo_.error("chat_add", {{"chatId", nullptr}, {"role", role}, {"content", "x"}}),
              "Unknown speaker");
  }
  EXPECT_EQ(tindo_.ok("chat_list").size(), 2u);

  // A null id deletes every chat, not none.
  EXPECT_EQ(tindo_.ok("chat_delete", {{"id", nullptr}}), nullptr);
  EXPECT_EQ(tindo_.ok("chat_list"), json::array());
}

// Adds 50 more than the list shows. The newest comes first, so questions 249 down to 50 are listed
// and 0 to 49 fall off the end.
TEST_F(SavedChats, ListsTheLatest200) {
  ASSERT_TRUE(tindo_.running()) << tindo_.error_output();
  int64_t last = 0;
  for (int i = 0; i < 250; ++i) {
    last = tindo_.ok("chat_add", {{"role", "user"}, {"content", "Question " + std::to_string(i)}});
  }
  const json list = tindo_.ok("chat_list");
  ASSERT_EQ(list.size(), 200u);
  EXPECT_EQ(list[0]["id"], last);
  EXPECT_EQ(list[199]["title"], "Question 50");
}

}  // namespace
}  // namespace tindo
