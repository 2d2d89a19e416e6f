/*
 * Checks one sentence value in three renderings: English text, a JSON tree, and JSON text written
 * straight into a buffer. The tables build sentences with sentence() or counted_sentence() from a
 * key holding {slots} and a list of values, each with an optional kind. The English form formats a
 * value by its kind, while the JSON forms keep the raw value and tag it, so 2026-12-31 reads "31
 * December 2026" in one and {"long_date": "2026-12-31"} in the others. The last test holds both
 * JSON forms to the same bytes.
 */
#include "base/sentence.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/json_reply.hpp"

namespace tindo {
namespace {

TEST(Sentence, EnglishTextFillsEachSlotOnce) {
  struct Case {
    const char* name;
    Sentence s;
    const char* text;
  };
  // A count of 1 takes the first wording and 0 takes the second, and the count itself fills {n}. A
  // date or month that does not parse is shown as it came, so "June" stays "June" and an empty
  // date leaves nothing after "due ".
  const Case cases[] = {
      {"no slot", sentence("No fees recorded this month."), "No fees recorded this month."},
      {"text and name",
       sentence("Biggest spending: {category} ({amount}).",
                {{"category", "Rent", SlotKind::Name}, {"amount", "UGX 5"}}),
       "Biggest spending: Rent (UGX 5)."},
      {"a date as the page writes it",
       sentence("Moved {amount}, {date}",
                {{"amount", "UGX 5"}, {"date", "2026-12-01", SlotKind::Date}}),
       "Moved UGX 5, 1 Dec"},
      {"a date that is no date stays", sentence("due {due}", {{"due", "", SlotKind::Date}}),
       "due "},
      {"a month as the report writes it",
       sentence("Best month: {m}", {{"m", "2026-06", SlotKind::Month}}), "Best month: Jun 2026"},
      {"a month that is no month stays", sentence("{m}", {{"m", "June", SlotKind::Month}}), "June"},
      {"a long date", sentence("due by {due}.", {{"due", "2026-12-31", SlotKind::LongDate}}),
       "due by 31 December 2026."},
      {"one", counted_sentence("in {n} day, {x}", "in {n} days, {x}", 1, {{"x", "a"}}),
       "in 1 day, a"},
      {"many", counted_sentence("in {n} day", "in {n} days", 0), "in 0 days"},
      {"a value is never read as a slot", sentence("{a} and {b}", {{"a", "{b}"}, {"b", "{n}"}}),
       "{b} and {n}"},
      {"a slot without a value stays", sentence("{a} {missing}", {{"a", "x"}}), "x {missing}"},
      {"an open brace alone", sentence("100% {", {}), "100% {"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(sentence_text(c.s), c.text);
  }
}

TEST(Sentence, JsonMarksNamesDatesAndCounts) {
  EXPECT_EQ(sentence_json(sentence(
                "{a} {b} {c}",
                {{"a", "x"}, {"b", "Cash", SlotKind::Name}, {"c", "2026-03-07", SlotKind::Date}})),
            Json::parse(R"({"key": "{a} {b} {c}",
                "values": {"a": "x", "b": {"name": "Cash"}, "c": {"date": "2026-03-07"}}})"));
  EXPECT_EQ(sentence_json(sentence("{m} {d}", {{"m", "2026-06", SlotKind::Month},
                                               {"d", "2026-12-31", SlotKind::LongDate}})),
            Json::parse(R"({"key": "{m} {d}",
                "values": {"m": {"month": "2026-06"}, "d": {"long_date": "2026-12-31"}}})"));
  // The tree keeps both wordings, the singular as key and the plural under other. The count stands
  // beside the values, not among them, so a reader of the tree can choose the wording itself.
  EXPECT_EQ(sentence_json(counted_sentence("{n} time", "{n} times", 2)),
            Json::parse(R"({"key": "{n} time", "values": {}, "count": 2, "other": "{n} times"})"));
}

// The sentence written as text has the bytes of its tree's dump, as the bridge writes it.
TEST(Sentence, TextIsWhatTheTreeDumps) {
  struct Case {
    const char* name;
    Sentence s;
    const char* text;
  };
  const Case cases[] = {
      {"no values", sentence("Saved."), R"({"key":"Saved.","values":{}})"},
      {"every kind",
       sentence("{a}{b}{c}{d}{e}", {{"a", "x"},
                                    {"b", "Cash", SlotKind::Name},
                                    {"c", "2026-03-07", SlotKind::Date},
                                    {"d", "2026-06", SlotKind::Month},
                                    {"e", "2026-12-31", SlotKind::LongDate}}),
       R"({"key":"{a}{b}{c}{d}{e}","values":{"a":"x","b":{"name":"Cash"},)"
       R"("c":{"date":"2026-03-07"},"d":{"month":"2026-06"},"e":{"long_date":"2026-12-31"}}})"},
      {"counted", counted_sentence("{n} day", "{n} days", -3, {{"x", ""}}),
       R"({"key":"{n} day","values":{"x":""},"count":-3,"other":"{n} days"})"},
      {"a repeated slot keeps its first place and takes its last value",
       sentence("{a}{b}", {{"a", "1"}, {"b", "2"}, {"a", "3", SlotKind::Name}}),
       R"({"key":"{a}{b}","values":{"a":{"name":"3"},"b":"2"}})"},
      {"escapes and bytes that are no UTF-8",
       sentence("\"{q}\"\t", {{"q\n", "\xC3\xA9\x01\xFF", SlotKind::Name}}),
       "{\"key\":\"\\\"{q}\\\"\\t\",\"values\":{\"q\\n\":{\"name\":\"\xC3\xA9\\u0001\xEF\xBF\xBD\"}"
       "}}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    JsonText out(16);
    EXPECT_EQ(out.sentence(c.s).take(), c.text);
    // An indent of -1 gives one line without spaces, and false leaves non-ASCII characters
    // unescaped. The replace handler is needed for the 0xFF case, as the default one throws on
    // invalid UTF-8.
    EXPECT_EQ(sentence_json(c.s).dump(-1, ' ', false, Json::error_handler_t::replace), c.text);
  }
}

}  // namespace
}  // namespace tindo
