#pragma once

// One search pattern: RE2 where it must, a hand reader in ASCII where one is written.

#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/dates.hpp"
#include "base/text.hpp"
#include "momo/import_records.hpp"
#include "momo/keywords.hpp"
#include "momo/message/hand_reader.hpp"
#include "momo/message/pattern_name_end.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

// The number of an amount: thousands split by blanks or apostrophes ("RWF 6 500.00",
// "1'500'000"), or by full stops before a decimal comma ("1.500.000,50"), three digits to a group;
// a decimal comma alone ("500,00"); else digits and commas with a decimal full stop.
#define TINDO_GROUPED_NUMBER \
  R"([0-9]{1,3}(?:[ '][0-9]{3})+(?:\.[0-9]{1,2})?\b|[0-9]{1,3}(?:\.[0-9]{3})+(?:,[0-9]{1,2})?\b|[0-9]+,[0-9]{1,2}\b)"

// The number after a currency word or "$", maybe with a sign.
#define TINDO_CURRENCY_AMOUNT                                                                                        \
  R"((?:UGX|USh|Ushs|Kshs|Ksh|KES|Tshs|Tsh|TZS|RWF|FRW|USD|Shs|UGS|Sh|\$)\)?\s?[.:]?\s*[-+]?()" TINDO_GROUPED_NUMBER \
  R"(|[0-9][0-9,]*(?:\.[0-9]{1,2})?))"

inline constexpr char kCurrencyAmount[] = TINDO_CURRENCY_AMOUNT;

// The number before a currency word that ends a word, or before the "/=" or "/-" shillings are
// written with: three characters at least, or a short number with decimals ("50.00Ksh"); a whole
// number of one or two digits (group 2) before "/=" or "/-", or before shillings of Kenya or
// francs of Rwanda, which are worth so much that a few of them are money ("Wohereje 50 RWF").
#define TINDO_NUMBER_FIRST      \
  R"(\b()" TINDO_GROUPED_NUMBER \
  R"(|[0-9][0-9,]{2,}(?:\.[0-9]{1,2})?|[0-9]{1,2}\.[0-9]{1,2})\s*(?:(?:UGX|USh|Ushs|KES|Kshs|Ksh|TZS|Tshs|Tsh|RWF|FRW|USD|Shs)\b|/=|/-)|\b([0-9]{1,2})\s*(?:)"

inline constexpr char kNumberCurrency[] = TINDO_NUMBER_FIRST R"((?:KES|Kshs|Ksh|RWF|FRW)\b|/=|/-))";

// What a fee, balance, tax or limit label is followed by: an amount with its currency first
// (group 1) or its number first (group 2, or 3 for one or two digits before any currency).
inline constexpr char kLabelledAmount[] =
    "(?:" TINDO_CURRENCY_AMOUNT "|" TINDO_NUMBER_FIRST
    R"((?:UGX|USh|Ushs|KES|Kshs|Ksh|TZS|Tshs|Tsh|RWF|FRW|USD|Shs)\b|/=|/-)))";

// A name of up to 72 characters (a receiver's network and a long merchant name); the bound is
// checked after the search (name_at), since a counted repeat makes the searching automaton too
// large to stay fast. Latin letters with their accents ("Émile", "Muñoz") and the modifier
// apostrophe ("Ngʼangʼa"), named as ranges (a whole Unicode letter class costs several times
// the compiling of every pattern), a closing quote as an apostrophe, a slash between parts ("H/O
// TILL"), and a leading number joined to a letter ("2K ENTERPRISES") or a short one before a
// capitalised word ("7 HILLS HOTEL").
inline constexpr char kName[] =
    R"(((?:(?:[0-9]{1,3})?[A-Za-zÀ-ÖØ-öø-ɏʼ]|(?-i:[1-9][0-9]{0,3} [A-Z]))[A-Za-zÀ-ÖØ-öø-ɏʼ0-9 .,&'’*+/_@#\-]+?))";

inline constexpr size_t kNameLength = 72;

std::string joined(std::initializer_list<std::string_view> parts);
void append_unicode_pattern(std::string& out, std::string_view perl);
std::string unicode_pattern(std::string_view prefix, std::string_view piece);
PartReader part_reader(std::string_view text);
class Pattern {
 public:
  // `labels`: the words (lower-case ASCII) that every match begins with, when there are such.
  // `reader`: the same pattern read by hand in ASCII text, where there is such a reader.
  explicit Pattern(std::string_view prefix, std::string_view piece = {},
                   std::initializer_list<std::string_view> labels = {}, HandReader reader = nullptr)
      : re_(unicode_pattern(prefix, piece), quiet(RE2::Options::EncodingUTF8)),
        ascii_(re_.pattern(), quiet(RE2::Options::EncodingLatin1)),
        labels_(labels),
        reader_(reader) {
    for (const HandPattern& hand : kHandPatterns) {
      if (!reader_ && piece.empty() && hand.text == prefix) reader_ = hand.reader;
    }
    // A label inside a word ("to" in "STORES") is passed over at once where the pattern begins
    // a word there, rather than costing a failed search.
    starts_word_ = prefix.starts_with(R"((?i)\b)");
    for (size_t j = 0; j < labels_.size(); ++j) {
      const char first = labels_[j][0];
      const uint64_t bit = uint64_t{1} << std::min<size_t>(j, 63);
      labels_at_byte_[static_cast<unsigned char>(first)] |= bit;
      if (first >= 'a' && first <= 'z') {
        labels_at_byte_[static_cast<unsigned char>(first - 'a' + 'A')] |= bit;
      }
    }
  }

  // A pattern made of `before` and then a name (group 1) and its end.
  struct NameAfter {
    std::string_view before;
  };
  Pattern(NameAfter name, std::initializer_list<std::string_view> labels)
      : Pattern(joined({name.before, kName, kNameEnd}), {}, labels) {
    name_parts_ = std::make_unique<NameParts>(name.before);
  }

  // A pattern whose only group is a number ([0-9][0-9,]*(?:\.[0-9]{1,2})?) that ends it,
  // directly after something that holds no digit or comma and at most a full stop next to it.
  struct NumberLast {
    std::string_view prefix;
    std::string_view piece;
  };
  Pattern(NumberLast number, std::initializer_list<std::string_view> labels,
          HandReader reader = nullptr)
      : Pattern(number.prefix, number.piece, labels, reader) {
    number_last_ = true;
  }

  // A pattern whose only group (1) ends it, directly after `before`. The group's text must
  // read the same in either case, as it is also compiled alone, without `before`'s flags.
  struct GroupLast {
    std::string_view before;
    std::string_view group;
  };
  Pattern(GroupLast last, std::initializer_list<std::string_view> labels)
      : Pattern(joined({last.before, "(", last.group, ")"}), {}, labels) {
    last_parts_ = std::make_unique<LastParts>(last.before, last.group);
  }

  // How many groups the pattern has.
  int groups() const { return re_.NumberOfCapturingGroups(); }

  // The first match at or after `from`; groups[0] is the whole match. A pattern with labels
  // is tried only where one of its labels stands, anchored there: the leftmost such match is
  // the leftmost match of the whole search. Text that is not ASCII is searched whole, as
  // case-insensitive matching reaches beyond ASCII there.
  bool find(const SearchText& text, size_t from, re2::StringPiece* groups, int count) const {
    if (from > text.size()) return false;
    const re2::StringPiece whole(text.data(), text.size());
    if (!text.ascii) return re_.Match(whole, from, text.size(), RE2::UNANCHORED, groups, count);
    if (reader_) return read_by_hand(text, from, groups, count);
    if (labels_.empty()) {
      return ascii_.Match(whole, from, text.size(), RE2::UNANCHORED, groups, count);
    }
    if (starts_word_) {
      const std::span<const uint32_t> starts = text.word_starts();
      for (auto it = std::lower_bound(starts.begin(), starts.end(), from); it != starts.end();
           ++it) {
        if (!label_at(text, *it)) continue;
        if (anchored_at(whole, *it, std::min(text.size(), *it + kLabelledMatchBytes), groups,
                        count)) {
          return true;
        }
      }
      return false;
    }
    for (size_t at = next_label(text, from); at != std::string_view::npos;
         at = next_label(text, at + 1)) {
      // A match that begins with a label is a few words long; looking no further than a window
      // keeps a long text without a match from being read again from every label in it.
      if (anchored_at(whole, at, std::min(text.size(), at + kLabelledMatchBytes), groups, count)) {
        return true;
      }
    }
    return false;
  }

 private:
  // The payee patterns' counted repeats make large automata; with RE2's default budget their
  // cached states run out and every search falls back to the slow engine.
  static constexpr int64_t kPatternMemory = 64 << 20;
  // Far beyond the longest label, name and amount together (a name has at most 72 characters).
  static constexpr size_t kLabelledMatchBytes = 256;

  static RE2::Options quiet(RE2::Options::Encoding encoding) {
    RE2::Options options;
    options.set_encoding(encoding);
    options.set_log_errors(false);
    options.set_max_mem(kPatternMemory);
    return options;
  }
  // The match of the byte-wise pattern that starts at `at`. For an anchored search with
  // groups RE2 goes straight to its backtracker over the whole rest of the text, which is
  // slow where a label word leads to no match; so the automaton first finds whether and where
  // the match ends, and the groups are read within that span only, as RE2 itself does for an
  // unanchored search.
  bool anchored_at(const re2::StringPiece& whole, size_t at, size_t limit, re2::StringPiece* groups,
                   int count) const {
    if (count == 2 && (name_parts_ || last_parts_)) {
      // The parts read in their order find the match of the whole pattern at a search less,
      // when the first way of matching the part before the group leads to it; where nothing
      // matches that part, nothing matches at all.
      const std::optional<bool> read = name_parts_
                                           ? name_parts_->read_ahead(whole, at, limit, groups)
                                           : last_parts_->read_ahead(whole, at, limit, groups);
      if (read) return *read;
    }
    re2::StringPiece match;
    if (!ascii_.Match(whole, at, limit, RE2::ANCHOR_START, &match, 1)) return false;
    if (count <= 1) {
      if (count == 1) groups[0] = match;
      return true;
    }
    const size_t end = static_cast<size_t>(match.data() - whole.data()) + match.size();
    if (count == 2 && name_parts_ && name_parts_->read(whole, at, end, groups)) {
      groups[0] = match;
      return true;
    }
    if (count == 2 && number_last_ && read_number_last(match, groups)) return true;
    if (count == 2 && last_parts_ && last_parts_->read(whole, at, end, groups)) {
      groups[0] = match;
      return true;
    }
    return ascii_.Match(whole, at, end, RE2::ANCHOR_BOTH, groups, count);
  }

  // The same, read by `reader` where there is one.
  static std::optional<size_t> part_end(const RE2& re, PartReader reader,
                                        const re2::StringPiece& whole, size_t at, size_t limit) {
    if (reader) return reader(std::string_view(whole.data(), whole.size()), at, limit);
    return match_end_at(re, whole, at, limit);
  }
  // Where the first way of matching `re` from `at` ends, within `limit`.
  static std::optional<size_t> match_end_at(const RE2& re, const re2::StringPiece& whole, size_t at,
                                            size_t limit) {
    re2::StringPiece head;
    if (!re.Match(whole, at, limit, RE2::ANCHOR_START, &head, 1)) return std::nullopt;
    return static_cast<size_t>(head.data() - whole.data()) + head.size();
  }

  // The name of a match of a NameAfter pattern, read by the automata alone; the backtracker
  // that reads groups tries every end after every letter of the name and costs several times
  // the whole rest of the parse. The part before the name can be split one way only (each of
  // its repeats is followed by what it cannot hold, and the name begins with a letter), so
  // the name begins where that part's own match ends; being as short as it can be, the name
  // ends where the first end of a name after its second letter stands.
  struct NameParts {
    RE2 before;
    RE2 end;
    PartReader before_reader;
    explicit NameParts(std::string_view before_text)
        : before(unicode_pattern(before_text, {}), quiet(RE2::Options::EncodingLatin1)),
          end(unicode_pattern("(?i)", kNameEnd), quiet(RE2::Options::EncodingLatin1)),
          before_reader(part_reader(before_text)) {}
    std::optional<size_t> before_end(const re2::StringPiece& whole, size_t at, size_t limit) const {
      return part_end(before, before_reader, whole, at, limit);
    }

    // False when the parts do not fit the whole match exactly, which leaves the reading to
    // the backtracker.
    bool read(const re2::StringPiece& whole, size_t at, size_t match_end,
              re2::StringPiece* groups) const {
      const std::optional<size_t> head_end = before_end(whole, at, match_end);
      if (!head_end) return false;
      const size_t name_begin = *head_end;
      re2::StringPiece tail;
      if (name_begin + 2 > match_end ||
          !end.Match(whole, name_begin + 2, match_end, RE2::UNANCHORED, &tail, 1)) {
        return false;
      }
      const size_t name_end = static_cast<size_t>(tail.data() - whole.data());
      if (name_end + tail.size() != match_end) return false;
      groups[1] = re2::StringPiece(whole.data() + name_begin, name_end - name_begin);
      return true;
    }

    // The match that begins at `at` and ends by `limit`, read part by part: false when the
    // part before the name matches nothing there; nothing when its first way of matching leads
    // to no name and end, which leaves the search to the whole pattern. The name is as short
    // as it can be, so it ends at the first end of a name after its second letter, and holds
    // only a name's characters up to there.
    std::optional<bool> read_ahead(const re2::StringPiece& whole, size_t at, size_t limit,
                                   re2::StringPiece* groups) const {
      const std::optional<size_t> head_end = before_end(whole, at, limit);
      if (!head_end) return false;
      const size_t name_begin = *head_end;
      re2::StringPiece tail;
      if (name_begin + 2 > limit || !ascii_letter(whole[name_begin]) ||
          !end.Match(whole, name_begin + 2, limit, RE2::UNANCHORED, &tail, 1)) {
        return std::nullopt;
      }
      const size_t name_end = static_cast<size_t>(tail.data() - whole.data());
      for (size_t i = name_begin + 1; i < name_end; ++i) {
        if (!name_byte(whole[i])) return std::nullopt;
      }
      groups[0] = re2::StringPiece(whole.data() + at, name_end + tail.size() - at);
      groups[1] = re2::StringPiece(whole.data() + name_begin, name_end - name_begin);
      return true;
    }
    // A character of kName's repeat.
    static bool name_byte(char c) {
      return ascii_letter(c) || ascii_digit(c) ||
             std::string_view(" .,&'*+_@#-").find(c) != std::string_view::npos;
    }
  };
  // The group of a match of a GroupLast pattern, read by the automata alone, as for NameAfter:
  // the group begins where the first way of matching `before` from the match's start ends.
  // When the group's pattern then fills the rest of the match exactly, that way is the one
  // the backtracker would have taken, since it tries that way first and the whole match ends
  // there; otherwise the reading is left to the backtracker.
  struct LastParts {
    RE2 before;
    RE2 group;
    PartReader before_reader;
    PartReader group_reader;
    LastParts(std::string_view before_text, std::string_view group_text)
        : before(unicode_pattern(before_text, {}), quiet(RE2::Options::EncodingLatin1)),
          group(unicode_pattern(group_text, {}), quiet(RE2::Options::EncodingLatin1)),
          before_reader(part_reader(before_text)),
          group_reader(part_reader(group_text)) {}

    bool read(const re2::StringPiece& whole, size_t at, size_t match_end,
              re2::StringPiece* groups) const {
      const std::optional<size_t> head_end = part_end(before, before_reader, whole, at, match_end);
      if (!head_end) return false;
      const size_t group_begin = *head_end;
      if (!group.Match(whole, group_begin, match_end, RE2::ANCHOR_BOTH, nullptr, 0)) return false;
      groups[1] = re2::StringPiece(whole.data() + group_begin, match_end - group_begin);
      return true;
    }

    // The match that begins at `at` and ends by `limit`, read part by part, as for NameParts:
    // the group takes what its own pattern takes after the first way of matching `before`.
    std::optional<bool> read_ahead(const re2::StringPiece& whole, size_t at, size_t limit,
                                   re2::StringPiece* groups) const {
      const std::optional<size_t> head_end = part_end(before, before_reader, whole, at, limit);
      if (!head_end) return false;
      const size_t group_begin = *head_end;
      re2::StringPiece value;
      if (group_reader) {
        const std::optional<size_t> end =
            group_reader(std::string_view(whole.data(), whole.size()), group_begin, limit);
        if (!end) return std::nullopt;
        value = re2::StringPiece(whole.data() + group_begin, *end - group_begin);
      } else if (!group.Match(whole, group_begin, limit, RE2::ANCHOR_START, &value, 1)) {
        return std::nullopt;
      }
      groups[0] = re2::StringPiece(whole.data() + at, group_begin + value.size() - at);
      groups[1] = value;
      return true;
    }
  };
  // The number that ends a match of a NumberLast pattern: the digits, commas and full stops
  // that end it, less a full stop that leads them (it stands before the number). False when
  // that reads no number, which leaves the reading to the backtracker.
  static bool read_number_last(const re2::StringPiece& match, re2::StringPiece* groups) {
    size_t begin = match.size();
    auto in_number = [](char c) { return (c >= '0' && c <= '9') || c == ',' || c == '.'; };
    auto digit_at = [&](size_t i) {
      return i < match.size() && match[i] >= '0' && match[i] <= '9';
    };
    while (begin > 0) {
      if (in_number(match[begin - 1])) {
        --begin;
        continue;
      }
      // A blank between a digit and a group of three digits splits thousands.
      const bool split = match[begin - 1] == ' ' && begin >= 2 && digit_at(begin - 2) &&
                         digit_at(begin) && digit_at(begin + 1) && digit_at(begin + 2) &&
                         !digit_at(begin + 3);
      if (!split) break;
      --begin;
    }
    if (begin < match.size() && match[begin] == '.') ++begin;
    if (begin == 0 || begin >= match.size() || match[begin] < '0' || match[begin] > '9') {
      return false;
    }
    groups[0] = match;
    groups[1] = re2::StringPiece(match.data() + begin, match.size() - begin);
    return true;
  }
  // The first match read by hand at or after `from`: the reader is asked wherever a label may
  // begin (everywhere, for a pattern without labels), and checks the labels itself.
  bool read_by_hand(const SearchText& text, size_t from, re2::StringPiece* groups,
                    int count) const {
    auto read_at = [&](size_t at) {
      const size_t limit =
          labels_.empty() ? text.size() : std::min(text.size(), at + kLabelledMatchBytes);
      const std::optional<HandMatch> m = reader_(text, at, limit);
      return m && hand_groups(text, at, *m, groups, count);
    };
    auto may_begin = [&](size_t at) {
      return labels_.empty() || labels_at_byte_[static_cast<unsigned char>(text[at])] != 0;
    };
    // The words that begin with a letter: a label's.
    if (starts_word_ && !labels_.empty()) {
      const std::span<const uint32_t> starts = text.word_starts();
      for (auto it = std::lower_bound(starts.begin(), starts.end(), from); it != starts.end();
           ++it) {
        if (may_begin(*it) && read_at(*it)) return true;
      }
      return false;
    }
    for (size_t at = from; at < text.size(); ++at) {
      if (may_begin(at) && read_at(at)) return true;
    }
    return false;
  }
  // Fills the groups of a match read by hand; the other groups matched nothing.
  static bool hand_groups(std::string_view text, size_t at, const HandMatch& m,
                          re2::StringPiece* groups, int count) {
    for (int g = 0; g < count; ++g) groups[g] = re2::StringPiece();
    if (count > 0) groups[0] = re2::StringPiece(text.data() + at, m.end - at);
    if (m.group < count) {
      groups[m.group] =
          re2::StringPiece(text.data() + m.number_begin, m.number_end - m.number_begin);
    }
    return true;
  }
  // Whether one of the labels stands at `i`, in any case.
  bool label_at(std::string_view text, size_t i) const {
    for (uint64_t labels = labels_at_byte_[static_cast<unsigned char>(text[i])]; labels != 0;
         labels &= labels - 1) {
      const size_t first = static_cast<size_t>(std::countr_zero(labels));
      // The last bit stands for every label from the 64th on.
      const size_t end = first == 63 ? labels_.size() : first + 1;
      for (size_t j = first; j < end; ++j) {
        const std::string_view label = labels_[j];
        if (text.size() - i < label.size()) continue;
        size_t k = 1;
        while (k < label.size() && lower_ascii(text[i + k]) == label[k]) ++k;
        if (k == label.size()) return true;
      }
    }
    return false;
  }
  // The first place at or after `from` where one of the labels stands.
  size_t next_label(std::string_view text, size_t from) const {
    for (size_t i = from; i < text.size(); ++i) {
      if (label_at(text, i)) return i;
    }
    return std::string_view::npos;
  }

  RE2 re_;
  // The same pattern read byte by byte, for ASCII text: there every Unicode class, case fold
  // and negated class matches just as in `re_`, since the characters beyond ASCII that they
  // add never occur, while the automaton is a fraction of the size.
  RE2 ascii_;
  std::vector<std::string_view> labels_;
  std::unique_ptr<NameParts> name_parts_;
  std::unique_ptr<LastParts> last_parts_;
  HandReader reader_ = nullptr;
  bool number_last_ = false;
  bool starts_word_ = false;
  // The labels that each byte begins, in either case, as bits in the order of `labels_`: most
  // bytes of a text begin none, and the others are compared with their own few labels only.
  std::array<uint64_t, 256> labels_at_byte_{};
};

#undef TINDO_NUMBER_FIRST
#undef TINDO_CURRENCY_AMOUNT
#undef TINDO_GROUPED_NUMBER

}  // namespace tindo::message
