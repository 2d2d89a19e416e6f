/*
 * Checks the string helpers on literal inputs: trimming, replacing, lower-casing, the ASCII test,
 * percent, hex and base64 coding, and the repair of broken UTF-8. The tests share no state and can
 * run in any order. Several cases mark where Unicode-aware and ASCII-only helpers part: to_lower
 * turns É into é, while ascii_lower leaves it alone.
 */
#include <gtest/gtest.h>

#include "base/text.hpp"

namespace tindo {
namespace {

TEST(Text, TrimRemovesUnicodeWhiteSpace) {
  const std::pair<const char*, const char*> cases[] = {
      {"  Boda Guy \t\n", "Boda Guy"},
      {"\u00A0Mama Rose\u2003", "Mama Rose"},  // no-break space, em space
      {"\u3000", ""},
      {"", ""},
      {"a b", "a b"},
      {"\u00e9t\u00e9 ", "\u00e9t\u00e9"},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(trim(input), expected);
  }
}

TEST(Text, ReplaceAllNeverSearchesAReplacementAgain) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    const char* expected;
  };
  // In "aaa" each of the three letters is replaced once, giving six; searching the result again
  // would never end. An empty search string changes nothing.
  const Case cases[] = {
      {"UGX 500 and UGX 20", "UGX", "KES", "KES 500 and KES 20"},
      {"aaa", "a", "aa", "aaaaaa"},
      {"key=sk-1; again sk-1", "sk-1", "(your key)", "key=(your key); again (your key)"},
      {"nothing here", "UGX", "KES", "nothing here"},
      {"left as it is", "", "x", "left as it is"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string text = c.text;
    replace_all(text, c.from, c.to);
    EXPECT_EQ(text, c.expected);
  }
}

TEST(Text, LowerCasesAllOfUnicode) {
  EXPECT_EQ(to_lower("Boda GUY"), "boda guy");
  EXPECT_EQ(to_lower("\u00c9COLE"), "\u00e9cole");
  EXPECT_EQ(to_lower("\u0130"), "i\u0307");  // full mapping, not the Turkish one
  // The text is five bytes long but three characters, so both functions must count characters.
  // Cutting after two keeps three bytes and splits no é.
  EXPECT_EQ(char_count("\u00e9t\u00e9"), 3u);
  EXPECT_EQ(first_chars("\u00e9t\u00e9", 2), "\u00e9t");
}

TEST(Text, AsciiTextHasNoByteFromEightyOn) {
  EXPECT_TRUE(is_ascii(""));
  EXPECT_TRUE(is_ascii("You have sent UGX 20,000 to JOHN DOE \x7f"));
  // A byte beyond ASCII in each place of a word of eight and in the tail.
  for (size_t at = 0; at < 19; ++at) {
    std::string text(19, 'a');
    text[at] = '\x80';
    SCOPED_TRACE(at);
    EXPECT_FALSE(is_ascii(text));
  }
}

TEST(Text, AsciiLowerCasingIsSqlitesLower) {
  const std::pair<const char*, const char*> cases[] = {
      {"Boda GUY 42", "boda guy 42"},
      {"\u00c9COLE", "\u00c9cole"},  // only ASCII letters change, as SQLite's lower()
      {"HTTPS", "https"},
      {"", ""},
  };
  for (const auto& [input, expected] : cases) {
    SCOPED_TRACE(input);
    EXPECT_EQ(ascii_lower(input), expected);
  }
  // Every byte in every place of the eight that are lower-cased together, and in the tail.
  for (size_t offset = 0; offset < 8; ++offset) {
    std::string input(offset, '.');
    std::string expected(offset, '.');
    for (int b = 0; b < 256; ++b) {
      input += static_cast<char>(b);
      expected += static_cast<char>(b >= 'A' && b <= 'Z' ? b + 32 : b);
    }
    SCOPED_TRACE(offset);
    EXPECT_EQ(ascii_lower(input), expected);
  }
  EXPECT_TRUE(ascii_iequals("Content-Type", "content-TYPE"));
  // The second bytes, 0x89 and 0xA9, differ by 32 just as 'A' and 'a' do, so a comparison that
  // ignored that bit everywhere would wrongly match them.
  EXPECT_FALSE(ascii_iequals("\u00c9", "\u00e9"));
  EXPECT_FALSE(ascii_iequals("Bearer", "Bear"));
}

TEST(Text, PercentEncodesEveryByteButTheUnreserved) {
  EXPECT_EQ(percent_encode("a b\n&=#+\u00e9-._~*"), "a%20b%0A%26%3D%23%2B%C3%A9-._~%2A");
}

TEST(Text, HexAndBase64RoundTrip) {
  const std::vector<uint8_t> bytes = {0, 1, 0xfe, 0xff, 'T'};
  EXPECT_EQ(hex_encode(bytes), "0001feff54");
  EXPECT_EQ(hex_encode(bytes, true), "0001FEFF54");
  EXPECT_EQ(hex_decode("0001FEff54"), bytes);
  EXPECT_FALSE(hex_decode("0g").has_value());
  // An odd number of digits is refused, since the last one would make only half a byte.
  EXPECT_FALSE(hex_decode("abc").has_value());
  EXPECT_EQ(base64_encode({'M', 'a', 'n'}), "TWFu");
  EXPECT_EQ(base64_encode({'M', 'a'}), "TWE=");
  // Plain base64 of these bytes is "+/8="; the URL form swaps both signs and drops the padding.
  EXPECT_EQ(base64url_encode({0xfb, 0xff}), "-_8");
  EXPECT_EQ(base64_decode("TWE="), (std::vector<uint8_t>{'M', 'a'}));
  EXPECT_FALSE(base64_decode("T!E=").has_value());
}

TEST(Text, LossyUtf8ReplacesBrokenBytes) {
  EXPECT_EQ(lossy_utf8("ok\xff!"), "ok\xEF\xBF\xBD!");
  EXPECT_EQ(lossy_utf8("\u00e9"), "\u00e9");
}

}  // namespace
}  // namespace tindo
