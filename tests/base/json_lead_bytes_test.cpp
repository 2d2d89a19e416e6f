/*
 * Checks that scan_object_members accepts the same UTF-8 byte runs as JsonValue::parse does, with
 * the full parser as the reference. Small helpers wrap a run in an object text as a value, as a
 * key or deep inside, and then both readers are given that text. One test goes through named forms
 * whose right answer is written beside them. The other generates runs by the hundred thousand,
 * compares verdict and contents, and gathers the disagreements into one list that is checked at
 * the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "base/json_members.hpp"

namespace tindo::testing {
namespace {

// Where a run of bytes stands in an object text: a member's value, a key, and deep inside.
std::string in_value(const std::string& bytes) { return "{\"a\":\"" + bytes + "\"}"; }
std::string in_key(const std::string& bytes) { return "{\"" + bytes + "\":1}"; }
// The run sits in an object inside an array, so a fault in it has to be found although the walk
// hands out only the outer member "a".
std::string in_nested(const std::string& bytes) { return "{\"a\":[{\"b\":\"" + bytes + "\"}]}"; }
// The text ends inside the string, right after the bytes.
std::string at_text_end(const std::string& bytes) { return "{\"a\":\"" + bytes; }

// The callback drops the members, so only the verdict on the whole text is left.
bool walked(const std::string& text) {
  return scan_object_members(text, [](std::string_view, std::string_view) {});
}

// With exceptions off, a refused text comes back as a discarded value, for which is_object() is
// false. Refusal and "valid, but no object" therefore give the same answer here.
bool library_reads(const std::string& text) {
  return JsonValue::parse(text, nullptr, /*allow_exceptions=*/false).is_object();
}

std::string hex(const std::string& bytes) {
  std::string out;
  // Room for two digits, the space and the closing zero.
  char two[4];
  for (const char c : bytes) {
    // The cast keeps a negative char from being widened with its sign, which would print C2 as
    // FFFFFFC2.
    std::snprintf(two, sizeof two, "%02X ", static_cast<unsigned char>(c));
    out += two;
  }
  return out;
}

// The forms UTF-8 is known to go wrong by, each with whether it is well formed.
TEST(JsonLeadBytes, EachNamedFormIsReadAsTheLibraryReadsIt) {
  struct Form {
    const char* what;
    std::string bytes;
    bool well_formed;
  };
  // Some literals are split before an "A" because a hex escape takes in every hex digit that
  // follows, and A is one. An overlong form spends more bytes than its value needs: E0 9F BF holds
  // 0x1F and 0x3F in its last two bytes, which is 0x7FF, and that fits in two.
  const Form forms[] = {
      {"U+0080, the least of two bytes", "\xC2\x80", true},
      {"U+07FF, the most of two bytes", "\xDF\xBF", true},
      {"U+0000 overlong in two", "\xC0\x80", false},
      {"U+007F overlong in two", "\xC1\xBF", false},
      {"U+0800, the least of three", "\xE0\xA0\x80", true},
      {"U+07FF overlong in three", "\xE0\x9F\xBF", false},
      {"U+0000 overlong in three", "\xE0\x80\x80", false},
      {"U+D7FF, the last before the surrogates", "\xED\x9F\xBF", true},
      {"U+D800, the first high surrogate", "\xED\xA0\x80", false},
      {"U+DBFF, the last high surrogate", "\xED\xAF\xBF", false},
      {"U+DC00, the first low surrogate", "\xED\xB0\x80", false},
      {"U+DFFF, the last low surrogate", "\xED\xBF\xBF", false},
      {"a surrogate pair written as two sequences", "\xED\xA0\xBD\xED\xB8\x80", false},
      {"U+E000, the first after the surrogates", "\xEE\x80\x80", true},
      {"U+FFFF, the most of three", "\xEF\xBF\xBF", true},
      {"U+10000, the least of four", "\xF0\x90\x80\x80", true},
      {"U+FFFF overlong in four", "\xF0\x8F\xBF\xBF", false},
      {"U+0000 overlong in four", "\xF0\x80\x80\x80", false},
      {"U+10FFFF, the last code point", "\xF4\x8F\xBF\xBF", true},
      {"U+110000, one past the last", "\xF4\x90\x80\x80", false},
      {"U+13FFFF, the most an F4 lead could say", "\xF4\xBF\xBF\xBF", false},
      {"an F5 lead, past U+10FFFF", "\xF5\x80\x80\x80", false},
      {"an F7 lead, U+1FFFFF", "\xF7\xBF\xBF\xBF", false},
      {"a five-byte lead", "\xF8\x88\x80\x80\x80", false},
      {"a six-byte lead", "\xFC\x84\x80\x80\x80\x80", false},
      {"FE", "\xFE", false},
      {"FF", "\xFF", false},
      {"a lone continuation byte 80", "\x80", false},
      {"a lone continuation byte BF", "\xBF", false},
      {"a two-byte lead and no more", "\xC2", false},
      {"a two-byte lead before ASCII",
       "\xC2"
       "A",
       false},
      {"a three-byte lead, its last byte ASCII",
       "\xE2\x82"
       "A",
       false},
      {"a four-byte lead, its last byte ASCII",
       "\xF0\x9F\x98"
       "A",
       false},
      {"a four-byte lead, its third byte ASCII",
       "\xF0\x9F"
       "A\x80",
       false},
      {"a three-byte lead, its last byte a lead", "\xE2\x82\xC2\x80", false},
      {"a continuation byte too many", "\xC2\x80\x80", false},
  };
  for (const Form& f : forms) {
    SCOPED_TRACE(std::string(f.what) + ": " + hex(f.bytes));
    for (const std::string& text : {in_value(f.bytes), in_key(f.bytes), in_nested(f.bytes)}) {
      SCOPED_TRACE(text);
      // The parser is held to the table too, so a wrong verdict in the table shows up here and is
      // not blamed on the walk.
      EXPECT_EQ(library_reads(text), f.well_formed);
      EXPECT_EQ(walked(text), f.well_formed);
    }
    // Even a well-formed run must fail here, as its string never closes. For a cut sequence such
    // as a lone C2, the text ends where the next byte is due.
    EXPECT_FALSE(walked(at_text_end(f.bytes)));
  }
}

// Every byte from 0x80 up as a sequence's first byte, alone and followed by every byte, and
// every byte in the third and fourth place behind the firsts that decide a sequence's range:
// the walk accepts exactly what the library accepts, and reads the same text from it.
TEST(JsonLeadBytes, EveryLeadByteInEveryPlaceIsAcceptedAsTheLibraryAcceptsIt) {
  // The three sweeps add 98,560, 196,608 and 32,768 runs, 327,936 together. Each is compared as a
  // value and as a key.
  std::vector<std::string> runs;
  for (int lead = 0x80; lead <= 0xFF; ++lead) {
    const std::string first(1, static_cast<char>(lead));
    runs.push_back(first);
    runs.push_back(first + "x");
    // Starting from 0 brings in control bytes, the quote and the backslash as second bytes. The
    // tails let leads of two, three and four bytes each reach their full length.
    for (int second = 0; second <= 0xFF; ++second) {
      for (const char* tail : {"", "\x80", "\x80\x80"}) {
        runs.push_back(first + static_cast<char>(second) + tail);
      }
    }
  }
  // The second bytes at the edges of every lead's range.
  const int seconds[] = {0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF};
  // Leads start at C0 here, since 80 to BF are continuation bytes and cannot begin a sequence.
  for (int lead = 0xC0; lead <= 0xFF; ++lead) {
    for (const int second : seconds) {
      for (int third = 0; third <= 0xFF; ++third) {
        for (const char* tail : {"", "\x80"}) {
          // The braces need the casts, as an int would be narrowed to char, and building from a
          // list keeps a zero byte that a C string would end at.
          runs.push_back(std::string{static_cast<char>(lead), static_cast<char>(second),
                                     static_cast<char>(third)} +
                         tail);
        }
      }
    }
  }
  // With the tail "\x80" a run is five bytes long, one more than a sequence may have, so even a
  // good four-byte start must then be refused.
  for (int lead = 0xF0; lead <= 0xF7; ++lead) {
    for (const int second : {0x80, 0x8F, 0x90, 0xBF}) {
      for (const int third : {0x80, 0xBF}) {
        for (int fourth = 0; fourth <= 0xFF; ++fourth) {
          for (const char* tail : {"", "\x80"}) {
            runs.push_back(std::string{static_cast<char>(lead), static_cast<char>(second),
                                       static_cast<char>(third), static_cast<char>(fourth)} +
                           tail);
          }
        }
      }
    }
  }

  std::vector<std::string> differing;
  size_t read = 0;
  size_t refused = 0;
  auto compare = [&](const std::string& text) {
    const JsonValue parsed = JsonValue::parse(text, nullptr, /*allow_exceptions=*/false);
    JsonValue members = JsonValue::object();
    const bool walk = scan_object_members(text, [&](std::string_view key, std::string_view value) {
      members[std::string(key)] = member_value(value);
    });
    (parsed.is_object() ? read : refused) += 1;
    // Contents are compared only when the walk accepted. When both refuse, they agree, whatever
    // members were collected on the way.
    if (walk != parsed.is_object() || (walk && members != parsed)) {
      if (differing.size() < 20) differing.push_back(hex(text));
    }
  };
  for (const std::string& run : runs) {
    compare(in_value(run));
    compare(in_key(run));
    if (walked(at_text_end(run))) differing.push_back("accepted an unended text: " + hex(run));
  }
  // Comparing with an empty list, rather than asking whether it is empty, makes a failure print
  // the differing texts.
  EXPECT_EQ(differing, std::vector<std::string>{});
  // Both outcomes came up many times: the sweep reaches well-formed runs, not only refusals.
  EXPECT_GT(read, 10000u);
  EXPECT_GT(refused, 100000u);
}

}  // namespace
}  // namespace tindo::testing
