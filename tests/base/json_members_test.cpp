/*
 * Holds the member walk, scan_object_members, against the full JSON parser. A table gives each
 * text one of three outcomes, and both readers run on it: where the walk succeeds, the tree built
 * from its members must match the parser's in value and number type, and where it declines, the
 * parser's answer tells valid JSON from the rest. A second test looks at the raw key and value
 * texts that the walk passes to its callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/json_members.hpp"

namespace tindo::testing {
namespace {

// The walk answers false for both LeftToParser and NotAnObject, so its false alone does not mean
// the text is bad. Only the parser's result separates the two.
enum class Outcome {
  Walked,        // read member by member
  LeftToParser,  // valid JSON the walk hands to the full parser
  NotAnObject,   // the full parser refuses it, or it is no object
};

struct Case {
  std::string text;
  Outcome outcome;
};

// The members the walk hands out, each read as a value; a repeated key keeps its last value.
JsonValue walked_members(const std::string& text, bool& walked) {
  // Starting from an empty object, not from null, lets "{}" compare equal to the parser's result
  // although the callback never runs.
  JsonValue out = JsonValue::object();
  walked = scan_object_members(text, [&](std::string_view key, std::string_view value) {
    out[std::string(key)] = member_value(value);
  });
  return out;
}

// Equal and of the same type throughout: the parser keeps 5 unsigned and -5 signed.
void expect_same_tree(const JsonValue& got, const JsonValue& want) {
  // The type is checked first because the library's == takes a signed 5 and an unsigned 5 as
  // equal.
  ASSERT_EQ(got.type(), want.type()) << got.dump() << " vs " << want.dump();
  ASSERT_EQ(got, want);
  if (got.is_object() || got.is_array()) {
    // Both iterators can move in step because the equality just asserted means the two hold the
    // same number of children.
    auto g = got.begin();
    for (auto w = want.begin(); w != want.end(); ++w, ++g) expect_same_tree(*g, *w);
  }
}

TEST(JsonMembers, WalksWhatTheParserReadsAndRefusesWhatItRefuses) {
  // Rows with raw bytes use ordinary literals, because a raw string would keep \x as text, while
  // JSON escapes are easier to read in raw ones. The number rows sit on the edges of 64 bits:
  // 18446744073709551615 is the largest unsigned value and is walked, one more is left to the
  // parser. The same goes for -9223372036854775808 and one less.
  const Case cases[] = {
      {"{}", Outcome::Walked},
      {R"({"name":"A","amount":5000,"note":null,"archived":1,"fee":0})", Outcome::Walked},
      {" \n{ \"name\" : \"A\" ,\t\"qty\":2 }\r\n", Outcome::Walked},
      {R"({"note":"say \"hi\"\\ \/ \b\f\n\r\t \u00e9 \ud83d\ude00 \u0000","name":"x"})",
       Outcome::Walked},
      {R"({"extra":[1,{"x":[2,"]}",{}]}],"name":"A","o":{"a":{"b":[[]]}}})", Outcome::Walked},
      {R"({"name":"A","name":"B"})", Outcome::Walked},
      {"{\"name\":\"Nakato \xE2\x80\x93 \xC5\x8B \xF0\x9F\x98\x80 \xEF\xBF\xBF \xF4\x8F\xBF\xBF\"}",
       Outcome::Walked},
      {R"({"a":-9223372036854775808,"b":18446744073709551615,"c":-0,"d":0,"e":-12})",
       Outcome::Walked},
      {R"({"a":true,"b":false,"c":{},"d":[],"e":"","f":"\u007f"})", Outcome::Walked},
      {R"({"a":[true,false,null,-1,0,"x"]})", Outcome::Walked},
      {R"({"a":2.5})", Outcome::LeftToParser},
      {R"({"a":[1e3]})", Outcome::LeftToParser},
      {R"({"a":18446744073709551616})", Outcome::LeftToParser},
      {R"({"a":-9223372036854775809})", Outcome::LeftToParser},
      {R"({"n\u0061me":"A"})", Outcome::LeftToParser},
      {"\xEF\xBB\xBF{\"name\":\"A\"}", Outcome::LeftToParser},
      {R"({"a":1e999})", Outcome::NotAnObject},
      {R"({"name":"A")", Outcome::NotAnObject},
      {R"({"name":"A",})", Outcome::NotAnObject},
      {R"({,})", Outcome::NotAnObject},
      {R"({"a":01})", Outcome::NotAnObject},
      {R"({"a":-})", Outcome::NotAnObject},
      {R"({"a":+1})", Outcome::NotAnObject},
      {R"({"a":1 2})", Outcome::NotAnObject},
      {R"({"a":tru})", Outcome::NotAnObject},
      {R"({"a":nul})", Outcome::NotAnObject},
      {R"({"a":"x\u12"})", Outcome::NotAnObject},
      {R"({"a":"\ud800"})", Outcome::NotAnObject},
      {R"({"a":"\ud800\u0041"})", Outcome::NotAnObject},
      {R"({"a":"\udc00"})", Outcome::NotAnObject},
      {R"({"a":"\q"})", Outcome::NotAnObject},
      {"{\"a\":\"bad \x01\"}", Outcome::NotAnObject},
      {"{\"a\":\"\xC0\xAF\"}", Outcome::NotAnObject},
      {"{\"a\":\"\xED\xA0\x80\"}", Outcome::NotAnObject},
      {"{\"a\":\"\xF4\x90\x80\x80\"}", Outcome::NotAnObject},
      {"{\"a\":\"\xE0\x80\xAF\"}", Outcome::NotAnObject},
      {"{\"a\":\"\xF0\x80\x80\xAF\"}", Outcome::NotAnObject},
      {"{\"a\":\"\xE2\x82\"}", Outcome::NotAnObject},
      {"{\"a\":\"\xFF\"}", Outcome::NotAnObject},
      {"{\"a\":\"\x80\"}", Outcome::NotAnObject},
      {R"({"a":"open)", Outcome::NotAnObject},
      {R"({"a":1}x)", Outcome::NotAnObject},
      {R"({"a":1}{})", Outcome::NotAnObject},
      {R"({"a":[1,]})", Outcome::NotAnObject},
      {R"({"a":[}})", Outcome::NotAnObject},
      {R"({"a":]})", Outcome::NotAnObject},
      {R"({"a":{"b"}})", Outcome::NotAnObject},
      {R"({"a":{"b":1,}})", Outcome::NotAnObject},
      {R"({"a":{"b":1]})", Outcome::NotAnObject},
      {R"({"a" 1})", Outcome::NotAnObject},
      {R"({a:1})", Outcome::NotAnObject},
      {R"({"a":})", Outcome::NotAnObject},
      {"[{\"name\":\"A\"}]", Outcome::NotAnObject},
      {"7", Outcome::NotAnObject},
      {"null", Outcome::NotAnObject},
      {"\"x\"", Outcome::NotAnObject},
      {"", Outcome::NotAnObject},
      {"   ", Outcome::NotAnObject},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    bool walked = false;
    const JsonValue got = walked_members(c.text, walked);
    const JsonValue parsed = JsonValue::parse(c.text, nullptr, /*allow_exceptions=*/false);
    switch (c.outcome) {
      case Outcome::Walked:
        // This has to stop the test before the trees are compared, since the members gathered by a
        // refused walk may be only part of the object.
        ASSERT_TRUE(walked);
        ASSERT_TRUE(parsed.is_object());
        expect_same_tree(got, parsed);
        break;
      case Outcome::LeftToParser:
        EXPECT_FALSE(walked);
        EXPECT_TRUE(parsed.is_object());
        break;
      case Outcome::NotAnObject:
        EXPECT_FALSE(walked);
        // Holds for texts the parser refuses and also for valid JSON of another kind, such as 7,
        // null or an array.
        EXPECT_FALSE(parsed.is_object());
        break;
    }
  }
}

// A value is handed out as it stands in the text: the blanks around it are gone, those inside it
// stay, escapes are not decoded and -0 keeps its sign. The brace inside the string "}" must not
// end the nested object, and the repeated "a" is reported twice, in its place.
TEST(JsonMembers, HandsOutEachMemberTextInOrder) {
  std::vector<std::pair<std::string, std::string>> members;
  const bool walked = scan_object_members(
      R"({ "a" : [1, {"b":"}"}] , "c":"x\"y",  "a":-0 })",
      [&](std::string_view key, std::string_view value) { members.emplace_back(key, value); });
  ASSERT_TRUE(walked);
  const std::vector<std::pair<std::string, std::string>> want = {
      {"a", R"([1, {"b":"}"}])"}, {"c", R"("x\"y")"}, {"a", "-0"}};
  EXPECT_EQ(members, want);
}

}  // namespace
}  // namespace tindo::testing
