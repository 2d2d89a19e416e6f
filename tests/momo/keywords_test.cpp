#include "momo/keywords.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tindo {
namespace {

// Every way of asking for a keyword gives the plain search's answer: a word given at run time,
// a literal (its pairs' slots worked out when compiling), and lists written at the call or
// kept elsewhere.
TEST(KeywordText, AnswersAsThePlainSearch) {
  struct Case {
    std::string text;
    std::string word;
    bool expected;
  };
  const Case cases[] = {
      {"you have sent ugx 500", "sent", true},
      {"you have sent ugx 500", "you", true},             // at the start
      {"you have sent ugx 500", "500", true},             // at the end
      {"you have sent ugx 500", "0", true},               // one byte
      {"you have sent ugx 500", "", true},                // nothing is in every text
      {"you have sent ugx 500", "sent ugx 5000", false},  // runs past the end
      {"you have sent ugx 500", "uganda", false},
      // Every pair of "sent to" stands in the text, but the word does not.
      {"sent ugx to tom", "sent to", false},
      {"ab bc", "abc", false},
      {"", "a", false},
      {"", "", true},
      {"x", "x", true},
      {"x", "xy", false},
      // Bytes beyond ASCII: a UTF-8 letter and the slots its bytes share with ASCII pairs.
      {"salio la akaunti ni tsh 5,000 \xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9", true},
      {"salio la akaunti ni tsh 5,000 \xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa8", false},
      {"caf\xc3\xa9", "\xa9", true},
      {"\xff\xfe", "\xff\xfe", true},
      {"\xff\xfe", "\xfe\xff", false},
      // The first letter many times over, the second after some of them, the word only at the
      // last place it could begin, or overlapping a near miss.
      {"to tom tot town to tow", "to town", false},
      {"to tom tot town to tow", "tow", true},
      {"sent ugx to tom on ts", "tom on ts", true},
      {"sent ugx to tom on ts", "tom on tx", false},
      {"aaab", "aab", true},
      {"you have sent", "you have sent", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.word);
    const KeywordText text(c.text);
    EXPECT_EQ(text.has(c.word), c.expected);
    EXPECT_EQ(contains(text, std::string_view(c.word)), c.expected);
    // A word that is there is never refused by its pairs.
    if (c.expected) {
      EXPECT_TRUE(text.may_have(c.word));
    }
    const std::initializer_list<std::string_view> list = {"no such word", c.word};
    EXPECT_EQ(contains_any(text, list), c.expected);
  }
}

TEST(KeywordText, LiteralsAnswerAsWordsGivenAtRunTime) {
  using Ask = bool (*)(const KeywordText&);
  struct Case {
    const char* text;
    Ask ask;
    bool expected;
  };
  const Case cases[] = {
      {"new balance: ugx 5,000", [](const KeywordText& t) { return t.has("balance"); }, true},
      {"new balance: ugx 5,000", [](const KeywordText& t) { return t.has("5,000"); }, true},
      {"new balance: ugx 5,000", [](const KeywordText& t) { return t.has("new"); }, true},
      {"new balance: ugx 5,000", [](const KeywordText& t) { return t.has("bal ugx"); }, false},
      {"new balance: ugx 5,000", [](const KeywordText& t) { return t.has("n"); }, true},
      {"new balance: ugx 5,000", [](const KeywordText& t) { return t.has("q"); }, false},
      {"new balance: ugx 5,000", [](const KeywordText& t) { return t.has(""); }, true},
      {"", [](const KeywordText& t) { return t.has("a"); }, false},
      {"", [](const KeywordText& t) { return t.has(""); }, true},
      {"ab bc", [](const KeywordText& t) { return contains(t, "abc"); }, false},
      {"ab bc", [](const KeywordText& t) { return contains(t, "b b"); }, true},
      {"caf\xc3\xa9 ", [](const KeywordText& t) { return t.has("\xc3\xa9 "); }, true},
      {"fee ugx 500",
       [](const KeywordText& t) {
         return contains_any(t, {"charge", "fee"});
       },
       true},
      {"fee ugx 500",
       [](const KeywordText& t) {
         return contains_any(t, {"charge", "cost"});
       },
       false},
      {"fee ugx 500",
       [](const KeywordText& t) {
         return contains_any(t, {"", "cost"});
       },
       true},
      {"fee ugx 500", [](const KeywordText& t) { return contains_any(t, {"500"}); }, true},
      {"",
       [](const KeywordText& t) {
         return contains_any(t, {"fee", "f"});
       },
       false},
      // A plain text takes the same lists.
      {"fee ugx 500",
       [](const KeywordText& t) {
         return contains_any(t.text(), {"charge", "ugx"});
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.ask(KeywordText(c.text)), c.expected);
  }
}

}  // namespace
}  // namespace tindo
