#include "momo/sms_parser.hpp"

#include <re2/re2.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "base/text.hpp"
#include "momo/category_guess.hpp"
#include "momo/keywords.hpp"
#include "momo/white_space.hpp"

namespace tindo {

bool is_currency_code(std::string_view word) {
  static constexpr std::string_view kCodes[] = {"kes", "ksh",  "kshs", "ugx", "ushs", "tzs",
                                                "tsh", "tshs", "rwf",  "frw", "usd"};
  return std::ranges::any_of(kCodes,
                             [&](std::string_view code) { return ascii_iequals(word, code); });
}

namespace {

// "…"sv: a list of words written at a call has its lengths counted when the program is compiled,
// not each time the list is read.
using namespace std::string_view_literals;

// A table of words asked of short names many times per message: ordered by length when the
// program is compiled, so that each asking compares only the few words of its own length, and
// those by their first byte before the rest.
template <size_t N>
class WordTable {
 public:
  consteval explicit WordTable(const std::string_view (&words)[N]) {
    std::copy(std::begin(words), std::end(words), words_.begin());
    std::sort(words_.begin(), words_.end(),
              [](std::string_view a, std::string_view b) { return a.size() < b.size(); });
  }
  bool has(std::string_view word) const {
    auto it = std::lower_bound(words_.begin(), words_.end(), word.size(),
                               [](std::string_view w, size_t size) { return w.size() < size; });
    for (; it != words_.end() && it->size() == word.size(); ++it) {
      if (!word.empty() && (*it)[0] == word[0] && *it == word) return true;
    }
    return false;
  }

 private:
  std::array<std::string_view, N> words_{};
};

// The number of an amount: thousands split by blanks or apostrophes ("RWF 6 500.00",
// "1'500'000"), or by full stops before a decimal comma ("1.500.000,50"), three digits to a group;
// a decimal comma alone ("500,00"); else digits and commas with a decimal full stop.
#define TINDO_GROUPED_NUMBER \
  R"([0-9]{1,3}(?:[ '][0-9]{3})+(?:\.[0-9]{1,2})?\b|[0-9]{1,3}(?:\.[0-9]{3})+(?:,[0-9]{1,2})?\b|[0-9]+,[0-9]{1,2}\b)"
// The number after a currency word or "$", maybe with a sign.
#define TINDO_CURRENCY_AMOUNT                                                                                        \
  R"((?:UGX|USh|Ushs|Kshs|Ksh|KES|Tshs|Tsh|TZS|RWF|FRW|USD|Shs|UGS|Sh|\$)\)?\s?[.:]?\s*[-+]?()" TINDO_GROUPED_NUMBER \
  R"(|[0-9][0-9,]*(?:\.[0-9]{1,2})?))"
constexpr char kCurrencyAmount[] = TINDO_CURRENCY_AMOUNT;
// The number before a currency word that ends a word, or before the "/=" or "/-" shillings are
// written with: three characters at least, or a short number with decimals ("50.00Ksh"); a whole
// number of one or two digits (group 2) before "/=" or "/-", or before shillings of Kenya or
// francs of Rwanda, which are worth so much that a few of them are money ("Wohereje 50 RWF").
#define TINDO_NUMBER_FIRST      \
  R"(\b()" TINDO_GROUPED_NUMBER \
  R"(|[0-9][0-9,]{2,}(?:\.[0-9]{1,2})?|[0-9]{1,2}\.[0-9]{1,2})\s*(?:(?:UGX|USh|Ushs|KES|Kshs|Ksh|TZS|Tshs|Tsh|RWF|FRW|USD|Shs)\b|/=|/-)|\b([0-9]{1,2})\s*(?:)"
constexpr char kNumberCurrency[] = TINDO_NUMBER_FIRST R"((?:KES|Kshs|Ksh|RWF|FRW)\b|/=|/-))";
// What a fee, balance, tax or limit label is followed by: an amount with its currency first
// (group 1) or its number first (group 2, or 3 for one or two digits before any currency).
constexpr char kLabelledAmount[] =
    "(?:" TINDO_CURRENCY_AMOUNT "|" TINDO_NUMBER_FIRST
    R"((?:UGX|USh|Ushs|KES|Kshs|Ksh|TZS|Tshs|Tsh|RWF|FRW|USD|Shs)\b|/=|/-)))";
#undef TINDO_NUMBER_FIRST
#undef TINDO_CURRENCY_AMOUNT
#undef TINDO_GROUPED_NUMBER

// Where a name read after a label ends: a bracket, a phone or short code (not a number of three
// or four digits before a capital word of the name: "KILIMANJARO 2000 SUPERMARKET"), a date
// ("14/01/2025", "14-01-2025", "14.01.2025", "14 Jan 2025", "Jan 14, 2025"), a comma or full stop,
// the sender's country before the service that brought the money ("in US via Sendwave", "in
// Saudi Arabia via WorldRemit"), or the
// next words of the sentence (English or Kiswahili: "… from NAME to your account", "from NAME
// to A/C ***221", "kwa NAME yamekamilika", "kwenda kwa NAME kutoka akaunti yako"), or the label of
// the till, paybill or account number that follows the name
// ("NAME Till No. 52041"), or the next label glued on with no stop ("NAME Bal UGX …", "NAME
// TxnId: …", "NAME 10:00"), or any one-word label with its colon ("NAME Phone: …", "NAME
// Simu: …"), as a labelled name ends on its own line.
// Kiswahili "namba ya" (number of) opens such a label ("kodi ya TRA namba ya malipo 9912…"), as
// "control number" and "PRN" do a bill's; Kinyarwanda "(ku) itariki" (on the date) and "byakunze"
// (it worked) follow a name.
// A fee's label ends a name only where its figure or its verb follows; "… for SMS ALERT FEE on …"
// and "to UDSM TUITION FEE 15284693" (a till's number) name what the charge was for.
constexpr char kNameEnd[] =
    R"((?:\s*[()\[\]]|\s+\+?\d[0-9*X/]{4,}|\s+\+?\d[0-9*X/]{2,3}(?-i:$|[^ 0-9*X/]| $| [^A-Z]| [A-WYZ][^A-Za-z]| X[^A-WYZa-z])|\s+\d{1,2}(?:[.\-]\d{1,2}[.\-]|(?:[\-\s]+)(?:jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)[a-z]*[\-\s]+)\d{2,4}\b|\s+(?:jan|feb|mar|apr|may|jun|jul|aug|sep|oct|nov|dec)[a-z]*\.?\s+\d{1,2},?\s+\d{4}\b|\s+(?:till|paybill|a/c|akaunti|acct|acc|(?:agent|account)\s+no)(?:\s+(?:no|namba))?\.?\s*[:#]?\s*\+?\d|\s+-\s+\d{4,}|\s*;|\s*,(?:[^A-Za-z]|$)|\s*\.\s|\s*\.$|\s+on\b|\s+on\d|\s+at\b|\s+fee(?:\s*[^\sa-z.0-9]|\s*\d{1,5}(?:[^0-9]|$)|\s+(?:[a-np-z]|o[^n]|on\S))|\s+ref\b|\s+id\b|\s+via\b|\s+has\b|\s+was\b|\s+for\b|\s+new\b|\s+tarehe\b|\s+tar\b|\s+(?:ku\s+)?itariki\b|\s+tariki\b|\s+(?:byakunze|byagenze|byarangiye)\b|\s+control\s+(?:no|number)\b|\s+prn\b|\s+baki\b|\s+salio\b|\s+kuva\b|\s+(?:credited|debited)\b|\s+through\b|\s+kupitia\b|\s+mnamo\b|\s+saa\b|\s+kwa\b|\s+phone\b|\s+kode\b|\s+into\b|\s+successful(?:ly)?\b|\s+completed\b|\s+received\b|\s+(?:executed|processed|approved)\b|\s+[a-z]{1,3}me(?:fanikiwa|kamilika|pokelewa|pokewa)\b|\s+(?:in|muri)\s+(?:mtn|airtel|tigo)\b|\s+kwenye\b|\s+mita\b|\s+namba\s+ya\b|\s+is\b|\s+with\b|\s+as\b|\s+in\s+reference\b|\s+total\b|\s+mobile\s+app\b|\s+from\b|\s+a/c\b|\s+jumla\b|\s+kulipwa\b|\s+to\s+(?:your|a/c|acc|acct|account)\b|\s+kutoka\b|\s+(?:bank|m-?pesa)\s+ref\b|\s+kumbukumbu\b|\s+kumb\b|\s+(?:tzs|tshs?|kshs?|kes|ugx|ushs?|rwf|frw)\.?\s*[0-9]|\s+charges?\s*(?:[:=]|(?:tsh|tzs|ksh|kes|ugx|rwf|usd)(?:\b|\d)|\d{1,5}(?:[^0-9]|$))|\s+ac\b|\s+till\s+no\b|\s+balance\b|\s+(?:bal|avail|tid|txnid|usigaranye|muamala)\b|\s+txn\s*(?:id|ref|no)\b|\s+ada\s+(?:tsh|tzs|ksh|kes)\b|\s+trans(?:action)?\.?\s*(?:id|ref|no)\b|\s+(?:date|amount|reason|message)\s*:|\s+[A-Za-z]+\s*:|\s+kwenda\b|\s+konti\b|\s+date\s+\d|\s+[0-2]?\d:[0-5]\d\b|\s+in\s+[a-z]+(?:\s+[a-z]+){0,2}\s+via\b|\s+in(?:to)?\s+your\b|(?-i:\.[A-Z][a-z]+(?:\s|:|$))|(?-i:\.(?:CHARGES?|FEES?|BAL|BALANCE|TID|TXN))\b|\s+-\s+(?:mixx|airtel|tigo|vodacom|halopesa|m-pesa)\b|\s*$))";
// A name of up to 72 characters (a receiver's network and a long merchant name); the bound is
// checked after the search (name_at), since a counted repeat makes the searching automaton too
// large to stay fast. Latin letters with their accents ("Émile", "Muñoz") and the modifier
// apostrophe ("Ngʼangʼa"), named as ranges (a whole Unicode letter class costs several times
// the compiling of every pattern), a closing quote as an apostrophe, a slash between parts ("H/O
// TILL"), and a leading number joined to a letter ("2K ENTERPRISES") or a short one before a
// capitalised word ("7 HILLS HOTEL").
constexpr char kName[] =
    R"(((?:(?:[0-9]{1,3})?[A-Za-zÀ-ÖØ-öø-ɏʼ]|(?-i:[1-9][0-9]{0,3} [A-Z]))[A-Za-zÀ-ÖØ-öø-ɏʼ0-9 .,&'’*+/_@#\-]+?))";
constexpr size_t kNameLength = 72;

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (std::string_view p : parts) out += p;
  return out;
}

// Appends a pattern text with \d given its Unicode meaning, which RE2 gives only to \p
// classes. Every text the patterns read has had its Unicode white space made single blanks
// (normalise), so \s needs only the ASCII white space, which keeps the automata small.
void append_unicode_pattern(std::string& out, std::string_view perl) {
  constexpr std::string_view kSpaceItems = R"(\t-\r )";
  bool in_class = false;
  for (size_t i = 0; i < perl.size(); ++i) {
    const char c = perl[i];
    if (c == '\\' && i + 1 < perl.size()) {
      const char e = perl[++i];
      if (e == 'd') {
        out += R"(\p{Nd})";
      } else if (e == 's') {
        if (!in_class) out += '[';
        out += kSpaceItems;
        if (!in_class) out += ']';
      } else {
        out += c;
        out += e;
      }
      continue;
    }
    if (c == '[') in_class = true;
    if (c == ']') in_class = false;
    out += c;
  }
}

// A pattern written as a fixed prefix directly in front of a shared piece, or alone.
std::string unicode_pattern(std::string_view prefix, std::string_view piece) {
  std::string out;
  append_unicode_pattern(out, prefix);
  append_unicode_pattern(out, piece);
  return out;
}

// A byte of a word as the patterns' \b reads ASCII text.
bool ascii_word_byte(char c) { return ascii_digit(c) || ascii_letter(c) || c == '_'; }

// Eight bytes read at a time as one number, the text's first byte the lowest: the high bit of
// each byte that is `c`, or that is an ASCII byte from `first` to `last`. Each test adds to a
// byte's low seven bits, which never carries into the next byte.
constexpr uint64_t kEachByte = 0x0101010101010101ULL;
constexpr uint64_t kHighBits = 0x8080808080808080ULL;
constexpr uint64_t kLowBits = 0x7f7f7f7f7f7f7f7fULL;
uint64_t bytes_equal(uint64_t bytes, char c) {
  const uint64_t v = bytes ^ (kEachByte * static_cast<unsigned char>(c));
  return ~(((v & kLowBits) + kLowBits) | v | kLowBits);
}
uint64_t bytes_within(uint64_t bytes, char first, char last) {
  const uint64_t low = bytes & kLowBits;
  return (low + (0x80 - first) * kEachByte) & ~(low + (0x7f - last) * kEachByte) & ~bytes &
         kHighBits;
}

// The normalised text that the searches read, with whether it is all ASCII: that decides how
// every search runs, and is asked once per message rather than once per search.
struct SearchText : std::string_view {
  explicit SearchText(std::string_view text) : std::string_view(text), ascii(is_ascii(text)) {}
  // The first `end` bytes of `whole`, which lends them the places its words begin rather than
  // having them read again. `whole` must outlive it.
  SearchText(const SearchText& whole, size_t end)
      : std::string_view(whole.substr(0, end)),
        ascii(whole.ascii || is_ascii(*this)),
        whole_(&whole) {}
  bool ascii;

  // Where the words that begin with a letter begin, in order: the only places where a pattern
  // that opens with a word's beginning and a label can match. Read once, on first asking, for
  // all the patterns of one text.
  std::span<const uint32_t> word_starts() const { return before_end(starts().words); }
  // Where the words that begin with a digit begin, in order: where every date form begins.
  std::span<const uint32_t> number_starts() const { return before_end(starts().numbers); }

 private:
  // Both lists in one buffer that is never cleared, as each place is written before it is read.
  struct Starts {
    std::unique_ptr<uint32_t[]> places;
    std::span<const uint32_t> words;
    std::span<const uint32_t> numbers;
  };
  std::span<const uint32_t> before_end(std::span<const uint32_t> all) const {
    if (!whole_) return all;
    return {all.data(),
            static_cast<size_t>(std::lower_bound(all.begin(), all.end(), size()) - all.begin())};
  }
  // Eight bytes at a time, as every message is read: the high bit of each byte of a mask marks
  // a letter, a digit, or any byte of a word (letters, digits and "_"); a word begins at a word
  // byte that follows none. The text's first byte is the word's lowest.
  const Starts& starts() const {
    if (whole_) return whole_->starts();
    if (starts_) return *starts_;
    static_assert(std::endian::native == std::endian::little);
    starts_.emplace();
    // Each word begins after a byte of no word, so half the text's bytes and one more hold
    // them all; they are written in place.
    const size_t most = size() / 2 + 1;
    starts_->places.reset(new uint32_t[2 * most]);
    uint32_t* const words_begin = starts_->places.get();
    uint32_t* const numbers_begin = words_begin + most;
    uint32_t* words = words_begin;
    uint32_t* numbers = numbers_begin;
    uint64_t word_before = 0;  // the high bit of the last byte read, when it is a word's
    for (size_t i = 0; i < size(); i += 8) {
      uint64_t bytes = 0;
      if (size() - i >= 8) {
        std::memcpy(&bytes, data() + i, 8);
      } else {
        // The bytes past the end read as zeros, which belong to no word.
        for (size_t k = i; k < size(); ++k) {
          bytes |= uint64_t{static_cast<unsigned char>((*this)[k])} << (8 * (k - i));
        }
      }
      const WordBytes kinds = word_bytes(bytes);
      const uint64_t after_word = (kinds.word << 8) | word_before;
      word_before = kinds.word >> 56;
      const auto add = [i](uint32_t*& out, uint64_t begins) {
        for (; begins != 0; begins &= begins - 1) {
          *out++ = static_cast<uint32_t>(i + std::countr_zero(begins) / 8);
        }
      };
      add(words, kinds.letter & ~after_word);
      add(numbers, kinds.digit & ~after_word);
    }
    starts_->words = {words_begin, words};
    starts_->numbers = {numbers_begin, numbers};
    return *starts_;
  }
  struct WordBytes {
    uint64_t letter;
    uint64_t digit;
    uint64_t word;
  };
  // The patterns' \b reads ASCII letters, digits and "_" as a word's bytes, and no byte beyond
  // ASCII.
  static WordBytes word_bytes(uint64_t bytes) {
    const uint64_t letter = bytes_within(bytes | 0x20 * kEachByte, 'a', 'z');
    const uint64_t digit = bytes_within(bytes, '0', '9');
    const uint64_t underscore = bytes_within(bytes, '_', '_');
    return {letter, digit, letter | digit | underscore};
  }
  mutable std::optional<Starts> starts_;
  const SearchText* whole_ = nullptr;
};

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The amount patterns read by hand in ASCII text: an RE2 search costs thousands of
// instructions however short its text, and these run several times for every message. Each
// reader gives exactly the match of its pattern (written beside it in Patterns) that begins at
// `at` and ends by `limit`, trying the ways of matching in the order RE2 tries them; the byte
// after `limit` still decides whether a word ends there, as it does for RE2.
struct HandMatch {
  size_t end = 0;
  // The number: the pattern's group `group`.
  size_t number_begin = 0;
  size_t number_end = 0;
  int group = 1;
};
using HandReader = std::optional<HandMatch> (*)(std::string_view text, size_t at, size_t limit);

// The patterns' \s.
bool space_byte(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

bool digit_before(std::string_view text, size_t i, size_t limit) {
  return i < limit && ascii_digit(text[i]);
}

// "\b" right after a byte of a word.
bool word_ends_at(std::string_view text, size_t i) {
  return i >= text.size() || !ascii_word_byte(text[i]);
}

// The lower-case `word` at `at` in any case, wholly before `limit`.
bool word_at(std::string_view text, size_t at, size_t limit, std::string_view word) {
  if (at > limit || limit - at < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    if (lower_ascii(text[at + k]) != word[k]) return false;
  }
  return true;
}

// Whether lower-case `word`, or its plural in "s", stands in `lower` as a whole word: "pin", not
// the "pin" of "KAPINGA" or "SHIPPING"; "offer", not "OFFERING".
bool has_word(std::string_view lower, std::string_view word) {
  for (size_t at = lower.find(word); at != std::string_view::npos; at = lower.find(word, at + 1)) {
    size_t end = at + word.size();
    if (end < lower.size() && lower[end] == 's') ++end;
    if ((at == 0 || !ascii_word_byte(lower[at - 1])) && word_ends_at(lower, end)) return true;
  }
  return false;
}

size_t past_spaces(std::string_view text, size_t i, size_t limit) {
  while (i < limit && space_byte(text[i])) ++i;
  return i;
}

// The ends of the number of an amount that begins at `at`, in the order kAmountNumber tries
// them: each is offered to `take` until it takes one. Thousands may be split by blanks or
// apostrophes ("6 500.00", "1'500'000"), or by full stops with a decimal comma ("1.500.000,50"),
// three digits to a group; a comma before one or two digits is a decimal comma ("500,00"); else
// digits and commas with a decimal full stop, which before a currency (`before_currency`) are
// three characters at least or a short number with decimals, as kNumberCurrency reads them.
template <typename Take>
[[gnu::always_inline]] inline auto each_number_end(std::string_view text, size_t at, size_t limit,
                                                   bool before_currency, Take take)
    -> decltype(take(size_t{})) {
  size_t digits_end = at;
  while (digit_before(text, digits_end, limit)) ++digits_end;
  // The decimals after `e` that a word's end follows, two before one before none.
  auto with_decimals = [&](size_t e, char mark) -> decltype(take(size_t{})) {
    if (e < limit && text[e] == mark && digit_before(text, e + 1, limit)) {
      if (digit_before(text, e + 2, limit) && word_ends_at(text, e + 3)) {
        if (auto r = take(e + 3)) return r;
      }
      if (word_ends_at(text, e + 2)) {
        if (auto r = take(e + 2)) return r;
      }
    }
    if (word_ends_at(text, e)) return take(e);
    return {};
  };
  // Most numbers have no thousands split by anything but commas.
  const char split = digits_end < limit ? text[digits_end] : '\0';
  if (digits_end - at <= 3 && (split == ' ' || split == '\'' || split == '.')) {
    auto group_at = [&](size_t i, bool by_stops) {
      return i < limit && (by_stops ? text[i] == '.' : text[i] == ' ' || text[i] == '\'') &&
             digit_before(text, i + 1, limit) && digit_before(text, i + 2, limit) &&
             digit_before(text, i + 3, limit);
    };
    for (const bool by_stops : {false, true}) {
      size_t groups = 0;
      while (group_at(digits_end + 4 * groups, by_stops)) ++groups;
      // Fewer groups, then fewer decimals, until a word ends there.
      for (; groups > 0; --groups) {
        if (auto r = with_decimals(digits_end + 4 * groups, by_stops ? ',' : '.')) return r;
      }
    }
  }
  if (digits_end < limit && text[digits_end] == ',' && digit_before(text, digits_end + 1, limit)) {
    const size_t e = digits_end + 1;
    if (digit_before(text, e + 1, limit) && word_ends_at(text, e + 2)) {
      if (auto r = take(e + 2)) return r;
    }
    if (word_ends_at(text, e + 1)) {
      if (auto r = take(e + 1)) return r;
    }
  }
  size_t end = at + 1;
  while (end < limit && (ascii_digit(text[end]) || text[end] == ',')) ++end;
  if (before_currency && end - at < 3) {
    // [0-9]{1,2}\.[0-9]{1,2}
    if (end != digits_end) return {};
    end = digits_end;
  }
  if (end < limit && text[end] == '.' && digit_before(text, end + 1, limit)) {
    if (digit_before(text, end + 2, limit)) {
      if (auto r = take(end + 3)) return r;
    }
    if (auto r = take(end + 2)) return r;
  }
  if (before_currency && end - at < 3) return {};
  return take(end);
}

// Where the number of an amount that begins at `at` ends, as kAmountNumber reads it.
size_t amount_number_end(std::string_view text, size_t at, size_t limit) {
  // Most amounts have digits alone, or commas before groups of three, which end as the last
  // way reads them.
  size_t digits_end = at;
  while (digit_before(text, digits_end, limit)) ++digits_end;
  const char split = digits_end < limit ? text[digits_end] : '\0';
  if (split != ' ' && split != '\'' && split != '.' && split != ',') return digits_end;
  if (split == ',' && digit_before(text, digits_end + 3, limit) &&
      digit_before(text, digits_end + 2, limit) && digit_before(text, digits_end + 1, limit)) {
    size_t end = digits_end + 4;
    while (end < limit && (ascii_digit(text[end]) || text[end] == ',')) ++end;
    if (end < limit && text[end] == '.' && digit_before(text, end + 1, limit)) {
      end += digit_before(text, end + 2, limit) ? 3 : 2;
    }
    return end;
  }
  return *each_number_end(text, at, limit, false,
                          [](size_t end) { return std::optional<size_t>(end); });
}

// kCurrencyAmount (and Patterns::amount_currency_number): a currency word or "$", maybe the
// bracket that closes it, a blank, a full stop or colon ("Amount (KES): 1,500.00", "Amt KES:
// 80") or a sign, and the number.
std::optional<HandMatch> currency_amount_at(std::string_view text, size_t at, size_t limit) {
  static constexpr std::string_view kWords[] = {"ugx", "ush",  "ushs", "kshs", "ksh",
                                                "kes", "tshs", "tsh",  "tzs",  "rwf",
                                                "frw", "usd",  "shs",  "ugs",  "sh"};
  // The words that begin with each letter, as bits in the order of kWords: most places begin
  // none, and the others are compared with their own letter's few words only.
  static constexpr std::array<uint16_t, 26> kByFirstLetter = [] {
    std::array<uint16_t, 26> by_letter{};
    for (size_t w = 0; w < std::size(kWords); ++w) {
      by_letter[static_cast<size_t>(kWords[w][0] - 'a')] |= static_cast<uint16_t>(1u << w);
    }
    return by_letter;
  }();
  // \)?\s?[.:]?\s*[-+]? and the number, after a currency that ends at `i`.
  auto number_after = [&](size_t i) -> std::optional<HandMatch> {
    if (i < limit && text[i] == ')') ++i;
    if (i < limit && space_byte(text[i])) ++i;
    if (i < limit && (text[i] == '.' || text[i] == ':')) ++i;
    i = past_spaces(text, i, limit);
    if (i < limit && (text[i] == '-' || text[i] == '+')) ++i;
    if (!digit_before(text, i, limit)) return std::nullopt;
    const size_t end = amount_number_end(text, i, limit);
    return HandMatch{end, i, end};
  };
  if (at >= limit) return std::nullopt;
  if (text[at] == '$') return number_after(at + 1);
  const char first = lower_ascii(text[at]);
  if (first < 'a' || first > 'z') return std::nullopt;
  for (unsigned words = kByFirstLetter[static_cast<size_t>(first - 'a')]; words != 0;
       words &= words - 1) {
    const std::string_view word = kWords[std::countr_zero(words)];
    if (!word_at(text, at, limit, word)) continue;
    if (auto m = number_after(at + word.size())) return m;
  }
  return std::nullopt;
}

std::optional<HandMatch> number_first_at(std::string_view text, size_t at, size_t limit,
                                         bool any_currency);

// kLabelledAmount: an amount with its currency first (the number in group 1), or with its
// number first (group 2, or 3 for a short one).
std::optional<HandMatch> labelled_amount_at(std::string_view text, size_t at, size_t limit) {
  if (at >= limit) return std::nullopt;
  if (!ascii_digit(text[at])) return currency_amount_at(text, at, limit);
  if (auto m = number_first_at(text, at, limit, true)) {
    ++m->group;
    return m;
  }
  return std::nullopt;
}

// [^0-9]{0,most}? and then a currency amount: the shortest gap that leads to one.
std::optional<HandMatch> amount_after_gap(std::string_view text, size_t at, size_t most,
                                          size_t limit) {
  for (size_t i = at; i <= at + most && i < limit; ++i) {
    if (i > at && ascii_digit(text[i - 1])) break;
    if (auto m = labelled_amount_at(text, i, limit)) return m;
  }
  return std::nullopt;
}

// The word `word` at `at`, maybe with `ending` after it: the longer form is tried first.
// Calls `next` with each end that a word's end follows, when `word_end` asks for one.
template <typename Next>
std::optional<HandMatch> after_word(std::string_view text, size_t at, size_t limit,
                                    std::string_view word, std::string_view ending, bool word_end,
                                    Next next) {
  if (!word_at(text, at, limit, word)) return std::nullopt;
  const size_t short_end = at + word.size();
  if (!ending.empty() && word_at(text, short_end, limit, ending)) {
    const size_t long_end = short_end + ending.size();
    if (!word_end || word_ends_at(text, long_end)) {
      if (auto m = next(long_end)) return m;
    }
  }
  if (word_end && !word_ends_at(text, short_end)) return std::nullopt;
  return next(short_end);
}

// The end of `first`, blanks and `second` at `at`, or nothing.
std::optional<size_t> two_words_end(std::string_view text, size_t at, size_t limit,
                                    std::string_view first, std::string_view second) {
  if (!word_at(text, at, limit, first)) return std::nullopt;
  const size_t i = past_spaces(text, at + first.size(), limit);
  if (i == at + first.size() || !word_at(text, i, limit, second)) return std::nullopt;
  return i + second.size();
}

// Patterns::fee_amount. Its ways that begin with the same letter are tried in the pattern's
// order; ways that begin with different letters never both match.
std::optional<HandMatch> fee_amount_at(std::string_view text, size_t at, size_t limit) {
  if (at >= limit) return std::nullopt;
  auto short_gap = [&](size_t e) { return amount_after_gap(text, e, 14, limit); };
  switch (lower_ascii(text[at])) {
    case 'f':
      return after_word(text, at, limit, "fee", "s", false, short_gap);
    case 'c':
      if (auto m = after_word(text, at, limit, "charge", "s", true, short_gap)) return m;
      if (auto m = after_word(text, at, limit, "commission", "", false, short_gap)) return m;
      // A label touching its currency ("ChargeUGX 7,000").
      if (word_at(text, at, limit, "charge")) return labelled_amount_at(text, at + 6, limit);
      return std::nullopt;
    case 't':
      if (auto e = two_words_end(text, at, limit, "transaction", "cost")) return short_gap(*e);
      return std::nullopt;
    case 'w':
      if (auto e = two_words_end(text, at, limit, "were", "charged")) return short_gap(*e);
      return std::nullopt;
    case 'a':
      // "and charged"; "ada" is tried below.
      if (auto e = two_words_end(text, at, limit, "and", "charged")) return short_gap(*e);
      break;
    default:
      break;
  }
  for (std::string_view word : {"gharama"sv, "ada"sv, "makato"sv}) {
    if (!word_at(text, at, limit, word)) continue;
    const size_t end = at + word.size();
    if (!word_ends_at(text, end)) return std::nullopt;
    // (?:\s+ya\s+\w+)?, its word given back a byte at a time.
    const size_t ya = past_spaces(text, end, limit);
    const size_t word_begin = past_spaces(text, ya + 2, limit);
    if (ya > end && word_at(text, ya, limit, "ya") && word_begin > ya + 2) {
      size_t word_end = word_begin;
      while (word_end < limit && ascii_word_byte(text[word_end])) ++word_end;
      for (size_t e = word_end; e > word_begin; --e) {
        if (auto m = short_gap(e)) return m;
      }
    }
    return short_gap(end);
  }
  if (auto e = two_words_end(text, at, limit, "igiciro", "cya")) {
    const size_t i = past_spaces(text, *e, limit);
    if (i > *e && word_at(text, i, limit, "serivisi")) return short_gap(i + 8);
  }
  return std::nullopt;
}

// Patterns::balance_amount, its ways taken by their first letter as in fee_amount_at.
std::optional<HandMatch> balance_amount_at(std::string_view text, size_t at, size_t limit) {
  // Every way begins a word.
  if (at >= limit || (at > 0 && ascii_word_byte(text[at - 1]))) return std::nullopt;
  auto short_gap = [&](size_t e) { return amount_after_gap(text, e, 14, limit); };
  auto amount_at = [&](size_t e) { return labelled_amount_at(text, e, limit); };
  switch (lower_ascii(text[at])) {
    case 'n':
      // "new balance" and a word's end, then a short gap.
      if (auto e = two_words_end(text, at, limit, "new", "balance"); e && word_ends_at(text, *e)) {
        return short_gap(*e);
      }
      return std::nullopt;
    case 'a': {
      if (!word_at(text, at, limit, "avail")) return std::nullopt;
      const size_t avail_end = at + (word_at(text, at + 5, limit, "able") ? 9 : 5);
      const size_t bal = past_spaces(text, avail_end, limit);
      if (bal > avail_end) {
        if (auto m = after_word(text, bal, limit, "bal", "ance", true, short_gap)) return m;
      }
      // "avail:", then the amount.
      if (bal < limit && text[bal] == ':') return amount_at(past_spaces(text, bal + 1, limit));
      return std::nullopt;
    }
    case 'b':
      if (auto m = after_word(text, at, limit, "bal", "ance", true, short_gap)) return m;
      // A balance word touching its amount.
      if (auto m = after_word(text, at, limit, "bal", "ance", false, amount_at)) return m;
      break;
    case 'u':
      // Kinyarwanda "usigaranye" (what you have left).
      if (word_at(text, at, limit, "usigaranye") && word_ends_at(text, at + 10)) {
        return short_gap(at + 10);
      }
      break;
    case 'm':
      if (word_at(text, at, limit, "mufite")) {
        const size_t i = past_spaces(text, at + 6, limit);
        if (i > at + 6) return amount_at(i);
      }
      return std::nullopt;
    default:
      break;
  }
  for (std::string_view word : {"salio"sv, "baki"sv, "ubwizigamire"sv}) {
    if (word_at(text, at, limit, word) && word_ends_at(text, at + word.size())) {
      return amount_after_gap(text, at + word.size(), 40, limit);
    }
  }
  return std::nullopt;
}

// Where a currency word after a number ends, after blanks at `at`: a currency's word ends
// a word ("50 KES", never "50 ushers"), the "/=" or "/-" of shillings needs no end.
std::optional<size_t> currency_after_end(std::string_view text, size_t at, size_t limit) {
  static constexpr std::string_view kWords[] = {"ugx",  "ush", "ushs", "kes", "kshs", "ksh", "tzs",
                                                "tshs", "tsh", "rwf",  "frw", "usd",  "shs"};
  const size_t i = past_spaces(text, at, limit);
  if (i + 1 < limit && text[i] == '/' && (text[i + 1] == '=' || text[i + 1] == '-')) return i + 2;
  for (std::string_view word : kWords) {
    if (word_at(text, i, limit, word) && word_ends_at(text, i + word.size())) {
      return i + word.size();
    }
  }
  return std::nullopt;
}

// An amount with its number first, which every match of begins with a digit that begins a
// word: the first end of the number that a currency follows; else a whole number of one or two
// digits (group 2) before "/=" or "/-" or, where `any_currency` is false, before shillings of
// Kenya or francs of Rwanda only, which are worth so much that a few of them are money
// ("Wohereje 50 RWF", "50 KES"). After a fee's or balance's label any currency may follow.
std::optional<HandMatch> number_first_at(std::string_view text, size_t at, size_t limit,
                                         bool any_currency) {
  // The digits a masked account number shows after its stars ("A/C ***567 TZS …") are no
  // amount; one star ends a USSD code's part ("*165*S*5000 RWF transferred").
  if (!digit_before(text, at, limit) || (at > 0 && ascii_word_byte(text[at - 1])) ||
      (at > 1 && text[at - 1] == '*' && text[at - 2] == '*')) {
    return std::nullopt;
  }
  auto currency_follows = [&](size_t number_end) -> std::optional<HandMatch> {
    if (auto end = currency_after_end(text, number_end, limit)) {
      return HandMatch{*end, at, number_end};
    }
    return std::nullopt;
  };
  if (auto m = each_number_end(text, at, limit, true, currency_follows)) return m;
  size_t digits_end = at;
  while (digit_before(text, digits_end, limit)) ++digits_end;
  if (digits_end - at > 2) return std::nullopt;
  const std::optional<size_t> end = currency_after_end(text, digits_end, limit);
  if (!end) return std::nullopt;
  if (!any_currency && text[*end - 1] != '=' && text[*end - 1] != '-') {
    const size_t i = past_spaces(text, digits_end, limit);
    const bool worth_much = std::ranges::any_of(
        std::initializer_list<std::string_view>{"kes", "kshs", "ksh", "rwf", "frw"},
        [&](std::string_view word) {
          return word_at(text, i, limit, word) && i + word.size() == *end;
        });
    if (!worth_much) return std::nullopt;
  }
  return HandMatch{*end, at, digits_end, 2};
}

// Patterns::amount_number_currency.
std::optional<HandMatch> number_currency_at(std::string_view text, size_t at, size_t limit) {
  return number_first_at(text, at, limit, false);
}

// The parts of a pattern that a name or a last group follows, read by hand in ASCII text where
// they are read for every message: each reader gives the end of the first way of matching its
// part from `at` within `limit`, as RE2 gives it. A reader is keyed by the exact text of the
// part it reads (kHandParts), so a part whose text changes is read by RE2 again, never by a
// reader that no longer matches it.
using PartReader = std::optional<size_t> (*)(std::string_view text, size_t at, size_t limit);

// "(?i)\b" and then the first of `words` that stands at `at`: where it ends.
std::optional<size_t> word_of_at(std::string_view text, size_t at, size_t limit,
                                 std::initializer_list<Keyword> words) {
  if (at > 0 && ascii_word_byte(text[at - 1])) return std::nullopt;
  for (std::string_view word : words) {
    if (word_at(text, at, limit, word)) return at + word.size();
  }
  return std::nullopt;
}

// \s+ from `at`: where it ends, or nothing when no blank stands there.
std::optional<size_t> blanks_end(std::string_view text, size_t at, size_t limit) {
  const size_t end = past_spaces(text, at, limit);
  return end > at ? std::optional<size_t>(end) : std::nullopt;
}

// (?i)\b(?:to|from|kutoka|kuva\s+kuri|kuri|eri|okuva\s+ku|par)\s+(?:-\s+)?\(?
std::optional<size_t> to_from_part(std::string_view text, size_t at, size_t limit) {
  std::optional<size_t> label = word_of_at(text, at, limit, {"to", "from", "kutoka"});
  // The two-word labels are the only ones beginning "kuv" and "oku".
  if (!label && (at == 0 || !ascii_word_byte(text[at - 1]))) {
    label = two_words_end(text, at, limit, "kuva", "kuri");
    if (!label) label = two_words_end(text, at, limit, "okuva", "ku");
  }
  if (!label) label = word_of_at(text, at, limit, {"kuri", "eri", "par"});
  if (!label) return std::nullopt;
  std::optional<size_t> end = blanks_end(text, *label, limit);
  // A dash set between the slot and the name ("to - NAME 043****150").
  if (end && *end < limit && text[*end] == '-') {
    if (const std::optional<size_t> past = blanks_end(text, *end + 1, limit)) end = past;
  }
  if (end && *end < limit && text[*end] == '(') ++*end;
  return end;
}

// (?i)\b(?:for|at|with|via(?:\s+pos(?:\s+at)?)?)\s+
std::optional<size_t> for_via_part(std::string_view text, size_t at, size_t limit) {
  // The labels begin with different letters: the one that stands is the only way.
  if (const std::optional<size_t> label = word_of_at(text, at, limit, {"for", "at", "with"})) {
    return blanks_end(text, *label, limit);
  }
  if (!word_of_at(text, at, limit, {"via"})) return std::nullopt;
  // "via pos at", "via pos", "via": the longer first.
  if (const std::optional<size_t> pos = two_words_end(text, at, limit, "via", "pos")) {
    if (const std::optional<size_t> pos_at = two_words_end(text, *pos - 3, limit, "pos", "at")) {
      if (auto end = blanks_end(text, *pos_at, limit)) return end;
    }
    if (auto end = blanks_end(text, *pos, limit)) return end;
  }
  return blanks_end(text, at + 3, limit);
}

// (?i)\bfor\s+(?:(?:phone|mobile|meter|account|customer)(?:\s+(?:number|no\.?))?|[A-Za-z]
// [A-Za-z0-9 .&']{0,40}?\s+(?:-|–))\s+\+?\d{4,}\s+(?:of|-|–)\s+: the number paid for, with its
// label or its holder's name, before the biller. Each repeat of blanks or digits is taken whole,
// as what follows it cannot begin one; the dash beyond ASCII never stands in ASCII text.
std::optional<size_t> bill_of_part(std::string_view text, size_t at, size_t limit) {
  const std::optional<size_t> label = word_of_at(text, at, limit, {"for"});
  const std::optional<size_t> slot = label ? blanks_end(text, *label, limit) : std::nullopt;
  if (!slot) return std::nullopt;
  // \s+\+?\d{4,}\s+(?:of|-)\s+ from `i`.
  auto number_of = [&](size_t i) -> std::optional<size_t> {
    std::optional<size_t> number = blanks_end(text, i, limit);
    if (!number) return std::nullopt;
    if (*number < limit && text[*number] == '+') ++*number;
    size_t digits = *number;
    while (digit_before(text, digits, limit)) ++digits;
    if (digits - *number < 4) return std::nullopt;
    const std::optional<size_t> next = blanks_end(text, digits, limit);
    if (!next) return std::nullopt;
    if (word_at(text, *next, limit, "of")) {
      if (auto end = blanks_end(text, *next + 2, limit)) return end;
    }
    if (*next < limit && text[*next] == '-') return blanks_end(text, *next + 1, limit);
    return std::nullopt;
  };
  for (std::string_view word : {"phone"sv, "mobile"sv, "meter"sv, "account"sv, "customer"sv}) {
    if (!word_at(text, *slot, limit, word)) continue;
    const size_t end = *slot + word.size();
    // (?:\s+(?:number|no\.?))?, its longer ways first.
    if (const std::optional<size_t> blanks = blanks_end(text, end, limit)) {
      if (word_at(text, *blanks, limit, "number")) {
        if (auto r = number_of(*blanks + 6)) return r;
      }
      if (word_at(text, *blanks, limit, "no")) {
        const size_t no = *blanks + 2;
        if (no < limit && text[no] == '.') {
          if (auto r = number_of(no + 1)) return r;
        }
        if (auto r = number_of(no)) return r;
      }
    }
    if (auto r = number_of(end)) return r;
  }
  // A name of up to 41 characters, as short as it can be, and a dash after blanks.
  if (*slot >= limit || !ascii_letter(text[*slot])) return std::nullopt;
  auto name_byte = [](char c) {
    return ascii_letter(c) || ascii_digit(c) || c == ' ' || c == '.' || c == '&' || c == '\'';
  };
  for (size_t e = *slot + 1; e <= *slot + 41; ++e) {
    if (const std::optional<size_t> dash = blanks_end(text, e, limit);
        dash && *dash < limit && text[*dash] == '-') {
      if (auto r = number_of(*dash + 1)) return r;
    }
    if (e >= limit || !name_byte(text[e])) break;
  }
  return std::nullopt;
}

// (?i)\b(?:via|at|with|through|by|kwa)\s+agent(?::\s+|\s+)(?:\d{4,}\s+)?: an agent's slot
// before the name, maybe with the agent's number. The labels begin with different letters, and
// each run of blanks or digits is taken whole, as a letter or the name follows it.
std::optional<size_t> agent_part(std::string_view text, size_t at, size_t limit) {
  const std::optional<size_t> label =
      word_of_at(text, at, limit, {"via", "at", "with", "through", "by", "kwa"});
  const std::optional<size_t> agent = label ? blanks_end(text, *label, limit) : std::nullopt;
  if (!agent || !word_at(text, *agent, limit, "agent")) return std::nullopt;
  const size_t end = *agent + 5;
  const std::optional<size_t> name = end < limit && text[end] == ':'
                                         ? blanks_end(text, end + 1, limit)
                                         : blanks_end(text, end, limit);
  if (!name) return std::nullopt;
  // (?:\d{4,}\s+)?: the agent's number before its name.
  size_t digits = *name;
  while (digits < limit && ascii_digit(text[digits])) ++digits;
  if (digits - *name >= 4) {
    if (const std::optional<size_t> after = blanks_end(text, digits, limit)) return after;
  }
  return name;
}

// (?i)\b(?:to|from|kutoka|toka|kwa|kwenda|kuri|kupitia)\s+(?:agent:?\s+|wakala\s+|lipa\s+namba\s+|paybill\s+|till\s+)?\+?
// (?:\d{3,4}(?:\s\d{3}){2,3}|\d{4,}[X*]*|…)(?:\s*\((?:airtel|…)\))?(?:\s*[,\-(\[]\s*|\s+). Each
// repeat stops where nothing after it could follow, so the first way of matching takes each of
// them whole; a number in groups is tried with its most groups first.
std::optional<size_t> number_name_part(std::string_view text, size_t at, size_t limit) {
  const std::optional<size_t> label = word_of_at(
      text, at, limit, {"toka", "to", "from", "kutoka", "kwa", "kwenda", "kuri", "kupitia"});
  if (!label) return std::nullopt;
  const std::optional<size_t> blanks = blanks_end(text, *label, limit);
  if (!blanks) return std::nullopt;
  size_t i = *blanks;
  std::optional<size_t> word;
  if (word_at(text, i, limit, "agent")) {
    word = i + 5;
    if (*word < limit && text[*word] == ':') ++*word;
  } else if (word_at(text, i, limit, "wakala")) {
    word = i + 6;
  } else if (word_at(text, i, limit, "paybill")) {
    // "to Paybill 123456 (NAME)", "to Till 123456 NAME": the business after its number.
    word = i + 7;
  } else if (word_at(text, i, limit, "till")) {
    word = i + 4;
  } else {
    word = two_words_end(text, i, limit, "lipa", "namba");
  }
  if (word) {
    if (const std::optional<size_t> after = blanks_end(text, *word, limit)) i = *after;
  }
  if (i < limit && text[i] == '+') ++i;
  // (?:\s*\((?:airtel|mtn|…)\))?(?:\s*[,\-(\[]\s*|\s+) after the number's `end`.
  auto after_number = [&](size_t end) -> std::optional<size_t> {
    if (const size_t open = past_spaces(text, end, limit); open < limit && text[open] == '(') {
      for (std::string_view network : {"airtel"sv, "mtn"sv, "safaricom"sv, "vodacom"sv, "tigo"sv,
                                       "halotel"sv, "mixx"sv, "ttcl"sv}) {
        const size_t close = open + 1 + network.size();
        if (word_at(text, open + 1, limit, network) && close < limit && text[close] == ')') {
          end = close + 1;
          break;
        }
      }
    }
    const size_t mark = past_spaces(text, end, limit);
    if (mark < limit &&
        (text[mark] == ',' || text[mark] == '-' || text[mark] == '(' || text[mark] == '[')) {
      return past_spaces(text, mark + 1, limit);
    }
    return blanks_end(text, end, limit);
  };
  // \d{3,4}(?:\s\d{3}){2,3}: a number written in groups ("256 772 111 222"), its longer ways
  // first.
  for (size_t lead = 4; lead >= 3; --lead) {
    size_t end = i;
    while (end - i < lead && digit_before(text, end, limit)) ++end;
    if (end - i != lead) continue;
    size_t ends[4] = {};
    size_t groups = 0;
    while (groups < 3 && end + 3 < limit && space_byte(text[end]) &&
           digit_before(text, end + 1, limit) && digit_before(text, end + 2, limit) &&
           digit_before(text, end + 3, limit)) {
      end += 4;
      ends[++groups] = end;
    }
    for (; groups >= 2; --groups) {
      if (auto after = after_number(ends[groups])) return after;
    }
  }
  size_t digits_end = i;
  while (digit_before(text, digits_end, limit)) ++digits_end;
  size_t end = digits_end;
  while (end < limit && (text[end] == 'X' || text[end] == 'x' || text[end] == '*')) ++end;
  if (digit_before(text, end, limit)) {
    // Masked in its middle ("254****613"): two digits at least on each side of two marks.
    if (digits_end - i < 2 || end - digits_end < 2) return std::nullopt;
    const size_t tail = end;
    while (digit_before(text, end, limit)) ++end;
    if (end - tail < 2) return std::nullopt;
  } else if (digits_end - i < 4) {
    return std::nullopt;
  }
  return after_number(end);
}

// [A-Za-z0-9][A-Za-z0-9.]{4,}[A-Za-z0-9]: the run of letters, digits and full stops, given
// back to its last letter or digit.
std::optional<size_t> code_part(std::string_view text, size_t at, size_t limit) {
  auto letter_or_digit = [](char c) { return ascii_letter(c) || ascii_digit(c); };
  if (at >= limit || !letter_or_digit(text[at])) return std::nullopt;
  size_t run = at + 1;
  while (run < limit && (letter_or_digit(text[run]) || text[run] == '.')) ++run;
  for (size_t end = run; end > at + 5; --end) {
    if (letter_or_digit(text[end - 1])) return end;
  }
  return std::nullopt;
}

// The label of a transaction's code, read as its pattern (in kHandParts) reads it: each
// label's ways are tried in the pattern's order, a part that may be left out taken first, until
// a word ends after one. A run of blanks is always taken whole, as a letter follows it.
std::optional<size_t> code_label_part(std::string_view text, size_t at, size_t limit) {
  if (at + 2 > limit || (at > 0 && ascii_word_byte(text[at - 1]))) return std::nullopt;
  // \b\s*[:#.(]{0,2}\s* after a label that ends at `e`.
  auto after_label = [&](size_t e) -> std::optional<size_t> {
    // A label may end with its full stop ("Ref.ABC123"), where a word must begin.
    if (ascii_word_byte(text[e - 1]) == !word_ends_at(text, e)) return std::nullopt;
    auto mark = [](char c) { return c == ':' || c == '#' || c == '.' || c == '('; };
    size_t i = past_spaces(text, e, limit);
    if (i < limit && mark(text[i])) ++i;
    if (i < limit && mark(text[i])) ++i;
    return past_spaces(text, i, limit);
  };
  // `word` after blanks (`blanks` of them at least) from `e`: where it ends.
  auto word_after = [&](size_t e, std::string_view word, bool blanks) -> std::optional<size_t> {
    const size_t i = past_spaces(text, e, limit);
    if ((blanks && i == e) || !word_at(text, i, limit, word)) return std::nullopt;
    return i + word.size();
  };
  // An optional part read from `e` (nothing when it is not there), then the rest.
  auto optional_then = [&](std::optional<size_t> part, size_t e, auto rest) {
    if (part) {
      if (auto r = rest(*part)) return r;
    }
    return rest(e);
  };
  // Labels that begin with different letters never both stand at one place: only the first
  // letter's are tried.
  const char first = lower_ascii(text[at]);
  // financial\s+transaction\s+id, transaction\s+(?:id|code)
  if (auto e = first == 'f' ? two_words_end(text, at, limit, "financial", "transaction")
                            : std::nullopt) {
    if (auto id = word_after(*e, "id", true)) {
      if (auto r = after_label(*id)) return r;
    }
  }
  if (first == 't' && word_at(text, at, limit, "transaction")) {
    for (std::string_view word : {"id"sv, "code"sv}) {
      if (auto e = word_after(at + 11, word, true)) {
        if (auto r = after_label(*e)) return r;
      }
    }
  }
  // trans(?:action)?\.?\s*id
  if (first == 't' && word_at(text, at, limit, "trans")) {
    const size_t trans = at + 5;
    auto from_dot = [&](size_t e) {
      const bool dot = e < limit && text[e] == '.';
      return optional_then(dot ? std::optional<size_t>(e + 1) : std::nullopt, e,
                           [&](size_t d) -> std::optional<size_t> {
                             if (auto id = word_after(d, "id", false)) return after_label(*id);
                             return std::nullopt;
                           });
    };
    const bool action = word_at(text, trans, limit, "action");
    if (auto r = optional_then(action ? std::optional<size_t>(trans + 6) : std::nullopt, trans,
                               from_dot)) {
      return r;
    }
  }
  // txn\s*id, tx\s*id, tnx, tid
  for (std::string_view word : {"txn"sv, "tx"sv}) {
    if (first != 't' || !word_at(text, at, limit, word)) continue;
    if (auto id = word_after(at + word.size(), "id", false)) {
      if (auto r = after_label(*id)) return r;
    }
  }
  for (std::string_view word : {"tnx"sv, "tid"sv}) {
    if (first == 't' && word_at(text, at, limit, word)) {
      if (auto r = after_label(at + 3)) return r;
    }
  }
  // (?:\s+is)? and the label's end.
  auto maybe_is = [&](size_t e) {
    return optional_then(word_after(e, "is", true), e, after_label);
  };
  // (?:bank)?ref(?:erence)?\.?(?:\s*(?:no|number))?(?:\s+is)?
  for (const bool bank : {true, false}) {
    if (first != 'b' && first != 'r') break;
    const size_t ref = bank ? at + 4 : at;
    if ((bank && !word_at(text, at, limit, "bank")) || !word_at(text, ref, limit, "ref")) continue;
    auto from_number = [&](size_t e) -> std::optional<size_t> {
      for (std::string_view word : {"no"sv, "number"sv}) {
        if (auto n = word_after(e, word, false)) {
          if (auto r = maybe_is(*n)) return r;
        }
      }
      return maybe_is(e);
    };
    auto from_dot = [&](size_t e) {
      const bool dot = e < limit && text[e] == '.';
      return optional_then(dot ? std::optional<size_t>(e + 1) : std::nullopt, e, from_number);
    };
    const bool erence = word_at(text, ref + 3, limit, "erence");
    if (auto r = optional_then(erence ? std::optional<size_t>(ref + 9) : std::nullopt, ref + 3,
                               from_dot)) {
      return r;
    }
  }
  // receipt\s+number(?:\s+is)?
  if (auto e = first == 'r' ? two_words_end(text, at, limit, "receipt", "number") : std::nullopt) {
    if (auto r = maybe_is(*e)) return r;
  }
  // kumb(?:ukumbu)?(?:\s*(?:no|namba))?(?:\s+ya\s+malipo)?
  if (first == 'k' && word_at(text, at, limit, "kumb")) {
    auto maybe_ya = [&](size_t e) {
      std::optional<size_t> ya = word_after(e, "ya", true);
      if (ya) ya = word_after(*ya, "malipo", true);
      return optional_then(ya, e, after_label);
    };
    auto from_number = [&](size_t e) -> std::optional<size_t> {
      for (std::string_view word : {"no"sv, "namba"sv}) {
        if (auto n = word_after(e, word, false)) {
          if (auto r = maybe_ya(*n)) return r;
        }
      }
      return maybe_ya(e);
    };
    const bool ukumbu = word_at(text, at + 4, limit, "ukumbu");
    if (auto r = optional_then(ukumbu ? std::optional<size_t>(at + 10) : std::nullopt, at + 4,
                               from_number)) {
      return r;
    }
  }
  // muamala(?:\s*no)?
  if (first == 'm' && word_at(text, at, limit, "muamala")) {
    if (auto r = optional_then(word_after(at + 7, "no", false), at + 7, after_label)) return r;
  }
  for (std::string_view word : {"event"sv, "igikorwa"sv, "id"sv}) {
    if (word_at(text, at, limit, word)) {
      if (auto r = after_label(at + word.size())) return r;
    }
  }
  // The pattern's last way: "tid" with no end of a word after it ("TID123").
  if (word_at(text, at, limit, "tid")) return at + 3;
  return std::nullopt;
}

// What was bought named before its price, as Patterns::payee_bought reads it (the first
// below): the name (group 1) is as short as it can be, so it ends where the price's blanks,
// "ya", currency and first digit first follow it.
std::optional<HandMatch> bought_at(std::string_view text, size_t at, size_t limit) {
  const std::optional<size_t> verb =
      word_of_at(text, at, limit, {"bought", "umelipia", "umenunua"});
  if (!verb) return std::nullopt;
  const std::optional<size_t> name = blanks_end(text, *verb, limit);
  if (!name) return std::nullopt;
  // (?:[0-9]+[A-Za-z]|[A-Za-z]): the digits are taken whole, as only a letter may follow them.
  size_t body = *name;
  while (digit_before(text, body, limit)) ++body;
  if (body >= limit || !ascii_letter(text[body])) return std::nullopt;
  ++body;
  // \s+(?:ya\s+)?(?:(?:TZS|…)\.?\s*)?\d after the name: the end of its first way.
  auto price_end = [&](size_t e) -> std::optional<size_t> {
    const std::optional<size_t> blanks = blanks_end(text, e, limit);
    if (!blanks) return std::nullopt;
    auto after_ya = [&](size_t i) -> std::optional<size_t> {
      for (std::string_view currency : {"tzs"sv, "tshs"sv, "tsh"sv, "kes"sv, "kshs"sv, "ksh"sv,
                                        "ugx"sv, "ushs"sv, "ush"sv, "rwf"sv, "frw"sv}) {
        if (!word_at(text, i, limit, currency)) continue;
        size_t j = i + currency.size();
        if (j < limit && text[j] == '.') ++j;
        j = past_spaces(text, j, limit);
        if (digit_before(text, j, limit)) return j + 1;
      }
      if (digit_before(text, i, limit)) return i + 1;
      return std::nullopt;
    };
    if (word_at(text, *blanks, limit, "ya")) {
      if (const std::optional<size_t> ya = blanks_end(text, *blanks + 2, limit)) {
        if (auto end = after_ya(*ya)) return end;
      }
    }
    return after_ya(*blanks);
  };
  auto name_byte = [](char c) {
    return ascii_letter(c) || c == ' ' || c == '.' || c == '&' || c == '\'' || c == '(' ||
           c == ')' || c == '-';
  };
  for (size_t e = body;; ++e) {
    if (auto end = price_end(e)) return HandMatch{*end, *name, e};
    if (e >= limit || !name_byte(text[e])) return std::nullopt;
  }
}

// Patterns read by hand wherever they are written as here: a pattern written otherwise is left
// to RE2.
struct HandPattern {
  std::string_view text;
  HandReader reader;
};
constexpr HandPattern kHandPatterns[] = {
    {R"((?i)\b(?:bought|umelipia|umenunua)\s+((?:[0-9]+[A-Za-z]|[A-Za-z])[A-Za-z .&'()\-]*?)\s+(?:ya\s+)?(?:(?:TZS|Tshs|Tsh|KES|Kshs|Ksh|UGX|Ushs|USh|RWF|FRW)\.?\s*)?\d)",
     bought_at},
};

struct HandPart {
  std::string_view text;
  PartReader reader;
};
constexpr HandPart kHandParts[] = {
    {R"((?i)\b(?:to|from|kutoka|kuva\s+kuri|kuri|eri|okuva\s+ku|par)\s+(?:-\s+)?\(?)",
     to_from_part},
    {R"((?i)\b(?:to|from|kutoka|toka|kwa|kwenda|kuri|kupitia)\s+(?:agent:?\s+|wakala\s+|lipa\s+namba\s+|paybill\s+|till\s+)?\+?(?:\d{3,4}(?:\s\d{3}){2,3}|\d{4,}[X*]*|\d{2,}[X*]{2,}\d{2,})(?:\s*\((?:airtel|mtn|safaricom|vodacom|tigo|halotel|mixx|ttcl)\))?(?:\s*[,\-(\[]\s*|\s+))",
     number_name_part},
    {R"([A-Za-z0-9][A-Za-z0-9.]{4,}[A-Za-z0-9])", code_part},
    {R"((?i)\b(?:for|at|with|via(?:\s+pos(?:\s+at)?)?)\s+)", for_via_part},
    {R"((?i)\b(?:via|at|with|through|by|kwa)\s+agent(?::\s+|\s+)(?:\d{4,}\s+)?)", agent_part},
    {R"((?i)\bfor\s+(?:(?:phone|mobile|meter|account|customer)(?:\s+(?:number|no\.?))?|[A-Za-z][A-Za-z0-9 .&']{0,40}?\s+(?:-|–))\s+\+?\d{4,}\s+(?:of|-|–)\s+)",
     bill_of_part},
    {R"((?i)\b(?:(?:financial\s+transaction\s+id|transaction\s+(?:id|code)|trans(?:action)?\.?\s*id|txn\s*id|tx\s*id|tnx|tid|(?:bank)?ref(?:erence)?\.?(?:\s*(?:no|number))?(?:\s+is)?|receipt\s+number(?:\s+is)?|kumb(?:ukumbu)?(?:\s*(?:no|namba))?(?:\s+ya\s+malipo)?|muamala(?:\s*no)?|event|igikorwa|id)\b\s*[:#.(]{0,2}\s*|tid))",
     code_label_part},
};

PartReader part_reader(std::string_view text) {
  for (const HandPart& part : kHandParts) {
    if (part.text == text) return part.reader;
  }
  return nullptr;
}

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

struct Patterns {
  using NameAfter = Pattern::NameAfter;
  using NumberLast = Pattern::NumberLast;
  using GroupLast = Pattern::GroupLast;
  // A fee label may touch its currency ("ChargeUGX 7,000"); Kiswahili names the fee
  // "gharama ya muamala ni". "Charged" labels a fee after the movement ("paid to SHOP … and
  // charged Tsh500.00"), but is the verb of a card payment ("has been charged RWF 12,000 at
  // SHOP").
  Pattern fee_amount{
      NumberLast{
          R"((?i)\b(?:(?:fees?|charges?\b|(?:and|were)\s+charged|commission|transaction\s+cost|(?:gharama|ada|makato)\b(?:\s+ya\s+\w+)?|igiciro\s+cya\s+serivisi)[^0-9]{0,14}?|charge))",
          kLabelledAmount},
      {"fee", "charge", "and", "were", "commission", "transaction", "gharama", "ada", "makato",
       "igiciro"},
      fee_amount_at};
  Pattern fee_number{
      NumberLast{
          R"((?i)\b(?:fees?|charges?)\b(?:\s+(?:was|is|paid|of|charged))?\s*[:=]?\s*([0-9][0-9,]*(?:\.[0-9]{1,2})?))"},
      {"fee", "charge"}};
  Pattern balance_amount{
      NumberLast{
          R"((?i)\b(?:(?:new\s+balance|avail(?:able)?\s+bal(?:ance)?|bal(?:ance)?)\b[^0-9]{0,14}?|avail(?:able)?\s*:\s*|bal(?:ance)?|(?:salio|baki|ubwizigamire)\b[^0-9]{0,40}?|mufite\s+|usigaranye\b[^0-9]{0,14}?))",
          kLabelledAmount},
      {"new", "avail", "bal", "salio", "baki", "mufite", "ubwizigamire", "usigaranye"},
      balance_amount_at};
  Pattern balance_number{
      NumberLast{
          R"((?i)\b(?:bal(?:ance)?|salio|baki|usigaranye)\b(?:\s+(?:is|was|ni|jipya|mpya|no))*\s*[:=]?\s*([0-9][0-9,]*(?:\.[0-9]{1,2})?))"},
      {"bal", "salio", "baki", "usigaranye"}};
  // A tax or levy listed beside the fee ("Fee: UGX 1,500, Tax: UGX 250"): the owner pays both.
  Pattern tax_amount{
      // Kiswahili "tozo" (the government's levy).
      NumberLast{R"((?i)\b(?:tax|levy|excise\s+duty|tozo)\b[^0-9]{0,14}?)", kLabelledAmount},
      {"tax", "levy", "excise", "tozo"}};
  // A limit, a debt still owed or an offer's most ("Borrow up to RWF 100,000") is no money moved
  // by the message.
  Pattern limit_amount{
      NumberLast{
          R"((?i)\b(?:limit|outstanding(?:\s+amount)?|can\s+transact(?:\s+within\s+the\s+day)?|up\s+to)\b[^0-9]{0,14}?)",
          kLabelledAmount},
      {"limit", "outstanding", "can", "up"}};
  Pattern amount_currency_number{
      NumberLast{"(?i)", kCurrencyAmount},
      {"ugx", "ugs", "ush", "ksh", "kes", "tsh", "tzs", "rwf", "frw", "usd", "sh", "$"},
      currency_amount_at};
  // A number before its currency ("50 KES", "50.00Ksh", "1,000/=", "Wohereje 50 RWF").
  Pattern amount_number_currency{"(?i)", kNumberCurrency, {}, number_currency_at};
  // A bank's own words for the movement with a signed number and no currency: "a trxn of
  // -36,000 on your A/C", "+1,200,000".
  Pattern amount_bare_labelled{
      NumberLast{R"((?i)\b(?:trxn|txn|transaction|payment|purchase)\s+of\s+[-+]?)",
                 R"(([0-9][0-9,]*(?:\.[0-9]{1,2})?))"},
      {"trxn", "txn", "transaction", "payment", "purchase"}};
  // The amount's own label with a bare number, the currency standing only beside the fee or the
  // balance ("Amt 6000 Fee RWF 50").
  Pattern amount_word_bare{
      NumberLast{R"((?i)\b(?:amt|amount|kiasi)\s*[:.]?\s*)", R"(([0-9][0-9,]*(?:\.[0-9]{1,2})?))"},
      {"amt", "amount", "kiasi"}};
  // A paid receipt's own total with no currency anywhere, as a wallet prints a power token's
  // receipt ("Payment Successful. … Cost 4,098.36 VAT 18% 737.70 … TOTAL 5,000.00").
  Pattern amount_total_bare{
      NumberLast{R"((?i)\btotal\s*[:.]?\s*)", R"(([0-9][0-9,]*(?:\.[0-9]{1,2})?))"}, {"total"}};
  // A card payment's merchant after its label: "Paid:NETFLIX.COM, NL"; a wallet's receipt that
  // names the other side by label: "Bank Name : ACB", "Merchant name: NAME", "To: NAME",
  // Kiswahili "Jina:" (name), "Mpokeaji:" (receiver), "Mtumaji:" (sender), "Mlipaji:" (payer); a
  // bank's payment "in favour of NAME"; a till's receipt "Received by: NAME". A phone before the
  // name is no part of it ("Recipient: 0741604188-DENNIS WAFULA").
  Pattern payee_paid_label{
      NameAfter{
          R"((?i)\b(?:paid:|details:(?:\s*pos\s+(?:at\s+)?)?|(?:bank|merchant|receiver|recipient|sender|payer|biller|beneficiary)\s+name\s*:|(?:a/c|acc|account|beneficiary|receiver|recipient|sender|payer)\s+name\s|taasisi\s*:|beneficiary\s*:|wakala\s*:|received\s+by\s*:|(?:to|from|recipient|receiver|sender|payer|payee|biller|merchant|company|agent|name|jina|izina|kwa|kutoka|mpokeaji|mtumaji|mlipaji|mnufaika|kampuni|mfanyabiashara)\s*:|in\s+favou?r\s+of\s)\s*(?:\+?[0-9]{9,12}\s*[-,]?\s*)?)"},
      {"paid",    "details",  "bank",     "merchant", "receiver",      "recipient", "sender",
       "payer",   "biller",   "a/c",      "acc",      "account",       "taasisi",   "beneficiary",
       "wakala",  "to",       "from",     "agent",    "name",          "jina",      "kwa",
       "kutoka",  "mpokeaji", "mtumaji",  "in",       "received",      "mlipaji",   "payee",
       "company", "izina",    "mnufaika", "kampuni",  "mfanyabiashara"}};
  // A receipt that labels both sides names the payer after the sender's label and the receiver
  // after the receiver's: "Sender: NAME Receiver: NAME", "From: NAME To: NAME", "Remitter: NAME
  // Beneficiary: NAME", Kiswahili "Mtumaji: NAME Mpokeaji: NAME".
  Pattern payee_sender_side{
      NameAfter{
          R"((?i)\b(?:(?:sender|remitter|payer)(?:\s+name)?|from|mtumaji|mlipaji|kutoka)\s*:\s*)"},
      {"sender", "remitter", "payer", "from", "mtumaji", "mlipaji", "kutoka"}};
  Pattern payee_receiver_side{
      NameAfter{
          R"((?i)\b(?:(?:receiver|recipient|beneficiary|payee)(?:\s+name)?|to|mpokeaji|mnufaika|kwenda)\s*:\s*)"},
      {"receiver", "recipient", "beneficiary", "payee", "to", "mpokeaji", "mnufaika", "kwenda"}};
  // A receipt's label without its colon, with the capital a heading has: "Receiver OKELLO JAMES
  // 2567…", "Payer Grace Atim".
  Pattern payee_bare_label{
      NameAfter{R"((?i)\b(?:receiver|recipient|payer|beneficiary|sender|agent)\s+)"},
      {"receiver", "recipient", "payer", "beneficiary", "sender", "agent"}};
  // A bank's narration, which says what a movement was ("Desc: SALARY") or names the other side
  // in a shape of its own: "Narration: MPESA-NAME-0712…", "Desc: NAME/FT26002ABCDE".
  Pattern payee_narration{NameAfter{R"((?i)\b(?:narration|desc(?:ription)?|info|remarks?)\s*:\s*)"},
                          {"narration", "desc", "info", "remark"}};
  // The note's third shape: a wallet's channel and the phone before the name ("Narrative: MPESA
  // C2B 254712345678 JOHN DOE").
  Pattern payee_narration_phone{
      NameAfter{
          R"((?i)\b(?:narrative|narration|desc(?:ription)?|info|remarks?)\s*:\s*(?:m-?pesa|airtel|mtn|momo|tigo|halopesa)\b[A-Za-z0-9 -]{0,12}?\+?\d{9,12}(?:\s*-\s*|\s+))"},
      {"narrative", "narration", "desc", "info", "remark"}};
  // A bank's head line names the side a transfer went to: "TRANSFER - I&M BANK Credited
  // account: …".
  Pattern payee_transfer_head{NameAfter{R"((?i)^transfer\s+-\s+)"}, {"transfer"}};
  // A biller named after the number the payment was for: "paid 2,000 TZS for phone number
  // 0621… of Buy Bundle", "for BAHATI TRADERS – 9949… – TANZANIA TELECOMMUNICATION CORPORATION".
  Pattern payee_bill_of{
      NameAfter{
          R"((?i)\bfor\s+(?:(?:phone|mobile|meter|account|customer)(?:\s+(?:number|no\.?))?|[A-Za-z][A-Za-z0-9 .&']{0,40}?\s+(?:-|–))\s+\+?\d{4,}\s+(?:of|-|–)\s+)"},
      {"for"}};
  // A bank's head line naming what a payment was for: "Bill payment - NAME Credited A/C".
  Pattern payee_payment_dash{NameAfter{R"((?i)\bpayment\s+-\s+)"}, {"payment"}};
  Pattern payee_account_holder{
      NameAfter{
          R"((?i)\bto\s+(?:bank\s+)?(?:a/c|account)\s+(?:\d{4,}[X*]*|\d{2,}[X*]{2,}\d{2,})\s+)"},
      {"to"}};
  // The holder named after the account's own word: Kinyarwanda "kuri konti ya NAME" (to the
  // account of), "to the account of NAME".
  Pattern payee_holder_of{
      NameAfter{R"((?i)\b(?:kuri\s+konti\s+ya|to\s+(?:the\s+)?account\s+of)\s+)"}, {"kuri", "to"}};
  // French "de NAME" (from), "à NAME" (to), "chez l'agent NAME" (at the agent's), read in a
  // French confirmation only: the words are the language's commonest.
  Pattern payee_french{NameAfter{R"((?i)(?:^|\s)(?:de|à|chez)\s+(?:l'agent\s+)?)"},
                       {"de", "à", "chez"}};
  // Luganda "eri" (to) and "okuva ku" (from), and French "par" (by), too.
  Pattern payee_to_from{
      NameAfter{R"((?i)\b(?:to|from|kutoka|kuva\s+kuri|kuri|eri|okuva\s+ku|par)\s+(?:-\s+)?\(?)"},
      {"to", "from", "kutoka", "kuva", "kuri", "eri", "okuva", "par"}};
  // A bank or wallet named as the other side, then the person behind it: "from CRDB; NAME",
  // "kutoka kwa Vodacom; 2557… - NAME", "kutoka CRDB Bank, Akaunti ****7315 - NAME" (with or
  // without its comma), "kwenda Airtel Money, jina NAME,", "kutoka AIRTEL MONEY, NAME", the holder
  // of an account in brackets after its number ("to Equity A/C 0123… (NAME)", "to A/C 1234567
  // (NAME)").
  Pattern payee_behind_service{
      NameAfter{
          R"((?i)\b(?:from|kutoka|kwenda|to)\s+(?:(?:[A-Za-z][A-Za-z0-9 .&'\-]{0,40}?\s+)?(?:a/c|acc|account|akaunti)(?:\s+no\.?)?\s*:?\s*[0-9][0-9X*]{3,}\s*\(|[A-Za-z][A-Za-z0-9 .&'\-]{1,40}?(?:;\s*(?:\+?\d{6,}\s*-\s*)?|(?:,\s*|\s+)(?:akaunti|account|a/c)\s+\S+\s+-\s+|,\s*(?:jina|name)\s+)|[A-Z][A-Z0-9.&']{1,11}\s+-\s+|(?:m-?pesa|airtel\s+money|tigo\s+pesa|mixx(?:\s+by\s+yas)?|halo\s?pesa|t-pesa|mtn(?:\s+mobile\s+money)?)(?:(?:\s*,\s*|\s+)\+?\d{6,}(?:\s*-\s*|\s+)|\s*[,:]\s*)))"},
      {"from", "kutoka", "kwenda", "to"}};
  // The other side named after what a bank's debit or credit was for or went through:
  // "debited with TZS 1000 for MOBILE BANKING TXN CHARGES on", "completed via POS NAME on".
  Pattern payee_for_via{NameAfter{R"((?i)\b(?:for|at|with|via(?:\s+pos(?:\s+at)?)?)\s+)"},
                        {"for", "at", "with", "via"}};
  // The loan or overdraft a repayment goes to: "outstanding Fuliza M-PESA", "repayment of
  // M-Pesa Overdraft service", "makato ya deni la SONGESHA", "deni lako la Fuliza", "mkopo wa
  // Songesha", "kurejesha Mshiko Fasta", "paid back … for your Fuliza M-PESA".
  Pattern payee_loan{
      NameAfter{
          R"((?i)\b(?:outstanding|repayment\s+of|deni\s+(?:lako\s+)?la|mkopo\s+wa|kurejesha|paid\s+your|repay\s+your|for\s+your)\s+)"},
      {"outstanding", "repayment", "deni", "mkopo", "kurejesha", "paid", "repay", "for"}};
  Pattern payee_through{NameAfter{R"((?i)\bkupitia\s+)"}, {"kupitia"}};
  // A bill paid from a bank's app, its biller where a wallet's network stands and its control
  // number after "kwenda" (to): "Muamala umefanikiwa TZS45000 DAWASA kwenda 991418203514".
  Pattern payee_biller_before_number{
      R"((?i)\bumefanikiwa\s+(?:tzs|tsh)\s*[0-9][0-9,.]*\s+([A-Za-z][A-Za-z0-9 &\-]{1,30}?)\s+kwenda\s+[0-9]{6,}(?:[^0-9A-Za-z]|$))"};
  // A loan named before the sum it paid into the wallet: "Quickloan of UGX 3,000 disbursed",
  // "Success! Quickloan UGX 2,900 deposited", the currency glued or after the number.
  Pattern payee_loan_sum{
      R"((?i)(?:^|[.!:]\s*)([A-Za-z][A-Za-z ]{0,30}?loans?)\s+(?:of\s+)?(?:(?:UGX|USHS|KES|KSHS?|TZS|TSHS?|RWF|FRW)\.?\s*\d|\d[\d,.]*\s*(?:UGX|USHS|KES|KSHS?|TZS|TSHS?|RWF|FRW)\b))"};
  // What was bought named before its price: "Bought LUKU 4,000 TZS for meter", Kiswahili
  // "Umelipia LUKU TSh 12,000" (paid for).
  Pattern payee_bought{
      R"((?i)\b(?:bought|umelipia|umenunua)\s+((?:[0-9]+[A-Za-z]|[A-Za-z])[A-Za-z .&'()\-]*?)\s+(?:ya\s+)?(?:(?:TZS|Tshs|Tsh|KES|Kshs|Ksh|UGX|Ushs|USh|RWF|FRW)\.?\s*)?\d)",
      "",
      {"bought", "umelipia", "umenunua"}};
  // Or after its price, before the meter it was for: "Umelipia TZS 25,000 LUKU kwa mita …".
  Pattern payee_bought_after_price{
      R"((?i)\b(?:umelipia|umenunua)\s+(?:TZS|Tshs|Tsh|KES|Kshs|Ksh)\.?\s*[0-9][0-9,]*(?:\.[0-9]{1,2})?\s+([A-Za-z][A-Za-z&'\-]*)\s+(?:kwa|ya)\s+(?:mita|meter)\b)",
      "",
      {"umelipia", "umenunua"}};
  // The payee in capitals between the verb and the sum: "Paid DAWASA 25,000 TZS for …",
  // Kiswahili "Umelipa DUKA LA JUMA TSh 12,000" (you have paid).
  Pattern payee_paid_before_sum{
      R"(\b(?:[Pp]aid|PAID|[Uu]melipa|UMELIPA)\s+([A-Z][A-Z0-9.&'\-]*(?:\s+[A-Z0-9][A-Z0-9.&'\-]*){0,5}?)\s+(?:(?:TZS|Tshs|Tsh|TSh|KES|Kshs|Ksh|UGX|Ushs|USh|RWF|FRW)\.?\s*)?[0-9])",
      "",
      {"paid", "umelipa"}};
  // The holder of the account a payment went to: "kwenye akaunti namba 40218837 ya NMB BANK",
  // "kwenda akaunti 0152XXXX7788 ya NAME" (masked), "kwenye akaunti ya NAME"; elsewhere "akaunti
  // ya" names the owner's ("Salio … la akaunti ya M-Pesa"). Money from a group's account names the
  // group: "toka akaunti ya kikundi cha NAME".
  Pattern payee_account_of{
      NameAfter{
          R"((?i)\b(?:kwenye|kwenda|(?:ku)?toka)\s+(?:kwenye\s+)?akaunti\s+(?:(?:namba\s+)?\d[0-9X*]*\s+)?ya\s+(?:kikundi\s+(?:cha\s+)?)?)"},
      {"kwenye", "kwenda", "kutoka", "toka"}};
  // A wallet's holder after its number: "to MTN MoMo 2567… NAKATO SARAH", "from Airtel Money
  // 2567… (NAME)".
  Pattern payee_wallet_number_name{
      NameAfter{
          R"((?i)\b(?:to|from)\s+(?:mtn\s+)?(?:momo|mobile\s+money|airtel\s+money|m-?pesa|tigo\s*pesa|halo\s*pesa|mixx)\s+\+?\d{9,12}\s*[\-,(]?\s*)"},
      {"to", "from"}};
  // The name after a number whose label a service's name goes before: "to MoMoPay merchant
  // 123456 CAFE JAVAS", "kwa Selcom Pay namba 60123456 - NAME".
  Pattern payee_label_number_name{
      NameAfter{
          R"((?i)\b(?:to|kwa|for)\s+(?:[A-Za-z][A-Za-z'\-]*\s+){0,3}?(?:namba|number|no\.?|merchant|till|paybill|code|momopay)\s*[:#]?\s*\d{4,}(?:\s*[\-,]\s*|\s+))"},
      {"to", "kwa", "for"}};
  // The holder of the account the money came from or went to: "from A/C of NAME", "from the
  // account of NAME", "to account 0123… of NAME".
  Pattern payee_account_of_holder{
      NameAfter{R"((?i)\b(?:from|to)\s+(?:the\s+)?(?:a/c|acc|account)\s+(?:[0-9X*]{4,}\s+)?of\s+)"},
      {"from", "to"}};
  // The agent a withdrawal or a cash-in was made through: "via agent: Agent Olivier (2507…)",
  // "via Agent SHOP417", "Cash Out … at agent KATO STORES", "deposit … with agent NAME", "Cash
  // deposit … by agent NAME"; the agent's number may stand before the name ("at agent 452318
  // JUMA SHOP").
  Pattern payee_agent{
      NameAfter{R"((?i)\b(?:via|at|with|through|by|kwa)\s+agent(?::\s+|\s+)(?:\d{4,}\s+)?)"},
      {"via", "at", "with", "through", "by", "kwa"}};
  // A phone, paybill or till number before the name, maybe masked or written in groups: "to
  // 256771234567, MARY AKELLO", "to 255718XXXXXX - NAME", "to 254****613 - NAME", "to 256772…
  // (NAME)", "from +256 772 111 222 NAME", "from 256772… [NAME]"; the number's network in
  // brackets before the name ("to 256752… (Airtel) NAME").
  Pattern payee_number_name{
      NameAfter{
          R"((?i)\b(?:to|from|kutoka|toka|kwa|kwenda|kuri|kupitia)\s+(?:agent:?\s+|wakala\s+|lipa\s+namba\s+|paybill\s+|till\s+)?\+?(?:\d{3,4}(?:\s\d{3}){2,3}|\d{4,}[X*]*|\d{2,}[X*]{2,}\d{2,})(?:\s*\((?:airtel|mtn|safaricom|vodacom|tigo|halotel|mixx|ttcl)\))?(?:\s*[,\-(\[]\s*|\s+))"},
      {"to", "from", "kutoka", "toka", "kwa", "kwenda", "kuri", "kupitia"}};
  // Kiswahili money in with the sender after the amount: "Umepokea Tsh1,000.00, 747358201 NAME".
  // The same in English with no "from", the sender's phone after the name: "You have received
  // Ksh1,235 JOHN MUTUKU 254721608437 on …".
  Pattern payee_received_amount{
      NameAfter{joined({R"((?i)\breceived\s+)", kCurrencyAmount, R"(\s+)"})}, {"received"}};
  // A card's merchant after the sum taken from the card: "USD 11.99 GOOGLE *YOUTUBE PREM from your
  // card *5527".
  Pattern payee_card_sum{
      joined({"(?i)", kCurrencyAmount,
              R"(\s+([A-Za-z][A-Za-z0-9 .&'*\-]{1,48}?)\s+from\s+your\s+(?:[a-z]+\s+)?card\b)"})};
  // What was bought, after the sum: "You have purchased Ksh1,000.00 SAFARICOM DATA BUNDLES on".
  Pattern payee_purchased_amount{
      NameAfter{joined({R"((?i)\bpurchased\s+)", kCurrencyAmount, R"(\s+(?:of\s+)?)"})},
      {"purchased"}};
  // The payer behind the bank or wallet that brought the money, after its phone: "kutoka BANK :
  // 2557… - NAME".
  Pattern payee_service_phone{
      NameAfter{R"((?i)\bkutoka\s+[A-Za-z][A-Za-z -]{0,20}?\s*:\s*\+?\d{9,12}\s*-\s*)"},
      {"kutoka"}};
  Pattern payee_after_amount{
      NameAfter{joined({R"((?i)\bumepokea\s+)", kCurrencyAmount, R"(,\s+(?:\d{6,},?\s*)?)"})},
      {"umepokea"}};
  // The sender's own name in the note of a transfer from another service: "Reason: NAME ,",
  // "Reason: Sent by NAME".
  Pattern payee_reason{
      NameAfter{R"((?i)\b(?:reason|message\s+from\s+sender):\s+(?:(?:sent\s+)?by\s+|from\s+)?)"},
      {"reason", "message"}};
  // A merchant or payer named before its verb: "BODA RIDES has deducted UGX 8,000", "SIMBA
  // TRADERS has credited your a/c", "Y'ello, MTN
  // RWANDACELL LIMITED has successfully refunded 1000 RWF", "2B SUPERMARKET (U) LTD has deducted",
  // "7 HILLS HOTEL has deducted",
  // with the payer's phone after the name ("NAME (0712…) has sent you"), a dot inside a web name
  // ("Netflix.com") and Latin accents ("Café Javas").
  Pattern payee_before_verb{
      R"((?i)(?:^|[.:!,]\s+)((?:[0-9]+[A-Za-z]|[1-9][0-9]{0,3}\s[A-Za-z]|[A-Za-zÀ-ÖØ-öø-ɏ])(?:[A-Za-zÀ-ÖØ-öø-ɏ0-9 &'\-]|\.[A-Za-z0-9]|\([A-Za-z]{1,2}\))+?)(?:\s*\(\+?[0-9][0-9 \-]{4,16}\)|\s+\+?[0-9]{9,12})?(?:\s+\.)?\s+(?:has\s+(?:successfully\s+)?(?:deducted|debited|credited|charged|refunded|reversed|deposited|sent|transferred|collected|paid|received)|sent\s+you|paid\s+you|(?:paid|received)\s+(?:UGX|USh|KES|Kshs?|TZS|Tshs?|RWF|FRW)\.?\s*[0-9][0-9,.]*\s+(?:to|from)\s+you|amepokea|amekutumia|amekulipa|amekuwekea|ameweka|imeweka|akuwee?rezza|akusasudde|yagusubije)\b)"};
  // A merchant that took a payment the owner approved: "A transaction of 300 RWF by NAME was
  // completed", the currency on either side of its number ("of Frw 300 by", "of RWF300 by").
  Pattern payee_by{
      NameAfter{
          R"((?i)\b(?:rwf|frw|ugx|ushs|kes|kshs?|tzs|tshs?)(?:\.?\s*[0-9][0-9,]*(?:\.[0-9]+)?)?\s+by\s+)"},
      {"rwf", "frw", "ugx", "ush", "kes", "ksh", "tzs", "tsh"}};
  // "by NAME" after the time or date a bank stamps its credit with ("… at 14:05 by PAUL OCHIENG.",
  // "… on 12-11-2026 by EMPLOYER LTD.").
  // The payer of a credit into the owner's account: "… A/C Ref … by NAME Phone 2547… on".
  // "refunded by 864213 - NAME": the till's number before its name.
  Pattern payee_payer{NameAfter{R"((?i)\bby\s+(?:\d{4,}\s+-\s+)?)"}, {"by"}};
  // A bank's short "FRM" (from) in its narration: "TRF FRM NAKATO SARAH".
  Pattern payee_frm{NameAfter{R"((?i)\bfrm\s+)"}, {"frm"}};
  Pattern payee_sent_to_them{NameAfter{R"((?i)\bumem(?:tumia|lipa)\s+)"}, {"umem"}};
  // Kiswahili and Kinyarwanda name who sent or paid after "na" (by): "Umetumiwa Tsh … na NAME",
  // "Woherejwe … na NAME".
  Pattern payee_na{NameAfter{R"((?i)\bna\s+)"}, {"na"}};
  Pattern payee_by_time{
      NameAfter{
          R"((?i)(?:[0-2]?\d:[0-5]\d(?:\s*[ap]m)?|\b\d{1,2}[-/.]\d{1,2}[-/.]\d{2,4})\s+by\s+)"},
      {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}};
  // "paid UGX 95,000 for CITY POWER".
  Pattern payee_paid_for{
      joined({R"((?i)\bpaid\s+)", kCurrencyAmount, R"(\s+(?:for|to)\s+)", kName, kNameEnd}),
      "",
      {"paid"}};
  // The same with the number first, read when no other form names the payee: "paid 2,000 TSh
  // for NAME".
  Pattern payee_paid_sum_for{
      NameAfter{
          R"((?i)\bpaid\s+[0-9][0-9,]*(?:\.[0-9]{1,2})?\s*(?:UGX|KES|Ksh|TZS|Tsh|RWF|FRW|USD)\b\.?\s+(?:for|to)\s+)"},
      {"paid"}};
  // Kiswahili: "imetumwa kwa NAME", "kutoka kwa NAME".
  Pattern payee_kwa{NameAfter{R"((?i)\b(?:kwa|kwenda)\s+)"}, {"kwa", "kwenda"}};
  Pattern payee_mpesa_from{
      R"((?i)\b(?:from|cash to)\s+(?:\d{3,}\s*-\s*)?([A-Za-z][A-Za-z0-9 .&'\-]+?)\s+New M-PESA)",
      "",
      {"from", "cash"}};
  Pattern payee_sent_paid_to{
      R"((?i)\b(?:sent|paid) to\s+([A-Za-z][A-Za-z0-9 .&'@#\-]+?)(?:\s+\+?\d{9,})?\.?\s+(?:for account\b|on \d))",
      "",
      {"sent", "paid"}};
  // The code a confirmation opens with, after a greeting or the service's name at most ("M-PESA
  // BK41MZ207 confirmed"): older M-PESA codes have 9
  // characters, Tanzanian ones 8 or 11 (and some only 6), other wallets' 8 to 12.
  Pattern opening_code{
      R"((?i)^(?:[A-Za-z ,'!:]{1,45}[!:]\s*|m-?pesa\s+)?([A-Z0-9]{6,12})\s+(?:confirmed|imethibitishwa|accepted|successful)\b)"};
  Pattern txn_id{
      GroupLast{
          R"((?i)\b(?:(?:financial\s+transaction\s+id|transaction\s+(?:id|code)|trans(?:action)?\.?\s*id|txn\s*id|tx\s*id|tnx|tid|(?:bank)?ref(?:erence)?\.?(?:\s*(?:no|number))?(?:\s+is)?|receipt\s+number(?:\s+is)?|kumb(?:ukumbu)?(?:\s*(?:no|namba))?(?:\s+ya\s+malipo)?|muamala(?:\s*no)?|event|igikorwa|id)\b\s*[:#.(]{0,2}\s*|tid))",
          R"([A-Za-z0-9][A-Za-z0-9.]{4,}[A-Za-z0-9])"},
      {"financial", "trans", "tx", "tnx", "tid", "ref", "bankref", "receipt", "kumb", "muamala",
       "event", "igikorwa", "id"}};
  // Labels fewer services use, read when the common ones name nothing: "Transaction No:", "Trans
  // No.", "Txn Number", "TrxID", "Receipt:", "Receipt No.", Kiswahili "Muamala Na:" and "Namba
  // ya muamala" (number of the transaction).
  Pattern txn_id_rare{
      GroupLast{
          R"((?i)\b(?:(?:transaction|trans|txn|trx)\.?\s*(?:no|number|nr)|trx\s*id|receipt(?:\s*no)?|muamala\s+na|namba\s+ya\s+(?:muamala|transaction))\b\s*[:#.]{0,2}\s*)",
          R"([A-Za-z0-9][A-Za-z0-9.]{4,}[A-Za-z0-9])"},
      {"trans", "txn", "trx", "receipt", "muamala", "namba"}};
  // M-PESA's code with its word of confirmation after the report ("… New M-PESA balance is
  // Ksh1,000.00. SLM2K2PL2Q Confirmed.").
  Pattern code_confirmed{R"(\b([A-Z0-9]{10})\s+[Cc]onfirmed\b)"};
  // A date and time may be joined by "T" ("2026-09-04T08:45:12"), "t" in a retyped text.
  Pattern date_iso{R"(\b(20\d{2})[-/](\d{1,2})[-/](\d{1,2})(?:\b|[Tt]\d))"};
  Pattern date_day_month_name{
      R"((?i)\b(\d{1,2})(?:st|nd|rd|th)?[\s\-]([A-Za-z]{3})[A-Za-z]*[\s\-,]+(20\d{2}|\d{2})\b)"};
  // A letter or two may be typed onto the year ("on 23/7/23A at 8:52 PM").
  Pattern date_dmy{R"(\b(\d{1,2})[/.\-](\d{1,2})[/.\-](20\d{2}|\d{2})(?:[A-Za-z]{1,2})?\b)"};

  // Value added tax reported beside a fee ("Charges TSh 1,125. VAT TSh 172"): charged apart from
  // the fee, and never the money moved.
  Pattern vat_amount{NumberLast{R"((?i)\bvat\b[^0-9]{0,14}?)", kLabelledAmount}, {"vat"}};
};

// Compiled once for the process, on first use; shared read-only afterwards.
const Patterns& patterns() {
  static const Patterns kPatterns;
  return kPatterns;
}

std::string_view view(const re2::StringPiece& piece) { return {piece.data(), piece.size()}; }

// The whole units of an amount's number as the amount patterns read it: a comma or full stop
// before three digits and then no digit splits thousands, as do blanks and apostrophes; another
// comma or full stop begins the decimals ("1.500.000,50", "6 500.00", "500,00").
std::optional<int64_t> amount_number(std::string_view text, int* hundredths = nullptr) {
  int64_t value = 0;
  bool digits = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ' ' || c == '\'') continue;
    // The thousands of most amounts: a comma before three digits and no fourth.
    if (c == ',' && i + 3 < text.size() && ascii_digit(text[i + 1]) && ascii_digit(text[i + 2]) &&
        ascii_digit(text[i + 3]) && (i + 4 == text.size() || !ascii_digit(text[i + 4]))) {
      continue;
    }
    if (c == ',' || c == '.') {
      size_t run = i + 1;
      while (run < text.size() && ascii_digit(text[run])) ++run;
      const size_t after = run - i - 1;
      const bool decimals =
          c == '.' ? after != 3 || (run < text.size() && text[run] != '.' && text[run] != ',')
                   : after > 0 && after < 3 && run == text.size();
      if (!decimals) continue;
      if (hundredths) {
        *hundredths = 0;
        for (size_t k = i + 1; k < i + 3; ++k) {
          *hundredths = *hundredths * 10 + (k < run ? text[k] - '0' : 0);
        }
      }
      break;
    }
    if (!ascii_digit(c)) return std::nullopt;
    const int digit = c - '0';
    if (value > (std::numeric_limits<int64_t>::max() - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
    digits = true;
  }
  return digits ? std::optional<int64_t>(value) : std::nullopt;
}

// The amount's number in hundredths of its unit, within what 64 bits hold.
std::optional<int64_t> amount_hundredths(std::string_view text) {
  int cents = 0;
  const std::optional<int64_t> whole = amount_number(text, &cents);
  if (!whole || *whole > std::numeric_limits<int64_t>::max() / 200) return std::nullopt;
  return *whole * 100 + cents;
}

struct Span {
  size_t begin = 0;
  size_t end = 0;
  bool holds(size_t pos) const { return begin <= pos && pos < end; }
};

// Group 1 of the first pattern that matches, read as a number, with the whole match's span.
struct LabelledNumber {
  std::optional<int64_t> value;
  std::optional<Span> span;
};

Span span_of(std::string_view text, const re2::StringPiece& whole) {
  const size_t begin = static_cast<size_t>(whole.data() - text.data());
  return Span{begin, begin + whole.size()};
}

// The groups asked of a pattern whose number stands in group 1 or, for an amount with its
// number first, in a later one; and that number, from the first group that matched.
constexpr int kMostGroups = 4;
int number_groups(const Pattern& p) { return std::min(p.groups(), kMostGroups - 1) + 1; }
re2::StringPiece number_of(const re2::StringPiece* groups, int count) {
  for (int g = 1; g < count; ++g) {
    if (groups[g].data() != nullptr) return groups[g];
  }
  return {};
}

// Whether a balance's label stands between a fee's label and the figure read for it ("SCHOOL
// FEES. Bal UGX 500,000"): the figure is the balance's.
bool balance_label_between(const SearchText& text, const re2::StringPiece* groups, int count) {
  const std::string_view number = view(number_of(groups, count));
  const size_t begin = static_cast<size_t>(groups[0].data() - text.data());
  const size_t end = static_cast<size_t>(number.data() - text.data());
  const std::string gap = ascii_lower(text.substr(begin, end - begin));
  return contains_any(gap, {"bal", "salio", "baki", "avail"});
}

// Whether the fee's label at `at` names what was paid for, not a charge: "school fees of UGX
// 450,000", "registration fee", "fees payment of", Kiswahili "ada ya shule" (school fees).
bool names_fees_paid_for(std::string_view text, size_t at) {
  // Only "fee", "fees" and Kiswahili "ada" name what was paid for.
  if (at >= text.size() || (lower_ascii(text[at]) != 'f' && lower_ascii(text[at]) != 'a')) {
    return false;
  }
  size_t end = at;
  while (end > 0 && space_byte(text[end - 1])) --end;
  size_t begin = end;
  while (begin > 0 && ascii_letter(text[begin - 1])) --begin;
  const std::string_view before = text.substr(begin, end - begin);
  // Read for every fee's label: the lengths are compared first, with no copy of the text.
  static constexpr std::string_view kPurposes[] = {
      "school",       "exam",        "examination", "registration", "tuition",
      "subscription", "licence",     "license",     "consultation", "membership",
      "admission",    "application", "hospital",    "medical",      "boarding",
      "court",        "parking",     "entrance",    "nhif",         "nssf"};
  for (std::string_view purpose : kPurposes) {
    if (before.size() == purpose.size() && ascii_iequals(before, purpose)) return true;
  }
  size_t word = at;
  while (word < text.size() && ascii_letter(text[word])) ++word;
  const std::string_view after = text.substr(word, 24);
  static constexpr std::string_view kAfter[] = {" payment",    " ya shule",     " ya mtihani",
                                                " ya usajili", " ya uanachama", " ya masomo",
                                                " ya chuo"};
  for (std::string_view purpose : kAfter) {
    if (after.size() >= purpose.size() && ascii_iequals(after.substr(0, purpose.size()), purpose)) {
      return true;
    }
  }
  return false;
}

// The first figure of a fee's label, with its currency or without: none where only a balance's
// figure follows the label, or where the label names what was paid for. A bare run of six digits
// or more is the till's or account's number after a name that ends in the word ("to DAWASA WATER
// CHARGES 15284681"), never a charge written without its currency.
LabelledNumber find_labelled(const SearchText& text, const Pattern& with_currency,
                             const Pattern& bare) {
  re2::StringPiece groups[kMostGroups];
  for (const Pattern* p : {&with_currency, &bare}) {
    const int count = number_groups(*p);
    for (size_t from = 0; p->find(text, from, groups, count);) {
      const std::string_view number = view(number_of(groups, count));
      const bool an_id = p == &bare && number.size() >= 6 &&
                         std::all_of(number.begin(), number.end(), ascii_digit);
      if (!an_id && !balance_label_between(text, groups, count) &&
          !names_fees_paid_for(text, static_cast<size_t>(groups[0].data() - text.data()))) {
        return {amount_number(view(number_of(groups, count))), span_of(text, groups[0])};
      }
      from = static_cast<size_t>(groups[0].data() - text.data()) + 1;
    }
  }
  return {};
}

// Every match of a pattern, left to right, with its number; a visitor that answers a yes/no
// stops the search with its first no, as each further match may cost a search.
template <typename Visit>
void each_match(const Pattern& p, const SearchText& text, Visit visit) {
  re2::StringPiece groups[kMostGroups];
  const int count = number_groups(p);
  size_t from = 0;
  while (p.find(text, from, groups, count)) {
    const Span span = span_of(text, groups[0]);
    from = span.begin + std::max<size_t>(groups[0].size(), 1);
    const std::string_view number = view(number_of(groups, count));
    if constexpr (std::is_same_v<decltype(visit(span, number)), bool>) {
      if (!visit(span, number)) return;
    } else {
      visit(span, number);
    }
  }
}

// The words of a balance's own sentence just before `pos`.
std::string_view words_before_balance(std::string_view lower, size_t pos) {
  constexpr size_t kLookBack = 24;
  pos = std::min(pos, lower.size());
  size_t start = pos > kLookBack ? pos - kLookBack : 0;
  // Only the sentence of this balance.
  if (const size_t stop = lower.rfind(". ", pos); stop != std::string_view::npos && stop >= start) {
    start = stop + 2;
  }
  return lower.substr(start, pos - start);
}

// Whether the words before a balance name a savings or loan account, whose balance is not the
// wallet's ("M-Shwari balance is Ksh2,000.00").
bool names_savings(std::string_view before) {
  return contains_any(before, {"shwari", "fuliza", "loan", "savings", "lock", "kcb", "mokash",
                               "overdraft", "okoa", "outstanding", "ziidi"});
}

// Whether they name the wallet's business pocket ("New business balance", "Pochi La Biashara
// balance"): money paid to the business lands there, so its balance is the one the message
// reports on when it gives no other.
bool names_business_pocket(std::string_view before) {
  return contains_any(before, {"pochi", "business", "biashara"});
}

// The wallet's balance: the first balance not of a savings or loan account. Every balance
// read is reserved, so none of them is taken for the amount.
// The words of a balance that is not the wallet's own: a debt's, a group's or a savings
// pocket's ("Salio la deni lako", "Salio la akaunti ya kikundi", "Salio la M-Pawa").
constexpr Keyword kOtherPocketWords[] = {"deni",     "mkopo",  "loan",   "kikundi",
                                         "m-shwari", "m-pawa", "kibubu", "akiba"};

// `pockets`: the message names one of those words somewhere.
LabelledNumber find_balance(const SearchText& text, std::string_view lower, bool pockets,
                            std::vector<Span>& reserved) {
  LabelledNumber found;
  LabelledNumber business;
  auto take = [&](const Span& span, std::string_view number) {
    // "paid your … Balance by TSh 117,904": the sum the balance went down by is the money moved.
    // So is the sum it went up or down by ("Salio lako limeongezeka kwa TSh 20,000", your
    // balance has grown by; "limepungua", has shrunk; "has increased by").
    if (span.begin < lower.size() &&
        (contains(lower.substr(span.begin, std::min<size_t>(span.end - span.begin, 16)), " by ") ||
         contains_any(lower.substr(span.begin, span.end - span.begin),
                      {"ongezeka", "pungua", "increased", "decreased", "reduced"}))) {
      return;
    }
    reserved.push_back(span);
    if (found.span) return;
    const std::string_view before = words_before_balance(lower, span.begin);
    if (names_savings(before)) return;
    if (names_business_pocket(before)) {
      if (!business.span) business = {amount_number(number), span};
      return;
    }
    // "Salio la deni lako", "Salio la akaunti ya kikundi", "Salio la M-Pawa": a debt's, a
    // group's or a savings pocket's balance.
    if (pockets && span.begin < lower.size() &&
        contains_any(lower.substr(span.begin, span.end - span.begin), kOtherPocketWords)) {
      return;
    }
    found = {amount_number(number), span};
  };
  each_match(patterns().balance_amount, text, take);
  if (reserved.empty()) each_match(patterns().balance_number, text, take);
  // Money moved between the business pocket and the wallet leaves the wallet's balance unsaid.
  if (!found.span && !contains_any(lower, {"m-pesa account", "mpesa account"})) return business;
  return found;
}

// The first amount above 0 that starts outside the fee and balance labels: every
// currency-first match before any number-first one.
struct MovedAmount {
  int64_t value = 0;
  // Written with a minus sign ("TZS -150000.00"): money taken from the account.
  bool negative = false;
  // Where the number stands in the text.
  size_t at = 0;
  // Read in a bank's own words with no currency ("a trxn of 1,790,590"), where a sign marks the
  // money taken.
  bool bare = false;
  // Written with its currency first, which comes before any written with its number first.
  bool currency_first = false;
  // A charge taken on its own, read from its fee's label: a line of it is no message of its
  // own in a paste, as the charge often closes the movement it was taken for.
  bool fee_alone = false;
  // Written with a plus sign ("Amount +5,000.00 UGX"): money put in.
  bool positive = false;
};

// Whether `at` stands inside a word that holds a digit before it: the letters there are the
// tail of a code ("UJ5N18VSH9"), not a currency.
bool inside_code(std::string_view text, size_t at) {
  for (size_t i = at; i > 0 && (ascii_letter(text[i - 1]) || ascii_digit(text[i - 1])); --i) {
    if (ascii_digit(text[i - 1])) return true;
  }
  return false;
}

// Whether the number that begins at `at` is a code's, after its label or mark ("TID #481305 USD
// 11.99", "Ref 4417 KES 200"), or a place's, written in digits alone after a till's, merchant's,
// paybill's or agent's word ("paid till 52041 UGX 15,000", "Agent Code: 300415 UGX 50,000"): the
// currency after it is the next amount's.
bool after_code_label(std::string_view text, size_t at) {
  size_t end = at;
  while (end > 0 && space_byte(text[end - 1])) --end;
  if (end > 0 && text[end - 1] == '#') return true;
  while (end > 0 && (text[end - 1] == ':' || text[end - 1] == '.')) --end;
  size_t begin = end;
  while (begin > 0 && ascii_letter(text[begin - 1])) --begin;
  const std::string word = ascii_lower(text.substr(begin, end - begin));
  for (std::string_view label : {"tid"sv, "id"sv, "ref"sv, "txnid"sv, "txn"sv, "no"sv}) {
    if (word == label) return true;
  }
  // Kiswahili "wakala" (agent), "namba" (number).
  constexpr std::string_view kPlaces[] = {"till",   "merchant", "agent",  "paybill",
                                          "wakala", "code",     "number", "namba"};
  if (std::find(std::begin(kPlaces), std::end(kPlaces), word) == std::end(kPlaces)) return false;
  size_t digits_end = at;
  while (digits_end < text.size() && ascii_digit(text[digits_end])) ++digits_end;
  const bool grouped =
      digits_end < text.size() &&
      (text[digits_end] == ',' || (text[digits_end] == '.' && digits_end + 1 < text.size() &&
                                   ascii_digit(text[digits_end + 1])));
  return digits_end > at && !grouped;
}

bool phone_number_at(std::string_view text, size_t at);

// Whether the currency word at `at` is glued to a till's or agent's number before it ("Till
// 52041UGX 5,000"): the number is the place's, and the currency the amount's after it.
bool after_place_number(std::string_view text, size_t at) {
  size_t begin = at;
  while (begin > 0 && ascii_digit(text[begin - 1])) --begin;
  return begin < at && begin > 0 && space_byte(text[begin - 1]) && after_code_label(text, begin);
}

// Whether the currency word at `at` ends an amount written with its number first ("15,000 RWF
// 4002000000000", "TOTAL 3,000 TZS 2026-06-15"): the currency is that number's, and the number
// after it is no amount. A date's or time's tail before it is no such number.
bool follows_amount(std::string_view text, size_t at) {
  size_t begin = at;
  while (begin > 0 && space_byte(text[begin - 1])) --begin;
  if (begin == at || begin == 0 || !ascii_digit(text[begin - 1])) return false;
  while (begin > 0 && (ascii_digit(text[begin - 1]) || text[begin - 1] == ',' ||
                       text[begin - 1] == '.' || text[begin - 1] == '\'')) {
    --begin;
  }
  if (begin > 0 && (text[begin - 1] == '/' || text[begin - 1] == '-' || text[begin - 1] == ':')) {
    return false;
  }
  // A phone number after a name ("Umemtumia NAME 0715222333 TSh 7,000") owns no currency.
  if (after_code_label(text, begin) || phone_number_at(text, begin)) return false;
  const std::optional<HandMatch> m = number_currency_at(text, begin, text.size());
  return m && m->end > at;
}

// The first amount above 0 of one of the two amount patterns, or the first of any value when
// `any_value` is true.
std::optional<MovedAmount> find_amount_of(const Pattern& p, const SearchText& text,
                                          const std::vector<Span>& reserved,
                                          bool any_value = false) {
  const bool currency_first = &p == &patterns().amount_currency_number;
  re2::StringPiece groups[kMostGroups];
  const int count = number_groups(p);
  size_t from = 0;
  while (p.find(text, from, groups, count)) {
    const size_t begin = static_cast<size_t>(groups[0].data() - text.data());
    from = begin + std::max<size_t>(groups[0].size(), 1);
    groups[1] = number_of(groups, count);
    bool skip = currency_first && ((inside_code(text, begin) && !after_place_number(text, begin)) ||
                                   follows_amount(text, begin));
    // A number glued to letters after it ("SH52TKQ7MZ") is part of a code, never an amount.
    const size_t number_end =
        static_cast<size_t>(groups[1].data() - text.data()) + groups[1].size();
    skip = skip || (currency_first && number_end < text.size() && ascii_letter(text[number_end]));
    skip = skip || (!currency_first && after_code_label(text, begin));
    for (const Span& s : reserved) skip = skip || s.holds(begin);
    if (skip) continue;
    if (auto n = amount_number(view(groups[1])); n && (*n > 0 || any_value)) {
      const size_t number = static_cast<size_t>(groups[1].data() - text.data());
      return MovedAmount{.value = *n,
                         .negative = number > 0 && text[number - 1] == '-',
                         .at = number,
                         .currency_first = currency_first,
                         .positive = number > 0 && text[number - 1] == '+'};
    }
  }
  return std::nullopt;
}

std::optional<MovedAmount> find_amount(const SearchText& text, const std::vector<Span>& reserved) {
  if (auto amount = find_amount_of(patterns().amount_currency_number, text, reserved)) {
    return amount;
  }
  return find_amount_of(patterns().amount_number_currency, text, reserved);
}

// An amount in a bank's own words, with no currency ("a trxn of -36,000").
std::optional<MovedAmount> find_bare_amount(const SearchText& text, const KeywordText& lower) {
  if (!contains_any(lower, {"trxn", "txn", "transaction", "payment", "purchase"})) {
    return std::nullopt;
  }
  re2::StringPiece groups[2];
  if (!patterns().amount_bare_labelled.find(text, 0, groups, 2)) return std::nullopt;
  const size_t number = static_cast<size_t>(groups[1].data() - text.data());
  const std::optional<int64_t> n = amount_number(view(groups[1]));
  if (!n || *n <= 0) return std::nullopt;
  return MovedAmount{.value = *n,
                     .negative = number > 0 && text[number - 1] == '-',
                     .at = number,
                     .bare = true,
                     .positive = number > 0 && text[number - 1] == '+'};
}

// The number a label pattern stands before, when it is a whole amount.
std::optional<MovedAmount> bare_number_after(const Pattern& label, const SearchText& text) {
  re2::StringPiece groups[2];
  if (!label.find(text, 0, groups, 2)) return std::nullopt;
  const size_t end = static_cast<size_t>(groups[1].data() - text.data()) + groups[1].size();
  // A number that runs on into letters is a code's or a size's ("Amount 5GB").
  if (end < text.size() && ascii_letter(text[end])) return std::nullopt;
  const std::optional<int64_t> n = amount_number(view(groups[1]));
  if (!n || *n <= 0) return std::nullopt;
  return MovedAmount{*n, false, static_cast<size_t>(groups[1].data() - text.data())};
}

// An amount after its own label with no currency of its own ("Amt 6000 Fee RWF 50"), in a
// message whose fee or balance gives the currency: the verb says which way it went.
std::optional<MovedAmount> find_labelled_bare_amount(const SearchText& text,
                                                     const KeywordText& lower) {
  if (!contains_any(lower, {"amt", "amount", "kiasi"}) ||
      !contains_any(lower, {"ugx", "ksh", "kes", "tsh", "tzs", "rwf", "frw"})) {
    return std::nullopt;
  }
  return bare_number_after(patterns().amount_word_bare, text);
}

// The total of a receipt that says it was paid and names no currency at all.
std::optional<MovedAmount> find_paid_total(const SearchText& text, const KeywordText& lower) {
  if (!contains(lower, "total") ||
      !contains_any(lower, {"payment successful", "malipo yamekamilika", "payment completed"})) {
    return std::nullopt;
  }
  return bare_number_after(patterns().amount_total_bare, text);
}

size_t sentence_end(std::string_view text, size_t from);

// A bank's word on "a transaction of UGX 3,000,000.00" on an account, with no verb that says
// which way: such a bank signs the money taken ("UGX -480.00"), so an unsigned sum came in.
bool signed_by_account(const KeywordText& lower, size_t amount_at) {
  if (!contains_any(lower, {"accnr", "a/c", "acc no", "account"})) return false;
  const std::string_view text = lower.text();
  if (amount_at > text.size()) return false;
  // The narration after the balance ("Bal:5,829 (Funds Transfer/Sent by NAME)") is no verb of
  // the amount's own sentence.
  if (contains_any(text.substr(0, sentence_end(text, amount_at)),
                   {"sent", "paid", "received", "credited", "debited", "withdr", "deposit",
                    "purchase", " by ", "payment", "transfer", "card"})) {
    return false;
  }
  const size_t from = amount_at > 32 ? amount_at - 32 : 0;
  const std::string_view before = text.substr(from, amount_at - from);
  // "Your transaction of …" is the owner's own instruction; "a debit transaction of …" says
  // its way.
  return contains_any(before, {"transaction of ", "transaction for ", "trxn of ", "txn of "}) &&
         !contains_any(before, {"your transaction", "your trxn", "your txn", "debit "});
}

struct Amounts {
  LabelledNumber fee;
  // The taxes added to the fee; none of them is the money moved.
  std::vector<Span> taxes;
  LabelledNumber balance;
  std::optional<MovedAmount> amount;
  // Where no amount is read: the fee, taxes and every balance, which report the movement, and
  // then the limits, which do not.
  std::vector<Span> reserved;
  size_t reports = 0;
};

// Whether the fee found is a total that already holds its taxes ("Total fee Tsh4,357.00 (M-Pesa
// fee … + Government levy …)", "Jumla ya Ada").
bool fee_is_total(std::string_view lower, size_t fee_begin) {
  fee_begin = std::min(fee_begin, lower.size());
  const size_t from = fee_begin > 12 ? fee_begin - 12 : 0;
  const std::string_view before = lower.substr(from, fee_begin - from);
  return contains_any(before, {"total", "jumla"});
}

// Whether the words just before a tax's label say the fee holds it ("Incl. Tax", "including
// excise duty", "inclusive of levy").
bool included_tax(std::string_view lower, size_t tax_begin) {
  tax_begin = std::min(tax_begin, lower.size());
  const size_t from = tax_begin > 14 ? tax_begin - 14 : 0;
  return contains(lower.substr(from, tax_begin - from), "incl");
}

// Whether the fee label at `at` names a cash-out fee ("CashOut fee", "cash out fee").
bool after_cash_out_word(std::string_view lower, size_t at) {
  const std::string_view before = lower.substr(0, at);
  return before.ends_with("cashout ") || before.ends_with("cash out ") ||
         before.ends_with("cash-out ");
}

// Whether `at` stands inside brackets opened after `from`: a breakdown of the fee.
bool inside_brackets(std::string_view text, size_t from, size_t at) {
  int depth = 0;
  for (size_t i = from; i < at && i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && depth > 0) --depth;
  }
  return depth > 0;
}

// A breakdown in brackets right after the fee ("Total fee Tsh4,357.00 (M-Pesa fee … + Government
// levy Tsh707.00)", "Total Charges TSh 1,000.(Fees TSh 850, Levy TSh 150)"): its parts are the
// fee's, none of them the money moved.
void reserve_fee_breakdown(std::string_view text, size_t fee_end, std::vector<Span>& reserved) {
  size_t i = fee_end;
  while (i < text.size() && i < fee_end + 3 && (text[i] == ' ' || text[i] == '.')) ++i;
  if (i >= text.size() || text[i] != '(') return;
  const size_t close = text.find(')', i);
  reserved.push_back(Span{i, close == std::string_view::npos ? text.size() : close});
}

// A total after the amounts it is made of ("COST TZS 16,393.45 … VAT 18% TZS 2,950.81 … TOTAL
// TZS 20,000"): the money moved is the total, when the amounts before it, other than a fee or a
// balance, add up to it to the unit.
std::optional<MovedAmount> total_of_parts(const SearchText& text, std::string_view lower,
                                          const std::vector<Span>& reserved) {
  struct Written {
    size_t begin;
    size_t number;
    int64_t hundredths;
  };
  std::vector<Written> amounts;
  // Each amount of either form, but a fee's or a balance's.
  for (const Pattern* p :
       {&patterns().amount_currency_number, &patterns().amount_number_currency}) {
    re2::StringPiece groups[kMostGroups];
    const int count = number_groups(*p);
    for (size_t from = 0; p->find(text, from, groups, count);) {
      const Span span = span_of(text, groups[0]);
      from = span.end;
      if (std::ranges::any_of(reserved, [&](const Span& r) { return r.holds(span.begin); })) {
        continue;
      }
      const re2::StringPiece number = number_of(groups, count);
      const std::optional<int64_t> hundredths = amount_hundredths(view(number));
      if (!hundredths) return std::nullopt;
      amounts.push_back(
          {span.begin, static_cast<size_t>(number.data() - text.data()), *hundredths});
    }
  }
  std::ranges::sort(amounts, {}, &Written::begin);
  int64_t parts = 0;
  int count = 0;
  for (const Written& a : amounts) {
    const size_t label = a.begin > 8 ? a.begin - 8 : 0;
    if (count >= 2 &&
        lower.substr(label, a.begin - label).find("total") != std::string_view::npos &&
        a.hundredths > 0 && std::abs(parts - a.hundredths) < 100) {
      return MovedAmount{a.hundredths / 100, false, a.number, false, a.begin != a.number};
    }
    if (a.hundredths > std::numeric_limits<int64_t>::max() / 4 - parts) return std::nullopt;
    parts += a.hundredths;
    ++count;
  }
  return std::nullopt;
}

// The fee, the wallet's balance and the money moved, which is never a fee, a balance or a
// limit.
// Whether `at` opens a field of a message: its start, or after a full stop, comma, semicolon,
// colon or bracket, blanks aside.
bool opens_field(std::string_view text, size_t at) {
  while (at > 0 && space_byte(text[at - 1])) --at;
  return at == 0 || std::string_view(".,;:(").find(text[at - 1]) != std::string_view::npos;
}

bool commission_paid_to_owner(std::string_view lower);
// A sum written code first at the start of `text` ("kes 33.00 incl", "tsh15,000.00 kwa"): the
// code's letters, the figures (without a closing stop) and the words after them; nothing when
// no letters and figures stand there.
struct CodedSum {
  std::string_view code;
  std::string_view figures;
  std::string_view after;
};
std::optional<CodedSum> coded_sum_at(std::string_view text) {
  const size_t letters = std::find_if_not(text.begin(), text.end(), ascii_letter) - text.begin();
  if (letters == 0) return std::nullopt;
  CodedSum sum{.code = text.substr(0, letters)};
  std::string_view rest = text.substr(letters);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '.')) rest.remove_prefix(1);
  size_t digits = 0;
  while (digits < rest.size() &&
         (ascii_digit(rest[digits]) || rest[digits] == ',' || rest[digits] == '.')) {
    ++digits;
  }
  if (digits == 0 || !ascii_digit(rest.front())) return std::nullopt;
  sum.figures = rest.substr(0, digits);
  while (sum.figures.back() == '.') sum.figures.remove_suffix(1);
  sum.after = rest.substr(digits);
  while (!sum.after.empty() && sum.after.front() == ' ') sum.after.remove_prefix(1);
  return sum;
}

// A cost said with its taxes in it ("Cost KES 33.00 Incl. Tax."): the fee. A bare "Cost" is a
// receipt's price before its tax, no fee.
LabelledNumber cost_with_tax(std::string_view lower) {
  for (size_t at = lower.find("cost "); at != std::string_view::npos;
       at = lower.find("cost ", at + 1)) {
    if (at > 0 && ascii_letter(lower[at - 1])) continue;
    const std::optional<CodedSum> sum = coded_sum_at(lower.substr(at + 5));
    if (!sum || !is_currency_code(sum->code) || !sum->after.starts_with("incl")) continue;
    if (const std::optional<int64_t> value = amount_number(sum->figures)) {
      const size_t end =
          static_cast<size_t>(sum->figures.data() - lower.data()) + sum->figures.size();
      return {value, Span{at, end}};
    }
  }
  return {};
}

Amounts read_amounts(const SearchText& norm, const KeywordText& lower) {
  const Patterns& p = patterns();
  Amounts out;
  // Each pattern runs only where its label words stand in the text.
  if (contains_any(
          lower, {"fee", "charge", "commission", "cost", "gharama", "ada", "makato", "igiciro"})) {
    out.fee = find_labelled(norm, p.fee_amount, p.fee_number);
  }
  if (!out.fee.value && lower.has("cost ") && lower.has("incl") &&
      lower.text().size() == norm.size()) {
    out.fee = cost_with_tax(lower.text());
  }
  if (out.fee.value && out.fee.span && contains_any(lower, {"tax", "levy", "excise", "tozo"}) &&
      !fee_is_total(lower, out.fee.span->begin)) {
    std::vector<Span> taxes;
    each_match(p.tax_amount, norm, [&](const Span& span, std::string_view number) {
      if (span.begin < out.fee.span->end || inside_brackets(norm, out.fee.span->end, span.begin)) {
        return;
      }
      // A tax said already held in the fee ("Transaction cost KES 66.00 Incl. Tax Amount KES
      // 8.25") is not charged again.
      if (!included_tax(lower.text(), span.begin)) {
        if (auto n = amount_number(number)) *out.fee.value += *n;
      }
      taxes.push_back(span);
    });
    out.taxes = std::move(taxes);
  } else if (!out.fee.value && contains_any(lower, {"tax", "levy", "excise", "tozo"})) {
    // A tax given as a field of its own with no fee beside it ("… 10:37.Tax UGX 2,000.") is
    // what the owner was charged, never the money moved; "Paid TAX UGX 50,000 to …" is no field.
    each_match(p.tax_amount, norm, [&](const Span& span, std::string_view number) {
      const std::optional<int64_t> n = amount_number(number);
      if (!n || !opens_field(norm, span.begin)) return;
      if (out.fee.value) {
        *out.fee.value += *n;
        out.taxes.push_back(span);
      } else {
        out.fee = {n, span};
      }
    });
  }
  std::vector<Span>& reserved = out.reserved;
  // Kinyarwanda "usigaranye" (what you have left), "ubwizigamire" (savings).
  if (contains_any(lower,
                   {"bal", "salio", "baki", "avail", "mufite", "usigaranye", "ubwizigamire"})) {
    out.balance = find_balance(norm, lower, contains_any(lower, kOtherPocketWords), reserved);
  }
  if (out.fee.span) {
    reserved.push_back(*out.fee.span);
    // Charges listed apart ("Transaction Charge: RWF 20.00. Notification Charge: RWF 20.00")
    // are one fee, and a total after them is the fee itself. A breakdown in brackets repeats
    // the fee's parts ("Charges Tsh 45.00 (Service charge Tsh 45.00 + …)"). None of them is the
    // money moved.
    const bool total = fee_is_total(lower, out.fee.span->begin);
    // A cash-out fee paid with a send ("with CashOut fee TSh 1,450"), so that the receiver takes
    // the cash out free, is charged beside the send's own charges: their total leaves it.
    const int64_t cash_out =
        out.fee.value && after_cash_out_word(lower, out.fee.span->begin) ? *out.fee.value : 0;
    re2::StringPiece groups[kMostGroups];
    const int count = number_groups(p.fee_amount);
    for (size_t from = out.fee.span->end; p.fee_amount.find(norm, from, groups, count);) {
      const Span span = span_of(norm, groups[0]);
      reserved.push_back(span);
      from = span.end;
      if (total || !out.fee.value || inside_brackets(norm, out.fee.span->end, span.begin)) continue;
      if (auto n = amount_number(view(number_of(groups, count)))) {
        *out.fee.value = fee_is_total(lower, span.begin) ? cash_out + *n : *out.fee.value + *n;
      }
    }
  }
  reserved.insert(reserved.end(), out.taxes.begin(), out.taxes.end());
  if (out.fee.span) reserve_fee_breakdown(norm, out.fee.span->end, reserved);
  if (contains(lower, "vat")) {
    each_match(p.vat_amount, norm,
               [&](const Span& span, std::string_view) { reserved.push_back(span); });
  }
  out.reports = reserved.size();
  if (contains_any(lower, {"limit", "outstanding", "transact", "up to"})) {
    each_match(p.limit_amount, norm,
               [&](const Span& span, std::string_view) { reserved.push_back(span); });
  }
  out.amount = find_amount(norm, reserved);
  if (!out.amount) out.amount = find_bare_amount(norm, lower);
  if (!out.amount) out.amount = find_labelled_bare_amount(norm, lower);
  // A charge that is itself the movement, taken from the account it names, with no other sum
  // ("Ledger fee of UGX 10,000 charged on A/C ***221", "SMS charges of TZS 1,500 have been
  // deducted from your account", Kiswahili "Makato … yamekatwa", the deductions have been taken).
  // So is a charge given back ("Your transaction fee of UGX 1,000 has been refunded", "Charges
  // of KES 33.00 have been reversed"). One still to come is no movement.
  if (!out.amount && out.fee.value && *out.fee.value > 0 && out.fee.span &&
      ((contains_any(lower, {"debited", "deducted", "charged", "mekatwa"}) &&
        contains_any(lower, {"a/c", "acc", "account", "akaunti"})) ||
       contains_any(lower,
                    {"refunded", "been reversed", "been returned", "merudishwa", "merejeshwa"}) ||
       // an agent's commission paid to it
       (lower.has("commission") && commission_paid_to_owner(lower.text()))) &&
      !contains_any(lower, {"will be", "to be ", "would be", "may be"})) {
    out.amount = MovedAmount{.value = *out.fee.value, .at = out.fee.span->begin, .fee_alone = true};
    out.fee = {};
  }
  // A paid receipt's total comes before any sum of a sentence appended to it.
  if (auto total = find_paid_total(norm, lower);
      total && (!out.amount || out.amount->at > total->at)) {
    out.amount = total;
  }
  if (out.amount && contains(lower, "total")) {
    if (auto total = total_of_parts(norm, lower, reserved)) out.amount = total;
  }
  // A "charge" later in the message that is the whole sum ("has deducted UGX 20000 … Message:
  // charge for 20000 UGX") restates the money moved: no fee costs as much as what it moves.
  if (out.amount && out.fee.value && *out.fee.value == out.amount->value && out.fee.span &&
      out.fee.span->begin > out.amount->at) {
    out.fee = {};
  }
  return out;
}

// The stretches of the other side's own note ("Reason: fees balance UGX 300000.", "Msg: …",
// "Message from sender: …"): from after its label to the end of its sentence.
std::vector<Span> sender_notes(std::string_view lower) {
  std::vector<Span> notes;
  for (std::string_view label : {"reason:"sv, "message from sender:"sv, "message:"sv, "msg:"sv}) {
    for (size_t at = lower.find(label); at != std::string_view::npos;
         at = lower.find(label, at + 1)) {
      const size_t begin = at + label.size();
      notes.push_back({begin, std::min(lower.find(". ", begin), lower.size())});
    }
  }
  return notes;
}

// The amounts read past the other side's note: what a sender writes there ("Reason: Rent
// balance.", "fees balance UGX 300000") is no fee or balance of the movement. Read again only
// where a sum found stands in such a note, and kept only where the movement's own amount is
// still found.
Amounts read_amounts_past_notes(std::string_view body, const SearchText& search,
                                const KeywordText& words) {
  Amounts amounts = read_amounts(search, words);
  if (words.text().size() != body.size() ||
      !contains_any(words, {"reason:", "message:", "msg:", "from sender:"})) {
    return amounts;
  }
  const std::vector<Span> notes = sender_notes(words.text());
  const auto in_note = [&](std::optional<size_t> at) {
    return at && std::any_of(notes.begin(), notes.end(),
                             [&](const Span& note) { return note.begin <= *at && *at < note.end; });
  };
  const auto begin_of = [](const std::optional<Span>& span) {
    return span ? std::optional<size_t>(span->begin) : std::nullopt;
  };
  if (!in_note(begin_of(amounts.fee.span)) && !in_note(begin_of(amounts.balance.span)) &&
      !in_note(amounts.amount ? std::optional<size_t>(amounts.amount->at) : std::nullopt)) {
    return amounts;
  }
  std::string masked(body);
  for (const Span& note : notes) {
    std::fill(masked.begin() + static_cast<std::ptrdiff_t>(note.begin),
              masked.begin() + static_cast<std::ptrdiff_t>(note.end), ' ');
  }
  const std::string masked_lower = to_lower(masked);
  Amounts past = read_amounts(SearchText(masked), KeywordText(masked_lower));
  return past.amount ? past : amounts;
}

// The services the books know, each with the words that name it and, for messages that name
// none, the marks of its own form of message. A word counts only where the message speaks of
// itself: a name in a counterparty's slot ("from Airtel Money", "to M-PESA 2547…", "- Mixx by
// Yas") or another service's reference label ("M-Pesa Ref") is someone else's.
struct ProviderForm {
  const char* provider;
  std::initializer_list<std::string_view> words;
  // Lower-case marks anywhere in the message; "a|b" needs both.
  std::initializer_list<std::string_view> marks;
  // Marks the message begins with, as written (the capitals are part of the form).
  std::initializer_list<std::string_view> openings;
};

const ProviderForm kProviderForms[] = {
    // M-PESA stamps a Kiswahili message with its date and then its hour ("tarehe 17/7/2026 saa
    // 12:17").
    {"M-PESA", {"m-pesa", "mpesa", "songesha"}, {" tarehe | saa "}, {}},
    {"Airtel Money",
     {"airtel"},
     // Airtel labels its transaction ids "TID" in every country.
     {"with agent id", "ugx|trans id:", "ugx|txn id:", "salio jipya|muamala no", "*tid ",
      "tid:", " tid ", "transid ",
      // Airtel Kenya writes the shillings after the cents ("50.00Ksh").
      "00ksh"},
     {"Trans. ID:", "SENT UGX", "SENT.TID", "RECEIVED.", "PAID.", "WITHDRAWN.", "CASH DEPOSIT",
      "Cash deposit of", "Cash withdrawal of"}},
    {"MTN MoMo",
     {"mtn", "momo", "y'ello", "yello"},
     // A mobile money account is MTN's own only as the owner's ("from your mobile money
     // account"); a bank names one as where it sent the money.
     {"financial transaction id", "reason:", "your mobile money account", "has been completed at",
      "new balance: ugx", "new balance is ugx", "ugx|new balance is:", "at a fee of ugx",
      // MTN Uganda stamps the time in full after "at" beside its "Transaction ID".
      "ugx|transaction id| at 20",
      // MTN Rwanda's service marks ("TxId:…*S*Your payment", "…*EN#"), its "FT Id" and its
      // payments to partners "with token".
      "*s*", "*en#", "ft id:", "with token"},
     // The "*EN#" that closes the message before, left at the start of the next one when its
     // "*" is taken as a quote's mark.
     {"*1", "EN#"}},
};

constexpr std::string_view kSlotWords[] = {"from ", "to ",      "kwa ",    "kutoka ", "kwenda ",
                                           "- ",    "tips-",    "via ",    "(",       "with ",
                                           "toka ", "through ", "to your "};

// A wallet's name said of something else than the message's sender: a counterparty's slot, a
// bank's own account on the wallet ("NCBA Bank M-pesa"), or the channel of another's
// movement or reference ("your MPESA transfer of", "Mpesa Till transfer", "M-Pesa Ref").
bool in_counterparty_slot(std::string_view lower, size_t at, size_t length) {
  const std::string_view before = lower.substr(0, at);
  for (std::string_view slot : kSlotWords) {
    if (before.ends_with(slot)) return true;
  }
  // The receiver's network ("to NAME in MTN", Kinyarwanda "muri MTN", "kuri") and the till
  // product another wallet runs ("paid to Lipa Na Mpesa").
  // Kiswahili names the receiver's or sender's network "mpokeaji wa" / "mtumaji wa".
  static constexpr std::string_view kNetworkSlots[] = {"in ",      "muri ",        "kuri ",
                                                       "lipa na ", "mpokeaji wa ", "mtumaji wa "};
  for (std::string_view slot : kNetworkSlots) {
    if (before.ends_with(slot)) return true;
  }
  if (before.ends_with("bank ")) return true;
  // The network after the receiver's phone ("kwa NAME (0746…, M-Pesa)").
  if (before.ends_with(", ") && before.size() >= 3 && ascii_digit(before[before.size() - 3])) {
    return true;
  }
  const std::string_view after = lower.substr(at + length);
  // A wallet before "kwenda" (to) is where a bank sent the money ("TZS40000 AIRTEL kwenda NAME").
  // "The MPESA receipt number is …" quotes the wallet's receipt; "your M-PESA to Account
  // Deposit" names a bank's road from the wallet.
  static constexpr std::string_view kUses[] = {
      " ref", " transfer", " payment", " till", " paybill", " id", " kwenda", " receipt",
      " to account",
      // "Please await MPESA notification": the wallet's own message is still to come.
      " notification"};
  for (std::string_view use : kUses) {
    if (after.starts_with(use)) return true;
  }
  return false;
}

bool names_itself(std::string_view lower, std::string_view word) {
  for (size_t at = lower.find(word); at != std::string_view::npos; at = lower.find(word, at + 1)) {
    if (!in_counterparty_slot(lower, at, word.size())) return true;
  }
  return false;
}

// The run of capitals and digits a code is written in, from `at`: where it ends, and whether it
// holds a letter and a digit.
struct CapitalsRun {
  size_t end;
  bool letter;
  bool digit;
};

// `small`: the message is written all in small letters, and so is its code.
CapitalsRun capitals_run(std::string_view text, size_t at, bool small = false) {
  CapitalsRun run{at, false, false};
  const char first = small ? 'a' : 'A';
  const char last = small ? 'z' : 'Z';
  while (run.end < text.size() &&
         (ascii_digit(text[run.end]) || (text[run.end] >= first && text[run.end] <= last))) {
    run.letter = run.letter || !ascii_digit(text[run.end]);
    run.digit = run.digit || ascii_digit(text[run.end]);
    ++run.end;
  }
  return run;
}

// An M-PESA confirmation opens with its code: a letter, then letters and digits, 8 to 12 in
// all, then "Confirmed" (after a greeting at most), or up to 13 before a Kiswahili verb.
bool has_mpesa_opening(std::string_view norm, bool small) {
  size_t at = 0;
  if (const size_t bang = norm.find("! "); bang != std::string_view::npos && bang < 40) {
    at = bang + 2;
  }
  const CapitalsRun run = capitals_run(norm, at, small);
  const size_t length = run.end - at;
  if (length < 8 || length > 13 || !run.digit) return false;
  const std::string_view rest = norm.substr(run.end);
  const std::string next = ascii_lower(rest.substr(0, 16));
  // A code that opens with a digit is M-Pesa Tanzania's only before its Kiswahili word
  // ("8D2760FB3K4 imethibitishwa"); other wallets' codes open so before "Confirmed".
  if (ascii_digit(norm[at])) return run.letter && next.starts_with(" imethibitishwa");
  if (length <= 12 && (next.starts_with(" confirmed") || next.starts_with(" imethibitishwa"))) {
    return true;
  }
  // An agent's business move ("NLV93KRXT6 Business Deposit Confirmed on …").
  if (length <= 12 && next.starts_with(" business ")) {
    const size_t confirmed = ascii_lower(rest.substr(0, 40)).find(" confirmed");
    if (confirmed != std::string::npos && confirmed <= 30) return true;
  }
  // Its Tanzanian code may stand straight before the owner's Kiswahili verb ("FT25071748213
  // Umetuma Tsh5,000.00 kwa …").
  for (std::string_view verb : {" umetuma "sv, " umelipa "sv, " umepokea "sv, " umenunua "sv}) {
    if (next.starts_with(verb)) return true;
  }
  return false;
}

// An Airtel Kenya confirmation opens with its code and a full stop ("K3RBJWN5F2P. Ksh 50 sent
// to …"), or with a code of digits alone before "Confirmed" or "Successful" ("58203917462
// Confirmed."); M-PESA's codes begin with a letter and are followed by "Confirmed".
bool has_airtel_opening(std::string_view norm, bool small) {
  const auto [end, letter, digit] = capitals_run(norm, 0, small);
  if (end < 10 || end > 12 || !digit) return false;
  const std::string_view rest = norm.substr(end);
  if (rest.starts_with(". ")) return letter;
  const std::string next = ascii_lower(rest.substr(0, 12));
  const bool opens = next.starts_with(" confirmed") || next.starts_with(" successful");
  // Its lettered codes have 11 characters, where M-PESA Kenya's have 10.
  const bool kenyan = contains(ascii_lower(norm.substr(0, 120)), "ksh");
  return opens && (!letter || (end == 11 && kenyan));
}

// Whether `word` stands in `text` where no letter runs into it from before.
bool has_word_start(std::string_view text, std::string_view word) {
  for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
    if (at == 0 || !ascii_letter(text[at - 1])) return true;
  }
  return false;
}

// Whether every "|"-separated part of `mark` stands in the text. Every part is first passed
// by its pairs of bytes, so that a search for a common part ("ugx") runs only when the others
// may stand there too.
bool has_all_parts(const KeywordText& lower, std::string_view mark) {
  // Most marks are refused by their first pair of bytes, before the mark is split.
  if (mark.size() >= 2 && mark[0] != '|' && mark[1] != '|' && !lower.may_have(mark.substr(0, 2))) {
    return false;
  }
  auto each_part = [&](auto test) {
    for (size_t start = 0;;) {
      const size_t bar = mark.find('|', start);
      if (!test(mark.substr(start, bar - start))) return false;
      if (bar == std::string_view::npos) return true;
      start = bar + 1;
    }
  };
  return each_part([&](std::string_view part) { return lower.may_have(part); }) &&
         each_part([&](std::string_view part) { return lower.has(part); });
}

// Whether a bank speaks in its own name ("… SBM Bank. For queries …", "Diamond Trust Bank"):
// the word "bank" standing alone, with no counterparty's slot in the few words before it.
// Such a message is the bank's, even when it names the wallet the money went to or came from.
bool bank_names_itself(std::string_view lower) {
  constexpr size_t kLookBack = 30;
  // Where the last bank named in a slot ended: the same sentence may name it again ("from
  // EQUITY BANK UGANDA - EQUITY BANK ACC …"), still the other side.
  size_t slot_bank_end = std::string_view::npos;
  for (size_t at = lower.find("bank"); at != std::string_view::npos;
       at = lower.find("bank", at + 1)) {
    if (at == 0 || lower[at - 1] != ' ') continue;
    if (at + 4 < lower.size() && ascii_word_byte(lower[at + 4])) continue;
    // "KCB BANK AGENT has deposited": the bank's agent, the other side.
    if (lower.substr(at + 4).starts_with(" agent")) continue;
    if (slot_bank_end != std::string_view::npos &&
        lower.substr(slot_bank_end, at - slot_bank_end).find('.') == std::string_view::npos) {
      slot_bank_end = at + 4;
      continue;
    }
    // "STANBIC BANK has sent … to your mobile money account": the wallet speaks of the bank.
    if (lower.substr(at + 4).starts_with(" has ") && contains(lower, "your mobile money account")) {
      continue;
    }
    // "a bank deposit", "the bank": the bank is what the money came by, not who speaks.
    const std::string_view up_to = lower.substr(0, at);
    if (up_to.ends_with(" a ") || up_to == "a " || up_to.ends_with(" the ") || up_to == "the " ||
        up_to.ends_with("*a ")) {
      continue;
    }
    const size_t from = at > kLookBack ? at - kLookBack : 0;
    const std::string_view before = lower.substr(from, at - from);
    bool slot = false;
    for (std::string_view word : kSlotWords) {
      if (word != "(" && contains(before, word)) slot = true;
    }
    // The bank that holds the other side's account: "to NAME at EQUITY BANK".
    if (up_to.ends_with(" at ") || contains(before, " at ")) slot = true;
    if (slot) slot_bank_end = at + 4;
    if (!slot && !contains(before, "your ")) return true;
  }
  return false;
}

// Wallets the books do not name: a message in which one speaks of itself ("Salio lako HaloPesa
// ni …") is that wallet's, whatever its code looks like.
constexpr std::string_view kOtherWallets[] = {"halopesa", "halo pesa", "mixx",     "tigo pesa",
                                              "tigopesa", "t-pesa",    "azampesa", "selcom"};

// Airtel's transaction id: two letters, the date and time as YYMMDD.HHMM, a full stop, a letter
// and five digits ("PP261112.0917.B20417"), which no other service writes.
bool has_airtel_id(std::string_view norm) {
  for (size_t dot = norm.find('.'); dot != std::string_view::npos; dot = norm.find('.', dot + 1)) {
    // Its date and time may stand together, with no full stop between them
    // ("PP2104011625.E93108").
    if (dot >= 12 && dot + 6 < norm.size() && ascii_letter(norm[dot - 12]) &&
        ascii_letter(norm[dot - 11]) && ascii_letter(norm[dot + 1]) &&
        (dot == 12 || !ascii_word_byte(norm[dot - 13]))) {
      bool digits = true;
      for (size_t i = dot - 10; i < dot; ++i) digits = digits && ascii_digit(norm[i]);
      for (size_t i = dot + 2; i < dot + 7; ++i) digits = digits && ascii_digit(norm[i]);
      if (digits) return true;
    }
    if (dot < 8 || dot + 12 > norm.size()) continue;
    const std::string_view id = norm.substr(dot - 8, 20);
    if (!ascii_letter(id[0]) || !ascii_letter(id[1]) || id[13] != '.' || !ascii_letter(id[14])) {
      continue;
    }
    bool digits = true;
    for (size_t i : {2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 15, 16, 17, 18, 19}) {
      digits = digits && ascii_digit(id[i]);
    }
    // Tigo Pesa wrote ids of the same shape once, always labelled "TxnId".
    if (!digits || (dot > 8 && ascii_word_byte(norm[dot - 9]))) continue;
    const std::string label = ascii_lower(norm.substr(dot > 16 ? dot - 16 : 0, dot > 16 ? 8 : 0));
    if (!contains(label, "txnid")) return true;
  }
  return false;
}

// Whether the message speaks of the owner's account named as no wallet's ("your Smartlife
// account", "your savings account"), as a bank or an insurer does.
bool speaks_of_other_account(std::string_view lower) {
  for (size_t at = lower.find("your "); at != std::string_view::npos;
       at = lower.find("your ", at + 1)) {
    const size_t word = at + 5;
    const size_t blank = lower.find(' ', word);
    if (blank == std::string_view::npos) return false;
    if (!lower.substr(blank + 1).starts_with("account")) continue;
    const std::string_view name = lower.substr(word, blank - word);
    if (name != "money" && name != "momo" && name != "wallet" && name != "m-pesa" &&
        name != "mpesa" && name != "business" && name != "own") {
      return true;
    }
  }
  return false;
}

// Whether a network is named as the other side's: after "to", "kwenda" (to), "mpokeaji wa"
// (receiver on) or "mtumaji wa" (sender on), or before "kwenda". A network named as the channel
// ("via Airtel Money") may be the message's own.
bool names_other_side(std::string_view lower, std::string_view network) {
  for (size_t at = lower.find(network); at != std::string_view::npos;
       at = lower.find(network, at + 1)) {
    const std::string_view before = lower.substr(0, at);
    for (std::string_view slot :
         {"to "sv, "kwenda "sv, "kwa "sv, "mpokeaji wa "sv, "mtumaji wa "sv}) {
      if (before.ends_with(slot)) return true;
    }
    if (lower.substr(at + network.size()).starts_with(" kwenda")) return true;
  }
  return false;
}

// Whether the whole message is written in small letters, as some phones and copies leave it: its
// codes and openings are then read in small letters too. Only a message that opens with a small
// letter is looked through.
bool all_small(std::string_view norm) {
  if (norm.empty() || norm[0] < 'a' || norm[0] > 'z') return false;
  return std::none_of(norm.begin(), norm.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Airtel numbers its transactions by service: a code that opens with "PP" (to a person), "MP"
// (to a merchant), "CO" (cash out), "CI" (cash in) or "BP" (a bill) and then a digit. Under
// Kenyan shillings, where no other wallet numbers so, it marks Airtel's message wherever its
// label ("Transaction ID", "Txn ID") stands.
bool has_airtel_service_code(const KeywordText& lower) {
  if (!contains_any(lower, {"ksh", "kes"}) || !contains_any(lower, {"transaction id", "txn id"})) {
    return false;
  }
  const std::string_view text = lower.text();
  for (std::string_view label : {"transaction id"sv, "txn id"sv}) {
    for (size_t at = text.find(label); at != std::string_view::npos;
         at = text.find(label, at + 1)) {
      size_t code = at + label.size();
      while (code < text.size() && (text[code] == ' ' || text[code] == ':')) ++code;
      if (code + 3 > text.size() || !ascii_digit(text[code + 2])) continue;
      const std::string_view service = text.substr(code, 2);
      for (std::string_view kind : {"pp"sv, "mp"sv, "co"sv, "ci"sv, "bp"sv}) {
        if (service == kind) return true;
      }
    }
  }
  return false;
}

// Whether the message opens with a bank's name and a colon ("Centenary: Dear …", "dfcu: Your
// account …"): the bank speaks, whatever wallet it names.
constexpr std::string_view kSigningBanks[] = {
    "centenary", "stanbic", "dfcu", "absa",     "equity",          "kcb", "ncba",
    "crdb",      "nmb",     "nbc",  "postbank", "housing finance", "i&m", "dtb",
    "coop",      "co-op",   "exim", "azania",   "family bank"};

// Whether a sentence, lower-cased, is a bank's sign-off: its name alone, maybe with its motto
// ("CRDB Benki.", "Equity Bank.", "DTB", "NCBA, Go for it."), or its thanks for banking with it.
bool is_bank_sign_off(std::string_view sentence) {
  while (!sentence.empty() &&
         std::string_view(". !").find(sentence.back()) != std::string_view::npos) {
    sentence.remove_suffix(1);
  }
  if (sentence.starts_with("thank you for banking with")) return true;
  const std::string_view name = sentence.substr(0, sentence.find(','));
  if (std::count(name.begin(), name.end(), ' ') > 3) return false;
  const std::string words = " " + std::string(name) + " ";
  return contains_any(words, {" bank ", " benki "}) ||
         std::find(std::begin(kSigningBanks), std::end(kSigningBanks), name) !=
             std::end(kSigningBanks);
}

bool opens_with_bank(std::string_view lower) {
  const size_t colon = lower.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon > 48) return false;
  std::string_view head = lower.substr(0, colon);
  while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
  // A SACCO heads its alerts with its own name ("KIGEZI TEACHERS SACCO: Your Account …").
  if (head.ends_with(" sacco") || head.ends_with(" sacco ltd")) return true;
  if (colon > 24) return false;
  for (std::string_view bank : kSigningBanks) {
    if (head == bank || (head.starts_with(bank) && head[bank.size()] == ' ')) return true;
  }
  return false;
}

// Whether the message is signed with a bank's name, as its last words or as a sentence of its
// own ("… Mpesa Ref No: UEV…. DTB. Download the app …", "… Reference Number UAG… I&M Bank"): the
// bank speaks, whatever wallet it names.
bool signed_by_bank(const KeywordText& words) {
  // Most messages hold no bank's name at all, which the text's pairs of bytes tell at once.
  if (std::none_of(std::begin(kSigningBanks), std::end(kSigningBanks),
                   [&](std::string_view bank) { return words.may_have(bank); })) {
    return false;
  }
  std::string_view lower = words.text();
  while (!lower.empty() && (lower.back() == '.' || lower.back() == ' ')) lower.remove_suffix(1);
  // The first letters of the banks' names: most places are refused by their first byte.
  static constexpr std::array<bool, 256> kFirst = [] {
    std::array<bool, 256> first{};
    for (std::string_view bank : kSigningBanks) first[static_cast<unsigned char>(bank[0])] = true;
    return first;
  }();
  // Whether a bank's name, maybe with "bank" after it, stands at `at` and ends at a stop or at
  // the end.
  auto bank_at = [&](size_t at, bool to_end) {
    if (at >= lower.size() || !kFirst[static_cast<unsigned char>(lower[at])]) return false;
    for (std::string_view bank : kSigningBanks) {
      if (lower[at] != bank[0] || lower.substr(at, bank.size()) != bank) continue;
      size_t end = at + bank.size();
      if (lower.substr(end).starts_with(" bank")) end += 5;
      if (end == lower.size() || (!to_end && lower[end] == '.')) return true;
    }
    return false;
  };
  // The last words: after a blank or a stop.
  const size_t last = lower.find_last_of(" .");
  if (last != std::string_view::npos) {
    size_t word = last + 1;
    // "I&M Bank", "Family Bank", "Housing Finance": the word before too.
    if (lower.substr(word) == "bank" || lower.substr(word) == "finance") {
      const size_t before = lower.find_last_of(" .", last == 0 ? 0 : last - 1);
      word = before == std::string_view::npos ? 0 : before + 1;
    }
    if (word > 0 && bank_at(word, true)) return true;
  }
  // A sentence of its own, whose stop may be glued to the next one ("DTB.Download the app").
  for (size_t stop = lower.find(". "); stop != std::string_view::npos;
       stop = lower.find(". ", stop + 1)) {
    if (bank_at(stop + 2, false)) return true;
  }
  return false;
}

// Whether a sum is written in Kenyan or Tanzanian shillings ("KES 1,000.00", "Ksh500", "TZS
// 2,000", "Tsh 500"): the code at a word's start, before its number.
bool says_east_shillings(const KeywordText& words) {
  const std::string_view lower = words.text();
  for (std::string_view code : {"kes"sv, "ksh"sv, "tzs"sv, "tsh"sv}) {
    if (!words.may_have(code)) continue;
    for (size_t at = lower.find(code); at != std::string_view::npos;
         at = lower.find(code, at + 1)) {
      if (at > 0 && ascii_letter(lower[at - 1])) continue;
      size_t next = at + code.size();
      while (next < lower.size() &&
             (ascii_letter(lower[next]) || lower[next] == '.' || lower[next] == ' ') &&
             next < at + code.size() + 3) {
        ++next;
      }
      if (next < lower.size() && ascii_digit(lower[next])) return true;
    }
  }
  return false;
}

// Whether `phrase` heads the message or a sentence of it, maybe after a greeting ("Bank to
// Airtel Money Transfer of …", "Dear Customer, Credit: UGX …").
bool heads_sentence(std::string_view lower, std::string_view phrase) {
  const size_t at = lower.find(phrase);
  if (at == std::string_view::npos) return false;
  return at == 0 || (at >= 2 && lower[at - 1] == ' ' &&
                     std::string_view(",.!:").find(lower[at - 2]) != std::string_view::npos);
}

// Flattened: read for every message, its many small string calls would stay calls otherwise.
[[gnu::flatten]] std::string provider_of_text(std::string_view norm, const KeywordText& lower) {
  // MTN's greeting opens only its own messages.
  if (norm.starts_with("Y'ello") || norm.starts_with("Yello")) return "MTN MoMo";
  if (opens_with_bank(lower.text()) || signed_by_bank(lower)) return "";
  // A bank's service named by its road ("Bank to Airtel Money Transfer of …").
  if (lower.has("bank to ") && heads_sentence(lower.text(), "bank to ")) return "";
  if (lower.has("bank") && bank_names_itself(lower)) return "";
  // A bank's own reference beside the wallet's ("Bank Ref:… Mpesa Ref:…"): the bank speaks of
  // money that reached the owner's wallet.
  // Airtel's own message to a bank carries the bank's reference after its own code.
  if (lower.has("bank ref") && !has_airtel_opening(norm, all_small(norm))) return "";
  // A wallet's code quoted under the wallet's name ("AIRTEL MONEY REF: Z3KQ…"): the bank that
  // sent the money there speaks.
  if (contains_any(lower, {"airtel money ref", "airtel ref:", "airtelmoney ref"})) return "";
  // A bank's note of the movement on an account ("Narrative: MPESA C2B …"): the wallet it names
  // is the road the money took, the message is the bank's.
  if (contains_any(lower,
                   {"narrative:", "narration:", "desc:", "description:", "info:", "remarks:"}) &&
      contains_any(lower, {"a/c", "acct", "account"})) {
    return "";
  }
  for (const ProviderForm& form : kProviderForms) {
    for (std::string_view word : form.words) {
      if (lower.has(word) && names_itself(lower, word)) return form.provider;
    }
  }
  for (std::string_view wallet : kOtherWallets) {
    if (lower.has(wallet) && names_itself(lower, wallet)) return "";
  }
  // MoKash is MTN's savings pocket: its name speaks for MTN even where it is the other side.
  if (lower.has("mokash")) return "MTN MoMo";
  // So is Global Pay, the card Airtel Money holds for the owner.
  if (lower.has("airtel money global pay")) return "Airtel Money";
  // A message that names Airtel only as the other side's network ("mpokeaji wa Airtel") is
  // another service's, even where its receipt has the shape Airtel's has.
  const bool airtel_is_other = lower.has("airtel") && names_other_side(lower, "airtel");
  const bool small = all_small(norm);
  if (!airtel_is_other && has_airtel_opening(norm, small)) return "Airtel Money";
  if (has_mpesa_opening(norm, small)) return "M-PESA";
  if (!airtel_is_other && has_airtel_id(norm)) return "Airtel Money";
  if (!airtel_is_other && has_airtel_service_code(lower)) return "Airtel Money";
  // The marks of a wallet's form say nothing of a message about another kind of account of the
  // owner's ("your Smartlife account - SL1000…").
  if (speaks_of_other_account(lower.text())) return "";
  // MTN runs no wallet where shillings of Kenya or Tanzania are paid: its marks ("mobile money
  // account", "Reason:") there are another's words.
  const bool mtn_absent = says_east_shillings(lower);
  for (const ProviderForm& form : kProviderForms) {
    if (airtel_is_other && form.words.begin()->starts_with("airtel")) continue;
    if (mtn_absent && std::string_view(form.provider) == "MTN MoMo") continue;
    for (std::string_view mark : form.marks) {
      // "TID:" only as a word of its own: an "AcctId:" in a sender's note is none.
      if (has_all_parts(lower, mark) && (mark != "tid:" || has_word_start(lower.text(), mark))) {
        return form.provider;
      }
    }
    for (std::string_view opening : form.openings) {
      // Most openings are refused at their first byte, without a call to compare.
      if (!norm.empty() && norm[0] == opening[0] && norm.starts_with(opening)) {
        return form.provider;
      }
      if (small && lower.text().starts_with(ascii_lower(opening))) return form.provider;
    }
  }
  return "";
}

struct KindGuess {
  ImportKind kind;
  bool from_keyword;
};

// The owner's own savings or loan account that a move names, as the books call it.
// The name is given as the message writes it ("MoKash", "Mokash") when the lower-cased text
// keeps the message's places.
std::optional<std::string> own_account_name(std::string_view norm, const KeywordText& lower) {
  static constexpr std::pair<std::string_view, std::string_view> kOwnAccounts[] = {
      {"m-shwari", "M-Shwari"}, {"kcb m-pesa", "KCB M-PESA"},
      {"mokash", "Mokash"},     {"pochi", "Pochi"},
      {"ziidi", "Ziidi"},       {"airtel money global pay", "Airtel Money Global Pay"},
      {"m-pawa", "M-Pawa"},     {"kibubu", "Kibubu"}};
  for (const auto& [word, name] : kOwnAccounts) {
    if (!lower.has(word)) continue;
    const size_t at = lower.text().find(word);
    if (lower.text().size() == norm.size() && at != std::string_view::npos) {
      // The pocket's own second word as written ("Mokash Savings").
      const size_t length = lower.text().substr(at + word.size()).starts_with(" savings")
                                ? word.size() + 8
                                : word.size();
      return clean_payee_name(norm.substr(at, length));
    }
    return clean_payee_name(name);
  }
  return std::nullopt;
}

// A name lower-cased with a blank before and after it, made at once.
std::string between_blanks(std::string_view name) {
  std::string lower(name.size() + 2, ' ');
  std::transform(name.begin(), name.end(), lower.begin() + 1, lower_ascii);
  return lower;
}

bool bank_short_name(std::string_view lower);

// A counterparty that is a bank or a bank's collection account ("NCBA BANK", "Equity Paybill
// Account", "KCB Money Transfer Services", "STANBIC to MPESA Retail"): money between it and the
// wallet is the owner's own, moved between their bank account and the wallet.
// A bank named only as the channel ("SERVICE STATION VIA COOP BANK") is not the counterparty.
// Flattened: read for every message, its many small string calls would stay calls otherwise.
[[gnu::flatten]] bool names_bank(std::string_view payee) {
  if (payee.empty()) return false;
  std::string lower = between_blanks(payee);
  if (const size_t via = lower.find(" via "); via != std::string::npos) lower.resize(via + 1);
  // A bank's agent ("KCB BANK AGENT") is a shop that serves for the bank, not the owner's account.
  if (lower.ends_with(" agent ")) return false;
  // Asked by its pairs of bytes, which refuse most names at once.
  if (contains_any(KeywordText(lower),
                   {" bank ", " paybill ", "money transfer services", " to mpesa ", " visa card ",
                    " sacco ", "money market", "unit trust"})) {
    return true;
  }
  return bank_short_name(lower);
}

// How many words, between blanks, `text` holds, each one of `words` in any case; nothing when
// one of them is none of `words`.
std::optional<size_t> words_among(std::string_view text, std::initializer_list<Keyword> words) {
  size_t count = 0;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (std::none_of(words.begin(), words.end(),
                     [&](std::string_view w) { return ascii_iequals(word, w); })) {
      return std::nullopt;
    }
    ++count;
  }
  return count;
}

// A bank named by its short name and the number of its paybill ("KCB 1"): `lower` is the
// lower-cased name between blanks.
// Named alone too, or with only its country and company words ("STANBIC", "ABSA UGANDA",
// "HOUSING FINANCE", "DFCU LTD"): a shop that bears a bank's word has words of its own
// ("EQUITY HARDWARE").
// Banks whose short name is two words or three.
constexpr std::string_view kTwoWordBanks[] = {"housing finance ", "bank of africa "};

bool bank_short_name(std::string_view lower) {
  std::string_view name = lower.substr(1);
  for (std::string_view two : kTwoWordBanks) {
    if (name.starts_with(two))
      return name.substr(two.size()).find_first_not_of(' ') == std::string_view::npos;
  }
  const size_t word_end = std::min(name.find(' '), name.size());
  const std::string_view first = name.substr(0, word_end);
  const std::string_view rest = name.substr(word_end);
  static constexpr WordTable kShortNames({"kcb", "ncba", "absa", "stanbic", "crdb", "nmb", "dtb",
                                          "equity", "centenary", "stanchart", "coop", "co-op",
                                          "dfcu", "postbank", "nbc", "exim", "azania", "bpr"});
  if (!kShortNames.has(first)) return false;
  // "KCB 1": the bank's paybill.
  if (rest.find_first_not_of(" 0123456789") == std::string_view::npos) return true;
  return words_among(rest, {"uganda", "kenya", "tanzania", "rwanda", "(u)", "(t)", "(k)", "ltd",
                            "limited", "plc", "group", "u", "t", "k"})
      .has_value();
}

// The owner's own loan or savings account named as the other side ("sent to Hustler Fund",
// "Malipo … kwenda Nivushe Plus"): the money moved between the owner's own places.
// Flattened: read for every message, its many small string calls would stay calls otherwise.
[[gnu::flatten]] bool names_own_loan_or_savings(std::string_view payee) {
  const std::string lower_text = ascii_lower(payee);
  // Its pairs of bytes refuse most of the many names at a flag test each.
  const KeywordText lower(lower_text);
  return contains_any(
             lower, {"hustler fund", "fuliza", "nivushe", "songesha", "mshiko fasta", "bustisha",
                     "okoa jahazi", "timiza", "m-shwari", "kcb m-pesa", "mokash", "ziidi", " loans",
                     "momoadvance", "xtracash", "xtra cash"}) ||
         // Savings named as the other side ("Lock Savings Account") are the owner's own, as is
         // the card the wallet holds for the owner ("MTN MOMO VIRTUAL CARD has deducted …
         // Card top up").
         contains_any(lower, {"savings", "virtual card"});
}

// A withdrawal charge named on a send ("CashOut fee") is no withdrawal.
const std::initializer_list<std::string_view> kWithdrawalFees = {
    "cashout fee",    "cash out fee", "cash-out fee",
    "withdrawal fee", "withdraw fee", "withdrawal charge"};

std::string without_withdrawal_fees(std::string_view lower) {
  std::string out(lower);
  for (std::string_view fee : kWithdrawalFees) {
    for (size_t at = out.find(fee); at != std::string::npos; at = out.find(fee, at)) {
      out.erase(at, fee.size());
    }
  }
  return out;
}

// Whether a bank's short mark ("cr", "dr") stands as a word of its own: after a blank or at
// the start, and then a blank, the end, or "." or ":" with a blank or the end after it.
bool has_mark(std::string_view lower, std::string_view mark) {
  for (size_t at = lower.find(mark); at != std::string_view::npos; at = lower.find(mark, at + 1)) {
    if (at > 0 && lower[at - 1] != ' ') continue;
    std::string_view rest = lower.substr(at + mark.size());
    if (!rest.empty() && (rest[0] == '.' || rest[0] == ':')) rest.remove_prefix(1);
    if (rest.empty() || rest[0] == ' ') return true;
  }
  return false;
}

// A bank's word on the way the money went: the value of its type field ("Txn type: CREDIT",
// "Transaction Type: Dr"), else the first heading word of its alert ("Incoming transfer of …",
// "Inward remittance", "Money In:", "Outgoing Pesalink", "Outward transfer"). True for money
// in, false for money out, nothing where it says neither.
std::optional<bool> bank_way_word(const KeywordText& words) {
  const std::string_view lower = words.text();
  for (size_t at = words.has("type") ? lower.find("type") : std::string_view::npos;
       at != std::string_view::npos; at = lower.find("type", at + 1)) {
    std::string_view rest = lower.substr(at + 4);
    while (rest.starts_with(" ")) rest.remove_prefix(1);
    if (!rest.starts_with(":")) continue;
    rest.remove_prefix(1);
    while (rest.starts_with(" ")) rest.remove_prefix(1);
    const size_t word = std::min(rest.find_first_of(" .,;"), rest.size());
    const std::string_view value = rest.substr(0, word);
    if (value == "credit" || value == "cr") return true;
    if (value == "debit" || value == "dr") return false;
  }
  size_t in = std::string_view::npos;
  size_t out = std::string_view::npos;
  for (std::string_view word : {"incoming "sv, "inward "sv, "money in:"sv}) {
    if (words.has(word)) in = std::min(in, lower.find(word));
  }
  for (std::string_view word : {"outgoing "sv, "outward "sv, "money out:"sv}) {
    if (words.has(word)) out = std::min(out, lower.find(word));
  }
  if (in == out) return std::nullopt;
  return in < out;
}

// Money moved between the wallet and the owner's own savings account.
bool savings_to_wallet(const KeywordText& lower) {
  if (contains_any(
          lower, {"from your m-shwari", "from m-shwari", "from your savings",
                  "from your bank account", "from your lock savings", "from your kcb m-pesa",
                  "from ziidi", "from your mokash", "from mokash", "konti mokash",
                  // Kiswahili "from" the savings pockets M-Shwari, M-Pawa and Kibubu
                  "kutoka m-shwari", "kutoka akaunti yako ya m-shwari", "kutoka m-pawa",
                  "kutoka akaunti yako ya m-pawa", "kutoka kibubu", "kutoka akaunti ya m-shwari",
                  "kutoka akaunti ya m-pawa", "kutoka kwa m-shwari", "kutoka kwa m-pawa",
                  "kutoka kwa akaunti ya m-shwari", "kutoka kwa akaunti yako ya m-shwari",
                  "kutoka kwa akaunti ya m-pawa", "kutoka kwa akaunti yako ya m-pawa",
                  "kutoka akaunti yako ya kcb m-pesa", "kutoka kwa akaunti yako ya kcb m-pesa"})) {
    return true;
  }
  // Moved out of a pocket or loan the message names, with no other place it went to
  // ("Ksh1,000.00 transferred from Lock Savings Account on …").
  for (std::string_view verb : {"transferred from "sv, "moved from "sv}) {
    if (!lower.has(verb)) continue;
    const size_t at = lower.text().find(verb);
    if (at == std::string_view::npos) continue;
    std::string_view place = lower.text().substr(at + verb.size(), 48);
    place = place.substr(
        0, std::min({place.find(" to "), place.find(" on "), place.find('.'), place.find(',')}));
    if (names_own_loan_or_savings(place) &&
        !contains_any(place, {"m-pesa", "mpesa", "mobile money", "airtel money"})) {
      return true;
    }
  }
  // Moved from another of the owner's pockets into the wallet ("moved from your Pochi account
  // to your M-PESA account").
  return contains_any(lower, {"to your m-pesa account", "to your mpesa account"}) &&
         contains(lower, "from your ") &&
         !contains_any(lower, {"from your m-pesa", "from your mpesa"});
}

// M-PESA's Kiswahili move from another of the owner's places into M-PESA itself ("Umehamisha
// … kutoka M-Koba kwenda M-Pesa"); a move out of M-Pesa names it after "kutoka".
bool moved_into_mpesa(const KeywordText& lower) {
  // "transferred from your Pochi la Biashara to M-PESA": from another of the owner's pockets.
  if (contains_any(lower, {" to m-pesa", " to mpesa", " to your m-pesa", " to your mpesa"}) &&
      contains(lower, "from your ") &&
      !contains_any(lower, {"from your m-pesa", "from your mpesa", "from your account",
                            "from your a/c", "from your bank"})) {
    return true;
  }
  return contains_any(lower, {"kwenda m-pesa", "kwenda mpesa", "kwenda kwenye akaunti ya m-pesa",
                              "kwenda kwenye akaunti ya mpesa"}) &&
         contains(lower, "toka ") &&
         !contains_any(lower, {"toka m-pesa", "toka mpesa", "toka kwa", "toka akaunti ya m-pesa",
                               "toka akaunti ya mpesa"});
}
// A savings pocket of the owner's named by its product before its kind ("to your Wewole
// Savings", "to your MoMo Goal 'School'", "to your Airtel Money Box").
bool to_named_pocket(const KeywordText& words) {
  if (!contains_any(words, {" savings", " money box", " goal"})) return false;
  const std::string_view lower = words.text();
  for (size_t at = lower.find("to your "); at != std::string_view::npos;
       at = lower.find("to your ", at + 1)) {
    std::string_view place = lower.substr(at + 8, 40);
    place = place.substr(0, place.find_first_of(".,;\n"));
    for (std::string_view pocket : {" savings"sv, " money box"sv, " goal"sv}) {
      if (place.find(pocket) != std::string_view::npos) return true;
    }
  }
  return false;
}

bool wallet_to_savings(const KeywordText& lower) {
  return contains_any(lower,
                      {"to your m-shwari", "to m-shwari", "to your savings", "to your lock savings",
                       "to your kcb m-pesa", "to kcb m-pesa", "kwa akaunti ya m-shwari", "to ziidi",
                       "to your mokash", "to mokash", "to your pochi account",
                       // Kinyarwanda "on Mokash from (your account)"
                       "kuri mokash kuva",
                       // the card the wallet holds for the owner
                       "to airtel money global pay",
                       // Kiswahili "to" or "into" the savings pockets M-Shwari, M-Pawa and Kibubu
                       "akaunti yako ya m-shwari", "kwenda m-shwari", "kwenda m-pawa", "ya m-pawa",
                       "kwenye m-pawa", "kwenda kibubu", "kwenye kibubu"}) ||
         to_named_pocket(lower);
}

// A withdrawal whose only balance is a savings pocket's ("withdrawn Ksh. 50.00 … Your new Ziidi
// balance is …"): the money left the pocket for the wallet, not the wallet for an agent.
bool withdrawn_from_pocket(const KeywordText& lower) {
  return contains_any(lower,
                      {"ziidi balance", "mokash balance", "m-shwari balance", "savings balance"}) &&
         !contains_any(lower, {"agent", "atm", "m-pesa balance", "mpesa balance", "wakala"});
}

// Money said moved, whatever the verb, into or out of the owner's account: a passive verb whose
// place is the owner's ("Ksh60.00 is reversed from your M-PESA account", "Ksh1,148.44 has been
// deposited to your M-PESA account"). `place`: " to your " or " from your ".
bool passive_with_own_account(std::string_view lower, std::string_view place) {
  for (size_t at = lower.find(place); at != std::string_view::npos;
       at = lower.find(place, at + 1)) {
    // The two words before the place: the auxiliary and the participle.
    const size_t participle = lower.rfind(' ', at == 0 ? 0 : at - 1);
    if (participle == std::string_view::npos || participle == 0) continue;
    const size_t auxiliary = lower.rfind(' ', participle - 1);
    const std::string_view word =
        lower.substr(auxiliary == std::string_view::npos ? 0 : auxiliary + 1,
                     participle - (auxiliary == std::string_view::npos ? 0 : auxiliary + 1));
    for (std::string_view be : {"is"sv, "was"sv, "been"sv, "are"sv, "were"sv}) {
      if (word == be) return true;
    }
  }
  return false;
}

// A loan paid out into the owner's wallet or account ("Your M-Shwari loan has been approved …
// and Ksh574.22 … has been deposited to your M-PESA account"): money from the owner's own loan
// account, which its repayment sends back.
bool loan_to_wallet(const KeywordText& lower) {
  // "You have borrowed", Kiswahili "umekopa" (you borrowed), "umekopeshwa" (you were lent),
  // "umepewa mkopo" (you were given a loan).
  // Kinyarwanda "wahawe inguzanyo" (you were given a loan).
  if (contains_any(lower, {"you have borrowed", "you borrowed", "umekopa", "umekopeshwa",
                           "umepewa mkopo", "wahawe inguzanyo", "uhawe inguzanyo"})) {
    return !contains_any(lower, {"repay", "rejesha", "lipa deni"});
  }
  return contains_any(lower, {"loan", "mkopo"}) &&
         (contains_any(
              lower,
              {"deposited to your", "credited to your", "disbursed", "disbursement", "umepokea",
               "sent to your", "transferred to your", "credited to m-pesa", "credited to mpesa",
               // Kiswahili "has been put in", "you were given", "has come in",
               // in any noun class, "(approved) and put into"
               "mewekwa", "mewekewa", "meingizwa", "meingiziwa", "meingia", "kuwekwa kwenye"}) ||
          passive_with_own_account(lower.text(), " to your ")) &&
         // money paid into the loan from the wallet repays it
         !contains_any(lower,
                       {"repay", "rejesha", "pay your", "outstanding", "lipa deni", "paid to your",
                        "from m-pesa", "from mpesa", "from your m-pesa", "from your mobile money"});
}

// A deposit the owner made into another's account ("You have deposited KES42440.0 … to account
// XX7199 for TWINKID ELECTRICALS LIMITED through Absa"), not into their own.
bool deposited_for_another(const KeywordText& lower) {
  if (!lower.has("deposited")) return false;
  const size_t at = lower.text().find("deposited");
  if (at == std::string_view::npos) return false;
  const std::string_view rest = lower.text().substr(at, lower.text().find(". ", at) - at);
  return contains_any(rest, {" to account ", " to a/c ", " to acc "}) && contains(rest, " for ");
}

// The owner's send or payment named first, and then said to have been received by the other
// side ("Ksh 70872.00 sent to KCB account NAME 8050478 has been received on …").
bool received_by_other(const KeywordText& lower) {
  const std::string_view text = lower.text();
  // Taken "from you" (Kiswahili "kutoka kwako"), or received by a third person (Kiswahili
  // "amepokea", (he) has received; "imepokelewa na", has been received by).
  if (contains_any(lower, {" from you.", " from you ", " from you,", "kutoka kwako", "amepokea ",
                           "imepokelewa na "})) {
    return true;
  }
  // The other side named as the one who received it: the payer's receipt ("Confirmed. NAME has
  // received Tsh 40000 on …"); "your account has received" is the owner's.
  if (const size_t at =
          lower.has(" has received ") ? text.find(" has received ") : std::string_view::npos;
      at != std::string_view::npos) {
    const size_t stop = text.rfind(". ", at);
    const std::string_view subject =
        text.substr(stop == std::string_view::npos ? 0 : stop + 2,
                    at - (stop == std::string_view::npos ? 0 : stop + 2));
    if (!subject.empty() &&
        !contains_any(subject, {"you", "account", "wallet", "a/c", "akaunti"})) {
      return true;
    }
  }
  // A receipt's label naming who took it ("Received by: NAME"), unless that is the owner.
  if (lower.has("received by")) {
    size_t after = text.find("received by") + std::string_view("received by").size();
    while (after < text.size() && (text[after] == ':' || text[after] == ' ')) ++after;
    if (!text.substr(after).starts_with("you")) return true;
  }
  if (!lower.has("been received")) return false;
  const size_t received = text.find("been received");
  // Received from someone else ("Your M-Pesa payment of KES … for account: SHOP has been received
  // from NAME"): the owner's business took it.
  if (const std::string_view from = text.substr(received + 13);
      from.starts_with(" from ") && !from.substr(6).starts_with("you")) {
    return false;
  }
  size_t sent = std::string_view::npos;
  for (std::string_view verb : {"sent to "sv, "paid to "sv, "payment of "sv, "payment to "sv}) {
    sent = std::min(sent, text.find(verb));
  }
  if (sent < received) return true;
  // Whatever the verb, the money went to someone else when it names them after "to" in the
  // sentence that says they received it; "to your account" is the owner's.
  const size_t stop = text.rfind(". ", received);
  for (size_t at = text.find(" to ", stop == std::string_view::npos ? 0 : stop);
       at != std::string_view::npos && at < received; at = text.find(" to ", at + 1)) {
    if (!text.substr(at + 4).starts_with("you")) return true;
  }
  return false;
}

// Kiswahili "Pokea" said to the owner as an order, at an agent's: cash handed over for a
// withdrawal ("Pokea kiasi cha Tsh15,000.00 kutoka kwa 100421 - NAME … Jumla ya Ada").
bool takes_cash_at_agent(const KeywordText& lower) {
  if (!lower.has("pokea kiasi")) return false;
  const std::string_view text = lower.text();
  for (size_t at = text.find("pokea kiasi"); at != std::string_view::npos;
       at = text.find("pokea kiasi", at + 1)) {
    if (at == 0 || text[at - 1] == ' ') return contains_any(lower, {" ada ", "ada tsh"});
  }
  return false;
}

// Paying back an overdraft or a loan: said as such, or as the owner's paying "your" balance of a
// loan ("You have successfully paid your Bustisha Balance by TSh … Loan ID").
bool repays_loan(const KeywordText& lower) {
  if (contains_any(lower, {"partially pay", "fully pay", "pay your outstanding", "repay", "rejesha",
                           "repaid from", "makato ya deni", "pay your loan", "has been repaid",
                           "was repaid", "have repaid", "you repaid", "paid back",
                           // Kiswahili "you paid (the) debt", "... of your debt", "(used) to pay
                           // the debt"
                           "umelipa deni", "ya deni lako", "kulipa deni"})) {
    return true;
  }
  // Any tense of a loan or overdraft repaid or cleared ("your loan … has been fully repaid",
  // "Overdraft of KES 300 cleared").
  if (contains_any(lower, {"repaid", "cleared"}) &&
      contains_any(lower, {"loan", "overdraft", "outstanding", "advance", "mkopo"})) {
    return true;
  }
  // A lender that took its due from the wallet ("Quick Loans has collected UGX …").
  if (contains(lower, "has collected") && contains(lower, "loan")) return true;
  return contains(lower, "paid your") &&
         contains_any(lower, {"loan", "outstanding", "overdraft", "balance by"});
}

// The owner's account debited at a bank's branch ("debited with RWF 400000 … from CENTRAL
// BRANCH"): cash taken over the counter.
bool debited_at_branch(const KeywordText& lower) {
  if (!lower.has(" branch") || !lower.has("debited")) return false;
  const std::string_view text = lower.text();
  const size_t branch = text.find(" branch");
  const size_t from = text.rfind("from ", branch);
  return from != std::string_view::npos && branch - from < 40 && text.find('.', from) > branch;
}

// Kiswahili "kutoa" (to take out) before its sum, written number first ("Umefanikiwa Kutoa 25,000
// TSh kwa Wakala").
bool takes_out_sum(const KeywordText& lower) {
  if (!lower.has("kutoa ")) return false;
  const std::string_view text = lower.text();
  for (size_t at = text.find("kutoa "); at != std::string_view::npos;
       at = text.find("kutoa ", at + 1)) {
    if (at + 6 < text.size() && ascii_digit(text[at + 6])) return true;
  }
  return false;
}

// Cash taken out: at an agent, an ATM, or sent to an agent.
// A receipt whose note calls it a withdrawal from the payer's side ("You have received UGX …
// from SPORTYBET (Withdrawal)": the owner's winnings drawn from a betting account) is money in
// from that payer, no cash the owner took out.
bool withdrawal_noted_in_receipt(const KeywordText& lower) {
  if (!contains_any(lower, {"you have received", "received from", "you received"})) return false;
  const std::string_view text = lower.text();
  const size_t first = text.find("withdraw");
  const size_t from = text.find(" from ");
  if (first == std::string_view::npos || from == std::string_view::npos || first < from) {
    return false;
  }
  const std::string_view before = text.substr(0, first);
  return before.ends_with("(") || before.ends_with("reason: ") || before.ends_with("reason:") ||
         before.ends_with("message: ") || before.ends_with("for account ");
}

bool says_withdrawal(const KeywordText& lower) {
  return contains_any(lower, {"withdraw", "withdrew", "cash out", "cashout", "cash-out", "umetoa",
                              " toa ", "kutoa tsh", "kutoa tzs", "kutoa kiasi",
                              "umetuma pesa kwa wakala", "imetumwa kwa wakala", "via atm",
                              // Kinyarwanda "you withdrew", "(the) withdrawing (at an agent)"
                              "wabikuje", "kubikuza rwf", "kubikuza amafaranga",
                              // cash taken by card at a bank's machine (Kiswahili "at the ATM")
                              "at atm", "atm cash", "card cash", "kwa atm", "kwenye atm",
                              // a bank's cash "drawn from your account"
                              "drawn from your",
                              // French "withdrawal of"
                              "retrait de"}) ||
         takes_cash_at_agent(lower) || debited_at_branch(lower) || takes_out_sum(lower) ||
         // Kiswahili "you took" cash, or "(it) was taken out" of the account, at an agent's or a
         // machine ("umechukua mkopo" is a loan)
         (contains_any(lower, {"umechukua", "imetolewa"}) &&
          contains_any(lower, {"wakala", "agent", "atm"}));
}

// A bank's "credited to" said of another account than the owner's (a phone number, a name):
// the owner's money went there. "Credited to your account" and "credited to account ending
// 7413" (the owner's own, masked) are money in.
bool credited_elsewhere(std::string_view lower) {
  for (std::string_view mark : {"credited to "sv, "credited in "sv}) {
    for (size_t at = lower.find(mark); at != std::string_view::npos;
         at = lower.find(mark, at + 1)) {
      std::string_view rest = lower.substr(at + mark.size());
      while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
      bool own = false;
      for (std::string_view w :
           {"you"sv, "yr "sv, "yr. "sv, "account"sv, "acc"sv, "a/c"sv, "ac "sv, "ac:"sv}) {
        if (rest.starts_with(w)) own = true;
      }
      // "Your a/c … has been debited KES … and credited to a/c 0110…", "debited from your A/C
      // … and credited to A/C 0110…": the account debited is the owner's, the one credited
      // another's. Another's account debited ("debited from NAME's account") leaves it the
      // owner's.
      const std::string_view before = lower.substr(0, at);
      const size_t debited = before.rfind("debited ");
      if (own && !rest.starts_with("y") && debited != std::string_view::npos &&
          before.find(". ", debited) == std::string_view::npos) {
        const std::string_view source = before.substr(debited + 8);
        own = source.starts_with("from ") && !source.starts_with("from your") &&
              !source.starts_with("from yr");
      }
      // An account the owner's money came from names the one credited another's ("credited to
      // account 0123… of NAME from your account ***456").
      const std::string_view sentence = rest.substr(0, rest.find(". "));
      if (!own || contains_any(sentence, {"from your account", "from your a/c", "from your acc"})) {
        return true;
      }
    }
  }
  return false;
}

// Money a bank says it deposited into the owner's own account ("has been deposited to Acc.
// ending with 3318", "deposited to Equity Account in favor of …"): from the party it names after
// "from", or else the owner's own deposit.
std::optional<KindGuess> deposited_to_own(const KeywordText& lower_text) {
  if (!lower_text.has("deposited to ")) return std::nullopt;
  const std::string_view lower = lower_text.text();
  const size_t at = lower.find("deposited to ");
  if (at == std::string_view::npos) return std::nullopt;
  std::string_view rest = lower.substr(at + 13);
  const size_t blank = rest.find(' ');
  const std::string_view next = rest.substr(blank == std::string_view::npos ? 0 : blank + 1);
  const bool own = rest.starts_with("acc") || rest.starts_with("a/c") || rest.starts_with("your") ||
                   next.starts_with("account");
  if (!own) return std::nullopt;
  // With no sender named in its sentence, a later sentence may name one ("… deposited to your
  // account. Received from JOHN"): the whole message then decides.
  const bool from = contains_any(rest.substr(0, 60), {" from ", " by "});
  // A payment cleared in from another bank ("KES 47500 Inward Clg EFT has been deposited to
  // account ending with …") is another's money, though it names no one.
  const std::string_view before = lower.substr(0, at);
  const bool cleared = contains_any(
      before, {"inward", "incoming", " eft ", "rtgs", "clearing", " clg ", "pesalink", "swift"});
  return KindGuess{from || cleared ? ImportKind::Income : ImportKind::TransferIn, from || cleared};
}

// Money sent to the owner's own account at a bank ("transferred UGX 100,000 from Mobile Money to
// your Stanbic account 9030…"): the bank named in the words before "account".
bool to_own_bank_account(const KeywordText& words) {
  // Money received "to your Equity account" came in.
  if (!words.has("to your ") || words.has("receive") ||
      !contains_any(words, {"transferred", "sent ", "moved"})) {
    return false;
  }
  const std::string_view lower = words.text();
  for (size_t at = lower.find("to your "); at != std::string_view::npos;
       at = lower.find("to your ", at + 1)) {
    const std::string_view rest = lower.substr(at + 8, 32);
    const size_t account = rest.find(" account");
    if (account == std::string_view::npos || account == 0) continue;
    const std::string bank = " " + std::string(rest.substr(0, account)) + " ";
    if (contains(bank, " bank ")) return true;
    for (std::string_view name : kSigningBanks) {
      if (contains(bank, " " + std::string(name) + " ")) return true;
    }
  }
  return false;
}

// The owner's name that a message greets ("Dear Kevin omondi , …"), in small letters; none where
// the greeting names no person ("Dear Customer", "Dear Valued Client").
std::string_view greeted_name(std::string_view lower) {
  if (!lower.starts_with("dear ")) return {};
  const size_t end = lower.find_first_of(",!:", 5);
  if (end == std::string_view::npos || end > 48) return {};
  std::string_view name = lower.substr(5, end - 5);
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  if (contains_any(name, {"customer", "client", "member", "holder", "user", "sir", "madam", "mteja",
                          "subscriber", "partner"})) {
    return {};
  }
  return name;
}

// Whether the other side holds every word of the owner's greeted name, two words at least ("Dear
// Kevin omondi, … to KEVIN ODHIAMBO OMONDI 2547…"): the owner's own account elsewhere.
bool names_greeted_owner(std::string_view payee, std::string_view greeted) {
  if (payee.empty() || greeted.find(' ') == std::string_view::npos) return false;
  const std::string held = " " + ascii_lower(payee) + " ";
  size_t words = 0;
  for (size_t at = 0; at < greeted.size();) {
    const size_t blank = std::min(greeted.find(' ', at), greeted.size());
    if (blank > at) {
      const std::string word = " " + std::string(greeted.substr(at, blank - at)) + " ";
      if (held.find(word) == std::string::npos) return false;
      ++words;
    }
    at = blank + 1;
  }
  return words >= 2;
}

// Money moved to the owner's own card ("transferred KES 5,000.00 from 1184203617 to card no.
// 4187***2206").
bool sends_to_own_card(const KeywordText& lower) {
  return contains_any(lower, {"to card no", "to card number", "to your card", "to card ending"}) &&
         contains_any(lower, {"transferred", "sent", "moved", "loaded"});
}

// The one who "has" done something, named at its sentence's start ("NAME has deposited …", "NAME
// has sent …"); nothing when no " has " stands in the text.
std::optional<std::string_view> subject_before_has(std::string_view text) {
  const size_t at = text.find(" has ");
  if (at == std::string_view::npos) return std::nullopt;
  const size_t stop = text.rfind(". ", at);
  const size_t begin = stop == std::string_view::npos ? 0 : stop + 2;
  return text.substr(begin, at - begin);
}

// Someone named before "has sent" (or any verb after "has") at their sentence's start who is
// neither a bank nor the owner ("DANIEL OCHIENG has sent KShs. 6200.0 to your MPESA"): a third
// party's money that a bank passed on.
bool sent_by_named_other(const KeywordText& lower_text) {
  if (!lower_text.has(" has ")) return false;
  // Whatever the verb: the one who "has" done it.
  const std::optional<std::string_view> subject = subject_before_has(lower_text.text());
  return subject && !subject->empty() && subject->find(':') == std::string_view::npos &&
         !contains_any(*subject, {"you", "we ", "bank", "sacco", "pesa", "money", "wallet",
                                  "account", "agent"}) &&
         !names_bank(*subject);
}

// A bank's money sent to the owner's own wallet ("has sent Ksh8,000.00 to your MPESA"), or
// between two of the owner's masked accounts ("sent from 1****5531 to 7****2209").
bool sent_to_own(const KeywordText& lower_text) {
  // "Transferred … to your mobile money": a send, not money added to it ("has been added to
  // your mobile money account").
  if (contains_any(lower_text,
                   {"to your mobile money", "to your airtel money", "to your momo", "to your mtn ",
                    "to your tigo pesa", "to your mixx", "to your halopesa", "to your halo pesa",
                    "to your t-pesa", "to your azampesa"}) &&
      contains_any(lower_text, {"transferred", "sent "})) {
    return !lower_text.has("sent you");
  }
  // A bank's "MPESA transfer of KES 150 to your mobile -2547…": the owner's own phone.
  if (contains_any(lower_text, {"to your mobile -", "to your mobile number", "to your phone"}) &&
      contains_any(lower_text, {"transfer of", "transferred", "sent "})) {
    return !lower_text.has("sent you");
  }
  // Money "credited" or "received" there came in: a bank's send says "sent" or "transferred".
  if (contains_any(lower_text, {"to your mpesa", "to your m-pesa", "to your wallet"})) {
    return !lower_text.has("sent you") && !contains_any(lower_text, {"credited", "received"}) &&
           !sent_by_named_other(lower_text);
  }
  // Kiswahili "you moved/sent … to your (bank) account".
  if (contains_any(lower_text, {"kwenda akaunti yako", "kwa akaunti yako"}) &&
      contains_any(lower_text, {"umehamisha", "umetuma", "kuhamisha"})) {
    return true;
  }
  if (sends_to_own_card(lower_text)) return true;
  // Between two accounts named only by their last digits, and no one named ("transferred from
  // Acc. ending with 4182 to Acc. ending with 6037").
  if (const std::string_view text = lower_text.text();
      contains_any(lower_text, {"from acc", "from a/c"}) &&
      contains_any(lower_text, {" to acc", " to a/c"}) &&
      text.find("ending") != text.rfind("ending")) {
    return true;
  }
  if (!lower_text.has("sent from ")) return false;
  const std::string_view lower = lower_text.text();
  const size_t from = lower.find("sent from ");
  if (from == std::string_view::npos) return false;
  auto masked = [&](size_t at) {
    const size_t end = lower.find(' ', at);
    const std::string_view word = lower.substr(at, end == std::string_view::npos ? 32 : end - at);
    return word.size() >= 6 && contains(word, "***") &&
           ascii_digit(word.back() == '.' ? word[word.size() - 2] : word.back());
  };
  const size_t to = lower.find(" to ", from);
  if (to == std::string_view::npos || !masked(from + 10) || !masked(to + 4)) return false;
  // A name after the number ("to 254****613 - MERCY CHEBET") is whose wallet it went to.
  const size_t number_end = lower.find(' ', to + 4);
  return number_end == std::string_view::npos || !lower.substr(number_end).starts_with(" - ");
}

// A bank's word on a payment into the owner's account by someone it names: "Confirmed KES.
// 5,600.00 to NAME A/C Ref.Number 20417 Via MPESA Ref … by PAYER on …". The account after "to"
// is the owner's; the payer stands after "by".
bool paid_in_by_payer(const KeywordText& lower_text) {
  if (!lower_text.has(" a/c ref")) return false;
  const std::string_view lower = lower_text.text();
  const size_t account = lower.find(" a/c ref");
  const size_t by = lower.find(" by ");
  return account != std::string_view::npos && by != std::string_view::npos && account < by &&
         !contains_any(lower_text, {"debited", "you have paid", "you have sent"});
}

// A bank's word on a transfer that names both accounts ("Credited account: … Debited account:
// …", Kinyarwanda "Konti ihabwa amafr: … Konti ivaho amafr: …", the account the money goes to
// and the one it leaves).
bool names_both_accounts(const KeywordText& lower) {
  return contains_any(lower,
                      {"credited a/c", "credited account", "credited acc", "konti ihabwa"}) &&
         contains_any(lower, {"debited a/c", "debited account", "debited acc", "konti ivaho"});
}

// Whether a phone number stands at `at` (after blanks, a colon or a plus): 12 digits with the
// country's code ("250788417302") or 10 with the leading zero ("0711482960", Tanzania's
// "0621482960"), blanks allowed between groups.
bool phone_number_at(std::string_view text, size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == ':' || text[at] == '+')) ++at;
  std::string digits;
  for (; at < text.size() && digits.size() < 13; ++at) {
    if (ascii_digit(text[at])) {
      digits += text[at];
    } else if (text[at] != ' ' || at + 1 >= text.size() || !ascii_digit(text[at + 1])) {
      break;
    }
  }
  return (digits.size() == 12 && digits.starts_with("25")) ||
         (digits.size() == 10 && (digits.starts_with("07") || digits.starts_with("06")));
}

// Whether the credited account of a two-account transfer is the owner's wallet: named "mobile
// money", or a phone number, with no one else named as the beneficiary.
bool credits_a_wallet(std::string_view lower) {
  // A beneficiary named beside the account ("Beneficiary: Aline MUKESHIMANA") owns the wallet.
  if (contains(lower, "beneficiary")) return false;
  if (contains(lower, "mobile money")) return true;
  for (std::string_view label : {"credited account"sv, "credited a/c"sv, "konti ihabwa amafr"sv}) {
    const size_t at = lower.find(label);
    if (at != std::string_view::npos && phone_number_at(lower, at + label.size())) return true;
  }
  return false;
}

// A bank's money sent to a wallet's number that names nobody ("RWF was successfully sent to
// 250788415207. MTN Ref.", "sent from 1284****307 to MPESA 0711 482 960", "Bank to Wallet: …
// sent to 2567… from A/C ***123"): the owner's own
// wallet; a name after the number makes it another's.
bool sent_to_bare_number(const KeywordText& lower_text) {
  std::string_view verb_word;
  // Kiswahili "(ki)metolewa", taken out.
  for (std::string_view verb : {"sent "sv, "transfer of "sv, "transferred "sv, "debited "sv,
                                "imetolewa "sv, "kimetolewa "sv}) {
    if (verb_word.empty() && lower_text.has(verb)) verb_word = verb;
  }
  if (verb_word.empty()) return false;
  // The bank's own marks: the account the money left, or the wallet's reference named as
  // another's.
  if (!contains_any(lower_text, {"sent from ", "mtn ref", "mpesa ref", "m-pesa ref", "m pesa ref",
                                 "airtel ref", "bank to wallet", "bank to mobile", "pesalink",
                                 "from your account", "from your a/c",
                                 // Kiswahili "from your account"
                                 "kwenye akaunti yako", "kutoka akaunti yako"}) &&
      !heads_sentence(lower_text.text(), "bank to ")) {
    return false;
  }
  const std::string_view lower = lower_text.text();
  const size_t verb = lower.find(verb_word);
  size_t at = verb == std::string_view::npos ? verb : lower.find(" to ", verb);
  // Kiswahili "kwenda", to.
  if (at == std::string_view::npos && verb != std::string_view::npos) {
    at = lower.find(" kwenda ", verb);
    if (at != std::string_view::npos) at += 4;
  }
  // A bank's transfer to the wallet that names no receiver at all ("your MPESA transfer of KES.
  // 15000.00 has been processed successfully") went to the owner's own.
  if (at == std::string_view::npos) {
    return verb_word == "transfer of " &&
           contains_any(lower_text, {"your mpesa transfer of", "your m-pesa transfer of"});
  }
  size_t number = at + 4;
  // The wallet named before the number ("to MPESA 0711…", "to Mobile Money 2567…").
  for (std::string_view wallet :
       {"mpesa "sv, "m-pesa "sv, "mtn "sv, "airtel "sv, "mobile money "sv, "money "sv, "momo "sv}) {
    if (lower.substr(number).starts_with(wallet)) number += wallet.size();
  }
  if (!phone_number_at(lower, number)) return false;
  size_t end = number;
  while (end < lower.size() && (ascii_digit(lower[end]) || lower[end] == ' ')) ++end;
  const std::string_view next = lower.substr(end);
  return next.empty() || next[0] == '.' || next.starts_with("on ") || next.starts_with("at ") ||
         next.starts_with("from ") || next.starts_with("successfully") ||
         next.starts_with("with ") || next.starts_with("tarehe ") || next.starts_with("mnamo ");
}

// Money another deposited at an agent into the owner's account ("Deposit … NAME has deposited
// RWF 450000 to (OWNER-100183620471). Agent …"): the depositor is the payer, and the agent named
// apart from them only took the cash. Whatever the verb, a deposit said of a third person with an
// agent named after is theirs. An agent that deposits ("KCB BANK AGENT has deposited") is the
// owner's own cash coming in.
bool deposited_by_another(const KeywordText& lower) {
  if (!lower.has(" has ") || !lower.has("deposit") || !lower.has("agent")) return false;
  const std::string_view text = lower.text();
  const std::optional<std::string_view> subject = subject_before_has(text);
  if (!subject || subject->empty() || contains_any(*subject, {"you", "agent", "account", "a/c"})) {
    return false;
  }
  return contains_any(text.substr(text.find(" has ")), {" agent ", ". agent"});
}

// A deposit made "by" someone who leaves the owner a note ("a mobile Money deposit of 12,000 FRW by
// NAME Msg:school fees"): their money, not the owner's own moved in, who writes no note to
// themself.
bool deposited_with_payers_note(const KeywordText& lower) {
  if (!lower.has("deposit") || !lower.has(" by ")) return false;
  const std::string_view text = lower.text();
  const size_t deposit = text.find("deposit");
  const size_t by = text.find(" by ", deposit);
  if (by == std::string_view::npos) return false;
  for (std::string_view note : {"msg:"sv, "message:"sv, "reason:"sv}) {
    if (text.find(note, by) != std::string_view::npos) return true;
  }
  return false;
}

// Money another moved to the owner ("NAME has sent UGX … to your account", "UGX … has been paid
// to you"): a third person's or a passive movement verb whose object, in its sentence, is the
// owner or the owner's account.
// Whether `lower` names the owner's account as where money went: "to your account", "into your
// A/C ***567", "to your CRDB account 0152…", "to your Airtel Money account".
bool names_owners_account(std::string_view lower) {
  for (std::string_view lead : {" to your "sv, " into your "sv}) {
    for (size_t at = lower.find(lead); at != std::string_view::npos;
         at = lower.find(lead, at + 1)) {
      std::string_view rest = lower.substr(at + lead.size());
      // Up to two words of the bank's or wallet's name before the account's word.
      for (int words = 0; words <= 2; ++words) {
        for (std::string_view account : {"account"sv, "a/c"sv, "acc "sv, "acct"sv, "acc."sv}) {
          if (rest.starts_with(account)) return true;
        }
        const size_t blank = rest.find(' ');
        if (blank == std::string_view::npos) break;
        rest.remove_prefix(blank + 1);
      }
    }
  }
  return false;
}

// A bank's word on money the owner moved in from a wallet: "You have transferred RWF … from MoMo
// 2507… to your account". The wallet's own word on the same move names the bank's account
// ("… from Mobile Money to your Stanbic account"), and a wallet the owner's own words name
// ("from your M-PESA") may be the sender's own message.
bool wallet_to_owners_account(std::string_view lower) {
  for (std::string_view wallet :
       {"from momo"sv, "from mtn momo"sv, "from mobile money"sv, "from mtn mobile money"sv,
        "from m-pesa"sv, "from mpesa"sv, "from airtel money"sv, "from tigo pesa"sv, "from mixx"sv,
        "from halopesa"sv}) {
    const size_t at = lower.find(wallet);
    if (at == std::string_view::npos || !word_ends_at(lower, at + wallet.size())) continue;
    const std::string_view rest = lower.substr(at, sentence_end(lower, at) - at);
    for (std::string_view mine :
         {" to your account"sv, " to your a/c"sv, " into your account"sv, " into your a/c"sv}) {
      if (rest.find(mine) != std::string_view::npos) return true;
    }
  }
  return false;
}

bool moved_to_owner(const KeywordText& lower_text) {
  if (!contains_any(lower_text, {" to you", " into your"})) return false;
  const std::string_view lower = lower_text.text();
  for (std::string_view verb :
       {"has sent "sv, "has paid "sv, "has transferred "sv, "has been sent "sv, "has been paid "sv,
        "has been transferred "sv, "was sent "sv, "was paid "sv, "was transferred "sv,
        "has been received "sv,
        // the plain past ("NAME paid UGX … to you"), not the owner's own ("you paid", "you have
        // sent")
        " paid "sv, " sent "sv, " transferred "sv}) {
    if (!lower_text.has(verb)) continue;
    const size_t at = lower.find(verb);
    if (at == std::string_view::npos) continue;
    if (verb.front() == ' ' &&
        (lower.substr(0, at).ends_with("you") || lower.substr(0, at).ends_with("have") ||
         lower.substr(0, at).ends_with("has"))) {
      continue;
    }
    const std::string_view rest = lower.substr(at, sentence_end(lower, at) - at);
    // Money moved from the owner's own account went out, wherever it went.
    if (contains_any(rest, {"from your ", "from a/c", "from acc"})) continue;
    if (rest.ends_with(" to you") || rest.ends_with(" to you.") ||
        contains_any(rest, {" to you ", " to you,"}) || names_owners_account(rest)) {
      return true;
    }
    // A third party's money a bank passed on to the owner's wallet.
    // The amount's own full stop ("KShs. 6200.0") may end the sentence read above.
    if (contains_any(lower.substr(at, 64), {" to your mpesa", " to your m-pesa"}) &&
        sent_by_named_other(lower_text)) {
      return true;
    }
  }
  return false;
}

// Kiswahili "pokea" (receive) as the owner's completed verb: its perfect forms ("umepokea",
// "imepokewa", "imepokelewa") or the order at an agent's ("Pokea kiasi"). "Mpokeaji" (the
// receiver) names the other side of a send, and "kupokea" (to receive) is an invitation.
bool says_received(std::string_view lower) {
  for (size_t at = lower.find("poke"); at != std::string_view::npos;
       at = lower.find("poke", at + 1)) {
    const std::string_view rest = lower.substr(at + 4);
    if (!rest.starts_with("a") && !rest.starts_with("wa") && !rest.starts_with("lewa")) continue;
    if (at == 0 || lower[at - 1] == ' ') return true;
    if (at >= 2 && lower.substr(at - 2, 2) == "me") return true;
  }
  return false;
}

// Money moved between accounts ("zimehamishwa toka akaunti ya … kwenda akaunti ya mpesa"):
// into the owner's wallet or own account when that is where it went.
std::optional<KindGuess> moved_between_accounts(std::string_view lower) {
  if (!contains(lower, "hamishwa")) return std::nullopt;
  const size_t to = lower.find("kwenda");
  if (to == std::string_view::npos) return std::nullopt;
  const std::string_view where = lower.substr(to, 48);
  const bool own = contains_any(where, {"mpesa", "m-pesa", "yako", "wallet"});
  return KindGuess{own ? ImportKind::TransferIn : ImportKind::TransferOut, true};
}

// An agent's float ("Salio jipya la floti"): the cash the agent paid out ("imetoa") came back
// into the float from the customer's wallet, and the cash taken in ("imewekwa") left it. The
// float is named after the customer's words, so it is looked for in the whole confirmation,
// before the kind its sentence says.
std::optional<KindGuess> float_kind(const KeywordText& lower) {
  // M-Pesa's word to an agent on a customer's cash-out ("chukua Tsh… toka 9506… - NAME", take
  // from): the customer's money came into the float.
  if ((contains(lower, " chukua ") || lower.text().starts_with("chukua ")) &&
      contains_any(lower, {" toka ", " kutoka "})) {
    return KindGuess{ImportKind::TransferIn, false};
  }
  if (!contains_any(lower, {"floti", "float balance", "float bal"})) return std::nullopt;
  // The agent's own words as well: "umetoa" (you paid out), "umeweka" (you put in); and the
  // nouns ("Cash withdrawal of … by NAME", "Cash deposit of … to NAME").
  if (contains_any(lower,
                   {"imetoa", "umetoa", "withdrawn", "withdrawal", "cash out", "cash-out"})) {
    return KindGuess{ImportKind::TransferIn, true};
  }
  // "Take Ksh… cash from NAME": the customer's cash deposit.
  if (contains_any(lower, {"imewekwa", "umeweka", "deposit", "cash in", "cash-in", "cash from"})) {
    return KindGuess{ImportKind::TransferOut, true};
  }
  return std::nullopt;
}

// Interest, a bonus or a commission paid to the owner: "you have earned interest of UGX …",
// "you earned KES 45.20 interest"; not points ("You have earned 50 Bonga points").
bool earned_money(std::string_view lower) {
  for (size_t at = lower.find("earned "); at != std::string_view::npos;
       at = lower.find("earned ", at + 1)) {
    const std::string_view before = lower.substr(0, at);
    if (!before.ends_with("you have ") && !before.ends_with("you ")) continue;
    std::string_view next = lower.substr(at + 7);
    next = next.substr(0, std::min(next.find(' '), next.size()));
    const std::string_view letters =
        next.substr(0, std::find_if_not(next.begin(), next.end(), ascii_letter) - next.begin());
    if (letters == "interest" || is_currency_code(letters)) return true;
  }
  return false;
}

// Whether the owner is said to have received money, in any of its languages' words.
bool says_money_received(const KeywordText& lower) {
  return contains_any(
             lower,
             {"received", "credited", "you got", "sent you", "receive tsh", "receive ksh",
              "receive ugx", "receive kes", "receive tzs", "receive rwf", "imepokelewa",
              // Kinyarwanda and Luganda "you received"; Kinyarwanda "(the account) received"
              "wakiriye", "yakiriye", "ofunye", "imewekwa", "kimewekwa", "umewekewa", "zimewekwa",
              // Kiswahili "(the account) has been paid into", Kinyarwanda "you were sent to"
              "imewekewa", "wohererejwe",
              // Kiswahili "has been put in", "(the account) has been put into", "(we, he) sent
              // you", "(he) paid you"
              "imeingizwa", "umeingizwa", "zimeingizwa", "kimeingizwa", "imeingiziwa",
              "umeingiziwa", "tumekutumia", "amekutumia",
              // Kiswahili "(he) deposited for you", "moved to you"
              "amekulipa", "amekuwekea", "amekuhamishia", "tumekuwekea", "tumekulipa",
              // Kiswahili "(he, it) has put (… into your account)"
              "ameweka ", "imeweka ",
              // Kiswahili "(you) succeeded in receiving"
              "mefanikiwa kupokea",
              // Kiswahili "has come in"; a bank's "Credit of KES …" alert
              "imeingia kwenye", "zimeingia kwenye", "kimeingia kwenye", "credit of kes",
              // the same in the other noun classes ("Mshahara … umeingia", "Malipo …
              // yameingia", "yamewekwa kwenye akaunti yako")
              "umeingia kwenye", "yameingia kwenye", "yamewekwa kwenye", "umewekwa kwenye",
              // Kiswahili "you were paid", Kinyarwanda "you were sent", "you were paid", Luganda
              // "you were sent", "you were paid"
              // Kiswahili "you were given", "you were added", "you were awarded"
              "umepewa ", "umeongezewa", "umezawadiwa", "umelipwa", "woherejwe", "wishyuwe",
              "oweerezeddwa", "osasuddwa", "credit of ksh", "credit of ugx", "credit of tzs",
              "credit of tsh", "credit of rwf",
              // a bank's "Credit Alert", "CREDIT UGX …"
              "credit alert", "credit ugx", "credit kes", "credit ksh", "credit tzs", "credit tsh",
              "credit rwf",
              // a customer's payment to the owner's business ("NAME has paid KES … to your till",
              // "paid to you by NAME")
              "paid to you", "to your till", "to your paybill", "to your business", "has paid",
              // a bank's "KES … paid in by NAME"
              "paid in by", "to your momopay", "to your merchant",
              // Luganda "you have put (in)", "(he) has sent you", "(he) has paid you"
              "otadde", "akuweerezza", "akuwerezza", "akusasudde",
              // paid into the owner's account; Kinyarwanda "(it) has reached, has come into your
              // account"
              "paid into a/c", "paid into acc", "paid into your", "yageze kuri konti",
              "yinjiye kuri konti", "yinjiye kuri konte",
              // the owner's wallet "topped up with"; Kiswahili "(it, you) has been added to"; a
              // balance that grew ("limeongezeka", has increased)
              "topped up with", "meongezewa", "meongezeka", "balance has increased",
              // Kiswahili "you have got interest"; Kinyarwanda "you were given", "(your
              // account) has been added to", "(the money) has been put on your account"
              "umepata riba", "balance increased", "uhawe rwf", "uhawe amafaranga", "yongereweho",
              "yashyizwe kuri konti yawe",
              // French "(has been) credited with", "you have received"
              "crédité", "credite de", "avez reçu", "avez recu"}) ||
         (contains(lower, "poke") && says_received(lower.text())) ||
         (contains(lower, "earned ") && earned_money(lower.text()));
}

// A "from" that opens a sender's slot: not one inside the name of the place a card paid at ("at
// GIFT FROM GOD SHOP"), a few words after "at" with nothing but letters between.
bool sender_slot(const KeywordText& lower_text) {
  if (!lower_text.has("from ")) return false;
  const std::string_view lower = lower_text.text();
  for (size_t at = lower.find("from "); at != std::string_view::npos;
       at = lower.find("from ", at + 1)) {
    if (at > 0 && lower[at - 1] != ' ') continue;
    const size_t place = lower.rfind(" at ", at);
    const bool in_place_name =
        place != std::string_view::npos && at - place <= 40 &&
        std::all_of(lower.begin() + static_cast<std::ptrdiff_t>(place) + 4,
                    lower.begin() + static_cast<std::ptrdiff_t>(at),
                    [](char c) { return ascii_letter(c) || c == ' ' || c == '\'' || c == '&'; });
    if (!in_place_name) return true;
  }
  return false;
}

// Money the wallet says was sent or moved to it from another place or by another person ("UGX
// 200,000 has been sent to your Mobile Money account from Stanbic Bank A/C …", "… to your
// Airtel Money account by NAME"), or a payment said received into the owner's account: money
// in, a move between the owner's own places when it came from a bank or the owner's account.
std::optional<KindGuess> sent_to_own_wallet(const KeywordText& lower_text) {
  if (contains_any(lower_text, {"received into your", "credited into your"})) {
    return KindGuess{ImportKind::Income, true};
  }
  if (!contains_any(lower_text, {"sent to your ", "transferred to your ", "moved to your ",
                                 "loaded to your ", "deposited to your "})) {
    return std::nullopt;
  }
  const std::string_view lower = lower_text.text();
  for (std::string_view verb : {"sent to your "sv, "transferred to your "sv, "moved to your "sv,
                                "loaded to your "sv, "deposited to your "sv}) {
    const size_t at = lower.find(verb);
    if (at == std::string_view::npos) continue;
    // Passive only: "You have sent … to your …" is the owner's own move.
    const std::string_view before = lower.substr(0, at);
    if (!before.ends_with("been ") && !before.ends_with("was ") && !before.ends_with("is ")) {
      continue;
    }
    const std::string_view place = lower.substr(at + verb.size(), 48);
    const bool wallet = std::ranges::any_of(
        std::initializer_list<std::string_view>{"mobile money", "momo", "m-pesa", "mpesa",
                                                "airtel money", "wallet", "tigo pesa", "mixx",
                                                "halopesa", "mtn "},
        [&](std::string_view name) { return place.starts_with(name); });
    if (!wallet) continue;
    const std::string_view after = lower.substr(at, sentence_end(lower, at) - at);
    if (contains_any(after, {" from your ", " bank", " a/c", " account from "})) {
      return KindGuess{ImportKind::TransferIn, true};
    }
    if (contains_any(after, {" by ", " from "})) return KindGuess{ImportKind::Income, true};
    // Said by the wallet itself with no bank or account behind it ("… The money has been sent
    // to your MoMo account."): money in. A bank's word on its own send names its account, the
    // wallet's number or itself.
    if (!contains_any(lower_text, {"bank", "a/c", "acc ", "acct", "account no", "card"}) &&
        std::none_of(after.begin(), after.end(), ascii_digit) && !opens_with_bank(lower) &&
        !signed_by_bank(lower_text)) {
      return KindGuess{ImportKind::Income, true};
    }
  }
  return std::nullopt;
}

// A biller's receipt of what the owner paid: "Payment of UGX 20,000 received for meter …",
// Kiswahili "Malipo ya TZS 30,000 kwa DAWASA yamepokelewa" (payment … to DAWASA has been
// received). A receipt of a customer's payment to the owner says whom it came from.
bool biller_received(const KeywordText& lower) {
  if (contains_any(lower, {" from ", "kutoka", "your till", "your paybill", "your business",
                           "your account", "your merchant"})) {
    return false;
  }
  return (contains(lower, "payment of ") && contains(lower, " received for ")) ||
         (contains(lower, "malipo ya ") && contains(lower, " kwa ") &&
          contains(lower, "yamepokelewa"));
}

// The word, in the imperative, that tells whoever holds the wallet to hand cash over: an
// agent's to pay a customer's withdrawal ("Give Ksh1,530.00 to NAME 0712…", Kiswahili "Toa
// Tsh15,000.00 kwa NAME", give out to), or the owner's own deposit ("Give Ksh1,000.00 cash to
// AGENT"). Either way the wallet's money came in. "Toa … kutoka AGENT" (take out from) is the
// owner's withdrawal, and "to give" in an invitation is no such word.
bool gives_cash_imperative(std::string_view lower) {
  for (std::string_view verb : {"give "sv, "toa "sv}) {
    for (size_t at = lower.find(verb); at != std::string_view::npos;
         at = lower.find(verb, at + 1)) {
      // The word opens the message or follows its time or a stop ("… at 7:51 PM Give").
      const std::string_view before = lower.substr(0, at);
      if (at > 0 && !before.ends_with(". ") && !before.ends_with("am ") &&
          !before.ends_with("pm ") && !before.ends_with("confirmed ") &&
          !(before.size() >= 2 && before.ends_with(' ') &&
            ascii_digit(before[before.size() - 2]))) {
        continue;
      }
      const std::optional<CodedSum> sum = coded_sum_at(lower.substr(at + verb.size()));
      if (!sum || (!is_currency_code(sum->code) && sum->code != "sh")) continue;
      if (verb == "give " ? sum->after.starts_with("to ") || sum->after.starts_with("cash to ")
                          : sum->after.starts_with("kwa ")) {
        return true;
      }
    }
  }
  return false;
}

// An agent's commission paid into the owner's own account ("Commission of Ksh17,807.19 paid to
// your Working account"): money earned, where a commission is otherwise a charge.
bool commission_paid_to_owner(std::string_view lower) {
  const size_t at = lower.find("commission of ");
  if (at == std::string_view::npos) return false;
  const std::string_view rest = lower.substr(at, 80);
  return contains_any(rest, {"paid to your", "credited to your", "has been credited"});
}

KindGuess kind_of_text(const KeywordText& lower_text, bool mpesa) {
  // Most messages name no withdrawal fee; they are read as they are, without a copy.
  std::optional<std::string> without_fees;
  MaybeKeywordText without_fees_words;
  if (contains_any(lower_text, kWithdrawalFees)) {
    without_fees = without_withdrawal_fees(lower_text);
    without_fees_words.emplace(*without_fees);
  }
  const KeywordText& whole = without_fees_words ? *without_fees_words : lower_text;
  // A note the other side wrote to the owner ("… deposit of 50,000 FRW by NAME Msg:Loan
  // repayment", "Message from sender: withdrawal") is their words, not the movement's: the kind
  // is read before it.
  MaybeKeywordText before_note;
  if (whole.has("msg:") || whole.has("message from sender")) {
    const size_t note =
        std::min(whole.text().find("msg:"), whole.text().find("message from sender"));
    if (note > 0) before_note.emplace(whole.text().substr(0, note));
  }
  const KeywordText& lower = before_note ? *before_note : whole;
  // The owner giving money back to someone ("You have refunded UGX … to NAME", Kiswahili
  // "umemrudishia", you have returned to them) pays it out.
  if (contains_any(lower, {"you have refunded", "you refunded", "umemrudishia", "umemrejeshea"})) {
    return {ImportKind::Expense, true};
  }
  // A reversal gives the money back; the reversal of money received from someone takes it away
  // ("The transaction from NAME … has been reversed").
  // Kiswahili "has been returned" and "you have been refunded", with whatever subject the
  // verb agrees with ("imerudishwa", "umerudishwa", "umerudishiwa", "umerejeshewa"); not
  // "umerejesha", you repaid.
  if (contains_any(lower,
                   {"has been reversed", "have been reversed", "was reversed", "refunded",
                    "refund of", "reversal of", "reversal:", "refund:", "returned to your",
                    "merudishwa", "merejeshwa", "merudishiwa", "merejeshewa",
                    // "We have reversed …", "… to NAME reversed.", "has been rolled back",
                    // "reversed to your account"; Kiswahili "has come back to your
                    // account", "(it) has been annulled"
                    "we have reversed", " reversed.", "rolled back", "reversed to your",
                    "merudi kwenye akaunti", "mebatilishwa",
                    // Kinyarwanda "(it) has been returned", "(he) returned to you",
                    // "(it) has come back to your account"
                    "yasubijwe", "cyasubijwe", "wasubijwe", "yagusubije", "yagarutse kuri konti",
                    // "NAME has reversed UGX …"; money received sent back ("has been returned to
                    // the sender")
                    "has reversed", "returned to the sender",
                    // a card's hold released ("Auth Reversal for card 5198..3306 … Amt: RWF
                    // 12 000.00")
                    "auth reversal", "authorisation reversal", "authorization reversal"}) ||
      // a reversal's own heading ("REVERSED. TID … UGX 35,000 to UMEME LIMITED")
      lower.text().starts_with("reversed")) {
    // Money that came from someone else, named before the word of its reversal.
    const std::string_view text = lower.text();
    // ("Reversal: UGX … received from NAME has been reversed": its last word of reversal).
    const size_t reversed = text.rfind("revers");
    const size_t refunded = text.rfind("refund");
    const size_t reversal =
        reversed == std::string_view::npos
            ? refunded
            : (refunded == std::string_view::npos ? reversed : std::max(reversed, refunded));
    const bool received = std::ranges::any_of(
        std::initializer_list<std::string_view>{
            "transaction from ", "received from ", "payment from ", "transfer from ",
            "deposit from ", "you received ",
            // money put in the owner's account by mistake
            "wrongly credited", "credited in error", "erroneously credited", "to you in error",
            "to you by mistake",
            // Kiswahili "(the money) which you received", "which you were sent", "which were put
            // in … by mistake"
            "uliopokea", "uliyopokea", "ulizopokea", "ulipokea", "uliotumiwa", "ulizotumiwa",
            "zilizoingizwa", "kimakosa",
            // a bank's credit taken back ("the credit of KES … to your account … has been
            // reversed")
            "the credit of ", "provisional credit", "in error has",
            // sent back to whoever sent it (Kiswahili "umerejeshwa kwa mtumaji")
            "returned to the sender", "shwa kwa mtumaji"},
        [&](std::string_view said) {
          const size_t at = text.find(said);
          return at < reversal && !text.substr(at + said.size()).starts_with("your ");
        });
    // The reversal may say itself which way the money went ("… is debited from your M-PESA
    // account").
    const bool taken =
        contains_any(lower, {"debited from your", "deducted from your",
                             // Kiswahili "has been taken out of, deducted from your account"
                             "metolewa kwenye akaunti yako", "mekatwa kwenye akaunti yako"}) ||
        passive_with_own_account(lower.text(), " from your ");
    return {received || taken ? ImportKind::TransferOut : ImportKind::TransferIn, true};
  }
  // The one paid speaks: "We have received your payment of UGX …", "Thank you, we acknowledge
  // receipt of your payment".
  if (contains_any(lower, {"received your payment", "receipt of your payment"}) ||
      biller_received(lower)) {
    return {ImportKind::Expense, true};
  }
  if (const std::optional<KindGuess> to_wallet = sent_to_own_wallet(lower)) return *to_wallet;
  if (contains_any(lower, {"to your a", "into your a"}) && wallet_to_owners_account(lower.text())) {
    return {ImportKind::TransferIn, true};
  }
  // The wallet's money used to pay a loan or an overdraft back (Kiswahili "imetumika kulipa",
  // has been used to pay) moves out to it.
  if (contains_any(lower, {"imetumika kulipa", "zimetumika kulipa", "used to pay", "used to repay",
                           "used to partially pay", "used to fully pay"})) {
    return {ImportKind::TransferOut, true};
  }
  // Interest paid on the owner's savings (Kinyarwanda "uhawe inyungu", you were given
  // interest) is money earned, though it names the pocket it went to; interest said earned
  // beside a savings balance moved nothing unless it was credited.
  if (contains_any(lower, {"uhawe inyungu", "interest payout"}) ||
      (contains_any(lower, {"interest earned", "interest of", "interest amount"}) &&
       contains_any(lower, {"credited", "paid to your"}))) {
    return {ImportKind::Income, true};
  }
  if (savings_to_wallet(lower) || loan_to_wallet(lower) || (mpesa && moved_into_mpesa(lower))) {
    return {ImportKind::TransferIn, true};
  }
  if (lower.has("commission") && commission_paid_to_owner(lower.text())) {
    return {ImportKind::Income, true};
  }
  // Money put into a fund the owner holds, or taken out of a pocket whose own balance the
  // message gives ("withdrawn … Your new Ziidi balance"): the wallet's other side is the
  // owner's own.
  if (lower.has("invested")) return {ImportKind::TransferOut, true};
  if (lower.has("withdrawn") && withdrawn_from_pocket(lower)) return {ImportKind::TransferIn, true};
  // A bank's word on a transfer that names both accounts ("Credited A/C: … Debited A/C: …")
  // confirms the owner's own instruction: the owner's is the debited one.
  if (names_both_accounts(lower)) {
    return {credits_a_wallet(lower.text()) ? ImportKind::TransferOut : ImportKind::Expense, true};
  }
  if (auto moved = moved_between_accounts(lower.text())) return *moved;
  if (wallet_to_savings(lower)) return {ImportKind::TransferOut, true};
  if ((lower.has("give ") || lower.has("toa ")) && gives_cash_imperative(lower.text())) {
    return {ImportKind::TransferIn, true};
  }
  // Money sent to an agent is cash taken out.
  if (withdrawal_noted_in_receipt(lower)) return {ImportKind::Income, true};
  if (says_withdrawal(lower)) return {ImportKind::TransferOut, true};
  // Paying back an overdraft or a loan moves money to the owner's own loan account.
  if (repays_loan(lower)) return {ImportKind::TransferOut, true};
  if (mpesa && contains(lower, "cash to")) return {ImportKind::TransferIn, true};
  // Its Kiswahili form, the verb alone before the sum ("Weka Ksh2,000.00 kwa …", deposit).
  if (contains_any(lower, {" weka ksh", " weka tsh", " weka kes", " weka tzs"})) {
    return {ImportKind::TransferIn, true};
  }
  if (deposited_for_another(lower)) return {ImportKind::Expense, true};
  if (deposited_by_another(lower) || deposited_with_payers_note(whole)) {
    return {ImportKind::Income, true};
  }
  if (auto own = deposited_to_own(lower)) return *own;
  // Cash the owner deposited into the wallet itself ("You have deposited Ksh5,000.00 to your
  // M-PESA account"): no bank deposits into a wallet, it sends. M-PESA's own word on money to
  // its account says the same whatever the verb.
  if ((lower.has("deposited") &&
       contains_any(lower, {"to your m-pesa account", "to your mpesa account",
                            "to your mobile money account", "to your airtel money account"})) ||
      (mpesa && contains_any(lower, {"to your m-pesa account", "to your mpesa account"}))) {
    return {ImportKind::TransferIn, true};
  }
  // A bank's word on money it took from the owner's wallet ("transferred KES 500.00 from your
  // MPESA to account: 58XX…"): it came into the account.
  if (!mpesa && contains_any(lower, {"from your mpesa", "from your m-pesa"})) {
    return {ImportKind::TransferIn, true};
  }
  if (sent_to_own(lower) || to_own_bank_account(lower)) {
    return {ImportKind::TransferOut, true};
  }
  // A deposit the owner paid into another's account ("You have paid UGX 20,000 to BETWAY
  // (Deposit)", "sent to … for account DEPOSIT") is a payment, whatever its note says.
  if ((contains(lower, "deposit") && !contains(lower, "deposited to") &&
       !contains_any(lower, {"paid to", "sent to", "you have paid", "you paid", "payment to"})) ||
      contains_any(lower, {"cash-in", "cash in", "umeweka",
                           // French "deposit of"
                           "dépôt de", "depot de",
                           // Kinyarwanda "you deposited", "(the) depositing of"
                           "wabikije", "kubitsa rwf", "kubitsa amafaranga",
                           // Kiswahili "(succeeded) to put in"
                           "kuweka tsh", "kuweka tzs", "kuweka kiasi",
                           // Kiswahili "the putting in of", "to put in money"
                           "uwekaji wa", "kuweka pesa"})) {
    return {ImportKind::TransferIn, true};
  }
  // An agent that put the cash in (Kiswahili "Wakala NAME ameweka / amekuwekea", the agent has
  // put in / put in for you).
  if (contains_any(lower, {"ameweka ", "amekuwekea", "imeweka "}) &&
      contains_any(lower, {"wakala", "agent"})) {
    return {ImportKind::TransferIn, true};
  }
  // Money from an agent (Kiswahili "na wakala", by the agent) is cash put in when the owner
  // received it; with a verb the reader does not know, it may as well be cash taken out there.
  if (contains_any(lower, {"kutoka wakala", "kutoka kwa wakala", "na wakala", "from agent"})) {
    return {ImportKind::TransferIn, says_money_received(lower)};
  }
  // A bank's "credited to" another account, said of money debited from the owner's, is money
  // out; "credited" said of the owner's own account is money in.
  if (credited_elsewhere(lower)) return {ImportKind::Expense, true};
  // Airtime bought for the owner's own line, said as received from the own account.
  if (contains(lower, "received airtime")) return {ImportKind::Expense, true};
  // Another named as the one who received it: the owner paid.
  if (received_by_other(lower)) return {ImportKind::Expense, true};
  // A bank's pull into the wallet, sent from the bank's own mobile money account ("from your
  // mobile money account 200******** imbank.bank").
  if (contains(lower, "from your mobile money account") && contains(lower, ".bank")) {
    return {ImportKind::TransferIn, true};
  }
  // A bank's credit that came through the wallet ("credited to account ending 7413 through MPESA
  // Mobile Banking"), or its word on the owner's M-Pesa payment into the account (the wallet's
  // own confirmation never says "your M-Pesa payment"): money moved from the owner's wallet to
  // their account.
  if (contains(lower, "credited") &&
      contains_any(lower, {"through mpesa", "through m-pesa", "via mpesa", "via m-pesa"})) {
    return {ImportKind::TransferIn, true};
  }
  // A payment "received from" another named is a customer's into the owner's business account.
  if (contains_any(lower, {"your m-pesa payment of", "your mpesa payment of"}) &&
      !contains(lower, "been received from ")) {
    return {ImportKind::TransferIn, true};
  }
  if (paid_in_by_payer(lower)) return {ImportKind::Income, true};
  // The passive with its source named ("UGX 20,000 transferred from NAME"): not the owner's
  // own "transferred from your account", "from account ****9012", "from M-PESA".
  if (const size_t at = lower.has(" transferred from ") ? lower.text().find(" transferred from ")
                                                        : std::string_view::npos;
      at != std::string_view::npos) {
    const std::string_view before = lower.text().substr(0, at);
    const std::string_view after = lower.text().substr(at + 18);
    const bool own_place = std::ranges::any_of(
        std::initializer_list<std::string_view>{"you", "m-pesa", "mpesa", "account", "a/c", "acc",
                                                "card", "the ", "wallet", "savings"},
        [&](std::string_view place) { return after.starts_with(place); });
    if (!own_place && !before.ends_with("you") && !before.ends_with("have") &&
        !before.ends_with("has") && !before.ends_with("been")) {
      return {ImportKind::Income, true};
    }
  }
  // Kiswahili "your payment … has been received", "we have received your payment": the one who
  // received it speaks, the owner paid.
  if (contains_any(lower, {"malipo yako", "tumepokea malipo"})) return {ImportKind::Expense, true};
  // The owner as the verb's object: paid or sent to them ("ACME LTD has paid you", "was sent to
  // you by", Kiswahili "umetumiwa", you were sent), or another's transfer into their account.
  if (contains_any(lower, {"paid you ", "have been paid ", "sent to you by", "umetumiwa"}) ||
      moved_to_owner(lower)) {
    return {ImportKind::Income, true};
  }
  if (says_money_received(lower)) {
    return {ImportKind::Income, true};
  }
  // Kiswahili "has been taken out", "has left", "has been deducted".
  if (contains_any(lower, {"imetolewa", "kimetolewa", "imetoka kwenye", "zimetoka kwenye",
                           "kimetoka kwenye", "imekatwa", "zimekatwa",
                           // "(the deductions) have been taken"
                           "yamekatwa"})) {
    return {ImportKind::Expense, true};
  }
  // A bank's heading of its alert ("Credit: UGX … to A/C ***567. Sender: …").
  if (heads_sentence(lower.text(), "credit:") || heads_sentence(lower.text(), "credit alert")) {
    return {ImportKind::Income, true};
  }
  // A receipt's title of its own before its first label, "Credit" or "PesaLink Credit", "Debit"
  // or "Funds Transfer Debit" ("PesaLink Credit Sender: NAME Amount: …").
  if (const size_t colon = lower.text().find(':'); colon != std::string_view::npos && colon < 40) {
    std::string_view title = lower.text().substr(0, colon);
    title = title.substr(0, title.rfind(' ') == std::string_view::npos ? 0 : title.rfind(' '));
    for (const auto& [word, in] : {std::pair{"credit"sv, true}, std::pair{"debit"sv, false}}) {
      if (title == word || (title.size() > word.size() && title.ends_with(word) &&
                            title[title.size() - word.size() - 1] == ' ')) {
        return {in ? ImportKind::Income : ImportKind::Expense, true};
      }
    }
  }
  if (const std::optional<bool> in = bank_way_word(lower)) {
    return {*in ? ImportKind::Income : ImportKind::Expense, true};
  }
  // A bank's short credit and debit marks, as whole words.
  if (has_mark(lower, "cr")) return {ImportKind::Income, true};
  if (has_mark(lower, "dr")) return {ImportKind::Expense, true};
  if (contains_any(
          lower, {"sent", "paid", "bought", "purchase", "card trxn", "card transaction", "debited",
                  "transferred", "transfered", "airtime", "bundle", "deducted", "debit of",
                  "debit alert", "debit transaction", "imetumwa", "umetuma", "imelipwa", "umelipa",
                  "umelipia", "umehamisha", "umenunua", "muda wa maongezi",
                  // "you have sent (to him/her)", "you have paid (him/her)"
                  "umemtumia", "umemlipa",
                  // Kinyarwanda "you sent", "(it) was sent", "you paid"; Luganda
                  // "you sent", "you paid"
                  "wohereje", "yoherejwe", "wishyuye", "oweerez", "osasudde",
                  // French "(has been) debited with"
                  "débité", "debite de"})) {
    return {ImportKind::Expense, true};
  }
  // Money added to the owner's wallet or account: a correction or a reversal gives the owner's
  // money back ("An adjustment has been made and 500 RWF has been added to your mobile money
  // account").
  if (contains(lower, "has been added to your")) {
    return {contains_any(lower, {"adjustment", "reversal", "reversed", "refund"})
                ? ImportKind::TransferIn
                : ImportKind::Income,
            true};
  }
  // No verb: a sender's slot with no receiver's still says which way the money went ("UGX 5,000
  // from NAME", "a payment of Tsh4,000.00 from NAME"), though not surely; "from … to …" names
  // both sides, unless the receiver is the owner's account ("a transfer of … from NAME to your
  // account was successful").
  const bool to_owner = contains_any(lower, {" to your account", " to your a/c", " to your acc ",
                                             " into your account", " to your wallet"});
  // A receipt's "From:" label with no "To:" says the same.
  // So do Kiswahili "Mtumaji:" (sender), "Kutoka:" (from) and the receipt's own "Kupokea Pesa"
  // (receiving money).
  const bool from_label =
      (contains_any(lower, {"from:", "sender:", "mtumaji:", "kutoka:", "kupokea pesa"})) &&
      !contains_any(lower, {"to:", "kwenda:", "kwa:", "mpokeaji:", "receiver:", "recipient:",
                            "beneficiary:", "receiver name", "recipient name", "beneficiary name"});
  const bool from_sender =
      (contains_any(lower, {"kutoka ", "kuva kuri ", "okuva "}) || sender_slot(lower) ||
       from_label) &&
      !contains_any(lower, {"from your", "from account", "from a/c", "kutoka akaunti", "from: your",
                            "from: account", "from: a/c"}) &&
      (to_owner || !contains_any(lower, {" to ", "kwenda "}));
  if (from_sender) return {ImportKind::Income, to_owner};
  // A payment or a transaction named with no verb and no sender is the owner's (Kiswahili
  // "payment of").
  if (contains_any(lower, {"payment", "a transaction of", "malipo ya"})) {
    return {ImportKind::Expense, true};
  }
  return {ImportKind::Expense, false};
}

// Notices that move no money, each class recognised by its own marks. They are read on the
// confirmation text (appended adverts cut); only the invitation to dial or reply that makes an
// offer an offer may stand in an appended sentence.
// `evidenced`: the message carries a transaction code or a new balance.
struct NoticeClass {
  const char* name;
  bool (*test)(const KeywordText& lower, const KeywordText& whole_lower, const KindGuess& kind,
               bool evidenced);
  // Read only up to the end of the amount's sentence when a code or a new balance marks a
  // movement: a later sentence ("Transaction failed? Call 100.") asks, it reports nothing.
  bool own_sentences_only = false;
  // Its call to act (to dial, reply or click) is read in the sentences appended after the
  // confirmation only where that reports nothing of a movement beyond its amount ("Your 500Frw
  // pack expired yesterday. Dial *255# to buy another one"): after one that does (a later
  // part, a date, a code, a field), the call is to something else.
  bool calls_after_report = true;
};

// Whether a word of the text starts with `prefix` and holds `stem` (Kiswahili negated past
// "hayakufanikiwa", "hazikukamilika", whichever noun class the subject takes).
bool word_with(const KeywordText& words, std::string_view prefix, std::string_view stem) {
  if (!words.may_have(stem)) return false;
  const std::string_view text = words.text();
  for (size_t at = text.find(stem); at != std::string_view::npos; at = text.find(stem, at + 1)) {
    size_t start = at;
    while (start > 0 && text[start - 1] != ' ') --start;
    if (text.substr(start, at - start).starts_with(prefix)) return true;
  }
  return false;
}

// Whether a word of the text starts with `prefix` (Kinyarwanda negated verbs "ntibyagenze").
bool word_starting(const KeywordText& words, std::string_view prefix) {
  if (!words.may_have(prefix)) return false;
  const std::string_view text = words.text();
  for (size_t at = text.find(prefix); at != std::string_view::npos;
       at = text.find(prefix, at + 1)) {
    if (at == 0 || text[at - 1] == ' ') return true;
  }
  return false;
}

// Where the sentence that holds `from` ends: after a full stop, "!" or "?" with a blank after it
// (a decimal point is no end), or at the end of the text.
size_t sentence_end(std::string_view text, size_t from) {
  for (size_t at = text.find_first_of(".!?", from); at != std::string_view::npos;
       at = text.find_first_of(".!?", at + 1)) {
    if (at + 1 == text.size() || text[at + 1] == ' ') return at + 1;
  }
  return text.size();
}

// A failed, refused, cancelled or reversed-before-done attempt.
// The stems of Kiswahili verbs of putting in, sending, paying and receiving, negated after "ha-".
constexpr Keyword kNegatedStems[] = {"jawekwa",    "kuwekwa",   "jatumwa",   "kutumwa",
                                     "jalipwa",    "kulipwa",   "jaingizwa", "kuingizwa",
                                     "japokelewa", "kupokelewa"};

// Money sent back after the failure ("… failed. Ksh 500 has been refunded to your account",
// Kiswahili "haukufanikiwa. Tsh 20,000 zimerudishwa kwenye akaunti yako") moved: it came back.
bool refunded_after_failure(const KeywordText& lower) {
  return contains_any(
      lower, {"has been refunded", "have been refunded", "was refunded", "merudishwa kwenye",
              "merejeshwa kwenye", "merudishwa kwa akaunti", "credited back"});
}

bool is_failed(const KeywordText& lower, const KeywordText&, const KindGuess&, bool evidenced) {
  if (evidenced && refunded_after_failure(lower)) return false;
  return lower.text().starts_with("failed") ||
         contains_any(
             lower,
             {"transaction failed", "has failed", " failed at", "was not successful",
              "unsuccessful", "cannot complete", "could not complete", "could not be completed",
              "insufficient", "not have sufficient", "not have enough", "unable to process",
              "unable to complete", "not enough money", "not enough funds", "declined",
              "was rejected", "has been rejected", "has been cancelled", "was cancelled",
              "have cancelled", "cancelled the transaction", "has expired", "timed out", "invalid",
              "is less than the minimum", "less than the", "hakuna pesa za kutosha", "haitoshi",
              "halitoshi", "hazitoshi", "meshindikana", "haikufanikiwa", "haukufanikiwa",
              "imeshindwa", "haijakamilika", "imesitishwa", "umesitishwa", "umeshindwa",
              "not completed", "because it failed", "failed to ", " failed.", " failed,",
              "not been charged", "were not charged", "hujakatwa", "umeghairiwa", "imeghairiwa",
              "haukukamilika", "haikukamilika", "haipatikani",
              // Kinyarwanda: not possible, did not work, not enough (money said not enough)
              "ntibishobotse", "ntibyakunze", "ntabwo ahagije", "amafaranga ahagije",
              "did not go through", "could not", "was not processed",
              // "has not succeeded", "was not successful"; "canceled" as Americans spell it;
              // refused or rejected by the other side
              "not succe", "has been canceled", "was canceled", "have canceled", "was refused",
              "has been refused", "has refused", "have refused", "has rejected", "have rejected",
              // Kiswahili "you have refused (to approve)", "you cannot (withdraw)", "you have
              // stopped (the transaction)"
              "umekataa", "huwezi ", "umesitisha",
              // "You cannot send …", "you are unable to withdraw …"
              "you cannot ", "you can not ", "you are unable to ",
              // a bank's field of the outcome ("Status: FAILED Date: …")
              "status: failed", "status: rejected", "status: declined", "status: cancel",
              "status: unsuccessful"}) ||
         // Kiswahili "(it) did not succeed / complete" in any noun class; Kinyarwanda verbs
         // negated by "nti-" ("ntibyagenze neza", it did not go well).
         // Kiswahili "(it) has been annulled", unless the money came back with it ("… umebatilishwa
         // … na Ksh1,000.00 imewekwa kwenye akaunti yako").
         (contains_any(lower, {"umebatilishwa", "imebatilishwa"}) &&
          !contains_any(lower, {"mewekwa", "merudishwa", "merudi ", "merejeshwa"})) ||
         // "(it, you) did not succeed": "hakufanikiwa", "hukufanikiwa"
         word_with(lower, "h", "kufanikiwa") ||
         // Kiswahili "(it) has been refused" in any noun class ("limekataliwa", "imekataliwa").
         word_with(lower, "", "mekataliwa") || word_with(lower, "ha", "kukamilika") ||
         // "(it) has not yet completed / succeeded" ("haujakamilika", "hayajafanikiwa").
         word_with(lower, "ha", "jakamilika") || word_with(lower, "h", "jafanikiwa") ||
         // "(it) has not been / was not put in, sent, paid, received" ("hakijawekwa",
         // "haikutumwa", "hazijapokelewa").
         // The stems are first tested all at once, by their pairs of bytes.
         (contains_any(lower, kNegatedStems) &&
          std::ranges::any_of(
              kNegatedStems,
              [&](std::string_view stem) { return word_with(lower, "ha", stem); })) ||
         word_starting(lower, "ntiby") || word_starting(lower, "ntibi") ||
         // An invitation to try again, with no code or new balance of a done movement.
         (!evidenced &&
          contains_any(lower, {"try again", "jaribu tena", "ongera ugerageze", "ongera mugerageze",
                               // a pack or an offer run out
                               " expired"}));
}

// A request that waits for the owner's approval or PIN. Its call to approve may stand in a
// sentence of its own after the request ("Request to pay TZS 4,500 from SHOP. Enter PIN to
// approve."), read there when no code or new balance marks a done movement.
bool has_pending_mark(const KeywordText& text) {
  return contains_any(
      text,
      {"to approve", "approve this", "pending approval", "to authorise", "you are about to",
       "to authorize", "you have requested", "has requested", "is requesting",
       "waiting for your approval", "enter your pin to", "is being processed",
       "transfer request for", "inasubiri", "is pending", "transaction pending", "inashughulikiwa",
       "ingiza namba ya siri", "your otp", "otp is", "otp:", "use otp", "verification code",
       "use code", "share this code", "one-time code", "one time code", "one time password",
       "one-time password", "requires your approval", "request to pay", "confirm payment of",
       "to accept or", "will be processed", "thibitisha malipo", "my approvals", "for processing",
       "will be available", "will be disbursed", "under review", "awaiting your",
       "awaiting approval", "after clearing", "to complete your payment", "approve the transaction",
       // Kinyarwanda "you were asked to pay", "confirm using"
       "wasabwe kwishyura", "emeza ukoresheje", "to allow payment", "a request for",
       "payment request", "enter pin to", "pending payment", "pending transaction",
       // Kiswahili "enter your PIN", "put in your PIN"
       "ingiza pin", "weka namba ya siri",
       // money held or still to come back; an order set up for later; a request acknowledged
       // (Kiswahili "your request of")
       "will be refunded", "will be reversed", "will be credited", "is on hold", "on hold pending",
       // a card's hold on a sum, released if not claimed
       "pre-authorisation", "pre-authorization", "preauthorisation", "preauthorization",
       "temporary hold", "will be released",
       // a reversal the sender asks for, to be approved ("NAME has initiated a reversal of …")
       "initiated a reversal", "is in progress", "set up successfully", "has been set up",
       "request to reverse", "ombi lako la",
       // an instruction taken but not yet carried out, or set for a later day
       "request to withdraw", "request has been received", "request is being", "will be executed",
       "will be deducted", "is scheduled", "scheduled for", "will be debited", "will be charged",
       // Kiswahili "a request of payment, of sending, of money"
       "ombi la malipo", "ombi la kutuma", "ombi la pesa",
       // Kiswahili "(he) is asking you", "your request … has been received"
       "anakuomba", "amekuomba", "limepokelewa",
       // a payment started, not yet carried out; a cash-out that waits for its code at
       // the agent's
       "you have initiated", "has been initiated", "secret code", "withdrawal code",
       // a request sent to or by the owner, a standing order to come, a code for the machine
       "sent you a request", "sent a request", "your request for", "will run on",
       "authorization code", "authorisation code", "pending withdrawal", "pending deposit",
       "have a pending", "status: pending", "status: processing", "will be paid on",
       // Kiswahili "(it) will be put in" in any noun class ("utaingizwa", "zitaingizwa")
       "taingizwa", "tawekwa"});
}

// What asks the owner to act or names a code to type: a mark of a request only where nothing
// marks a done movement, as a confirmation may name its own confirmation number.
bool asks_to_act(const KeywordText& text) {
  return contains_any(
      text, {"reply 1", "jibu 1", "kanda 1", "ya uthibitisho ni", "kode yawe", "code yako",
             // Kiswahili and Kinyarwanda "(he) is asking"
             "anaomba", "arasaba", "wants to send", "wants to pay", "anataka kukutumia"});
}

bool is_pending(const KeywordText& lower, const KeywordText& whole_lower, const KindGuess&,
                bool evidenced) {
  // Kiswahili future passive "(it) will be deducted", "(it) is waiting" and "(it) is being
  // handled" in any noun class ("kitakatwa", "itakatwa", "unasubiri", "linasubiri",
  // "unashughulikiwa"); a bare "Tafadhali subiri" (please
  // wait) after a confirmation is none.
  return has_pending_mark(lower) || word_with(lower, "", "takatwa") ||
         word_with(lower, "", "nasubiri") || word_with(lower, "", "nashughulikiwa") ||
         (!evidenced && (has_pending_mark(whole_lower) || asks_to_act(whole_lower)));
}

// Whether the message reports the balance left after a movement, which a balance answer
// never does.
bool reports_new_balance(const KeywordText& lower) {
  return contains_any(lower, {"new balance", "new bal", "new m-pesa balance", "balance after",
                              "bal after", "updated balance", "salio jipya", "salio jpya",
                              // Kinyarwanda "now you have"
                              "ubu mufite", "ubu kuri konti mufite", "usigaranye"});
}

// A balance answer: no movement word, and neither a transaction code nor a new balance.
bool is_balance_answer(const KeywordText& lower, const KeywordText&, const KindGuess& kind,
                       bool evidenced) {
  // A list of several movements already reported, each in its own message.
  if (contains_any(lower, {"mini statement", "mini-statement", "ministatement"})) return true;
  // An answer to a balance request may carry its own code; so may a savings pocket's balance
  // with the interest it has earned, which no movement word says was paid.
  if (!kind.from_keyword &&
      contains_any(lower, {"account balance was", "balance enquiry", "balance inquiry",
                           "salio la akaunti yako ni", "balance as at", "balance as of"})) {
    return true;
  }
  if (!kind.from_keyword && contains_any(lower, {"interest", "inyungu", "riba"}) &&
      contains_any(lower, {"savings", "ubwizigamire", "akiba", "m-shwari", "mokash", "ziidi"}) &&
      !reports_new_balance(lower)) {
    return true;
  }
  return !kind.from_keyword && !evidenced &&
         contains_any(
             lower, {"balance is", "balance was", "balance:", "bal is", "your balance",
                     "available balance", "account balance", "baki yako", "salio lako", "salio ni",
                     "salio la", "amechangia", "avail bal", "balance for", "bal for", "baki ya",
                     // Kinyarwanda "(money) left on"
                     "asigaye kuri"});
}

// A loan, overdraft or savings notice (a limit, a sum due, an access fee) whose spend has its
// own message.
bool is_loan_notice(const KeywordText& lower, const KeywordText&, const KindGuess&, bool) {
  return contains_any(lower, {"fuliza", "overdraft", "loan", "okoa", "mkopo", "advance"}) &&
         contains_any(lower,
                      {"outstanding", "due on", "access fee", "you qualify", "limit is",
                       // "your line has qualified for … LOAN of Ksh. 50,000", "You have
                       // guaranteed … Loan of Kes 200000"
                       "qualified for", "have guaranteed",
                       // the overdraft's running sum ("Fuliza M-PESA amount is Ksh …")
                       "m-pesa amount is", "is due", "remind", "used from your", "limit has been",
                       "application", "has been closed", "was closed", "approved", "limit:",
                       // Kiswahili "has been approved", "total debt", "access fee"
                       "idhinishwa", "jumla ya deni", "ada ya matumizi"}) &&
         !contains_any(
             lower, {"sent to", "paid to", "used to", "repaid", "repayment", "rejesha", "pay your",
                     "kulipa deni", "paid your", "deposited", "credited", "received", "wakiriye",
                     // the loan paid out, or a repayment taken ("approved and disbursed to your
                     // M-PESA", "deducted … towards your overdue loan")
                     "disbursed", "transferred to your", "deducted from your", "been deducted",
                     "recovered from your", "been recovered",
                     // a fee for the loan taken ("has been Debited UGX. 20000 Reason:Loan
                     // Application Fees")
                     "been debited",
                     // Kiswahili "has been put in" in any noun class, "(approved) and put into"
                     "mewekewa", "mewekwa", "kuwekwa kwenye"}) &&
         // The loan's money said moved into the owner's account, whatever the verb.
         !passive_with_own_account(lower.text(), " to your ");
}

// A reminder of a sum due, in English or Kiswahili, that moves nothing of its own.
bool is_reminder(const KeywordText& lower, const KeywordText&, const KindGuess& kind,
                 bool evidenced) {
  // A bill issued or a renewal due: a number to pay with or a day to pay before ("PRN … has been
  // generated. Pay by …", Kiswahili "Lipa kabla ya 30/06/2026", pay before; "expires on … Pay KES
  // 2,700 … to stay connected"), with nothing said paid: its number may read as a code.
  // Kiswahili "Muda wa kurejesha … umefika" (the time to repay … has come) says the same of a
  // loan.
  if (contains_any(lower, {"has been generated", "lipa kabla ya", "to stay connected",
                           "muda wa kurejesha"}) &&
      !contains_any(
          lower, {"paid", "received", "successful", "debited", "deducted", "imepokelewa", "umelipa",
                  "umelipia", "token", "mekamilika", "confirmed", "imethibitishwa"})) {
    return true;
  }
  // A sum said taken already ("Tsh 3,150 imekatwa kulipa deni lako", has been deducted to pay
  // your debt) is a repayment, not a reminder of one.
  if (evidenced ||
      contains_any(lower, {"mekatwa", "imetumika", "been deducted", "deducted from your"})) {
    return false;
  }
  if (contains_any(
          lower,
          {"unakumbushwa", "umebakiwa na siku", "tunakukumbusha", "this is a reminder",
           "reminder:", "kindly repay", "please repay", "ili kulipa deni", "is due on",
           // a sum still owed: "is due.", "is due tomorrow", "have not paid", Kiswahili
           // "you have not paid", "(it) is owed"
           "is due.", "is due tomorrow", "is due today", "have not paid", "not yet paid",
           "not yet repaid", "hujalipa", "yanadaiwa", "inadaiwa", "due date",
           "if you have already paid", "remember to pay", "remember to repay",
           // Kiswahili "remember to pay", "pay your debt"
           "kumbuka kulipa", "lipa deni lako",
           // Kiswahili "(it) is to be paid" ("linatakiwa", "inatakiwa"), "you are to pay"
           "inatakiwa kulipwa", "unatakiwa kulipa", "inatakiwa kurejeshwa", "unatakiwa kurejeshwa",
           // a bill received for an account, still to be paid
           "bill for account",
           // Kiswahili "the last day (to repay)", "(it) is late", "repay now"
           "siku ya mwisho", "umechelewa", "imechelewa", "rejesha sasa"})) {
    return true;
  }
  // A debt said to be overdue now, with nothing said paid or received.
  if (contains_any(lower, {"is overdue", "are overdue", "overdue since"}) &&
      !contains_any(lower, {"received", "paid", "successful", "imepokelewa", "umelipa"})) {
    return true;
  }
  // A debt said overdue or owed, with no movement word of its own: a repayment may warn of
  // penalties too.
  return !kind.from_keyword &&
         contains_any(lower, {"overdue", "unadaiwa", "lipa kwa wakati", "avoid penalties",
                              // Kiswahili "your debt (of …) is"
                              "deni lako la ", "deni lako ni ", "to avoid penalty", "bill of",
                              "invoice of", "is ready", "ankara ya"});
}

// A PIN or security warning.
// A balance shown as "*LOCKED*" where its sum should stand: a cheat's copy of a confirmation,
// which cannot know the owner's balance.
bool balance_said_locked(const KeywordText& words) {
  if (!words.has("locked") && !words.has("loocked")) return false;
  const std::string_view lower = words.text();
  for (size_t at = lower.find("bal"); at != std::string_view::npos;
       at = lower.find("bal", at + 1)) {
    std::string_view rest = lower.substr(at, 32);
    rest.remove_prefix(std::min(rest.size(), rest.find_first_of(" :*(")));
    for (bool again = true; again;) {
      again = false;
      for (std::string_view skip : {" "sv, ":"sv, "*"sv, "("sv, "is "sv}) {
        if (rest.starts_with(skip)) {
          rest.remove_prefix(skip.size());
          again = true;
        }
      }
    }
    if (rest.starts_with("locked") || rest.starts_with("loocked")) return true;
  }
  return false;
}

// A provider's note on what happens to transactions in general ("Unsuccessful transactions are
// refunded within 24 hours", "Money sent to a wrong number can be reversed by calling 100",
// Kiswahili "Miamala isiyofanikiwa hurudishwa", failed transactions are returned): its verb of
// refund or reversal is a rule, habitual or still to come, and no movement of this message.
bool speaks_in_general(const KeywordText& lower) {
  return contains_any(
      lower, {"are refunded", "are reversed", "are returned", "be refunded", "be reversed",
              "be returned", "get refunded", "gets refunded", "is refunded", "is returned",
              "refunds are", "reversals are", "reversals will", "reversals of", "refund of a",
              "subject to", "terms apply", "if a payment", "if a transaction", "if the transaction",
              // Kiswahili habitual and future "is returned", "will be returned", and "to all
              // customers"
              "hurudishwa", "hurejeshwa", "itarudishwa", "itarejeshwa", "zitarudishwa",
              "zitarejeshwa", "kwa wateja wote"});
}

bool is_security_notice(const KeywordText& lower, const KeywordText& whole_lower,
                        const KindGuess& kind, bool evidenced) {
  if (balance_said_locked(whole_lower)) return true;
  // A cheat's plea after money it says it sent ("… from NAME. Wait, I sent by mistake to wrong
  // number, kindly reverse to 07…", Kiswahili "Tuma kwa namba hii … kwa makosa"): no provider's
  // confirmation of money received asks for it back, whatever code or balance it shows.
  if (comes_in(kind.kind) &&
      contains_any(whole_lower,
                   {"by mistake", "in error", "wrong number", "kwa makosa", "kimakosa"}) &&
      contains_any(whole_lower, {"reverse", "send back", "send it back", "return it", "refund me",
                                 "rudisha", "nirudishie", "tuma kwa namba"}) &&
      // a provider's note on reversals in general is no plea
      !speaks_in_general(whole_lower)) {
    return true;
  }
  // A prize the owner is told they won, to be claimed by sending or clicking: a scam's mark.
  if (!evidenced && contains_any(lower, {"umeshinda", "you have won", "you've won", "to claim",
                                         "claim your", "kupokea zawadi"})) {
    return true;
  }
  // A warning against cheats may quote the money they claim to have sent.
  if (!evidenced && contains_any(lower, {"beware", "conmen", "con men", "fraudster", "jihadhari",
                                         "tahadhari", "matapeli", "ibanga"})) {
    return true;
  }
  // A cheat's own words: money "sent by mistake" (Kiswahili "kimakosa", "kwa makosa") to be sent
  // back; no provider's confirmation says so.
  if (!evidenced &&
      contains_any(lower, {"kimakosa", "kwa makosa", "by mistake", "wrong number", "kindly reverse",
                           "please reverse", "mistakenly sent", "send it back"})) {
    return true;
  }
  return !evidenced && !kind.from_keyword &&
         (contains_any(lower, {"fraud", "scam", "namba ya siri", "usitoe"}) ||
          (lower.has("pin") && has_word(lower.text(), "pin")));
}

// Whether the message (or what follows its label, "Okoa Jahazi: borrow …") opens with a call to
// act: to buy, get, borrow, join or win (English, Kiswahili, Luganda, Kinyarwanda). A
// confirmation opens with its code, its service or a completed verb, never with a command.
bool opens_with_imperative(std::string_view lower) {
  const size_t label = lower.find(": ");
  if (label != std::string_view::npos && label < 30) lower.remove_prefix(label + 2);
  // After a greeting of up to three words ("Dear customer, get 1GB …", "Hello! Buy …").
  const size_t greeting = lower.substr(0, 32).find_first_of(",!");
  if (greeting != std::string_view::npos && greeting + 1 < lower.size() &&
      lower[greeting + 1] == ' ' && std::count(lower.begin(), lower.begin() + greeting, ' ') <= 2 &&
      std::all_of(lower.begin(), lower.begin() + greeting,
                  [](char c) { return ascii_letter(c) || c == ' ' || c == '\''; })) {
    lower.remove_prefix(greeting + 2);
  }
  static constexpr std::string_view kCalls[] = {
      "buy ",  "get ",  "borrow ", "win ",    "join ", "save ", "subscribe ", "nunua ",
      "pata ", "kopa ", "jiunge ", "shinda ", "gula ", "gura ", "tsindira "};
  for (std::string_view word : kCalls) {
    if (lower.starts_with(word)) return true;
  }
  return false;
}

// An operator's promotion, bundle or airtime offer: an offer in the message's own words that
// invites a dial or reply and confirms nothing; or a message that invites a dial and names no
// movement at all, with no code or new balance ("Your 500Frw pack expired yesterday. Dial
// *255# to Buy another one", Kinyarwanda "Kanda *345#").
// "SMS YES to 15…": an invitation to text; a bundle's count of messages ("2500Mins+100SMS") is
// none.
bool invites_to_text(std::string_view lower) {
  for (size_t at = lower.find("sms "); at != std::string_view::npos;
       at = lower.find("sms ", at + 1)) {
    if (at == 0 || !ascii_digit(lower[at - 1])) return true;
  }
  return false;
}

bool is_promotion(const KeywordText& lower, const KeywordText& whole_lower, const KindGuess& kind,
                  bool evidenced) {
  // A prize or reward to claim (Kiswahili "umechaguliwa", you have been chosen) has moved nothing.
  if (!evidenced &&
      contains_any(lower, {"selected to receive", "have been selected", "umechaguliwa"})) {
    return true;
  }
  // Points or free SMS earned and what they are worth, or a summary of a month's movements,
  // move nothing themselves.
  if (!evidenced && ((contains_any(lower, {"points", "pointi", "free sms"}) &&
                      contains_any(lower, {"worth", "redeem"})) ||
                     contains_any(lower, {"monthly statement", "mini statement", "your statement",
                                          "summary:", "summary for"}))) {
    return true;
  }
  const bool invites =
      contains_any(whole_lower, {"dial *", "dial*", "reply with", "kanda *", "piga *",
                                 "click the link", "click link", "bonyeza link", "jibu yes",
                                 // Luganda "dial"
                                 "kuba *"}) ||
      (whole_lower.has("sms ") && invites_to_text(whole_lower.text()));
  if (invites && !kind.from_keyword && !evidenced) return true;
  // "offer" as a word: a church's "OFFERING" account is paid into.
  const bool offer = lower.has("offer") && has_word(lower.text(), "offer");
  const bool offers = offer || contains_any(lower, {"buy ", "get ", "at only", "for only", "promo",
                                                    "win ", "subscribe", "enjoy", "bonus"});
  const bool confirms = contains_any(
      lower, {"confirmed", "you have bought", "you bought", "you have sent", "you have received",
              "you have paid", "successful", "transaction id", "txnid", "imethibitishwa",
              // a bank's "Absa confirms a transfer of …"; Kiswahili "the transaction has
              // succeeded"
              "confirms a ", "muamala umefanikiwa"});
  if (invites && offers && !confirms) return true;
  // An offer said in the operator's words of a bargain ("Tigo nafuu! Pata dakika 100 kwa Tsh 500
  // tu."), with no movement word, code or new balance, needs no invitation to dial.
  // A service notice that names a price ("RWF 20 per transaction") moves nothing either.
  const bool bargain =
      offer ||
      contains_any(
          lower,
          {"nafuu", "pata ", "ofa ", "bure", "free ", "discount", "punguzo", "promo", "bonus",
           "per transaction", "will be unavailable", "maintenance", "pay later", "lipa baadaye",
           // A prize draw's rules (Kiswahili "vigezo
           // na masharti").
           "t&cs apply", "t&c apply", "terms and conditions apply", "vigezo na masharti"});
  if (bargain && !kind.from_keyword && !evidenced && !confirms) return true;
  // A prize draw's prize, whatever verb the owner's entry into the draw takes ("Umeingia
  // kwenye droo", you have entered the draw).
  if (!evidenced &&
      contains_any(lower, {"chance to win", "could win", "draw to win", "into the draw",
                           "nafasi ya kushinda", "kwenye droo", "droo ya kushinda"})) {
    return true;
  }
  // A reward put in a bonus pocket ("You have received KES 5.12 in your BONUS wallet") is no
  // money in the wallet.
  if (contains_any(lower, {"bonus wallet", "bonus account", "in your bonus", "to your bonus"})) {
    return true;
  }
  // Airtime or data given as a gift is no money in the wallet.
  if (!evidenced && contains_any(lower, {"awarded", "airtime bonus", "bonus airtime",
                                         "free airtime", "data bonus", "bonus data", "free data",
                                         "bonus minutes", "free minutes", "bonus sms"})) {
    return true;
  }
  return !evidenced && !confirms && opens_with_imperative(lower.text());
}

// Whether the confirmation's own words report a movement done: a movement verb in a completed
// form, in English, Kiswahili or Kinyarwanda. A bare participle ("sent to", "credited") counts
// only where no future form ("will be sent to") may own it.
bool says_movement_verb(const KeywordText& lower, bool participles);

bool says_completed_movement(const KeywordText& lower, bool participles) {
  return lower.has("you have") || says_movement_verb(lower, participles);
}

// The same without the owner's bare "you have", which a later sentence also opens an offer or
// a reward with ("You have earned 50 points").
bool says_movement_verb(const KeywordText& lower, bool participles) {
  return contains_any(
             lower,
             {"umetuma", "umepokea", "umelipa", "umenunua", "imethibitishwa", "confirmed",
              "successful", "wakiriye", "wohereje", "you paid", "you sent", "umetoa", "umeweka",
              "imetumwa", "imelipwa", "has been sent", "has been credited", "has been paid",
              "has been moved",
              // Kiswahili "has been taken out", "has been put in", "(it) is done"
              "imetolewa", "kimetolewa", "imewekwa", "kimewekwa", "mekamilika",
              // Kinyarwanda "you paid", "(it) was sent"
              "wishyuye", "yoherejwe", "has deducted", "completed via", "processed successfully",
              "has been completed", "was completed", "completed at", "completed successfully",
              // a card's "You made a purchase of KES …"
              "made a purchase", "made a payment"}) ||
         (participles &&
          contains_any(lower, {"received", "sent to", "paid to", "debited", "credited", "deposited",
                               "withdrawn", "transferred"}));
}

// "limit" or "limits", but not a company's "LIMITED".
bool names_a_limit(std::string_view lower) {
  for (size_t at = lower.find("limit"); at != std::string_view::npos;
       at = lower.find("limit", at + 1)) {
    if (!lower.substr(at + 5).starts_with("ed")) return true;
  }
  return false;
}

// An offer or a condition said of money not yet moved: what the owner can get, would get or will
// be charged ("get up to Ksh 5,000", "mkopo mpaka Tsh 6000", "utatozwa Tsh 100", Kinyarwanda
// "ushobora kubona"). It is a notice when the confirmation's own words carry no completed
// movement: no movement verb, code or new balance.
bool is_conditional_offer(const KeywordText& lower, const KeywordText&, const KindGuess& kind,
                          bool evidenced) {
  if (evidenced) return false;
  const bool offer_marks =
      contains_any(
          lower, {"get up to", "up to ksh", "up to tsh", "up to ugx", "up to rwf", "up to kes",
                  "you qualify", "you are eligible", "mpaka tsh", "hadi tsh", "hadi ksh",
                  "mpaka ksh", "utatozwa", "utapata", "unaweza kupata", "ushobora kubona",
                  "uzahabwa", "will be charged", "will be deducted", "will receive", "if you ",
                  "cashback", "when you pay", "when you send", "ukilipa", "ukituma", "you can get",
                  "you can borrow", "unaweza kukopa", "osobola",
                  // Kiswahili "your limit"
                  "kiwango chako",
                  // Kinyarwanda "you can", "up to"
                  "ushobora", "kugeza",
                  // an amount that is a bound, not a sum moved
                  "minimum", "maximum"}) ||
      (lower.has("limit") && names_a_limit(lower.text()));
  // What will be sent, cost or be possible (Kiswahili "you will receive", "will cost"): its
  // participle ("will be sent to") is no movement done.
  const bool future = contains_any(
      lower, {"will be sent", "will be credited", "will be paid", "will be transferred",
              "will cost", "will not be", "will be down", "utapokea", "gharimu",
              // a tariff: what a movement costs
              " costs ", "tariff"});
  // A question put to the owner ("Did you send …?") reports nothing.
  const std::string_view text = lower.text();
  const size_t stop = text.find('?') == std::string_view::npos ? 0 : sentence_end(text, 0);
  const bool asks = stop > 0 && text[stop - 1] == '?';
  if (!offer_marks && !future && !asks) return false;
  if (!kind.from_keyword || asks) return true;
  // A movement verb said of the past in the confirmation's words is a movement still.
  return !says_completed_movement(lower, offer_marks);
}

// Whether the amount's sentence only offers, bounds, reminds of or prices money, and the
// confirmation says no movement done.
// `confirmation`: the confirmation, which says any movement done.
bool offers_only(std::string_view amount_sentence, const KeywordText& confirmation,
                 const KindGuess& kind) {
  if (says_completed_movement(confirmation, true)) return false;
  const KeywordText sentence(amount_sentence);
  // A promotion by what it offers, not by an invitation alone, which a guessed kind and no
  // code would make of any message that names an SMS.
  const KindGuess offered{kind.kind, true};
  return is_conditional_offer(sentence, sentence, kind, false) ||
         is_promotion(sentence, sentence, offered, false) ||
         is_loan_notice(sentence, sentence, kind, false) ||
         is_reminder(sentence, sentence, kind, false);
}

// Airtime someone sent to the owner's line, said with the airtime's own balance (Kiswahili
// "umepokea muda wa maongezi … Salio la muda wa maongezi"): the wallet moved nothing.
bool is_airtime_received(const KeywordText& lower, const KeywordText& whole_lower, const KindGuess&,
                         bool) {
  // Airtime another sent from their own airtime ("Me2U: You have received UGX 1,000 airtime
  // from 2567…") moves nothing in the wallet; nor does a request, a bill, a limit or an offer
  // received (Kiswahili "umepokea ombi / ankara / kiwango / ofa / bonasi").
  if (contains_any(lower,
                   {"me2u", "airtime from", "received a money request", "received a bill",
                    "received a payment request", "received a request", "umepokea ombi",
                    "umepokea ankara", "umepokea kiwango", "umepokea ofa", "umepokea bonasi"}) &&
      !contains_any(lower, {"bought", "purchased", "umenunua"})) {
    return true;
  }
  // Airtime another bought for the owner's line ("You have received Airtime Topup of UGX 3,000
  // from NAME"), where the owner's own account is no sender.
  if (contains(lower, "received airtime") && contains(lower, " from ") &&
      !contains_any(lower, {"from your", "bought", "purchased"})) {
    return true;
  }
  return (contains(lower, "received airtime") && contains(whole_lower, "airtime balance")) ||
         (contains(lower, "umepokea muda wa maongezi") &&
          contains(whole_lower, "salio la muda wa maongezi"));
}

const NoticeClass kNoticeClasses[] = {
    {"failed", is_failed, true},
    {"pending", is_pending},
    {"balance", is_balance_answer},
    {"balance", is_airtime_received},
    {"loan", is_loan_notice},
    {"security", is_security_notice},
    {"promotion", is_promotion, false, false},
    {"reminder", is_reminder},
    {"offer", is_conditional_offer},
};

// Messages that move no money: a failed or refused attempt, a request waiting for the
// owner's approval, a balance answer, a loan or overdraft notice whose spend has its own
// message, and an operator's offer.
// `own_text`: the confirmation up to the end of its own sentence, lower-cased; nothing when it
// could not be told apart. `reports_more`: the message was cut after a confirmation that reports
// more of its movement than its amount. `own_sentence`: the amount's own sentence, lower-cased,
// of a message with a code or a new balance: where it says a movement done in its own words
// ("You have successfully … TSh 117,904.55."), whatever its verb, it is a confirmation, and only
// a notice's marks in it make a notice.
bool moves_no_money(const KeywordText& lower, const KeywordText& whole_lower, const KindGuess& kind,
                    bool evidenced, std::optional<std::string_view> own_text, bool reports_more,
                    std::optional<std::string_view> own_sentence) {
  MaybeKeywordText own;
  for (const NoticeClass& notice : kNoticeClasses) {
    const KeywordText& calls = reports_more && !notice.calls_after_report ? lower : whole_lower;
    if (!notice.test(lower, calls, kind, evidenced)) continue;
    // Most messages are no notice: the shorter text is read again only when the whole says so.
    if (!own_text) return true;
    if (!own) own.emplace(*own_text);
    // The confirmation's own sentence first: where it reports a movement done, a sentence after
    // it (a warning, an offer, a limit) makes no notice of it.
    const bool own_only =
        notice.own_sentences_only
            ? evidenced
            : (kind.from_keyword && says_completed_movement(*own, true)) ||
                  (own_sentence && says_completed_movement(KeywordText(*own_sentence), true));
    if (!own_only || notice.test(*own, calls, kind, evidenced)) return true;
  }
  return false;
}

// Whether a text writes its ASCII letters in both cases. A message all in capitals (as some banks
// send them) or all in small letters (as an owner may retype one) tells nothing by its case:
// where a rule reads the end of a name or a code from the case of a word, such a text is read
// by other marks.
struct LetterCases {
  bool small = false;
  bool capital = false;
};
LetterCases letter_cases(std::string_view text) {
  uint64_t small = 0;
  uint64_t capital = 0;
  for (size_t i = 0; i < text.size() && (small == 0 || capital == 0); i += 8) {
    uint64_t bytes = 0;
    std::memcpy(&bytes, text.data() + i, std::min<size_t>(8, text.size() - i));
    small |= bytes_within(bytes, 'a', 'z');
    capital |= bytes_within(bytes, 'A', 'Z');
  }
  return {small != 0, capital != 0};
}
bool case_tells(std::string_view text) {
  const LetterCases cases = letter_cases(text);
  return cases.small && cases.capital;
}

// `word`, written in small letters, as a text with no small letters writes it.
std::string word_as_written(std::string_view word, bool capitals) {
  std::string out(word);
  if (capitals) {
    for (char& c : out) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  }
  return out;
}

std::optional<std::string> first_group(const Pattern& p, const SearchText& text, int group = 1) {
  re2::StringPiece groups[3];
  if (!p.find(text, 0, groups, group + 1)) return std::nullopt;
  return std::string(view(groups[group]));
}

// A name that is the owner's own account, or an unnamed agent, is no payee ("from your mobile money
// account").
// Where a slot's first word may be a verb that no name is: in the message's own small letters
// (the case tells a name from it), in any case (a message all in one case), or never (a biller's
// slot after the number paid for).
enum class SlotVerbs { small_letters, any_case, none };

// Whether a name's first word and the word after it open with a capital (or the second is "&").
bool capitals_name(std::string_view name) {
  const size_t blank = name.find(' ');
  if (blank == std::string_view::npos || blank + 1 >= name.size()) return false;
  const char next = name[blank + 1];
  return name[0] >= 'A' && name[0] <= 'Z' && ((next >= 'A' && next <= 'Z') || next == '&');
}

// Whether a name is written in capitals and goes on after its first word (of `first` letters)
// with a word of two capitals or more that is no currency or masked number: "BY GRACE
// HARDWARE", not "ON 12/03", "FROM XXXX1234" or "OF UGX 500".
bool capitals_words_after(std::string_view name, size_t first) {
  if (first < 2 || first + 3 > name.size() || name[first] != ' ') return false;
  if (letter_cases(name).small) return false;
  for (size_t i = 0; i < first; ++i) {
    if (name[i] < 'A' || name[i] > 'Z') return false;
  }
  size_t end = first + 1;
  while (end < name.size() && name[end] >= 'A' && name[end] <= 'Z') ++end;
  if (end < name.size() && name[end] != ' ' && name[end] != '.') return false;
  const std::string second = ascii_lower(name.substr(first + 1, end - first - 1));
  return second.size() >= 2 && second.find_first_not_of('x') != std::string::npos &&
         !is_currency_code(second) && second != "account" && second != "akaunti" &&
         second != "acc" && second != "your";
}

// The word after a short number that opens a business's name ("7 HILLS HOTEL", "1000 Hills
// Lodge"), as `lower` (the name in small letters) holds it: a number that no phone or account
// opens with, of four digits at most, before a capitalised word of two letters or more. Empty
// where the name opens otherwise.
std::string_view numbered_name_word(std::string_view lower, std::string_view name) {
  const size_t blank = name.find(' ');
  if (blank == std::string_view::npos || blank == 0 || blank > 4 || name[0] == '0' ||
      blank + 3 > name.size() || name[blank + 1] < 'A' || name[blank + 1] > 'Z' ||
      !std::all_of(name.begin(), name.begin() + blank, ascii_digit)) {
    return {};
  }
  const std::string_view rest = lower.substr(blank + 1);
  const std::string_view word =
      rest.substr(0, std::find_if_not(rest.begin(), rest.end(), ascii_letter) - rest.begin());
  if (word.size() < 2 || word.find_first_not_of('x') == std::string_view::npos) return {};
  return word;
}

// `message`: the whole text, where the caller has it: in a message whose case tells a name from its
// own words, a slot's word written in capitals before a capitals word begins a name.
// Flattened: read for every message, its many small string calls would stay calls otherwise.
[[gnu::flatten]] bool is_own_account(std::string_view name,
                                     SlotVerbs verbs = SlotVerbs::small_letters,
                                     std::string_view message = {}) {
  const std::string lower = to_lower(name);
  const std::string_view text = lower;
  if (text.starts_with("your"sv) && (text.size() == 4 || text[4] == ' ')) return true;
  // A bank's short "yr" (your): "credited to yr a/c ***0418"; the owner as "self" ("Cash deposit
  // by self").
  if (text == "yr"sv || text.starts_with("yr "sv) || text.starts_with("yr."sv) ||
      text == "self"sv) {
    return true;
  }
  // "Lipa Namba" (pay number) is a till's product, not its holder; a card by its number ("to card
  // no. 4187***2206") is the owner's.
  if (text.starts_with("you "sv) || text == "agent"sv || text == "wakala"sv ||
      text == "yourself"sv || text == "self"sv || text.starts_with("lipa namba"sv) ||
      text.starts_with("own account"sv) || text.starts_with("kadi "sv) ||
      text.starts_with("card no"sv) || text.starts_with("card number"sv)) {
    return true;
  }
  // A slot's next word that is no name ("from 3652 at 2024-…", "to partially pay", "for
  // account 0705…"): the slot holds no counterparty.
  const std::string_view first = std::string_view(lower).substr(0, lower.find(' '));
  // A verb in the message's own small letters after "to" ("to avoid penalties", "to get 1GB"):
  // a name is written with a capital. A message all in one case shows no such difference: there
  // the verbs below are verbs in any case.
  const bool small = !name.empty() && name[0] >= 'a' && name[0] <= 'z';
  if ((small && verbs != SlotVerbs::none) || (!name.empty() && verbs == SlotVerbs::any_case)) {
    // A Kiswahili verb's infinitive ("kutumia", to use); in capitals it may be a name ("KURIA").
    if (small && first.starts_with("ku"sv) && first.size() > 4) return true;
    // A Kiswahili verb of the transaction's outcome ("umefanikiwa", it succeeded; "imekamilika",
    // it is complete).
    if (small && (first.ends_with("mefanikiwa"sv) || first.ends_with("mekamilika"sv))) return true;
    // Any Kiswahili perfect passive of the outcome ("umerudishwa", it has been sent back;
    // "imepokelewa", it has been received) after a number.
    if (small && first.size() >= 9 && first.ends_with("wa"sv) &&
        (first.starts_with("ume"sv) || first.starts_with("ime"sv) || first.starts_with("zime"sv) ||
         first.starts_with("kime"sv))) {
      return true;
    }
    // Tables rather than lists in braces, which are built afresh on every call.
    static constexpr WordTable kVerbs({"avoid", "get", "check", "buy", "send", "dial", "enjoy",
                                       "continue", "confirm", "view", "receive", "withdraw", "opt",
                                       "learn", "save", "win"});
    if (kVerbs.has(first)) return true;
  }
  static constexpr WordTable kNoNames(
      {"at", "on", "in", "by", "for", "with", "via", "the", "a", "an", "is", "was", "you",
       "account", "akaunti", "kwenye", "partially", "fully", "pay", "repay", "be", "sasa", "kiasi",
       "and", "of", "kwa", "acc", "acc.", "acct", "a/c", "ac", "konti",
       // Kinyarwanda and French "number" before a phone's
       "nomero", "numero",
       // the next slot after a number that stood where the name would ("from 1184… to 2547…")
       "to", "from",
       // a date's word after a number that stood where the name would (Kiswahili "tarehe",
       // Kinyarwanda "(ku) (i)tariki", on the date)
       "tarehe", "tariki", "itariki", "ku",
       // a help note after "for": "For enquiry call BK"
       "enquiry", "enquiries", "inquiries", "queries", "help", "assistance",
       // a currency ("repayment of Ksh 500"), and Kiswahili "kwa wakati" (on time), "kwa muda"
       "ksh", "kshs", "kes", "tsh", "tshs", "tzs", "ugx", "ushs", "rwf", "frw", "usd", "wakati",
       "muda"});
  // An article written with a capital before another capital, where the message's case tells a
  // name from its own words, begins a business's name ("A & B TRADERS", "The Junction Mall").
  const bool article = first == "a"sv || first == "an"sv || first == "the"sv;
  if (article && verbs == SlotVerbs::small_letters && capitals_name(name)) return false;
  if (kNoNames.has(first)) {
    // So does a slot's word written in capitals before a capitals word of the name ("BY GRACE
    // HARDWARE", "KWA MAMA SHOP", "ON THE GO CAFE"), or with its capital before the name's next
    // capital where the message writes its own words small ("to Kwa Njogu Butchery").
    const bool slot_word = words_among(first, {"by", "kwa", "on", "at", "for", "with", "in", "pay",
                                               "of", "and", "from", "to"})
                               .has_value();
    const bool titled = capitals_name(name) && name[1] >= 'a' && name[1] <= 'z';
    return !slot_word || verbs != SlotVerbs::small_letters || message.empty() ||
           !(titled || capitals_words_after(name, first.size())) || !case_tells(message);
  }
  // A month and its day ("at Oct 9, 2026 09:12") is a date, no name.
  static constexpr WordTable kMonths(
      {"jan",   "feb",  "mar",  "apr",    "may",       "jun",     "jul",      "aug",
       "sep",   "sept", "oct",  "nov",    "dec",       "january", "february", "march",
       "april", "june", "july", "august", "september", "october", "november", "december"});
  if (first.size() + 1 < text.size() && ascii_digit(text[first.size() + 1]) && kMonths.has(first)) {
    return true;
  }
  // A masked number ("XXXXXXX", "0********1111") is no name, nor is a word that holds a long
  // run of digits: a code ("referenceAPCUG217953071866432"); but a business's name may open
  // with a short number ("7 HILLS HOTEL") before a word that no slot leads with.
  if (!first.empty() && first.find_first_not_of("x*0123456789"sv) == std::string_view::npos) {
    const std::string_view second = numbered_name_word(text, name);
    return second.empty() || kNoNames.has(second) || kMonths.has(second) ||
           is_currency_code(second);
  }
  // A till or phone joined by a dash ("KAMAHARDWARE-847201") is no part of the word.
  size_t run = 0;
  for (char c : first.substr(0, first.find('-'))) {
    run = ascii_digit(c) ? run + 1 : 0;
    if (run >= 6) return true;
  }
  return false;
}

// A name that only says what kind of movement it was ("ATM CASH WITHDRAWAL", "airtime", "card
// purchase"), or an agent, whom a withdrawal does not name as its payee: no counterparty.
bool iequals_any(std::string_view word, std::initializer_list<std::string_view> words);

// A bank's charge named by what it was for ("ATM CASH WITHDRAWAL FEE", "CASH DEPOSIT CHARGES").
bool names_charge(std::string_view name) {
  const size_t blank = name.rfind(' ');
  return blank != std::string_view::npos &&
         iequals_any(name.substr(blank + 1),
                     {"fee", "fees", "charge", "charges", "commission", "levy", "duty"});
}

bool is_movement_name(std::string_view name) {
  if (names_charge(name)) return false;
  const std::string lower = ascii_lower(name);
  return contains_any(lower, {"withdrawal", "deposit", "airtime", "purchase"}) ||
         lower.starts_with("agent");
}

// Whether a message speaks of a bank account: a masked account number, an account word or a
// bank naming itself at the start ("CRDB: Deposit …").
bool speaks_of_account(std::string_view norm, const KeywordText& lower) {
  if (contains_any(lower, {"***", "a/c", "account", "bank"})) return true;
  const size_t colon = norm.find(':');
  if (colon == std::string_view::npos || colon < 2 || colon > 12) return false;
  const std::string_view head = norm.substr(0, colon);
  return std::all_of(head.begin(), head.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Whether the wallet's name stands with a number after it ("to M-PESA 254712345678").
bool wallet_with_number(std::string_view lower, std::string_view wallet) {
  for (size_t at = lower.find(wallet); at != std::string_view::npos;
       at = lower.find(wallet, at + 1)) {
    const size_t after = at + wallet.size();
    if (after + 1 < lower.size() && lower[after] == ' ' &&
        (ascii_digit(lower[after + 1]) || lower[after + 1] == '+')) {
      return true;
    }
  }
  return false;
}

// A name that begins with a wallet service's ("Mixx by Yas (Tigo Pesa)"): the network of the
// person named before it, not a person.
bool names_wallet(std::string_view name) {
  const std::string lower = ascii_lower(name.substr(0, 16));
  for (std::string_view wallet : {"mixx"sv, "airtel"sv, "tigo"sv, "vodacom"sv, "halo"sv, "m-pesa"sv,
                                  "mpesa"sv, "mtn"sv, "t-pesa"sv, "azam"sv}) {
    if (lower.starts_with(wallet)) return true;
  }
  return false;
}

// A name that is only a wallet service's ("MPESA", "Airtel Money"), with no person or shop.
// Flattened: read for every message, its many small string calls would stay calls otherwise.
[[gnu::flatten]] bool is_wallet_alone(std::string_view name) {
  static constexpr std::string_view kWallets[] = {
      "mpesa",  "m-pesa",   "airtel money",     "tigo pesa", "tigopesa",     "mixx by yas",
      "mixx",   "halopesa", "mtn mobile money", "mtn momo",  "mobile money", "momo",
      "t-kash", "tkash"};
  // The lengths are compared first: most names are of none of these lengths.
  return std::any_of(std::begin(kWallets), std::end(kWallets), [name](std::string_view wallet) {
    return wallet.size() == name.size() && ascii_iequals(name, wallet);
  });
}

// Whether a name ends with the label of a number that follows it ("MoMoPay merchant", "Selcom
// Pay namba"): the name stands after the number.
bool ends_with_number_label(std::string_view name) {
  // The label alone too ("to merchant 554433 CAFE JAVAS", "to MoMoPay 482910 CAFE JAVAS").
  const size_t blank = name.rfind(' ');
  const std::string last =
      ascii_lower(blank == std::string_view::npos ? name : name.substr(blank + 1));
  for (std::string_view label : {"namba"sv, "number"sv, "no"sv, "no."sv, "merchant"sv, "till"sv,
                                 "paybill"sv, "code"sv, "momopay"sv}) {
    if (last == label) return true;
  }
  return false;
}

// A wallet or remittance service named as the other side, behind which stands the real sender.
bool is_service_name(std::string_view name) {
  const std::string lower = ascii_lower(name);
  return contains_any(lower, {"airtel money", "mtn mobile money", "m-pesa",      "tigo pesa",
                              "thunes",       "mukuru",           "worldremit",  "sendwave",
                              "remitly",      "western union",    "moneygram",   "lemfi",
                              "taptap",       "chipper",          "wendi",       "eversend",
                              "paypal",       "payoneer",         "flutterwave", "onafriq"});
}

// A sender's note that says what the money is for ("Reason: school fees", "Rent August"), not
// who sent it: a purpose word or a month's whole name among its words.
bool names_purpose(std::string_view note) {
  for (size_t at = 0; at < note.size();) {
    size_t end = note.find_first_of(" ,.-/", at);
    if (end == std::string_view::npos) end = note.size();
    const std::string_view word = note.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if (iequals_any(
            word,
            {"salary",  "rent",      "fees",   "fee",       "school",   "payment",  "loan",
             "refund",  "allowance", "upkeep", "transport", "lunch",    "food",     "contribution",
             "deposit", "balance",   "for",    "january",   "february", "march",    "april",
             "june",    "july",      "august", "september", "october",  "november", "december"})) {
      return true;
    }
  }
  return false;
}

// Where the name goes on after a country's letter in brackets at `at` (" (U) LTD"): the
// next word's start, or 0 when none stands there.
size_t country_mark_end(std::string_view text, size_t at) {
  size_t i = at;
  if (i < text.size() && text[i] == ' ') ++i;
  // The year a company was registered, before its company word ("KAMAU TRADERS (2019) LTD").
  if (i + 8 < text.size() && text[i] == '(' && text[i + 5] == ')' && text[i + 6] == ' ' &&
      (text.substr(i + 1, 2) == "19" || text.substr(i + 1, 2) == "20") &&
      ascii_digit(text[i + 3]) && ascii_digit(text[i + 4])) {
    const size_t word = i + 7;
    const size_t end = std::min(text.find_first_of(" .,", word), text.size());
    if (iequals_any(text.substr(word, end - word), {"ltd", "limited", "plc", "co", "company"})) {
      return word;
    }
    return 0;
  }
  if (i + 4 >= text.size() || text[i] != '(' || text[i + 1] < 'A' || text[i + 1] > 'Z' ||
      text[i + 2] != ')' || text[i + 3] != ' ' || !ascii_letter(text[i + 4])) {
    return 0;
  }
  return i + 4;
}

// The first name the pattern finds (group `group`) that is at most kNameLength characters
// long and, when `own_refused`, is not the owner's own account: a name that fails is looked
// for again from just after where it began, as a bounded repeat would.
// Single letters joined by full stops: "j.k", "a.b.c".
bool joined_initials(std::string_view word) {
  if (word.size() < 3 || word.size() % 2 == 0) return false;
  for (size_t i = 0; i < word.size(); ++i) {
    if (i % 2 == 0 ? !ascii_letter(word[i]) : word[i] != '.') return false;
  }
  return true;
}

// A shop's or a firm's trade cut short inside its name ("O'BRIEN COMM. AGENCIES", "KATO ELEC.
// WORKS", "JOY ENT. LTD"), in small letters.
constexpr std::string_view kTradeShortForms[] = {
    "comm", "elec", "ent", "gen", "hosp", "bros", "intl", "assoc", "dist", "sch", "univ", "dept",
    "inv", "tech", "mgt", "supp", "agcy", "hdw", "hdwe", "pharm",
    // a school's kind ("ST. MARY'S PRI. SCHOOL", "NUR. & PRIM. SCH", "VOC. INSTITUTE")
    "pri", "prim", "nur", "voc", "coll", "acad"};

// A word (small letters) that a full stop inside a name may follow: an initial, initials joined
// by their stops ("J.K."), a short title, Kiswahili "Bi." (Mrs) and "Bw." (Mr), a company's
// "Co." and a trade cut short.
bool initial_or_title(std::string_view word) {
  if (word.size() == 1 || joined_initials(word)) return true;
  if (std::ranges::find(kTradeShortForms, word) != std::end(kTradeShortForms)) return true;
  for (std::string_view title :
       {"st"sv, "dr"sv, "mt"sv, "mr"sv, "mrs"sv, "ms"sv, "bi"sv, "bw"sv, "prof"sv, "co"sv,
        // Kiswahili "Mwalimu" (teacher), "Mheshimiwa" (honourable), "Daktari"; "SEC. SCHOOL"
        "mwl"sv, "mhe"sv, "dkt"sv, "eng"sv, "hon"sv, "rev"sv, "fr"sv, "sr"sv, "pst"sv, "sec"sv}) {
    if (word == title) return true;
  }
  return false;
}

// A name read across a sentence's full stop ("KPLC PREPAID. Account Number 3718…"): the name up to
// the first stop that ends a sentence. A stop after an initial, a short title or a number's "No."
// ends none.
std::string_view before_sentence_stop(std::string_view name) {
  for (size_t stop = name.find(". "); stop != std::string_view::npos;
       stop = name.find(". ", stop + 1)) {
    const size_t blank = name.rfind(' ', stop);
    const size_t word = blank == std::string_view::npos ? 0 : blank + 1;
    const std::string last = ascii_lower(name.substr(word, stop - word));
    if (last != "no" && !initial_or_title(last)) return name.substr(0, stop);
  }
  return name;
}

// Where a word that ends names in a sentence ("from", "new", "kwa") stands inside a name written
// in capitals, between two of its capitals words, in a text that writes its own words in small
// letters: "from GIFT FROM GOD SHOP", "kwa MAMA NEW SHOP". The end of that word; 0 where it ends
// the name. Such a word may also be the name's last, right before its phone ("from ASHA TOTAL
// (2567…)", "OMARI SAA 0712…").
size_t capitals_word_end(std::string_view text, std::string_view name, size_t end) {
  auto capital = [&](size_t i) { return i < text.size() && text[i] >= 'A' && text[i] <= 'Z'; };
  if (text.size() < end + 4 || text[end] != ' ' || !capital(end + 1)) return 0;
  size_t word = end + 1;
  while (capital(word)) ++word;
  const std::string_view said = text.substr(end + 1, word - end - 1);
  size_t digits = word + 1;
  if (digits < text.size() && (text[digits] == '(' || text[digits] == '+')) ++digits;
  size_t run = digits;
  while (run < text.size() && (ascii_digit(text[run]) || text[run] == '*')) ++run;
  const bool phone_next =
      word < text.size() && text[word] == ' ' && run - digits >= 9 && run - digits <= 12;
  if (!words_among(said, {"from", "new", "kwa", "for", "with", "on", "at"}) &&
      !(phone_next && words_among(said, {"saa", "total", "as", "is", "tar", "into", "via"}))) {
    return 0;
  }
  if (!phone_next && (word >= text.size() || text[word] != ' ' || !capital(word + 1))) return 0;
  size_t next = word + 1;
  while (!phone_next && next < text.size() && ascii_letter(text[next])) {
    if (!capital(next++)) return 0;
  }
  if (!phone_next && next - word < 3) return 0;
  const size_t blank = name.rfind(' ');
  const LetterCases last = letter_cases(name.substr(blank == std::string_view::npos ? 0 : blank));
  if (last.small || !last.capital || !letter_cases(text).small) return 0;
  return word;
}

// Whether the capitals words that end at `end` follow a slot word in small letters that leads a
// name ("for GIFT", "kwa MAMA NEW"); a label before them ("Narration: TRF FROM …") leads none.
bool after_name_slot(std::string_view text, size_t end) {
  size_t at = end;
  while (at > 0) {
    size_t word = at;
    while (word > 0 && text[word - 1] != ' ') --word;
    const std::string_view w = text.substr(word, at - word);
    const LetterCases cases = letter_cases(w);
    if (cases.small) {
      return words_among(w, {"for", "at", "to", "from", "kwa", "kwenda", "kutoka", "kuri", "eri",
                             "of", "via"})
          .has_value();
    }
    if (!cases.capital || word == 0) return false;
    at = word - 1;
  }
  return false;
}

// Whether the word at `at` opens a message's next sentence ("Your Balance is …", "Thank you").
bool opens_sentence_at(std::string_view text, size_t at) {
  size_t end = at;
  while (end < text.size() && ascii_letter(text[end])) ++end;
  return iequals_any(text.substr(at, end - at),
                     {"your", "you", "thank", "thanks", "dear", "please", "kindly", "dial", "call",
                      "use", "the", "asante", "tafadhali", "piga"});
}

// A full stop after an initial or a short title ("JOHN O. OTIENO", "ST. PETER'S SHOP") ends no
// sentence: the name goes on to the next end of a name, unless the word after the stop is itself
// one ("SHOP B. New M-PESA balance"). Nor does a capitals word inside a capitals name.
std::string_view past_initials(std::string_view text, std::string_view name) {
  static const RE2 kEnd = [] {
    RE2::Options options;
    options.set_encoding(RE2::Options::EncodingLatin1);
    options.set_log_errors(false);
    return RE2(unicode_pattern("(?i)", kNameEnd), options);
  }();
  const size_t begin = static_cast<size_t>(name.data() - text.data());
  for (int initials = 0; initials < 3; ++initials) {
    const size_t end = begin + name.size();
    // The country a company is registered in, in brackets inside its name ("KAMAU HARDWARE (U)
    // LTD"): the name goes on after it.
    const size_t country = country_mark_end(text, end);
    if (const size_t word = capitals_word_end(text, name, end); word != 0) {
      re2::StringPiece next;
      const re2::StringPiece whole(text.data(), text.size());
      if (!kEnd.Match(whole, word, text.size(), RE2::UNANCHORED, &next, 1)) break;
      const size_t next_end = static_cast<size_t>(next.data() - text.data());
      if (next_end - begin > kNameLength) break;
      name = text.substr(begin, next_end - begin);
      continue;
    }
    if (country == 0 && (end + 2 >= text.size() || text[end] != '.' || text[end + 1] != ' ' ||
                         !ascii_letter(text[end + 2]))) {
      break;
    }
    const size_t blank = name.rfind(' ');
    const std::string last =
        ascii_lower(name.substr(blank == std::string_view::npos ? 0 : blank + 1));
    if (country == 0 && !initial_or_title(last)) break;
    // Nor where the next word opens the message's next sentence ("OKELLO J.P. Your Balance is
    // …").
    if (country == 0 && opens_sentence_at(text, end + 2)) break;
    const re2::StringPiece whole(text.data(), text.size());
    if (country == 0 && kEnd.Match(whole, end + 1, text.size(), RE2::ANCHOR_START, nullptr, 0)) {
      break;
    }
    re2::StringPiece next;
    if (!kEnd.Match(whole, country ? country : end + 3, text.size(), RE2::UNANCHORED, &next, 1)) {
      break;
    }
    const size_t next_end = static_cast<size_t>(next.data() - text.data());
    if (next_end - begin > kNameLength) break;
    name = text.substr(begin, next_end - begin);
  }
  return name;
}

// A name read up to a label of two words takes the label's first word with it ("to Bank
// Account: 1047…", "JOHN DOE Phone Number: …"): the name without it, maybe none.
std::string_view without_label_word(std::string_view text, std::string_view name) {
  const size_t end = static_cast<size_t>(name.data() - text.data()) + name.size();
  size_t word = end;
  while (word < text.size() && text[word] == ' ') ++word;
  size_t colon = word;
  while (colon < text.size() && ascii_letter(text[colon])) ++colon;
  const std::string_view second = text.substr(word, colon - word);
  while (colon < text.size() && text[colon] == ' ') ++colon;
  if (word == end || colon >= text.size() || text[colon] != ':') return name;
  for (std::string_view tail : {"account"sv, "number"sv, "no"sv, "name"sv, "id"sv, "code"sv}) {
    if (!ascii_iequals(second, tail)) continue;
    size_t blank = name.rfind(' ');
    if (blank == std::string_view::npos) return {};
    while (blank > 0 && name[blank - 1] == ' ') --blank;
    return name.substr(0, blank);
  }
  return name;
}

// Two parts of a registered name joined by a slash, as capitals write them ("KAMAU/NJERI
// STORES", "APPLE.COM/BILL", "UMEME/YAKA"); a machine or a kind of movement joined to its place
// ("ATM/Arusha", "Withdrawal/ATM") is none.
bool capitals_joined(std::string_view word) {
  if (std::any_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    return false;
  }
  for (size_t begin = 0; begin < word.size();) {
    const size_t end = std::min(word.find('/', begin), word.size());
    if (iequals_any(word.substr(begin, end - begin), {"atm", "pos", "cash", "withdrawal", "deposit",
                                                      "transfer", "ebanking", "eft"})) {
      return false;
    }
    begin = end + 1;
  }
  return true;
}

// A slash joins the short parts of one word ("H/O", "S/O") or leads the payment's own code
// ("NAME/FT26002ABCDE", cut later); elsewhere it joins two things ("ATM/Arusha"), no name.
bool slashes_fit(std::string_view name) {
  for (size_t slash = name.find('/'); slash != std::string_view::npos;
       slash = name.find('/', slash + 1)) {
    size_t begin = slash;
    while (begin > 0 && ascii_letter(name[begin - 1])) --begin;
    size_t end = slash + 1;
    bool digit = false;
    for (; end < name.size() && name[end] != ' '; ++end) digit = digit || ascii_digit(name[end]);
    const bool short_parts = slash - begin <= 2 && end - slash - 1 <= 2;
    if (!short_parts && !digit && !capitals_joined(name.substr(begin, end - begin))) return false;
  }
  return true;
}

// Whether a phone number (nine digits or more, maybe after "+") follows the name where the text
// first holds it.
bool phone_follows(std::string_view norm, std::string_view name, bool dash = false) {
  const size_t at = norm.find(name);
  if (at == std::string_view::npos) return false;
  size_t i = at + name.size();
  while (i < norm.size() && norm[i] == ' ') ++i;
  if (dash && i < norm.size() && norm[i] == '-') {
    for (++i; i < norm.size() && norm[i] == ' ';) ++i;
  }
  if (i < norm.size() && norm[i] == '+') ++i;
  size_t digits = 0;
  while (i + digits < norm.size() && ascii_digit(norm[i + digits])) ++digits;
  return digits >= 9;
}

// What an instruction says after "to" ("call 0800… to report phone theft", "dial *185# to
// complete your intended transaction"): no name begins with its verb.
bool is_instruction(std::string_view name) {
  const std::string first = ascii_lower(name.substr(0, name.find(' ')));
  for (std::string_view verb :
       {"report"sv, "complete"sv, "continue"sv, "reverse"sv, "check"sv, "view"sv, "learn"sv,
        "stop"sv, "unsubscribe"sv, "activate"sv, "register"sv, "confirm"sv, "cancel"sv, "opt"sv,
        "enquire"sv, "inquire"sv}) {
    if (first == verb) return true;
  }
  return false;
}

// The owner's card that paid ("kwa kadi inayoishia 4918 kwa GAME MLIMANI CITY", with the card
// ending in 4918): the slot after it names the other side.
bool names_own_card(std::string_view name) {
  if (name.empty() || (name[0] != 'k' && name[0] != 'K')) return false;
  return std::ranges::any_of(
      std::initializer_list<std::string_view>{"kadi inayoishia", "kadi yako", "kadi namba"},
      [&](std::string_view card) { return ascii_iequals(name.substr(0, card.size()), card); });
}

std::optional<std::string> name_of(const Pattern& p, const SearchText& text, int group = 1,
                                   bool own_refused = false, size_t start = 0) {
  re2::StringPiece groups[3];
  size_t from = start;
  // After the owner's card, the merchant stands in the same sentence.
  size_t card_sentence_end = std::string_view::npos;
  while (p.find(text, from, groups, group + 1)) {
    // A slot's word in capitals inside a capitals name that another slot leads is a word of
    // that name ("for GIFT FROM GOD SHOP"), not a slot of its own.
    const size_t label = static_cast<size_t>(groups[0].data() - text.data());
    if (label > card_sentence_end) return std::nullopt;
    if (label >= 2 && capitals_word_end(text, text.substr(0, label - 1), label - 1) != 0 &&
        after_name_slot(text, label - 1)) {
      from = label + 1;
      continue;
    }
    const std::string_view name =
        without_label_word(text, past_initials(text, view(groups[group])));
    if (!name.empty() && name.size() <= kNameLength && slashes_fit(name) &&
        !(own_refused && is_own_account(name, SlotVerbs::small_letters, text)) &&
        !is_instruction(name) && !names_own_card(name)) {
      return std::string(name);
    }
    from = static_cast<size_t>(groups[group].data() - text.data());
    if (names_own_card(name)) {
      card_sentence_end = sentence_end(text, from);
      // The date said as a sentence of its own goes on to the merchant ("kwa kadi inayoishia
      // 5816. Tar 17-06-2023 04:07 kwa DUKA").
      const std::string_view next = text.substr(std::min(card_sentence_end + 1, text.size()));
      if (next.starts_with("Tar ") || next.starts_with("tar ") || next.starts_with("Tarehe ")) {
        card_sentence_end = sentence_end(text, card_sentence_end + 1);
      }
    }
  }
  return std::nullopt;
}

// The name a bank's debit or credit was for or went through, where the slot follows the amount
// or the verb ("TZS 1000 for NAME on", "completed via POS NAME on"); elsewhere "for" and "via"
// lead other words ("for any queries call"). A slot that only says what the movement was ("for
// card purchase at NAME") leaves the next slot to name the other side.
std::optional<std::string> name_for_via(const SearchText& norm) {
  re2::StringPiece groups[2];
  size_t from = 0;
  while (patterns().payee_for_via.find(norm, from, groups, 2)) {
    const size_t begin = static_cast<size_t>(groups[0].data() - norm.data());
    from = begin + 1;
    const std::string_view name = without_label_word(norm, past_initials(norm, view(groups[1])));
    size_t end = begin;
    while (end > 0 && norm[end - 1] == ' ') --end;
    // "for" after a time or date ("on 08/09/2026 at 09:10 for Roofing materials") follows no
    // amount: what it leads is the owner's note.
    size_t word = end;
    while (word > 0 && norm[word - 1] != ' ') --word;
    const std::string_view last = norm.substr(word, end - word);
    const bool note = ascii_iequals(norm.substr(begin, 4), "for ") &&
                      last.find_first_of(":/") != std::string_view::npos;
    // A bank after the time its own alert gives ("debited RWF 30,000.00 … on 20 JUL 2026-19:28:17
    // at BPR Bank"): where the owner's account is held, not the other side.
    const bool own_bank = ascii_iequals(norm.substr(begin, 3), "at ") &&
                          last.find(':') != std::string_view::npos && names_bank(name);
    const bool after_amount = end > 0 && ascii_digit(norm[end - 1]) && !note && !own_bank;
    bool after_verb = false;
    for (std::string_view verb : {"completed"sv, "purchase"sv, "payment"sv, "spent"sv}) {
      after_verb = after_verb || (end >= verb.size() &&
                                  ascii_iequals(norm.substr(end - verb.size(), verb.size()), verb));
    }
    if ((after_amount || after_verb) && !name.empty() && name.size() <= kNameLength &&
        slashes_fit(name) && !is_own_account(name)) {
      if (!is_movement_name(name)) return std::string(name);
      from = static_cast<size_t>(name.data() - norm.data()) + name.size();
    }
  }
  return std::nullopt;
}

// A mobile network, wallet or bank named by its one short word ("HALOTEL", "CRDB").
bool names_network(std::string_view word) {
  const std::string lower = ascii_lower(word);
  for (std::string_view network :
       {"halotel"sv,   "ttcl"sv, "zantel"sv, "vodacom"sv, "tigo"sv, "airtel"sv, "mtn"sv,
        "safaricom"sv, "yas"sv,  "mixx"sv,   "selcom"sv,  "kcb"sv,  "ncba"sv,   "absa"sv,
        "stanbic"sv,   "crdb"sv, "nmb"sv,    "nbc"sv,     "dtb"sv,  "equity"sv, "centenary"sv,
        "stanchart"sv, "coop"sv, "co-op"sv,  "exim"sv,    "tpb"sv,  "azania"sv}) {
    if (lower == network) return true;
  }
  return names_wallet(word) || names_bank(word);
}

// The label of a till, paybill or account number cut from a name's end ("SHOP Till No."): it
// names the number, not the holder.
void drop_number_label(std::string& name) {
  while (!name.empty() && (name.back() == '.' || name.back() == ' ' || name.back() == ':')) {
    name.pop_back();
  }
  const std::string lower = ascii_lower(name);
  for (std::string_view label :
       {" till no"sv, " till"sv, " paybill no"sv, " paybill"sv, " a/c no"sv, " a/c"sv,
        " account no"sv, " acc no"sv, " agent no"sv, " akaunti"sv}) {
    if (lower.size() > label.size() && lower.ends_with(label)) {
      name.resize(name.size() - label.size());
      return;
    }
  }
}

// The channel a bank's transfer came through, after a dash at the name's end ("IM BANK
// LIMITED- APP", "EQUITY BANK - MOBILE"), and a payment's own code after a slash ("NAME/
// FT26002ABCDE"): how the money came, not who sent it. A slash between letters stays ("H/O").
void drop_channel_and_code(std::string& name) {
  for (size_t slash = name.find('/'); slash != std::string::npos;
       slash = name.find('/', slash + 1)) {
    const size_t end = std::min(name.find(' ', slash), name.size());
    const std::string_view after = std::string_view(name).substr(slash + 1, end - slash - 1);
    // A code is longer than the "7" of "24/7".
    if (after.size() >= 4 && std::any_of(after.begin(), after.end(), ascii_digit)) {
      name.resize(slash);
      break;
    }
  }
  const size_t dash = name.rfind('-');
  if (dash == std::string::npos || dash == 0) return;
  const std::string channel = ascii_lower(trim(std::string_view(name).substr(dash + 1)));
  for (std::string_view known : {"app"sv, "mobile"sv, "online"sv, "ussd"sv, "web"sv,
                                 "internet banking"sv, "mobile banking"sv, "mobile app"sv}) {
    if (channel == known) {
      name.resize(dash);
      return;
    }
  }
}

// A network's own company named after its word ("VODACOM TANZANIA", "AIRTEL MONEY PLC"): the
// network's word is the name's own, no receiver's network.
bool company_after_network(std::string_view name, std::string_view lead) {
  if (!names_network(trim(lead))) return false;
  const std::string_view rest = name.substr(lead.size());
  return iequals_any(
      rest.substr(0, rest.find(' ')),
      {"tanzania", "kenya", "uganda", "rwanda", "plc", "ltd", "limited", "tz", "ke", "ug", "rw"});
}

// Where a phone of nine digits or more is glued to the end of a name by a dash ("NAME-2557…").
size_t glued_phone_at(std::string_view name) {
  const size_t dash = name.rfind('-');
  if (dash == std::string_view::npos || dash == 0 || name.size() - dash - 1 < 9) {
    return std::string_view::npos;
  }
  const std::string_view digits = name.substr(dash + 1);
  return std::all_of(digits.begin(), digits.end(), ascii_digit) ? dash : std::string_view::npos;
}

// `phone_at`: where a phone glued to the name begins, if one is.
void without_network_before_person(std::string& name, size_t phone_at) {
  static constexpr std::string_view kNetworks[] = {"safaricom m-pesa ",
                                                   "mtn mobile money ",
                                                   "mtn momo - ",
                                                   "mtn momo ",
                                                   "m-pesa - ",
                                                   "mpesa - ",
                                                   "m-pesa ",
                                                   "mpesa ",
                                                   "t-kash ",
                                                   "tkash ",
                                                   "mtn - ",
                                                   "mtn ",
                                                   "airtel ",
                                                   "tigo "};
  // Words of a company, a product or a place, not of a person.
  static constexpr WordTable kNotPersonal(
      {"ltd",      "limited", "plc",     "uganda",   "kenya",    "tanzania",  "rwanda",  "bank",
       "loan",     "loans",   "savings", "global",   "agent",    "till",      "paybill", "bundles",
       "bundle",   "airtime", "data",    "business", "services", "money",     "momo",    "pay",
       "merchant", "account", "wallet",  "fuliza",   "m-shwari", "mshwari",   "sacco",   "group",
       "card",     "visa",    "power",   "interest", "payout",   "shop",      "wakala",  "agency",
       "centre",   "center",  "charges", "transfer", "service",  "rwandacell"});
  const std::string lower = ascii_lower(std::string_view(name).substr(0, phone_at));
  for (std::string_view network : kNetworks) {
    if (!lower.starts_with(network)) continue;
    const std::string_view rest = std::string_view(lower).substr(network.size());
    // A person's name: two words to four, none of them a company's, a product's or a place's.
    size_t words = 0;
    for (size_t at = 0; at < rest.size();) {
      const size_t end = std::min(rest.find(' ', at), rest.size());
      const std::string_view word = rest.substr(at, end - at);
      if (kNotPersonal.has(word) || std::any_of(word.begin(), word.end(), ascii_digit)) return;
      words += word.empty() ? 0 : 1;
      at = end + 1;
    }
    if (words >= 2 && words <= 4) name.erase(0, network.size());
    return;
  }
}

// A narration's shapes that hold a name: a wallet's name and the sender's phone around it
// ("MPESA-NAME-0712…"), the payment's code after it ("NAME/FT26002ABCDE"), or a business's own
// word ("UMEME LTD", "KAMPALA TRADERS"); "SALARY NOV" or "Annual Debit Card Fee" names no one.
bool names_in_narration(std::string_view said) {
  const std::string lower = ascii_lower(said.substr(0, 7));
  if (lower.starts_with("mpesa-") || lower.starts_with("m-pesa-")) return true;
  const std::string words = " " + ascii_lower(said) + " ";
  if (contains_any(words, {" ltd ", " ltd. ", " limited ", " plc ", " company ", " enterprises ",
                           " traders ", " sacco "})) {
    return true;
  }
  const size_t slash = said.find('/');
  return slash != std::string_view::npos &&
         std::any_of(said.begin() + slash, said.end(), ascii_digit);
}

// The length of the owner's mark ("'s", "’s") that ends a name right before `at`; 0 when none.
size_t owner_mark_before(std::string_view name, size_t at) {
  const std::string_view before = name.substr(0, at);
  for (std::string_view mark : {"'s"sv, "'S"sv, "\xe2\x80\x99s"sv, "\xe2\x80\x99S"sv}) {
    if (before.size() > mark.size() && before.ends_with(mark)) return mark.size();
  }
  return 0;
}

// An interbank switch named alone ("TIPS", "TIPS TIPS", "PesaLink"): the road the money took,
// not who stands at its end.
bool is_payment_switch(std::string_view name) {
  const std::optional<size_t> roads =
      words_among(name, {"tips", "pesalink", "rtgs", "eft", "tiss", "swift"});
  return roads && *roads > 0;
}

// Whether a first word that is also a given name ("ADA WANJIRU", "Baki Mwamba") has a name's word
// after it, not the message's own ("Ada Tsh 300", "Baki yako mpya").
bool given_name_first(std::string_view name, std::string_view first) {
  if (first != "ada"sv && first != "baki"sv) return false;
  std::string_view rest = name.substr(std::min(name.size(), first.size()));
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  const std::string_view second = rest.substr(0, rest.find(' '));
  if (second.size() < 2 || !ascii_letter(second.front()) ||
      iequals_any(second, {"ya", "yako", "mpya", "jipya", "la", "lako", "ni", "tsh", "tshs", "tzs",
                           "ksh", "kshs", "kes", "ugx", "rwf"})) {
    return false;
  }
  return true;
}

// What a slot holds when its number stands where the name would: a code in capitals and digits
// ("to QW12ER34TY"), or the sentence's next word after a number ("kwa 0754000111 tarehe …",
// "kuri 0788… muri MTN").
// Flattened: read for every message, its many small string calls would stay calls otherwise.
[[gnu::flatten]] bool is_no_name(std::string_view name) {
  const bool one_word = name.find(' ') == std::string_view::npos;
  const auto digits = std::count_if(name.begin(), name.end(), ascii_digit);
  const auto capitals =
      std::count_if(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  if (one_word && name.size() >= 8 && name.size() <= 14 && digits >= 2 && capitals >= 2 &&
      static_cast<size_t>(digits + capitals) == name.size()) {
    return true;
  }
  const std::string first = ascii_lower(name.substr(0, name.find(' ')));
  // A bank's machine named alone ("withdrawn from ATM at KENCOM") is where, not who.
  if (one_word && first == "atm") return true;
  // "from transaction 1234…": the movement a reversal undoes, not who.
  if (one_word && first == "transaction") return true;
  // "with M Pesa Reference Number …": another service's label for the movement, not who.
  const std::string_view head = first;
  if (head == "m"sv || head == "m-pesa"sv || head == "mpesa"sv || head == "mtn"sv ||
      head == "airtel"sv) {
    std::string_view rest = name.substr(std::min(name.size(), head.size() + 1));
    if (head == "m"sv && rest.size() >= 5 && ascii_iequals(rest.substr(0, 5), "pesa "sv)) {
      rest.remove_prefix(5);
    }
    if (rest.size() >= 3 && ascii_iequals(rest.substr(0, 3), "ref"sv)) return true;
  }
  // "of your MoKash loan", "for transfer to 0712…", "Message from debit receiver": the kind of
  // movement, not who.
  if (one_word && (head == "loan"sv || head == "debit"sv || head == "credit"sv ||
                   // "of your Fuliza outstanding amount": what was paid, not who
                   head == "amount"sv || head == "outstanding"sv || head == "balance"sv)) {
    return true;
  }
  if (head == "transfer"sv && (one_word || ascii_iequals(name, "transfer to"sv) ||
                               ascii_iequals(name, "transfer from"sv))) {
    return true;
  }
  for (std::string_view word :
       {"tarehe"sv, "tar"sv, "mnamo"sv, "saa"sv, "muri"sv, "salio"sv, "baki"sv, "ada"sv, "makato"sv,
        "jumla"sv, "kumbukumbu"sv, "muamala"sv, "successfully"sv, "successful"sv,
        // the sentence's verb or place after a number ("to 0150XXXX has been processed",
        // Kiswahili "kutoka katika akaunti", from in the account)
        "has"sv, "have"sv, "katika"sv}) {
    if (first == word) return !given_name_first(name, first);
  }
  return is_payment_switch(name);
}

// A name of several words said twice ("EQUITY BANK U LTD EQUITY BANK U LTD") is said once; one
// word said twice is a person's first and family name ("MSHAMU MSHAMU").
void said_once(std::string& name) {
  if (const size_t half = name.size() / 2; name.size() % 2 == 1 && name[half] == ' ' &&
                                           name.find(' ') < half &&
                                           ascii_iequals(std::string_view(name).substr(0, half),
                                                         std::string_view(name).substr(half + 1))) {
    name.resize(half);
  }
}

// The receiver's bank or network after a dash at the name's end ("JOHN DOE - NMB", "JOHN DOE -
// Equity Bank"): where the money went, not who holds it. A shop's branch after its dash stays
// ("QUICKMART - KILIMANI").
void drop_network_after_dash(std::string& name) {
  const size_t dash = name.rfind(" - ");
  if (dash == std::string::npos || dash == 0) return;
  std::string_view after = std::string_view(name).substr(dash + 3);
  if (is_wallet_alone(after)) {
    name.resize(dash);
    return;
  }
  // "Equity Bank", "NMB Bank": the bank's short name with its word.
  if (after.size() > 5 && ascii_iequals(after.substr(after.size() - 5), " bank")) {
    after.remove_suffix(5);
  }
  if (after.find(' ') == std::string_view::npos && names_network(after)) name.resize(dash);
}

// A phone written in groups after the name ("KEVIN OMONDI 0711 482 906"): the number, however
// it is cut, is no part of the name. A short number alone may be part of a till's name ("JOYCE
// WAMBUI 1").
void drop_grouped_phone(std::string& name) {
  size_t digits = 0;
  size_t cut = name.size();
  while (true) {
    size_t end = cut;
    while (end > 0 && name[end - 1] == ' ') --end;
    size_t begin = end;
    while (begin > 0 && ascii_digit(name[begin - 1])) --begin;
    // A run longer than a group is a whole number of its own, after the name's own short one
    // ("SHOP 24 7731204").
    if (begin == end || begin == 0 || name[begin - 1] != ' ' || end - begin > 4) break;
    digits += end - begin;
    cut = begin;
    // A local number opens with its "0": a group before it is the name's ("SHOP 24 0711 482 906").
    if (name[begin] == '0' && digits >= 9) break;
  }
  if (digits < 9 || cut == 0) return;
  name.resize(cut);
  while (!name.empty() && name.back() == ' ') name.pop_back();
}

// A name read after "kwa" in Kiswahili thanks ("Asante kwa kutumia Lipa Kwa Simu", thank you
// for using): what the owner is thanked for, not who took the money.
bool after_thanks(std::string_view lower, std::string_view name) {
  const std::string said = ascii_lower(name);
  // A help line's words after "kwa" ("Kwa msaada piga 0755…", for help call; "kwa maelezo
  // zaidi", for more details) name no one either.
  const std::string_view first = std::string_view(said).substr(0, said.find(' '));
  for (std::string_view help : {"msaada"sv, "maelezo"sv, "taarifa"sv, "maswali"sv, "usaidizi"sv,
                                "huduma"sv, "malalamiko"sv}) {
    if (first == help) return true;
  }
  for (std::string_view thanks : {"asante kwa "sv, "ahsante kwa "sv}) {
    for (size_t at = lower.find(thanks); at != std::string_view::npos;
         at = lower.find(thanks, at + 1)) {
      if (lower.substr(at + thanks.size()).starts_with(said)) return true;
    }
  }
  return false;
}

// The channel the money went through is no part of the name ("SHOP via Kopo Kopo", "ATM -
// BRANCH using your card"): its word is the message's own, in small letters; in capitals it is
// part of a registered name ("STATION VIA COOP BANK"). Where the message's case tells nothing, a
// bank after "via" is such a name (a bank holds the till), and any other channel is cut.
void drop_channel_word(std::string& name, bool case_told) {
  for (std::string_view channel : {" via "sv, " using "sv}) {
    const size_t at = case_told ? name.find(channel) : ascii_lower(name).find(channel);
    if (at == std::string::npos || at == 0) continue;
    if (!case_told && channel == " via " && names_bank(std::string_view(name).substr(at + 5))) {
      continue;
    }
    name.resize(at);
  }
}

// The words a message writes in its own small letters after a name, which the name's capitals
// show to be no part of it: "service" ("M-Pesa Overdraft service"), and "account" before the
// number it labels ("SUPERMARKET 1 account 482063"); a name's own word has its capital ("EQUITY
// BULK ACCOUNT", "Mwenge Service Station").
void drop_small_words_after(std::string& name) {
  if (const size_t at = name.find(" service");
      at != std::string::npos && at > 0 &&
      (at + 8 == name.size() || !ascii_word_byte(name[at + 8]))) {
    name.resize(at);
  }
  for (std::string_view word : {" account"sv, " acc"sv}) {
    if (name.size() > word.size() && name.ends_with(word)) name.resize(name.size() - word.size());
  }
  // After a name written all in capitals, words all in small letters to its end are the
  // sentence going on ("from JUMA ALI leo", "kwa JUMA ALI umerudishwa"); one between two parts
  // in capitals joins them ("STANBIC to MPESA Retail").
  const auto small_letter = [](char c) { return c >= 'a' && c <= 'z'; };
  if (std::none_of(name.begin(), name.end(), small_letter)) return;
  const auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  bool capitals_word = false;
  for (size_t begin = 0; begin < name.size();) {
    const size_t end = std::min(name.find(' ', begin), name.size());
    const std::string_view word = std::string_view(name).substr(begin, end - begin);
    const bool small = word.size() >= 2 && std::all_of(word.begin(), word.end(), small_letter);
    if (small && capitals_word) {
      const std::string_view rest = std::string_view(name).substr(begin);
      if (std::none_of(rest.begin(), rest.end(), capital)) name.resize(begin > 0 ? begin - 1 : 0);
      return;
    }
    // A sentence that goes on without its stop ("from WANJIKU N KAMAU Your M-PESA float
    // balance is …").
    if (capitals_word && word == "Your") {
      name.resize(begin - 1);
      return;
    }
    if (std::any_of(word.begin(), word.end(), small_letter)) return;
    capitals_word = capitals_word || std::count_if(word.begin(), word.end(), capital) >= 2;
    begin = end + 1;
  }
}

// Whether a number (maybe masked) stands right after the name where the text first holds it:
// the name's last word labels it ("SUPERMARKET 1 ACCOUNT 482063"), where before a date or the
// next words it is the name's own ("LOCK SAVINGS ACCOUNT ON 10/7/24").
bool number_follows(std::string_view lower, std::string_view name) {
  const size_t at = lower.find(ascii_lower(name));
  if (at == std::string_view::npos) return false;
  size_t next = at + name.size();
  while (next < lower.size() && (lower[next] == ' ' || lower[next] == ':')) ++next;
  return next < lower.size() && (ascii_digit(lower[next]) || lower[next] == '*' ||
                                 lower[next] == 'x' || lower[next] == '#');
}

std::string_view word_before(std::string_view lower, size_t pos);

// A name read after a sentence's stop may have lost its initials to it ("Y'ello. J.K. MWANGI has
// deducted", read from "MWANGI"): the name with them, where `name` is first found in `norm`.
// The title or initials also lose their name's first words ("Y'ello. OKELLO J. PAUL has
// deducted", "ST. JUDE SHOP has deposited"): those come back too, up to the sentence's stop.
std::string with_initials_before(std::string_view norm, const std::string& name) {
  const size_t at = norm.find(name);
  if (at == std::string_view::npos || at < 3 || norm[at - 1] != ' ' || norm[at - 2] != '.') {
    return name;
  }
  size_t start = at - 2;
  while (start > 0 && (ascii_letter(norm[start - 1]) || norm[start - 1] == '.')) --start;
  if (!initial_or_title(ascii_lower(norm.substr(start, at - 2 - start)))) return name;
  // Words that open with a capital before them, with nothing between but a blank: more
  // initials each with its stop ("J. K. OKELLO"), and an "&" that joins a firm's names ("OKELLO &
  // CO. ADVOCATES").
  for (size_t word = start; word > 1 && norm[word - 1] == ' ';) {
    size_t begin = word - 1;
    const bool stop = norm[begin - 1] == '.';
    if (norm[begin - 1] == '&') --begin;
    while (begin > 0 && (ascii_letter(norm[begin - 1]) || (stop && norm[begin - 1] == '.'))) {
      --begin;
    }
    if (begin == word - 1 || (norm[begin] != '&' && (norm[begin] < 'A' || norm[begin] > 'Z')) ||
        (begin > 0 && norm[begin - 1] != ' ') ||
        (stop && !initial_or_title(ascii_lower(norm.substr(begin, word - 2 - begin))))) {
      break;
    }
    start = word = begin;
  }
  if (norm[start] == '&') start += 2;
  return std::string(norm.substr(start, at + name.size() - start));
}

// Whether a word is, in any letter case, one of `words`.
bool iequals_any(std::string_view word, std::initializer_list<std::string_view> words) {
  return std::ranges::any_of(words, [&](std::string_view w) { return ascii_iequals(word, w); });
}

// What is read where a name stands but names no one: a currency, glued to its digits or not
// ("You bought Ksh. 5.00 of airtime", "na Ksh1,000.00 imewekwa"); a balance's label after a
// number with no name ("from 0713123456, New balance …"); the owner's own wallet (Kiswahili
// "M-PESA yako", your M-PESA); a phrase ending in a word that joins it to what follows
// ("Uwekaji wa", the putting in of; "bando la", a bundle of).
bool names_no_one(std::string_view payee) {
  if (is_currency_code(payee.substr(0, payee.find_first_of("0123456789"))) ||
      iequals_any(payee, {"new", "balance", "bal", "avail", "available", "salio", "baki"})) {
    return true;
  }
  const size_t blank = payee.rfind(' ');
  if (blank == std::string_view::npos) return false;
  if (iequals_any(payee.substr(blank + 1), {"wa", "ya", "la", "za", "cha", "of"})) return true;
  for (size_t begin = 0; begin < payee.size();) {
    const size_t end = std::min(payee.find(' ', begin), payee.size());
    if (begin > 0 && ascii_iequals(payee.substr(begin, end - begin), "yako")) return true;
    begin = end + 1;
  }
  return false;
}

// A card payment's merchant as the card network writes it, joined to its town and country ("of
// KES 1790 UPENDO MEDICAL>NAIROBI KE"): the words between the amount and the mark.
std::optional<std::string> card_merchant(std::string_view norm) {
  const size_t mark = norm.find('>');
  // The merchant's town, or its phone ("GOOGLE *YOUTUBE PREM>+16502530000 US"), follows.
  if (mark == std::string_view::npos || mark + 1 >= norm.size() ||
      (!ascii_letter(norm[mark + 1]) && norm[mark + 1] != '+')) {
    return std::nullopt;
  }
  auto is_number = [](std::string_view word) {
    return !word.empty() && ascii_digit(word.front()) &&
           word.find_first_not_of("0123456789,.") == std::string_view::npos;
  };
  size_t begin = mark;
  while (begin > 0) {
    size_t end = begin;
    while (end > 0 && norm[end - 1] == ' ') --end;
    size_t start = end;
    while (start > 0 && norm[start - 1] != ' ') --start;
    const std::string_view word = norm.substr(start, end - start);
    // The amount ends the search: its currency stands before it or joined to it ("KES1790").
    if (is_number(word) && is_currency_code(word_before(norm, start))) break;
    const size_t digits = word.find_first_of("0123456789");
    if (digits > 0 && digits != std::string_view::npos &&
        is_currency_code(word.substr(0, digits)) && is_number(word.substr(digits))) {
      break;
    }
    if (start == end || word.find_first_of(",:;") != std::string_view::npos) return std::nullopt;
    // The slot's own word ("Card PAYMENT of KES 480.00 on QUICKMART LIMITED>Nairobi KE").
    if (ascii_iequals(word, "on") || ascii_iequals(word, "at")) break;
    begin = start;
  }
  if (begin == 0 || mark - begin > kNameLength) return std::nullopt;
  const std::string_view merchant = norm.substr(begin, mark - begin);
  // A cash machine by its terminal ("MOI AVENUE ATM01>NAIROBI KE") is no merchant: the card drew
  // cash.
  for (size_t at = 0; at < merchant.size(); at = merchant.find(' ', at) + 1) {
    if (ascii_iequals(merchant.substr(at, 3), "atm")) return std::nullopt;
    if (merchant.find(' ', at) == std::string_view::npos) break;
  }
  return std::string(merchant);
}

// What a payer's payment was, written after its name ("SAFARICOM PLC INTERIM DIVIDEND 2025",
// the year mostly cut before), and the "of" that leads the amount after it: no part of the payer's
// name.
void drop_payment_kind_after(std::string& name) {
  // "from NAME of UGX 25,000": the amount's "of" and all after it.
  for (size_t of = name.find(" of "); of != std::string::npos; of = name.find(" of ", of + 1)) {
    const std::string next = ascii_lower(std::string_view(name).substr(of + 4, 3));
    if (contains_any(next,
                     {"ugx", "ush", "kes", "ksh", "tzs", "tsh", "rwf", "frw", "usd", "shs"})) {
      name.resize(of);
      break;
    }
  }
  if (name.size() > 3 && ascii_iequals(std::string_view(name).substr(name.size() - 3), " of")) {
    name.resize(name.size() - 3);
  }
  // The year after the payment's kind, where a message in capitals kept it.
  if (const size_t year = name.rfind(' ');
      year != std::string::npos && name.size() - year == 5 &&
      std::all_of(name.begin() + static_cast<long>(year) + 1, name.end(), ascii_digit) &&
      ascii_lower(name.substr(0, year)).ends_with(" dividend")) {
    name.resize(year);
  }
  const size_t blank = name.rfind(' ');
  if (blank == std::string::npos || blank == 0 ||
      !ascii_iequals(std::string_view(name).substr(blank + 1), "dividend")) {
    return;
  }
  name.resize(blank);
  const size_t before = name.rfind(' ');
  if (before == std::string::npos || before == 0) return;
  const std::string_view kind = std::string_view(name).substr(before + 1);
  for (std::string_view word : {"interim"sv, "final"sv, "special"sv}) {
    if (ascii_iequals(kind, word)) name.resize(before);
  }
}

// Where a message's case tells nothing, the marks that end a name by case are read by others:
// - a full stop glued between the name and the next sentence's word ("ZUHURA MSHANA.YOUR
//   BALANCE", which mixed case shows as "MSHANA.Your"), a web address's ending and a dotted
//   code's parts apart ("NETFLIX.COM", "TIPS.NMB.2.TIGO");
// - a comma glued after a name of several words, before the sentence going on ("GRACE P
//   NYIRENDA,NAMBA YA SIMU"), where mixed case shows a small letter; after one word it joins a
//   name written last name first ("RONALD,KATUSIIME");
// - the word "account" before the number it labels ("SUPERMARKET 1 ACCOUNT 482063"), save in a
//   bank's own collection account ("EQUITY BULK ACCOUNT 300600").
void end_name_without_case(std::string& name, std::string_view lower) {
  for (size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', dot + 1)) {
    size_t word = dot + 1;
    while (word < name.size() && ascii_letter(name[word])) ++word;
    const std::string after = ascii_lower(std::string_view(name).substr(dot + 1, word - dot - 1));
    // A sentence's word ends at a blank or a colon; a dotted code goes on ("TIPS.SELCOM_MFB.2").
    const bool word_alone = word == name.size() || name[word] == ' ' || name[word] == ':';
    if (dot >= 2 && ascii_letter(name[dot - 1]) && ascii_letter(name[dot - 2]) && word_alone &&
        after.size() >= 2 && after != "com" && after != "net" && after != "org" && after != "co") {
      name.resize(dot);
      break;
    }
  }
  if (const size_t comma = name.find(',');
      comma != std::string::npos && comma > 0 && comma + 1 < name.size() &&
      ascii_letter(name[comma + 1]) && name.find(' ') < comma) {
    name.resize(comma);
  }
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const size_t blank = name.rfind(' ');
  if (blank != std::string::npos && blank > 0 &&
      (ascii_iequals(std::string_view(name).substr(blank + 1), "account") ||
       ascii_iequals(std::string_view(name).substr(blank + 1), "acc")) &&
      !names_network(std::string_view(name).substr(0, name.find(' '))) &&
      number_follows(lower, name)) {
    name.resize(blank);
  }
}

int month_of_abbreviation(std::string_view letters);
bool whole_month_name(std::string_view name, int month);

// A month, alone or with its year, that a charge is for ("for October 2026"): no name.
bool names_a_month(std::string_view name) {
  const size_t blank = std::min(name.find(' '), name.size());
  const std::string_view word = name.substr(0, blank);
  const std::string_view rest = name.substr(blank);
  // Most names are refused by their second word.
  if (!std::all_of(rest.begin(), rest.end(), [](char c) { return c == ' ' || ascii_digit(c); }) ||
      word.size() < 3) {
    return false;
  }
  const int month = month_of_abbreviation(word.substr(0, 3));
  return month != 0 && whole_month_name(ascii_lower(word), month);
}

// The counterparty's name: the most specific form that the message holds.
// Whether the name read after "kwa" stands in a sentence that gives a dial code ("Piga
// *150*60# kwa huduma zaidi", dial … for more services): an invitation appended after the
// confirmation, which names no one.
bool after_dial_code(std::string_view norm, std::string_view name) {
  const std::string slot = "kwa " + std::string(name);
  for (size_t at = norm.find(slot); at != std::string_view::npos; at = norm.find(slot, at + 1)) {
    const size_t stop = norm.rfind(". ", at);
    const std::string_view before = norm.substr(stop == std::string_view::npos ? 0 : stop,
                                                at - (stop == std::string_view::npos ? 0 : stop));
    const size_t star = before.find('*');
    if (star != std::string_view::npos && before.find('#', star) != std::string_view::npos)
      return true;
  }
  return false;
}

// Whether the first " by " stands in a note the sender wrote ("Reason: sent to you by mum",
// "Message from sender: sent by Eric").
bool by_in_note(std::string_view lower) {
  const size_t by = lower.find(" by ");
  for (std::string_view label : {"reason:"sv, "message from sender:"sv, "message:"sv, "msg:"sv}) {
    if (lower.find(label) < by) return true;
  }
  return false;
}

// A purchase with the card a wallet keeps for its owner ("paid to M-PESA GlobalPay Card for
// account SHOPNAME.COM 5512345 on …"): the card is the owner's own, and the merchant is the
// account it paid, up to a number, a date's "on" or the sentence's end.
std::optional<std::string> merchant_paid_by_card(std::string_view name, std::string_view text) {
  const std::string said = ascii_lower(name);
  if (!contains(said, "card") || !(contains(said, "pesa") || contains(said, "globalpay"))) {
    return std::nullopt;
  }
  const std::string lower = ascii_lower(text);
  const size_t label = lower.find("for account ");
  if (label == std::string::npos) return std::nullopt;
  const size_t start = label + 12;
  if (start >= text.size() || !ascii_letter(text[start])) return std::nullopt;
  size_t end = start;
  for (size_t at = start; at < text.size();) {
    size_t word_end = text.find(' ', at);
    if (word_end == std::string_view::npos) word_end = text.size();
    const std::string_view word = text.substr(at, word_end - at);
    const bool number = word.size() >= 5 && std::all_of(word.begin(), word.end(), [](char c) {
                          return ascii_digit(c) || c == '+' || c == '-';
                        });
    if (number || iequals_any(word, {"on", "at", "new", "transaction"})) break;
    end = word_end;
    // A full stop that ends the sentence ends the name; one inside a word ("SHOP.COM") does not.
    if (word.ends_with('.') && word_end + 1 < text.size() && text[word_end + 1] >= 'A' &&
        text[word_end + 1] <= 'Z') {
      break;
    }
    at = word_end + 1;
  }
  std::string_view merchant = text.substr(start, end - start);
  while (!merchant.empty() && (merchant.back() == '.' || merchant.back() == ',')) {
    merchant.remove_suffix(1);
  }
  if (merchant.empty()) return std::nullopt;
  return std::string(merchant);
}

std::string tidy_payee(std::optional<std::string> name, const SearchText& norm,
                       const KeywordText& lower, bool mpesa);

std::string payee_of_text(const SearchText& norm, const KeywordText& lower, bool mpesa) {
  const Patterns& p = patterns();
  std::optional<std::string> name;
  if (contains(lower, "paid ")) name = name_of(p.payee_paid_for, norm, 2);
  // What a payment was "for", read first; a subject named before its verb outranks it.
  const std::optional<std::string> paid_for = name;
  // A biller named after the number paid for ("of Buy Bundle"): no verb stands there.
  std::optional<std::string> biller;
  if (!name && contains(lower, "for ")) {
    biller = name_of(p.payee_bill_of, norm);
    if (biller && is_own_account(*biller, SlotVerbs::none)) biller.reset();
    name = biller;
  }
  const bool to_from =
      contains_any(lower, {"to ", "from ", "kutoka ", "kwenda ", "kuri ", " eri ", "okuva ku ",
                           // French "(received) from"
                           " par "});
  if (!name && paid_in_by_payer(lower)) name = name_of(p.payee_payer, norm, 1, true);
  // The depositor after "by": "deposited to your account 0123****89 by NAME on …", "credited to
  // your account 9030… by NAME".
  // The payer of a passive payment to the owner: "You have been paid UGX … by NAME", "UGX … has
  // been sent to you by NAME".
  // The receiver of the owner's payment: "Your payment of KES … has been received by NAME".
  // A "by" in the sender's note ("Reason: sent to you by mum") names no payer.
  if (!name &&
      contains_any(lower,
                   {"deposited", "deposit of", "credited", "been paid", "to you by",
                    "been received by", "sent by", "paid in by", "account by", "refunded by"}) &&
      contains(lower, " by ") && !by_in_note(lower.text())) {
    name = name_of(p.payee_payer, norm, 1, true);
  }
  // "… kimeingizwa kwenye akaunti yako na NAME" (has been put into your account by), "umewekewa
  // … na wakala NAME" (you were given … by the agent), "Akaunti yako imeingiziwa TZS … na NAME"
  // (your account has been paid into by).
  if (!name && contains_any(lower, {"umetumiwa", "umelipwa", "woherejwe", "wohererejwe",
                                    // Kinyarwanda "(the money) sent by"; Kiswahili "which you were
                                    // sent by", "has been received by"
                                    "yoherejwe", "tumiwa na", "imepokelewa na", "meingizwa",
                                    "imewekwa", "mewekewa", "meingiziwa",
                                    // Kinyarwanda "you were given (by)"
                                    "uhawe "})) {
    name = name_of(p.payee_na, norm, 1, true);
  }
  // Kinyarwanda "kwa agent" (at the agent's); "kwa Agent Olivier" names the agent so.
  if (!name && (contains_any(lower, {"via agent:", "via agent ", "at agent ", "with agent ",
                                     "through agent ", "by agent ",
                                     "at agent:", "by agent:", "with agent:", "through agent:"}) ||
                norm.find("kwa agent ") != std::string_view::npos)) {
    // The agent's name as written: its own first word is part of it ("Agent Olivier").
    auto agent = name_of(p.payee_agent, norm);
    // After the agent's number, a sentence's word is no name ("at agent 223344 successful").
    if (agent && agent->front() >= 'a' && agent->front() <= 'z') {
      const size_t at = norm.find(*agent);
      if (at != std::string_view::npos && at >= 2 && ascii_digit(norm[at - 2])) agent.reset();
    }
    if (agent) {
      said_once(*agent);
      return clean_payee_name(*agent);
    }
  }
  if (!name && to_from) name = name_of(p.payee_number_name, norm, 1, true);
  if (!name && to_from) name = name_of(p.payee_to_from, norm, 1, true);
  // Kiswahili "kutoka kwako" (from you) names the owner.
  if (name && ascii_iequals(*name, "kwako")) name.reset();
  // A bank's transfer "to A/C 0110****221 NAME": the holder follows the account's number, in
  // capitals as a name is written there, not a sentence's word ("… to A/C 0987 successful").
  // "to bank account 1234567890 NAME": the slot's own word is no name.
  if ((!name || words_among(*name, {"bank", "account", "a/c", "acc"})) &&
      contains_any(lower, {"to a/c ", "to account ", "to bank account ", "to bank a/c "})) {
    if (auto holder = name_of(p.payee_account_holder, norm, 1, true);
        holder && holder->front() >= 'A' && holder->front() <= 'Z') {
      name = holder;
    }
  }

  if (contains_any(lower, {"avez reçu", "avez envoyé", "avez payé", "avez recu", "avez envoye",
                           "avez paye", "retrait de", "dépôt de"})) {
    if (!name) name = name_of(p.payee_french, norm, 1, true);
    // The agent's word before the name, and "effectué" (done) after it, are no part of it.
    if (name && ascii_lower(std::string_view(*name).substr(0, 8)) == "l'agent ") name->erase(0, 8);
    if (name && name->ends_with(" effectué")) name->resize(name->size() - 10);
  }
  if (!name && contains_any(lower, {"kuri konti ya ", "account of "})) {
    name = name_of(p.payee_holder_of, norm, 1, true);
  }

  // "Trsf frm local banks" names no one.
  if (!name && contains(lower, "frm ")) {
    if (auto sender = name_of(p.payee_frm, norm, 1, true);
        sender && !words_among(*sender, {"local", "other", "foreign", "bank", "banks"})) {
      name = sender;
    }
  }
  if (contains(lower, " by ") && (!name || is_no_name(*name))) {
    name = name_of(p.payee_by, norm, 1, true);
    if (!name) name = name_of(p.payee_by_time, norm, 1, true);
  }
  // Who deposited is named before the verb; the account after "to" is the owner's ("NAME has
  // deposited RWF … to (OWNER-1001…)").
  const bool deposited_by = contains(lower, "has deposited") && contains(lower, " to (");
  // "NAME has sent UGX … to your account": the sender. A bank's send "to your M-PESA" is the
  // owner's own money and names no one.
  const bool sent_to_owner =
      contains_any(lower, {"has sent", "has transferred"}) && moved_to_owner(lower);
  // A subject named before its verb outranks what a payment was "for" ("NAME has paid … for
  // order 22").
  const bool for_slot = name && ((biller && name == biller) || (paid_for && name == paid_for));
  // A merchant that pulled the money names itself before its verb; a name in its note ("Message:
  // payment to JUMIA for order 22") is not who took it.
  const bool pulled = contains_any(lower, {"has deducted", "has debited", "has charged"});
  if ((!name || deposited_by || for_slot || pulled) &&
      (sent_to_owner ||
       contains_any(lower,
                    {"has deducted", "has debited", "has charged", "refunded", "has reversed",
                     "sent you", "paid you", "has deposited", "has received", "has collected",
                     // a customer who paid the owner's business
                     "has paid",
                     // Kiswahili "(NAME) has sent you", "has paid you"; Luganda
                     // the same
                     "amekutumia", "amekulipa", "akuweerezza", "akuwerezza", "akusasudde",
                     // Kiswahili "(he, it) has put (in for you)"
                     "amekuwekea", "ameweka ", "imeweka ",
                     // Kinyarwanda "(he) has returned to you"
                     "yagusubije",
                     // a payer into the owner's account
                     "has credited",
                     // a receiver of the owner's money: "NAME received UGX … from you",
                     // Kiswahili "NAME amepokea" (has received)
                     "from you", "amepokea "}) ||
       (contains(lower, " paid ") && moved_to_owner(lower)))) {
    // A slot's word that opens the name ("Kwa Mama Wanjiku Shop has deposited") leads no slot
    // there: the message's case tells, as in a slot.
    if (auto merchant = name_of(p.payee_before_verb, norm);
        merchant && !is_own_account(*merchant, SlotVerbs::small_letters, norm)) {
      // The role a till's receipt names its payer by ("Customer NAME has paid") is no part of
      // the name.
      for (std::string_view role : {"customer "sv, "client "sv, "mteja "sv, "wakala "sv}) {
        if (merchant->size() > role.size() &&
            ascii_lower(std::string_view(*merchant).substr(0, role.size())) == role) {
          merchant->erase(0, role.size());
        }
      }
      name = with_initials_before(norm, *merchant);
    }
  }
  // Kiswahili "malipo ya … kwa NAME" (payment of … to).
  // The verb alone ("Toa Tsh42,000.00 kwa NAME", withdraw at; "umerejesha … kwa NAME", repaid
  // to) says the same.
  // "Utumaji wa Tsh … kwa NAME", "Ulipaji wa …" (the sending, the paying of).
  if (contains_any(lower, {"imetumwa", "imelipwa", "umetuma", "umelipa", "umelipia", "weka ",
                           "utumaji wa", "ulipaji wa",
                           // "(the money) which you sent, paid (to NAME)"
                           "uliotuma", "uliyotuma", "ulizotuma", "uliolipa", "uliyolipa",
                           // Kinyarwanda "coming from (NAME)"
                           "uvuye kwa", "kutoka kwa", "toa ", "kwenda", "kutok kwa", "pokea",
                           "malipo ya", "kutuma ", "kulipa ", "umerejesha",
                           // "you have moved", "has been moved", "to pay for"
                           "umehamisha", "mehamishwa", "kulipia"})) {
    // "Asante kwa kutumia …" (thanks for using): a verb after "kwa" names no one.
    if (auto kwa = name_of(p.payee_kwa, norm)) {
      // "kwenda kwa NAME", "kwenda akaunti ya NAME" (to the account of): the name after them;
      // "kwa KWA MAMA SHOP" keeps its own.
      if (ascii_lower(kwa->substr(0, 4)) == "kwa " &&
          !(capitals_words_after(*kwa, 3) && case_tells(norm))) {
        kwa->erase(0, 4);
      }
      if (ascii_lower(kwa->substr(0, 11)) == "akaunti ya ") kwa->erase(0, 11);
      // "kwa jina la NAME" (in the name of).
      if (ascii_lower(kwa->substr(0, 8)) == "jina la ") kwa->erase(0, 8);
      // "kwa mita (namba) …" (for the meter) names what was paid for, not to whom.
      if (ascii_lower(kwa->substr(0, kwa->find(' '))) == "mita") kwa->clear();
      // "kwa ajili ya NAME" (for NAME); "kwa ajili ya kifurushi" (for a bundle) names what was
      // bought, not from whom.
      if (ascii_lower(kwa->substr(0, 9)) == "ajili ya ") {
        kwa->erase(0, 9);
        // "kwa ajili ya malipo ya LUKU" (for the payment of).
        if (ascii_lower(kwa->substr(0, 10)) == "malipo ya ") kwa->erase(0, 10);
        if (contains_any(ascii_lower(*kwa), {"kifurushi", "vifurushi", "bando", "bundle"})) {
          kwa->clear();
        }
      } else if (ascii_lower(kwa->substr(0, 10)) == "malipo ya " &&
                 !(kwa->starts_with("MALIPO YA ") && case_tells(norm))) {
        // "kwa malipo ya LUKU" (for the payment of): what was paid for. In capitals where the
        // message writes its own words small, it is the biller's name ("MALIPO YA SERIKALI").
        kwa->erase(0, 10);
      }
      // A lone word in small letters after "kwa", where the message's case tells, is no name
      // but the end of a sentence ("Lipa bili kwa urahisi.", pay bills with ease).
      const bool small_word = !kwa->empty() && (*kwa)[0] >= 'a' && (*kwa)[0] <= 'z' &&
                              kwa->find(' ') == std::string::npos;
      if (!kwa->empty() && !is_own_account(*kwa, SlotVerbs::small_letters, norm) &&
          !after_thanks(lower.text(), *kwa) && !(small_word && case_tells(norm)) &&
          !after_dial_code(norm, *kwa)) {
        name = kwa;
        // A name that opens with "KWA" after its number's dash ("kutoka 287434 - KWA NGINA
        // AGENCY") keeps it.
        for (std::string_view dash : {"- KWA "sv, "- Kwa "sv}) {
          if (norm.find(std::string(dash) + *kwa) != std::string_view::npos) {
            name = std::string(dash.substr(2)) + *kwa;
          }
        }
      }
    }
  }
  if (!name && contains_any(lower, {"kutoka", "toka ", "kwa ", "kupitia "})) {
    name = name_of(p.payee_number_name, norm);
  }
  // Kiswahili "umemtumia NAME" (you have sent to him or her), "umemlipa NAME" (you have paid).
  if (!name && contains_any(lower, {"umemtumia ", "umemlipa "})) {
    name = name_of(p.payee_sent_to_them, norm, 1, true);
  }
  if (contains_any(lower,
                   {";", "akaunti ", "account ", "a/c ", "jina ", "name ", " - ", "pesa ", "money ",
                    "mixx", "mtn ", "money,", "pesa,", "mtn,", "pesa:", "money:", "mtn:"})) {
    // The person replaces the bank or wallet read in the same slot.
    re2::StringPiece groups[2];
    if (p.payee_behind_service.find(norm, 0, groups, 2)) {
      const std::string_view slot = view(groups[0]);
      const std::string_view person = past_initials(norm, view(groups[1]));
      // The slot's service may have been read as the start of the name ("CRDB - NAME").
      const std::string_view service = slot.substr(slot.find(' ') + 1);
      // A short word before a dash is a network or bank only when it names one: a shop's name
      // goes on after its dash ("NWSC - KAMPALA WATER").
      const std::string_view before_person =
          norm.substr(static_cast<size_t>(groups[0].data() - norm.data()),
                      static_cast<size_t>(groups[1].data() - groups[0].data()));
      const size_t word = before_person.find(' ') + 1;
      const std::string_view short_word =
          before_person.ends_with(" - ")
              ? before_person.substr(word, before_person.size() - 3 - word)
              : std::string_view();
      const bool network = short_word.empty() ||
                           short_word.find_first_of(" ;,") != std::string_view::npos ||
                           names_network(short_word);
      if ((!name || contains(slot, *name) || std::string_view(*name).starts_with(service)) &&
          network && person.size() <= kNameLength && !names_wallet(person) &&
          // "to JOHN DOE A/C 0123… (Stanbic)": the bracket names the holder's bank.
          !(before_person.ends_with("(") && names_network(person)) && !is_own_account(person)) {
        name = std::string(person);
      }
    }
  }
  if (!name && contains(lower, "umepokea")) name = name_of(p.payee_after_amount, norm);
  if (!name && contains(lower, "purchased ")) {
    if (auto bought = name_of(p.payee_purchased_amount, norm);
        bought && !is_movement_name(*bought) && !is_own_account(*bought)) {
      name = bought;
    }
  }
  if (!name && contains(lower, "kutoka ")) name = name_of(p.payee_service_phone, norm, 1, true);
  if (!name && contains(lower, "received ")) {
    if (auto sender = name_of(p.payee_received_amount, norm);
        sender && phone_follows(norm, *sender)) {
      name = sender;
    }
  }
  // The payee's own label: "Paid:", "Merchant name:", Kiswahili "Taasisi:" (institution).
  if (!name &&
      contains_any(
          lower, {"paid:", "name", "taasisi", "details:", "beneficiary", "wakala", "in favour of ",
                  "in favor of ", "to:", "from:", "recipient", "sender", "merchant", "agent",
                  "jina", "kwa:", "kutoka", "mpokeaji", "mtumaji", "received by", "receiver",
                  "payer", "biller", "mlipaji",
                  // "Payee:", "Company:"; Kiswahili "Mnufaika:" (beneficiary),
                  // "Kampuni:" (company), "Mfanyabiashara:" (merchant); Kinyarwanda
                  // "Izina:" (name)
                  "payee:", "company:", "mnufaika:", "kampuni:", "mfanyabiashara:", "izina:"})) {
    name = name_of(p.payee_paid_label, norm, 1, true);
    // A label that only says what kind of movement it was ("Details: Cash deposit by self").
    if (name && is_movement_name(*name)) name.reset();
  }
  // Both the label and the name open with a capital, as a heading's do; in a sentence the word
  // names no one ("the receiver JOHN will be notified").
  // An agent's name so ("Cash-In of Tsh 35,000 successful. Agent SOPHIA KESSY.") is in
  // capitals where the message writes its own words small, in two words or more, and no number
  // follows it: "Agent ID 123456" is a label.
  if (!name && contains_any(lower, {"receiver ", "recipient ", "payer ", "beneficiary ", "sender ",
                                    "agent "})) {
    auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
    if (auto bare = name_of(p.payee_bare_label, norm, 1, true); bare && capital(bare->front())) {
      const size_t at = norm.find(*bare);
      const size_t blank = at == std::string_view::npos || at < 2 ? 0 : norm.rfind(' ', at - 2);
      const size_t label = blank == std::string_view::npos ? 0 : blank + 1;
      const bool agent = at != std::string_view::npos && at >= 2 &&
                         ascii_iequals(norm.substr(label, at - 1 - label), "agent");
      auto agent_name = [&] {
        const size_t end = norm.find_first_not_of(' ', at + bare->size());
        return case_tells(norm) && bare->find(' ') != std::string::npos &&
               std::none_of(bare->begin(), bare->end(),
                            [](char c) { return c >= 'a' && c <= 'z'; }) &&
               (end == std::string_view::npos || !ascii_digit(norm[end]));
      };
      if (at != std::string_view::npos && at >= 2 && capital(norm[label]) &&
          (!agent || agent_name())) {
        name = bare;
      }
    }
  }
  if (!name && contains_any(lower, {"desc", "narration", "narrative", "info:", "remark"})) {
    if (auto said = name_of(p.payee_narration, norm, 1, true); said && names_in_narration(*said)) {
      name = said;
    }
    if (!name) name = name_of(p.payee_narration_phone, norm, 1, true);
  }
  // A transfer to a wallet named alone goes to the owner's own wallet.
  if (!name && lower.text().starts_with("transfer ")) {
    name = name_of(p.payee_transfer_head, norm, 1, true);
    if (name && is_wallet_alone(*name)) name.reset();
  }
  if (!name && contains(lower, "payment - ")) name = name_of(p.payee_payment_dash, norm, 1, true);
  // Kiswahili "kupitia NAME" (through): the service the money came by, when nothing else names
  // the other side.
  if (!name && contains(lower, "kupitia ")) name = name_of(p.payee_through, norm, 1, true);
  if (!name && contains(lower, "umefanikiwa ")) {
    if (auto biller = name_of(p.payee_biller_before_number, norm, 1, true);
        biller && !names_network(*biller)) {
      name = biller;
    }
  }
  if (!name && contains(lower, " akaunti ")) name = name_of(p.payee_account_of, norm, 1, true);
  if (!name && lower.has(" of ") && contains_any(lower, {"a/c", "account", "acc "})) {
    name = name_of(p.payee_account_of_holder, norm, 1, true);
  }
  if (!name && contains_any(lower, {"bought ", "umelipia ", "umenunua "})) {
    if (auto bought = name_of(p.payee_bought, norm, 1, true);
        bought && !is_movement_name(*bought)) {
      name = bought;
    }
    if (!name) name = name_of(p.payee_bought_after_price, norm, 1, true);
  }
  // Only where the message writes its own words small do capitals set a name apart.
  if (!name && contains_any(lower, {"paid ", "umelipa "}) && case_tells(norm)) {
    if (auto paid = name_of(p.payee_paid_before_sum, norm, 1, true);
        paid && !is_currency_code(*paid) && !is_movement_name(*paid)) {
      name = paid;
    }
  }
  if (!name && contains(lower, "paid ")) {
    // Paid "for phone number 0621… of NAME", "for account …": the label of the number paid for.
    if (auto paid = name_of(p.payee_paid_sum_for, norm, 1, true)) {
      const std::string first = ascii_lower(std::string_view(*paid).substr(0, paid->find(' ')));
      if (first != "phone" && first != "account" && first != "meter" && first != "number") {
        name = paid;
      }
    }
  }
  if (!name && contains(lower, ">")) name = card_merchant(norm);
  if (!name && contains(lower, "from your")) name = name_of(p.payee_card_sum, norm, 2);
  if (!name && contains_any(lower, {"for ", "via ", "at ", "with "})) {
    if (auto what = name_for_via(norm); what && !is_movement_name(*what)) name = what;
    // A bank's channel said before the other side ("via IB TRF FROM NAME", "MB TRANSFER TO
    // NAME"): the name after its "from" or "to".
    if (name) {
      const std::string said = ascii_lower(*name);
      for (std::string_view slot : {" from "sv, " to "sv}) {
        const size_t at = said.find(slot);
        if (at == std::string::npos || at + slot.size() >= said.size()) continue;
        if (words_among(std::string_view(said).substr(0, at),
                        {"ib", "mb", "trf", "transfer", "ft", "eft", "rtgs", "mobile", "internet",
                         "banking", "funds", "fund", "inward", "outward", "tips", "pesalink"})) {
          name = name->substr(at + slot.size());
        }
        break;
      }
    }
  }
  // Money from another service names the sender in its note.
  if (name && contains_any(lower, {"reason:", "message from sender:"}) && is_service_name(*name)) {
    // A note of a letter or a sign ("Reason: x.") names no one.
    if (auto sender = name_of(p.payee_reason, norm);
        sender && sender->size() >= 3 && !names_purpose(*sender)) {
      // The country or city the sender wrote from ("From Sarah in London") is no part of the
      // name.
      if (const size_t in = sender->find(" in ");
          in != std::string::npos && in > 0 && in + 4 < sender->size() &&
          (*sender)[in + 4] >= 'A' && (*sender)[in + 4] <= 'Z') {
        sender->resize(in);
      }
      name = sender;
    }
  }
  if (name && ends_with_number_label(*name)) {
    if (auto after = name_of(p.payee_label_number_name, norm, 1, true)) {
      name = after;
    } else if (name->find(' ') == std::string::npos) {
      // The label alone, with no name after its number ("to merchant 554433."): no one named.
      name.reset();
    } else if (const size_t blank = name->rfind(' ');
               blank != std::string::npos && ascii_iequals(name->substr(blank + 1), "namba") &&
               number_follows(lower.text(), *name)) {
      // No name after the number ("kwa malipo ya DAWASA namba 0427…. Kumb"): the one before
      // its label.
      name->resize(blank);
    } else if (number_follows(lower.text(), *name)) {
      // The same with a label of several words ("to CAFE JAVAS Merchant Code 500124.", "UMEME
      // YAKA Meter No 0423…"): the name before them.
      std::string_view kept = *name;
      for (size_t cut = kept.rfind(' '); cut != std::string_view::npos; cut = kept.rfind(' ')) {
        if (!iequals_any(kept.substr(cut + 1), {"namba", "number", "no", "no.", "merchant", "till",
                                                "paybill", "code", "meter", "student", "pay",
                                                "account", "acc", "smartcard", "card", "prn"})) {
          break;
        }
        kept = kept.substr(0, cut);
      }
      // One label word alone may be a name's own ("CLIENT NUMBER 1042"); two are a label.
      if (std::count(name->begin() + static_cast<std::ptrdiff_t>(kept.size()), name->end(), ' ') >=
          2) {
        name = std::string(kept);
      }
    }
  }
  if (name && is_wallet_alone(*name)) {
    if (auto holder = name_of(p.payee_wallet_number_name, norm, 1, true)) name = holder;
  }
  // A wallet named where the money came from, and the sender by label: "kutoka HaloPesa.
  // Mtumaji: NAME" (sender).
  if (name && contains_any(lower, {"mtumaji", "sender", "from:"}) &&
      (is_wallet_alone(*name) || is_service_name(*name))) {
    if (auto sender = name_of(p.payee_paid_label, norm, 1, true);
        sender && !is_wallet_alone(*sender) && !is_service_name(*sender) &&
        !names_purpose(*sender)) {
      name = sender;
    }
  }
  if (mpesa) {
    auto special = name_of(p.payee_mpesa_from, norm);
    if (!special) special = name_of(p.payee_sent_paid_to, norm);
    // "paid to you by NAME": the payer named after "by" is kept.
    if (special && ascii_lower(special->substr(0, 4)) == "you ") special.reset();
    if (special) special->resize(before_sentence_stop(*special).size());
    if (special) name = special;
  }
  if (name && lower.has("card") && lower.has("for account ")) {
    if (auto merchant = merchant_paid_by_card(*name, norm)) name = merchant;
  }
  const bool case_told = case_tells(norm);
  const SlotVerbs verbs = biller && name == biller ? SlotVerbs::none
                          : case_told              ? SlotVerbs::small_letters
                                                   : SlotVerbs::any_case;
  if (name && (is_own_account(*name, verbs, norm) || is_no_name(*name))) {
    // A channel in the first slot ("SEND TO PESALINK from 120****929 to - NAME") names no one:
    // the next slot may.
    const size_t at = to_from && is_no_name(*name) ? norm.find(*name) : std::string_view::npos;
    name.reset();
    if (at != std::string_view::npos) {
      if (auto next = name_of(p.payee_to_from, norm, 1, true, at + 1);
          next && !is_own_account(*next, verbs, norm) && !is_no_name(*next)) {
        name = next;
      }
    }
  }
  // A repayment goes to the loan or overdraft it pays.
  if (repays_loan(lower)) {
    if (auto loan = name_of(p.payee_loan, norm, 1, true);
        loan && !is_no_name(*loan) &&
        // "to repay your overdue loan": the owner's own loan, no lender's product named.
        !words_among(*loan, {"overdue", "outstanding", "current", "due", "active", "unpaid", "late",
                             "mobile", "loan", "loans", "debt", "balance"})) {
      // The product's kind after its name ("M-Pesa Overdraft service") is no part of it.
      if (loan->size() > 8 && ascii_iequals(loan->substr(loan->size() - 8), " service")) {
        loan->resize(loan->size() - 8);
      }
      name = loan;
    }
  }
  if (!name && contains(lower, "loan") &&
      contains_any(lower, {"disbursed", "deposited", "credited"})) {
    // The owner's own loan account ("Your KCB Mobile Loan of KES …") is no other side.
    name = name_of(p.payee_loan_sum, norm);
    if (name && ascii_lower(name->substr(0, 5)) == "your ") name.reset();
  }
  return tidy_payee(std::move(name), norm, lower, mpesa);
}

// The name found in a payee's slot, without the words around it that name no one: a channel, an
// agent's or a network's word before it, an account's words, a number after it.
std::string tidy_payee(std::optional<std::string> name, const SearchText& norm,
                       const KeywordText& lower, bool mpesa) {
  if (!name) return {};
  const bool case_told = case_tells(norm);
  drop_channel_word(*name, case_told);
  drop_channel_and_code(*name);
  // "AGENT MOSES SHOP", "wakala JUMA SHOP", "business J4U", "Agent - AMINA", the receiver's
  // network ("mpokeaji wa Halo Pesa NAME", "Vodacom NAME") and a merchant's "LIPA": the name
  // itself.
  bool receiver = false;
  for (bool again = true; again;) {
    again = false;
    const std::string head = ascii_lower(name->substr(0, 24));
    // The receiver's network as one word before "receiver" ("Airtel receiver NAME").
    if (const size_t blank = head.find(' '); blank != std::string::npos &&
                                             head.compare(blank, 10, " receiver ") == 0 &&
                                             name->size() > blank + 10) {
      name->erase(0, blank + 10);
      again = true;
      continue;
    }
    for (std::string_view lead :
         {"agent "sv, "wakala "sv, "business "sv, "- "sv, "mpokeaji wa "sv, "vodacom "sv,
          "halo pesa "sv, "halopesa "sv, "tigo pesa "sv, "mixx by yas "sv, "airtel money "sv,
          "mpesa-"sv, "m-pesa-"sv, "azampesa "sv, "azam pesa "sv, "t-pesa "sv, "selcom pesa "sv,
          "tips - "sv, "halotel "sv, "tigopesa "sv, "c2b-"sv, "b2c-"sv, "merchant "sv,
          // a bank's description of a transfer before its party ("for TRANSFER FROM NAME")
          "transfer from "sv, "funds transfer from "sv, "trf from "sv}) {
      if (again) break;
      // "WAKALA WA VIPIMO" (the agency of weights): a government agency's own name.
      const bool agency = lead == "wakala " && head.size() >= 10 &&
                          (head.compare(7, 3, "wa ") == 0 || head.compare(7, 3, "ya ") == 0);
      if (name->size() > lead.size() && head.starts_with(lead) && !agency &&
          !company_after_network(*name, lead)) {
        name->erase(0, lead.size());
        again = true;
        receiver = receiver || lead == "mpokeaji wa ";
      }
    }
    // M-PESA writes a till's own name, "LIPA" and all, after "paid to". "Lipa na M-Pesa" (pay
    // with M-Pesa) is the service's own name.
    const std::string_view said = *name;
    if (!mpesa && said.size() > 5 &&
        (case_told ? said.starts_with("LIPA ") : ascii_iequals(said.substr(0, 5), "lipa ")) &&
        !ascii_iequals(said.substr(0, 8), "lipa na ")) {
      name->erase(0, 5);
      again = true;
    }
  }
  // The other side's network before the person and their phone, as another network's wallet
  // writes it ("received from M-PESA GRACE AKINYI 2547…", "sent to MTN Patrick HAKIZIMANA
  // 0788…"): the person. A business's own name with the network's word ("MTN Cash Power", "Mpesa
  // Shop Ngara") keeps it.
  // The phone may still be glued to the name by a dash here ("Airtel NAME-2557…").
  const size_t glued = glued_phone_at(*name);
  if (glued != std::string::npos || phone_follows(norm, *name, true)) {
    without_network_before_person(*name, glued);
  }
  // The receiver's network in one word after "mpokeaji wa" (receiver of), where no wallet's
  // longer name was cut above: "mpokeaji wa Airtel NAME", "mpokeaji wa Halotel NAME".
  if (const size_t blank = name->find(' ');
      receiver && blank != std::string::npos && blank + 1 < name->size() &&
      names_network(std::string_view(*name).substr(0, blank))) {
    name->erase(0, blank + 1);
  }
  // The sender's own account said after the name ("kutoka kwa NAME Akaunti inayoishia 9106",
  // whose account ends in).
  if (const size_t own = ascii_lower(*name).find(" akaunti inayoishia");
      own != std::string::npos && own > 0) {
    name->resize(own);
  }
  // The holder of a bank account the money went to: "sent to KCB account NAME 8050478",
  // "Equity Account in favor of NAME"; or named before it as its owner ("debited from NAME's
  // account and credited to your account").
  const size_t at = ascii_lower(*name).find(" account ");
  if (const size_t mark = at == std::string::npos ? 0 : owner_mark_before(*name, at); mark > 0) {
    name->resize(at - mark);
  } else if (at != std::string::npos) {
    size_t holder = at + std::string_view(" account ").size();
    for (std::string_view favour : {"in favor of "sv, "in favour of "sv}) {
      if (ascii_lower(std::string_view(*name).substr(holder, favour.size())) == favour) {
        holder += favour.size();
      }
    }
    // The holder's first word may open with a digit ("2B SUPERMARKET") or be a short number
    // ("7 HILLS HOTEL"); an account's number holds no letter.
    const std::string_view rest = std::string_view(*name).substr(holder);
    const std::string_view first = rest.substr(0, rest.find(' '));
    // A business's own account number with the payer's reference ("paid to STAREHE BOYS
    // CENTRE account ADM4521", "… account rent", "… account JOHN KAMAU F2") names no holder: a
    // bank's or a wallet's account is named by a word or two.
    const std::string_view owner = std::string_view(*name).substr(0, at);
    static constexpr std::array<std::string_view, 4> kAccountKeepers = {"bank", "sacco", "m-pesa",
                                                                        "mpesa"};
    const size_t letters =
        std::find_if_not(first.begin(), first.end(), ascii_letter) - first.begin();
    const bool reference =
        (letters > 0 && letters + 3 <= first.size() &&
         std::all_of(first.begin() + letters, first.end(), ascii_digit)) ||
        (case_told && !first.empty() && first[0] >= 'a' && first[0] <= 'z') ||
        (std::count(owner.begin(), owner.end(), ' ') >= 2 &&
         std::none_of(kAccountKeepers.begin(), kAccountKeepers.end(), [&](std::string_view keeper) {
           return has_word(ascii_lower(owner), keeper);
         }));
    if (reference && at > 0) {
      name->resize(at);
    } else if (std::any_of(first.begin(), first.end(), ascii_letter) ||
               !numbered_name_word(ascii_lower(rest), rest).empty()) {
      name->erase(0, holder);
    }
  }
  // A narration's phone joined to the name after it ("MPESA-C2B-0712345678-JOHN KAMAU").
  if (const size_t digits =
          std::find_if_not(name->begin(), name->end(), ascii_digit) - name->begin();
      digits >= 9 && digits <= 12 && digits + 1 < name->size() && (*name)[digits] == '-' &&
      ascii_letter((*name)[digits + 1])) {
    name->erase(0, digits + 1);
  }
  // A network or bank's short name before the person ("HALOTEL - JUMA ALI"): the person. A
  // shop's branch after its dash is the shop's ("QUICKMART - KILIMANI"), as an ATM's place is the
  // ATM's.
  if (const size_t dash = name->find(" - ");
      dash != std::string::npos && dash > 0 && name->find(' ') == dash && dash + 3 < name->size() &&
      ascii_letter((*name)[dash + 3]) && names_network(name->substr(0, dash))) {
    name->erase(0, dash + 3);
  }
  // A merchant's till joined to its "LIPA" name ("VODALIPA TNQR.LIPA NAME"): the name after it.
  if (const size_t lipa = case_told ? name->find(".LIPA ") : ascii_lower(*name).find(".lipa ");
      lipa != std::string::npos) {
    name->erase(0, lipa + 6);
  }
  // A receipt that glues the name between commas after the sender's number writes the sender's
  // own note after it ("from 2567…,NAME,Thanks for lunch.").
  if (const size_t comma = name->find(','); comma != std::string::npos && comma > 0) {
    const std::string_view text = norm;
    const size_t at = text.find(*name);
    if (at != std::string_view::npos && at >= 2 && text[at - 1] == ',' &&
        ascii_digit(text[at - 2])) {
      name->resize(comma);
    }
  }
  if (case_told) {
    drop_small_words_after(*name);
  } else {
    end_name_without_case(*name, lower.text());
  }
  // The owner's mark left when its account was cut ("credited to NAME's account 0110…"); a
  // shop's own name keeps it ("paid to MCDONALD'S.").
  if (const size_t mark = owner_mark_before(*name, name->size()); mark > 0) {
    const size_t at = norm.find(*name);
    std::string_view next =
        at == std::string_view::npos ? std::string_view() : norm.substr(at + name->size());
    while (!next.empty() && next.front() == ' ') next.remove_prefix(1);
    if (at == std::string_view::npos ||
        iequals_any(next.substr(0, next.find(' ')),
                    {"account", "a/c", "acc", "acct", "acc.", "wallet", "mobile", "m-pesa", "mpesa",
                     "number", "phone", "line"})) {
      name->resize(name->size() - mark);
    }
  }
  // The owner, whom the message greets ("Dear NAME, … in favor of NAME"), is no other side.
  if (lower.text().starts_with("dear ")) {
    const std::string_view greeting = lower.text().substr(5, lower.text().find(',') - 5);
    const std::string held = ascii_lower(*name);
    if (!greeting.empty() && (held == greeting || held.starts_with(std::string(greeting) + " "))) {
      return {};
    }
  }
  // A comma followed by a small letter ends the name: the sentence goes on ("Grace P
  // Nyirenda,namba ya simu 2556…").
  for (size_t comma = case_told ? name->find(',') : std::string::npos; comma != std::string::npos;
       comma = name->find(',', comma + 1)) {
    if (comma > 0 && comma + 1 < name->size() && (*name)[comma + 1] >= 'a' &&
        (*name)[comma + 1] <= 'z') {
      name->resize(comma);
      break;
    }
  }
  // A note glued after a name in capitals by a comma ("GRACE NABWIRE,Withdrawal") ends it.
  auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  if (const size_t comma = name->find(',');
      case_told && comma != std::string::npos && comma > 1 && comma + 2 < name->size() &&
      capital((*name)[comma - 1]) && capital((*name)[comma - 2]) && capital((*name)[comma + 1]) &&
      (*name)[comma + 2] >= 'a' && (*name)[comma + 2] <= 'z') {
    name->resize(comma);
  }
  // A comma between two parts of a name, with no blank ("RONALD,KATUSIIME"), joins them.
  for (size_t comma = name->find(','); comma != std::string::npos; comma = name->find(',', comma)) {
    if (comma > 0 && comma + 1 < name->size() && ascii_letter((*name)[comma - 1]) &&
        ascii_letter((*name)[comma + 1])) {
      (*name)[comma] = ' ';
    }
    ++comma;
  }
  // A phone glued to the name's last word ("OKELLO JAMES0772418305", "JAMES256772418305") is no
  // part of it, where a product code's few digits are.
  if (const size_t digits = name->find_last_not_of("0123456789") + 1;
      digits > 1 && name->size() - digits >= 9 && name->size() - digits <= 12 &&
      ascii_letter((*name)[digits - 1]) && ascii_letter((*name)[digits - 2]) &&
      ((*name)[digits] == '0' || (*name)[digits] == '2')) {
    name->resize(digits);
  }
  // A product code glued after a merchant's name ("MTN UGANDA LIMITED PAKABUN50") is no part of
  // it.
  while (true) {
    const size_t blank = name->rfind(' ');
    if (blank == std::string::npos || blank == 0) break;
    const std::string last = ascii_lower(std::string_view(*name).substr(blank + 1));
    const bool code = last.size() >= 5 && last.find('-') == std::string::npos &&
                      std::any_of(last.begin(), last.end(), ascii_digit) &&
                      std::any_of(last.begin(), last.end(), ascii_letter);
    if (!code) break;
    name->resize(blank);
    while (!name->empty() && name->back() == ' ') name->pop_back();
  }
  said_once(*name);
  drop_grouped_phone(*name);
  // A number of four digits or more after the name ("UPENDO GROUP 7731204") is the receiver's
  // till, phone or account, as is a phone cut to its leading "0" ("SAMUEL GITAU 0"); a short one
  // may be part of a till's name ("JOYCE WAMBUI 1").
  while (true) {
    const size_t blank = name->rfind(' ');
    if (blank == std::string::npos || blank == 0) break;
    const std::string_view last = std::string_view(*name).substr(blank + 1);
    if ((last.size() < 4 && last != "0") || !std::all_of(last.begin(), last.end(), ascii_digit)) {
      break;
    }
    name->resize(blank);
    drop_number_label(*name);
  }
  drop_payment_kind_after(*name);
  // A number joined to the name's end ("KIMARO-51873204") is the receiver's phone or till.
  if (const size_t dash = name->rfind('-'); dash != std::string::npos) {
    const std::string number = trim(std::string_view(*name).substr(dash + 1));
    if (!number.empty() && std::all_of(number.begin(), number.end(), ascii_digit)) {
      name->resize(dash);
    }
  }
  // The dash that led a number read apart ("SHOP LTD. - 0712…") is no part of the name, nor is
  // the full stop before it left on the name's end.
  while (!name->empty() && (name->back() == ' ' || name->back() == '-')) name->pop_back();
  drop_network_after_dash(*name);
  if (names_a_month(*name)) return {};
  return clean_payee_name(*name);
}

// The other side of a receipt that labels both sides, by the way the money went: the sender's
// name for money in, the receiver's for money out. The owner stands on the other label.
std::optional<std::string> labelled_party(const SearchText& norm, const KeywordText& lower,
                                          bool in) {
  // Most texts hold no sender's label at all, as their pairs of bytes tell at once.
  if (!lower.has("sender") && !lower.has("remitter") && !lower.has("payer") &&
      !lower.has("from:") && !lower.has("mtumaji") && !lower.has("mlipaji") &&
      !lower.has("kutoka:")) {
    return std::nullopt;
  }
  // The notes a wallet's receipt carries each way ("Message from sender: … Message to
  // receiver: …") are no labels of a side.
  if (contains_any(lower, {"message from sender", "message to receiver"})) return std::nullopt;
  const Patterns& p = patterns();
  auto side = [&](const Pattern& label) {
    auto name = name_of(label, norm, 1, true);
    if (name && is_no_name(*name)) name.reset();
    return name;
  };
  auto sender = side(p.payee_sender_side);
  if (!sender) return std::nullopt;
  auto receiver = side(p.payee_receiver_side);
  if (!receiver) return std::nullopt;
  return in ? sender : receiver;
}

// The narration a bank prints in brackets after the balance ("Bal:5,829 (Funds Transfer (Mobile)
// /Ebanking)"): what the movement was, or its payer after "EFT-ORDER" and before the branch. A
// line break copied inside the label ("Bal\n:5,829") leaves a blank before its colon.
std::optional<std::string> narration_after_balance(std::string_view norm, std::string_view lower) {
  size_t bal = lower.find("bal:"), label = 4;
  if (bal == std::string_view::npos && (bal = lower.find("bal :")) != std::string_view::npos) {
    label = 5;
  }
  if (bal == std::string_view::npos) return std::nullopt;
  size_t at = bal + label;
  while (at < norm.size() &&
         (ascii_digit(norm[at]) || norm[at] == ',' || norm[at] == '.' || norm[at] == ' ')) {
    ++at;
  }
  if (at >= norm.size() || norm[at] != '(' || !ascii_digit(norm[at - 1 - (norm[at - 1] == ' ')])) {
    return std::nullopt;
  }
  int depth = 0;
  size_t end = at;
  for (; end < norm.size(); ++end) {
    if (norm[end] == '(') ++depth;
    if (norm[end] == ')' && --depth == 0) break;
  }
  if (end >= norm.size()) return std::nullopt;
  std::string inner = trim(norm.substr(at + 1, end - at - 1));
  if (ascii_lower(std::string_view(inner).substr(0, 10)) == "eft-order ") {
    inner = trim(std::string_view(inner).substr(10, inner.find('/') - 10));
  }
  if (inner.empty()) return std::nullopt;
  return inner;
}

// The last word before `pos`, lower-cased.
std::string_view word_before(std::string_view lower, size_t pos) {
  pos = std::min(pos, lower.size());
  while (pos > 0 && lower[pos - 1] == ' ') --pos;
  size_t start = pos;
  while (start > 0 && lower[start - 1] != ' ') --start;
  return lower.substr(start, pos - start);
}

// An ID read up to the next blank may have the next sentence's word glued to it after a full
// stop ("PP211006.1842.E29713.Tunakujali"): a last part without a digit is no part of it.
std::string_view without_glued_word(std::string_view id) {
  for (size_t dot = id.rfind('.'); dot != std::string_view::npos; dot = id.rfind('.')) {
    const std::string_view last = id.substr(dot + 1);
    if (std::any_of(last.begin(), last.end(), ascii_digit)) break;
    id = id.substr(0, dot);
  }
  return id;
}

// An ID glued to the date after it by a full stop ("TxnID: 26607183049216.24/08/26"): the day
// is no part of it. `value` lies in `text`.
std::string_view without_glued_date(std::string_view text, std::string_view value) {
  const size_t end = static_cast<size_t>(value.data() - text.data()) + value.size();
  const size_t dot = value.rfind('.');
  if (end >= text.size() || text[end] != '/' || dot == std::string_view::npos ||
      value.size() - dot - 1 > 2 || value.size() - dot - 1 == 0 ||
      !std::all_of(value.begin() + static_cast<std::ptrdiff_t>(dot) + 1, value.end(),
                   ascii_digit)) {
    return value;
  }
  return value.substr(0, dot);
}

// The transaction ID: the first ID label that is not an agent's, till's, paybill's or
// account's number. A label that names the transaction ("TxnId", "TID", "Tnx", "Muamala")
// outranks a bare "Ref" or "ID", which often holds the payment's own reference or a number
// of the other side ("Ref: 0675480213 … TxnID: 26958301746259", "(Ref 54000321)").
std::optional<std::string> labelled_reference(const SearchText& text, const KeywordText& lower) {
  std::optional<std::string> strong;
  std::optional<std::string> weak;
  if (!contains_any(lower, {"id", "ref", "kumb", "muamala", "tnx", "receipt", "event", "igikorwa",
                            "transaction code"})) {
    return strong;
  }
  static constexpr std::string_view kOwners[] = {
      "agent", "till",     "paybill", "merchant", "business", "account", "acc",
      "a/c",   "customer", "wakala",  "user",     "national", "loan"};
  static constexpr std::string_view kWallets[] = {"m-pesa", "mpesa", "pesa", "mtn", "airtel"};
  std::optional<std::string> other;
  // The first strong ID ends the search.
  each_match(patterns().txn_id, text, [&](const Span& span, std::string_view value) {
    const std::string_view owner = word_before(lower, span.begin);
    if (std::find(std::begin(kOwners), std::end(kOwners), owner) != std::end(kOwners)) return true;
    // An ID holds a digit: a word after the label is the sentence going on ("Muamala
    // umekamilika", transaction completed).
    if (std::none_of(value.begin(), value.end(), ascii_digit)) return true;
    const std::string label = ascii_lower(text.substr(span.begin, 3));
    // A bank's "BankRef" glued into one word is its plain "Ref".
    const bool bare = label == "ref" || (label.starts_with("id") && !ascii_letter(label.back())) ||
                      ascii_iequals(text.substr(span.begin, 7), "bankref");
    const std::string_view id = without_glued_word(without_glued_date(text, value));
    // A wallet's reference quoted in a bank's message ("M-PESA Ref: UDH…. Ref No: 455…") is the
    // wallet's copy: the bank's own comes first.
    // So is its receipt number ("The MPESA receipt number is SL17… and transaction reference is
    // EQA…").
    const bool quoted =
        (bare || label == "rec") &&
        std::find(std::begin(kWallets), std::end(kWallets), owner) != std::end(kWallets);
    if (quoted) {
      if (!other) other = std::string(id);
    } else if (!bare) {
      strong = std::string(id);
    } else if (!weak) {
      weak = std::string(id);
    }
    return !strong;
  });
  return strong ? strong : weak ? weak : other;
}

// M-PESA's code before its word of confirmation later in the message, after the report: ten
// capitals and digits, both among them.
std::optional<std::string> code_confirmed_later(const SearchText& text, const KeywordText& lower) {
  std::optional<std::string> found;
  if (!lower.has("confirmed")) return found;
  each_match(patterns().code_confirmed, text, [&](const Span&, std::string_view value) {
    if (std::none_of(value.begin(), value.end(), ascii_digit) ||
        std::none_of(value.begin(), value.end(), ascii_letter)) {
      return true;
    }
    found = std::string(value);
    return false;
  });
  return found;
}

// A code after a label few services use, or before M-PESA's word of confirmation later in the
// message; a code holds a digit and a letter, or is all digits after its label.
std::optional<std::string> rarely_labelled_reference(const SearchText& text,
                                                     const KeywordText& lower) {
  std::optional<std::string> found;
  if (contains_any(lower, {"trans", "txn", "trx", "receipt", "muamala na", "namba ya"})) {
    each_match(patterns().txn_id_rare, text, [&](const Span&, std::string_view value) {
      if (std::none_of(value.begin(), value.end(), ascii_digit)) return true;
      found = std::string(without_glued_word(without_glued_date(text, value)));
      return false;
    });
  }
  return found ? found : code_confirmed_later(text, lower);
}

// A code that stands alone at the message's start or glued after its first full stop
// ("201NDGL264817093. Kiasi …", "Malipo yamekamilika.19ed4a07c3b81f92 …"): 10 to 24 letters,
// digits or "_", with a letter and a digit among them; after a receipt's "Payment Successful."
// digits alone are its number.
std::optional<std::string> leading_code(std::string_view text) {
  auto code_at = [&](size_t at, bool digits_alone) -> std::optional<std::string> {
    size_t end = at;
    bool digit = false;
    bool letter = false;
    while (end < text.size() &&
           (ascii_digit(text[end]) || ascii_letter(text[end]) || text[end] == '_')) {
      digit = digit || ascii_digit(text[end]);
      letter = letter || ascii_letter(text[end]);
      ++end;
    }
    const size_t length = end - at;
    if (length < 10 || length > 24 || !digit || !(letter || digits_alone)) return std::nullopt;
    if (end < text.size() && text[end] != '.' && text[end] != ' ') return std::nullopt;
    return std::string(text.substr(at, length));
  };
  if (auto code = code_at(0, false)) return code;
  const size_t stop = text.find('.');
  if (stop == std::string_view::npos || stop > 40 || stop + 1 >= text.size()) return std::nullopt;
  return code_at(stop + 1, ascii_lower(text.substr(0, stop)).ends_with("successful"));
}

// The code of the opening pattern when it stands at `at` of ASCII text: a whole run of 6 to
// 12 letters and digits ("QRM5TZ Imethibitishwa"), blanks, then one of the opening's words as a
// whole word.
std::optional<std::string> opening_code_at(std::string_view text, size_t at) {
  size_t end = at;
  while (end < text.size() && (ascii_digit(text[end]) || ascii_letter(text[end]))) ++end;
  if (end - at < 6 || end - at > 12) return std::nullopt;
  size_t word = end;
  while (word < text.size() && text[word] == ' ') ++word;
  if (word == end) return std::nullopt;
  for (std::string_view w : {"confirmed"sv, "imethibitishwa"sv, "accepted"sv, "successful"sv}) {
    const size_t after = word + w.size();
    if (after <= text.size() && ascii_iequals(text.substr(word, w.size()), w) &&
        (after == text.size() || !ascii_word_byte(text[after]))) {
      return std::string(text.substr(at, end - at));
    }
  }
  return std::nullopt;
}

// The opening pattern read by hand in ASCII text, where RE2 reads its group with the
// backtracker over the whole message: first after a greeting ("Dear Customer! ", "Spam Alert: ")
// or the
// service's name, then at the very start.
std::optional<std::string> opening_code_ascii(std::string_view text) {
  // The greeting's words may hold commas, apostrophes and marks of their own ("Y'ello! Spam
  // Alert: "): the last "!" or ":" of them that a code follows, as the pattern's backtracker takes.
  constexpr size_t kLongestGreeting = 45;
  size_t run = 0;
  while (run < text.size() && run <= kLongestGreeting &&
         (ascii_letter(text[run]) || text[run] == ' ' || text[run] == ',' || text[run] == '\'' ||
          text[run] == '!' || text[run] == ':')) {
    ++run;
  }
  for (size_t mark = run; mark-- > 1;) {
    if (text[mark] != '!' && text[mark] != ':') continue;
    size_t code = mark + 1;
    while (code < text.size() && text[code] == ' ') ++code;
    if (auto found = opening_code_at(text, code)) return found;
  }
  // After the service's own name ("M-PESA BK41MZ207 confirmed").
  for (std::string_view service : {"m-pesa "sv, "mpesa "sv}) {
    if (text.size() > service.size() && ascii_iequals(text.substr(0, service.size()), service)) {
      return opening_code_at(text, service.size());
    }
  }
  return opening_code_at(text, 0);
}

// An M-PESA code of capitals only: it opens with its own day (a year's letter, the month's from A
// for January to L for December, the day's from 1 to 9 and then A for the 10th to V for the
// 31st), and the rest, drawn at random, may hold no digit ("BFSDOBYUIWK Confirmed").
bool dated_letters_code(std::string_view code) {
  return code.size() >= 10 && code.size() <= 11 &&
         std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; }) &&
         code[1] <= 'L' && code[2] <= 'V';
}

// A code holds a digit, or is dated as M-PESA dates its own: "Transfer Confirmed" opens with no
// code.
std::optional<std::string> opening_code(const SearchText& text) {
  auto code = text.ascii ? opening_code_ascii(text) : first_group(patterns().opening_code, text);
  if (!code ||
      (std::none_of(code->begin(), code->end(), ascii_digit) && !dated_letters_code(*code))) {
    return std::nullopt;
  }
  return code;
}

std::string to_upper(std::string_view text);

// The movement's code: the one a confirmation opens with ("QAB1CD2EF3 Confirmed", "0426KMRW
// Accepted"), else the first labelled transaction ID.
// A message that opens with its own code and a full stop ("Q3R58M2KDTE. Ksh 120 paid to …
// MPESA ID:UIBS7PK3WA") names another service's id of the same payment after it: its own code
// is the reference.
// A message retyped in small letters writes the code so too: it is still the code, given in the
// capitals it is issued in.
std::optional<std::string> own_code_before_full_stop(std::string_view text) {
  const bool small =
      text.size() > 1 && text[0] >= 'a' && text[0] <= 'z' && !letter_cases(text).capital;
  auto in_code = [small](char c) {
    return ascii_digit(c) || (c >= 'A' && c <= 'Z') || (small && c >= 'a' && c <= 'z');
  };
  size_t end = 0;
  while (end < text.size() && in_code(text[end])) ++end;
  if (end < 10 || end > 12 || !text.substr(end).starts_with(". ")) return std::nullopt;
  const std::string_view code = text.substr(0, end);
  if (std::none_of(code.begin(), code.end(), ascii_digit)) return std::nullopt;
  return small ? to_upper(code) : std::string(code);
}

// A bank's own code that opens its message right before the amount ("KCB2610264417203 KES
// 1,000.00 sent … M-PESA REF: TJQ5H28LMA") or its word that it is done: the movement's
// reference, where the code after its label is the other service's. Retyped in small letters, it is
// given in its capitals.
std::optional<std::string> own_code_before_amount(std::string_view text) {
  const bool small =
      text.size() > 1 && text[0] >= 'a' && text[0] <= 'z' && !letter_cases(text).capital;
  size_t end = 0;
  while (end < text.size() && (ascii_digit(text[end]) || (text[end] >= 'A' && text[end] <= 'Z') ||
                               (small && text[end] >= 'a' && text[end] <= 'z'))) {
    ++end;
  }
  if (end < 10 || end > 24 || end + 1 >= text.size() || text[end] != ' ') return std::nullopt;
  const std::string_view code = text.substr(0, end);
  if (std::none_of(code.begin(), code.end(), ascii_digit) ||
      std::none_of(code.begin(), code.end(), ascii_letter)) {
    return std::nullopt;
  }
  const size_t currency = end + 1;
  size_t number = currency;
  while (number < text.size() && ascii_letter(text[number])) ++number;
  const std::string_view unit = text.substr(currency, number - currency);
  // Or right before the bank's word that it is done ("MBN4KQ…PRO3 Completed. Your SEND TO M-PESA
  // request …").
  const bool done = ascii_iequals(unit, "completed") || ascii_iequals(unit, "successful");
  while (number < text.size() && (text[number] == ' ' || text[number] == '.')) ++number;
  if (!done && (!is_currency_code(unit) || number >= text.size() || !ascii_digit(text[number]))) {
    return std::nullopt;
  }
  return small ? to_upper(code) : std::string(code);
}

std::optional<std::string> reference_of(const SearchText& text, const KeywordText& lower) {
  if (auto code = opening_code(text)) return to_upper(*code);
  if (auto code = own_code_before_full_stop(text)) return code;
  if (auto code = own_code_before_amount(text)) return code;
  if (auto code = labelled_reference(text, lower)) return code;
  return rarely_labelled_reference(text, lower);
}

// Decimal digits only; anything else reads as nothing.
std::optional<int> small_number(std::string_view text) {
  int value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Date> valid_date(int year, std::string_view month, std::string_view day) {
  const int m = small_number(month).value_or(0);
  const int d = small_number(day).value_or(0);
  if (m < 1 || m > 12 || d < 1 || d > days_in_month(year, m)) return std::nullopt;
  return Date{year, m, d};
}

int month_of_abbreviation(std::string_view letters) {
  // Asked of many words a message holds: the three letters, in small letters, as one number.
  if (letters.size() != 3 || !ascii_letter(letters[0]) || !ascii_letter(letters[1]) ||
      !ascii_letter(letters[2])) {
    return 0;
  }
  constexpr auto key = [](unsigned a, unsigned b, unsigned c) { return a << 16 | b << 8 | c; };
  switch (key(letters[0] | 0x20, letters[1] | 0x20, letters[2] | 0x20)) {
    case key('j', 'a', 'n'):
      return 1;
    case key('f', 'e', 'b'):
      return 2;
    case key('m', 'a', 'r'):
      return 3;
    case key('a', 'p', 'r'):
      return 4;
    case key('m', 'a', 'y'):
      return 5;
    case key('j', 'u', 'n'):
      return 6;
    case key('j', 'u', 'l'):
      return 7;
    case key('a', 'u', 'g'):
      return 8;
    case key('s', 'e', 'p'):
      return 9;
    case key('o', 'c', 't'):
      return 10;
    case key('n', 'o', 'v'):
      return 11;
    case key('d', 'e', 'c'):
      return 12;
    // Kiswahili short names where they differ from the English: Machi, Mei, Agosti, Oktoba,
    // Desemba.
    case key('m', 'a', 'c'):
      return 3;
    case key('m', 'e', 'i'):
      return 5;
    case key('a', 'g', 'o'):
      return 8;
    case key('o', 'k', 't'):
      return 10;
    case key('d', 'e', 's'):
      return 12;
    default:
      return 0;
  }
}

// Whether a lower-cased month word is the short or the whole name, English or Kiswahili, of
// `month` (1 to 12), which its first three letters gave.
bool whole_month_name(std::string_view name, int month) {
  static constexpr std::string_view kNames[] = {"january",   "february", "march",    "april",
                                                "may",       "june",     "july",     "august",
                                                "september", "october",  "november", "december"};
  static constexpr std::string_view kKiswahili[] = {"januari",  "februari", "machi",   "aprili",
                                                    "mei",      "juni",     "julai",   "agosti",
                                                    "septemba", "oktoba",   "novemba", "desemba"};
  return name.size() == 3 || name == kNames[month - 1] || name == kKiswahili[month - 1];
}

// Reads the date forms by hand in ASCII text, where RE2 would scan the whole message once per
// form. Each piece of a form is a run of one kind of byte that is followed by something it
// cannot hold (digits by a separator or a word's end, letters by a separator), so no piece
// ever has to give bytes back: a form matches at a place exactly when each piece takes its
// whole run there and fits.
class DateCursor {
 public:
  DateCursor(std::string_view text, size_t at) : text_(text), pos_(at) {}

  // The whole run of digits here, when it has `least` to `most` of them.
  bool digits(size_t least, size_t most, re2::StringPiece* out) {
    const size_t begin = pos_;
    while (pos_ < text_.size() && ascii_digit(text_[pos_])) ++pos_;
    *out = re2::StringPiece(text_.data() + begin, pos_ - begin);
    return out->size() >= least && out->size() <= most;
  }
  // "(20\d{2}|\d{2})": two digits, or four that begin with "20".
  bool year(re2::StringPiece* out) {
    if (!digits(2, 4, out) || out->size() == 3) return false;
    return out->size() == 2 || ((*out)[0] == '2' && (*out)[1] == '0');
  }
  // The whole run of letters here, when it has three at least; the first three are kept.
  bool month_letters(re2::StringPiece* first_three) {
    const size_t begin = pos_;
    while (pos_ < text_.size() && ascii_letter(text_[pos_])) ++pos_;
    *first_three = re2::StringPiece(text_.data() + begin, 3);
    return pos_ - begin >= 3;
  }
  // One byte of `set` here.
  bool one_of(std::string_view set) {
    if (pos_ >= text_.size() || set.find(text_[pos_]) == std::string_view::npos) return false;
    ++pos_;
    return true;
  }
  // The whole run of bytes of `set` here, at least one.
  bool run_of(std::string_view set) {
    if (!one_of(set)) return false;
    while (one_of(set)) {
    }
    return true;
  }
  // An ordinal's ending after a day ("2nd", "31st"), when there is one.
  void ordinal() {
    if (pos_ + 1 >= text_.size()) return;
    const char a = lower_ascii(text_[pos_]);
    const char b = lower_ascii(text_[pos_ + 1]);
    if ((a == 's' && b == 't') || (a == 'n' && b == 'd') || (a == 'r' && b == 'd') ||
        (a == 't' && b == 'h')) {
      pos_ += 2;
    }
  }
  // One or two letters typed onto what was just read, ending a word ("23/7/23A").
  bool stray_letters() {
    size_t end = pos_;
    while (end < text_.size() && end - pos_ < 3 && ascii_letter(text_[end])) ++end;
    if (end == pos_ || end - pos_ > 2) return false;
    pos_ = end;
    return word_ends();
  }
  // "\b" after the digits just read: no letter, digit or "_" follows.
  bool word_ends() const { return pos_ == text_.size() || !ascii_word_byte(text_[pos_]); }
  // "T" (or "t") and a digit here: an ISO date's time joined to it.
  bool time_joined() const {
    return pos_ + 1 < text_.size() && (text_[pos_] == 'T' || text_[pos_] == 't') &&
           ascii_digit(text_[pos_ + 1]);
  }

 private:
  std::string_view text_;
  size_t pos_;
};

// The white space of the patterns' \s, with the separators that may stand beside it.
constexpr std::string_view kSpaceOrDash = "\t\n\v\f\r -";
constexpr std::string_view kSpaceDashOrComma = "\t\n\v\f\r -,";

// A date form read at one place; it fills groups 1 to 3.
using DateForm = bool (*)(DateCursor& c, re2::StringPiece* g);

// \b(20\d{2})[-/](\d{1,2})[-/](\d{1,2})(?:\b|T\d): year first, with dashes or slashes, and
// maybe the time joined by "T".
bool iso_form(DateCursor& c, re2::StringPiece* g) {
  return c.digits(4, 4, &g[1]) && g[1][0] == '2' && g[1][1] == '0' && c.one_of("-/") &&
         c.digits(1, 2, &g[2]) && c.one_of("-/") && c.digits(1, 2, &g[3]) &&
         (c.word_ends() || c.time_joined());
}
// \b(\d{1,2})(?:st|nd|rd|th)?[\s\-]([A-Za-z]{3})[A-Za-z]*[\s\-,]+(20\d{2}|\d{2})\b
bool day_month_name_form(DateCursor& c, re2::StringPiece* g) {
  if (!c.digits(1, 2, &g[1])) return false;
  c.ordinal();
  return c.one_of(kSpaceOrDash) && c.month_letters(&g[2]) && c.run_of(kSpaceDashOrComma) &&
         c.year(&g[3]) && c.word_ends();
}
// \b(\d{1,2})[/.\-](\d{1,2})[/.\-](20\d{2}|\d{2})(?:[A-Za-z]{1,2})?\b
// Also a two-digit year glued to the time that follows it ("19.01.2511:53").
bool dmy_form(DateCursor& c, re2::StringPiece* g) {
  if (!(c.digits(1, 2, &g[1]) && c.one_of("/.-") && c.digits(1, 2, &g[2]) && c.one_of("/.-"))) {
    return false;
  }
  DateCursor glued = c;
  if (c.year(&g[3]) && (c.word_ends() || c.stray_letters())) return true;
  re2::StringPiece run;
  if (glued.digits(4, 4, &run) && glued.one_of(":")) {
    g[3] = re2::StringPiece(run.data(), 2);
    return true;
  }
  return false;
}

// The first match of a date form, with its groups 1 to 3. Every form begins with a digit
// that begins a word.
bool find_date_form(const Pattern& p, DateForm form, const SearchText& text, re2::StringPiece* g,
                    size_t from = 0) {
  if (!text.ascii) return p.find(text, from, g, 4);
  for (const uint32_t at : text.number_starts()) {
    if (at < from) continue;
    DateCursor cursor(text, at);
    if (form(cursor, g)) return true;
  }
  return false;
}

// Whether a year of this century stands right before a slash ("2025/04/02"), which most
// texts with slashes (day first) do not hold.
bool has_year_then_slash(std::string_view text) {
  for (size_t at = text.find('/', 4); at != std::string_view::npos; at = text.find('/', at + 1)) {
    if (text[at - 4] == '2' && text[at - 3] == '0' && ascii_digit(text[at - 2]) &&
        ascii_digit(text[at - 1])) {
      return true;
    }
  }
  return false;
}

// Whether a comma and a twelve-hour time follow a date ("6/5/26, 1:47 AM", "6/5/26, 1:47PM"): the
// short date and time of a month-first system, which East African senders' own forms ("on
// 6/5/26 at 1:47 PM") never write.
bool clock_with_comma_after(std::string_view text, size_t at) {
  if (at + 2 >= text.size() || text[at] != ',' || text[at + 1] != ' ') return false;
  DateCursor c(text, at + 2);
  re2::StringPiece hours;
  re2::StringPiece minutes;
  if (!c.digits(1, 2, &hours) || !c.one_of(":") || !c.digits(2, 2, &minutes)) return false;
  // The mark may be glued to the minutes ("2:05PM").
  size_t ampm = static_cast<size_t>(minutes.data() - text.data()) + 2;
  if (ampm < text.size() && text[ampm] == ' ') ++ampm;
  if (ampm + 1 >= text.size()) return false;
  // A text retyped in small letters writes "am" as it writes every word.
  const char a = text[ampm];
  const char m = text[ampm + 1];
  return ((a == 'A' || a == 'P') && m == 'M') ||
         ((a == 'a' || a == 'p') && m == 'm' && !letter_cases(text).capital);
}

// Which way to read a day-and-month date whose both readings are real dates. Day first, as
// East African senders write, except where the sender's own form says month first: Kenyan
// banks' alerts print dashes, a four-digit year and no leading zeros ("5-11-2026"), as a
// month-first system does, while day-first senders pad ("06-07-2026") or use slashes. A
// reading after the day of the paste is no date the message could hold, so the other one is
// taken.
std::optional<Date> day_month_date(const SearchText& text, const re2::StringPiece* g,
                                   const Date& today, bool kenyan_bank) {
  const int year = parse_sms_year(view(g[3]));
  const auto day_first = valid_date(year, view(g[2]), view(g[1]));
  const auto month_first = valid_date(year, view(g[1]), view(g[2]));
  if (!day_first || !month_first) return day_first ? day_first : month_first;
  const size_t after_first = static_cast<size_t>(g[1].data() - text.data()) + g[1].size();
  const bool dashes = after_first < text.size() && text[after_first] == '-';
  const bool unpadded = g[1][0] != '0' && g[2][0] != '0' && (g[1].size() == 1 || g[2].size() == 1);
  const size_t after_year = static_cast<size_t>(g[3].data() - text.data()) + g[3].size();
  std::optional<Date> chosen =
      (kenyan_bank && dashes && unpadded && g[3].size() == 4) ||
              (unpadded && !dashes && clock_with_comma_after(text, after_year))
          ? month_first
          : day_first;
  const std::optional<Date>& other = chosen == day_first ? month_first : day_first;
  if (today < *chosen && !(today < *other)) chosen = other;
  return chosen;
}

// Only the first match of each form is tried; a form whose first match is no real date
// hands over to the next form.
// Whether the date at `at` is a sum's due date ("outstanding … due on 03/05/24"), not the day
// of the message.
// Kiswahili "hadi" (until) leads the last day to pay ("Kulipwa hadi 10-SEP-26").
bool due_date_at(std::string_view text, size_t at) {
  const std::string before = ascii_lower(text.substr(at > 8 ? at - 8 : 0, at > 8 ? 8 : at));
  return before.ends_with("due on ") || before.ends_with("due ") || before.ends_with(" hadi ") ||
         before.ends_with("due by ");
}

// The first match of a date form that is no due date: a due date hands over to the form's next
// match, as the message's own date often follows it ("Kulipwa hadi 10-SEP-26. Gharama …
// 12-JUN-26").
bool find_date_not_due(const Pattern& p, DateForm form, const SearchText& text,
                       re2::StringPiece* g) {
  for (size_t from = 0; find_date_form(p, form, text, g, from);) {
    const size_t at = static_cast<size_t>(g[1].data() - text.data());
    if (!due_date_at(text, at)) return true;
    from = at + 1;
  }
  return false;
}

// A date glued to the word before it ("on8/4/11", "tarehe2/1/26"), which no form finds since
// its first digit begins no word.
std::optional<Date> glued_date(const SearchText& text, const Date& today, bool kenyan_bank) {
  re2::StringPiece g[4];
  const bool capitals = !letter_cases(text).small;
  for (std::string_view small_word : {"on"sv, "tarehe"sv, "tar"sv}) {
    const std::string word = word_as_written(small_word, capitals);
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
      const size_t digit = at + word.size();
      if ((at > 0 && ascii_word_byte(text[at - 1])) || digit >= text.size() ||
          !ascii_digit(text[digit])) {
        continue;
      }
      DateCursor cursor(text, digit);
      if (dmy_form(cursor, g)) {
        if (auto d = day_month_date(text, g, today, kenyan_bank)) return d;
      }
    }
  }
  return std::nullopt;
}

// The month named first ("Jan 2, 2026", "January 2nd 2026"): its short form of three letters or
// its whole English or Kiswahili name, then the day and a four-digit year.
std::optional<Date> month_first_date(std::string_view text) {
  for (size_t at = 0; at + 3 < text.size(); ++at) {
    if (!ascii_letter(text[at]) || (at > 0 && ascii_word_byte(text[at - 1]))) continue;
    size_t end = at;
    while (end < text.size() && ascii_letter(text[end])) ++end;
    const int month = end - at >= 3 ? month_of_abbreviation(text.substr(at, 3)) : 0;
    const std::string_view word = text.substr(at, end - at);
    if (month == 0 || !whole_month_name(ascii_lower(word), month)) {
      at = end;
      continue;
    }
    DateCursor c(text, end + (end < text.size() && text[end] == '.' ? 1 : 0));
    re2::StringPiece day;
    re2::StringPiece year;
    if (!c.run_of(" ") || !c.digits(1, 2, &day)) continue;
    c.ordinal();
    c.one_of(",");
    if (!c.run_of(" ") || !c.digits(4, 4, &year) || year[0] != '2' || year[1] != '0' ||
        !c.word_ends()) {
      continue;
    }
    if (auto d = valid_date(parse_sms_year(view(year)), std::to_string(month), view(day))) {
      return d;
    }
  }
  return std::nullopt;
}

// A day and month with no year after a date's word ("on 02/01 at 10:00", "tarehe 2 Jan"): of the
// paste's year, or of the year before when that day is still to come.
std::optional<Date> yearless_date(std::string_view text, const Date& today) {
  const bool capitals = !letter_cases(text).small;
  for (std::string_view small_word : {"on "sv, "tarehe "sv, "mnamo "sv, "date: "sv}) {
    const std::string word = word_as_written(small_word, capitals);
    for (size_t at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
      if (at > 0 && ascii_word_byte(text[at - 1])) continue;
      DateCursor c(text, at + word.size());
      re2::StringPiece day;
      re2::StringPiece month;
      int month_number = 0;
      if (!c.digits(1, 2, &day)) continue;
      DateCursor named = c;
      if (c.one_of("/.") && c.digits(1, 2, &month) && c.word_ends()) {
        month_number = small_number(view(month)).value_or(0);
        // A full stop or slash and a digit after it are a year or a time, not the end.
        const size_t end = static_cast<size_t>(month.data() - text.data()) + month.size();
        if (end + 1 < text.size() && (text[end] == '/' || text[end] == '.' || text[end] == ':') &&
            ascii_digit(text[end + 1])) {
          continue;
        }
      } else {
        named.ordinal();
        re2::StringPiece letters;
        if (!named.one_of(" ") || !named.month_letters(&letters)) continue;
        const size_t begin = static_cast<size_t>(letters.data() - text.data());
        size_t end = begin;
        while (end < text.size() && ascii_letter(text[end])) ++end;
        month_number = month_of_abbreviation(view(letters));
        const std::string name = ascii_lower(text.substr(begin, end - begin));
        if (month_number == 0 || !whole_month_name(name, month_number)) continue;
        // Digits after the month are its year: a whole date, which the forms read, or none.
        DateCursor after(text, end);
        re2::StringPiece year;
        if (after.run_of(" ,-") && after.digits(1, 9, &year)) continue;
      }
      if (month_number == 0) continue;
      const std::string month_text = std::to_string(month_number);
      auto d = valid_date(today.year, month_text, view(day));
      if (d && today < *d) d = valid_date(today.year - 1, month_text, view(day));
      if (d) return d;
    }
  }
  return std::nullopt;
}

// Whether a lower-cased text holds the short name of a month anywhere, English or Kiswahili:
// where it holds none, no date is written with one.
bool may_name_month(const KeywordText& lower) {
  return contains_any(lower, {"jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct",
                              "nov", "dec", "mac", "mei", "ago", "okt", "des"});
}

// `month_names`: whether the text may write a month by its name (may_name_month); a text that
// does not is not searched for such a date.
std::optional<Date> find_date(const SearchText& text, const Date& today, bool kenyan_bank,
                              bool month_names = true) {
  const Patterns& p = patterns();
  re2::StringPiece g[4];
  const bool dashes = contains(text, "-");
  if ((dashes || has_year_then_slash(text)) && find_date_form(p.date_iso, iso_form, text, g)) {
    if (auto d = valid_date(parse_sms_year(view(g[1])), view(g[2]), view(g[3]))) return d;
  }
  if (month_names && find_date_not_due(p.date_day_month_name, day_month_name_form, text, g)) {
    if (const int month = month_of_abbreviation(view(g[2]))) {
      if (auto d = valid_date(parse_sms_year(view(g[3])), std::to_string(month), view(g[1]))) {
        return d;
      }
    }
  }
  if ((dashes || contains_any(text, {"/", "."})) &&
      find_date_not_due(p.date_dmy, dmy_form, text, g)) {
    // A sender that writes the month first ("2-28-2026") is seen where the day comes second.
    if (auto d = day_month_date(text, g, today, kenyan_bank)) return d;
  }
  if (auto d = glued_date(text, today, kenyan_bank)) return d;
  if (text.ascii && month_names) {
    if (auto d = month_first_date(text)) return d;
  }
  return yearless_date(text, today);
}

std::string to_upper(std::string_view text) {
  // ASCII upper-cases the same in every rule set, without the round trip through ICU.
  if (is_ascii(text)) {
    std::string out(text);
    for (char& c : out) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
  }
  icu::UnicodeString u = icu::UnicodeString::fromUTF8(
      icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  u.toUpper(icu::Locale::getRoot());
  std::string out;
  u.toUTF8String(out);
  return out;
}

bool has_letter_without_capital(std::string_view text) {
  const auto* s = reinterpret_cast<const uint8_t*>(text.data());
  const auto length = static_cast<int32_t>(text.size());
  for (int32_t i = 0; i < length;) {
    UChar32 c;
    U8_NEXT(s, i, length, c);
    if (c >= 0 && u_isalpha(c) && !u_isUUppercase(c)) return true;
  }
  return false;
}

// Each part of a joined name keeps its capital, as a careful writer gives it: "Jean-Pierre",
// "I&M", "(U)", "S/O", a card merchant's "GOOGLE *YOUTUBE", and initials joined by their stops
// ("J.K."), where `initial` says the
// letter before `c`, `before`, was one part's first. An apostrophe joins no parts ("Ng'ang'a"),
// but after an O or a D that opens a part ("O'Brien", "D'Souza"); nor a stop inside a word
// ("Netflix.com").
bool starts_name_part_after(char c, bool initial, char before) {
  return c == '-' || c == '&' || c == '(' || c == '/' || c == '*' || (c == '.' && initial) ||
         (c == '\'' && initial && (before == 'O' || before == 'D'));
}

std::string title_case_word(std::string_view word) {
  const auto* s = reinterpret_cast<const uint8_t*>(word.data());
  const auto size = static_cast<int32_t>(word.size());
  std::string out;
  out.reserve(word.size());
  bool part_start = true;
  bool initial = false;
  char before = '\0';
  for (int32_t at = 0; at < size;) {
    const int32_t begin = at;
    UChar32 c;
    U8_NEXT(s, at, size, c);
    const std::string_view letter = word.substr(begin, at - begin);
    out += part_start ? to_upper(letter) : to_lower(letter);
    const bool was_start = part_start;
    part_start = c < 0x80 && starts_name_part_after(static_cast<char>(c), initial, before);
    initial = was_start && u_isalpha(c);
    before = c < 0x80 ? static_cast<char>(c) : '\0';
  }
  return out;
}

// Whether an ASCII text is already normalised: its only white space is single blanks between
// words, as in most messages.
bool is_normal_ascii(std::string_view text) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return false;
  // Eight bytes at a time, as every message is asked: the high bit of each byte of a mask
  // marks a byte beyond ASCII, a white-space control byte (\t to \r) or a blank. The text's
  // first byte is the word's lowest.
  static_assert(std::endian::native == std::endian::little);
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHigh = 0x8080808080808080ULL;
  bool after_blank = false;
  size_t i = 0;
  for (; i + 8 <= text.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, text.data() + i, 8);
    if (word & kHigh) return false;
    const uint64_t from_tab = word + (0x80 - '\t') * kOnes;
    const uint64_t past_return = word + (0x80 - '\r' - 1) * kOnes;
    if ((from_tab & ~past_return) & kHigh) return false;
    const uint64_t apart = word ^ (' ' * kOnes);
    const uint64_t blanks = ~(((apart & ~kHigh) + ~kHigh) | apart) & kHigh;
    // A blank after a blank, within the word or across its first byte.
    if ((blanks & (blanks << 8)) || (after_blank && (blanks & 0x80))) return false;
    after_blank = (blanks >> 63) != 0;
  }
  for (const char c : text.substr(i)) {
    const auto byte = static_cast<unsigned char>(c);
    // Printable ASCII, the bytes of nearly every message, first.
    if (byte > ' ' && byte < 0x80) {
      after_blank = false;
      continue;
    }
    if (byte >= 0x80 || (byte >= '\t' && byte <= '\r') || (c == ' ' && after_blank)) return false;
    after_blank = c == ' ';
  }
  return true;
}

// Runs of white space made single blanks, and none at either end. Written out rather than
// split into pieces and joined, as it runs once per message.
std::string normalise(std::string_view text) {
  if (is_normal_ascii(text)) return std::string(text);
  std::string out;
  out.reserve(text.size());
  bool blank_due = false;
  for (size_t i = 0; i < text.size();) {
    if (const size_t blank = white_space_at(text, i)) {
      blank_due = !out.empty();
      i += blank;
      continue;
    }
    if (blank_due) out += ' ';
    blank_due = false;
    // The word up to the next white space, copied whole.
    size_t end = i + 1;
    while (end < text.size() && white_space_at(text, end) == 0) ++end;
    out.append(text, i, end - i);
    i = end;
  }
  return out;
}

// Whether the full stop at `dot` closes a short form that a sentence goes on after ("deposited to
// Acc. ending with 3318 from …", "Till No. 52041", "Ref. Number …"), or a currency's before its
// number, touching it or apart from it ("KES. 5,600.00", "Tshs . 906.8").
// A word of at most eight bytes, lower-cased, as one number, so that a word is compared with a
// list of short forms at a compare each.
constexpr uint64_t packed_word(std::string_view word) {
  uint64_t packed = 0;
  for (size_t i = 0; i < word.size() && i < 8; ++i) {
    packed |= uint64_t{static_cast<unsigned char>(ascii_lower(word[i]))} << (8 * i);
  }
  return packed;
}

bool after_abbreviation(std::string_view norm, size_t dot) {
  static constexpr uint64_t kCurrencies[] = {
      packed_word("ksh"),  packed_word("kshs"), packed_word("kes"), packed_word("tsh"),
      packed_word("tshs"), packed_word("tzs"),  packed_word("ugx"), packed_word("ushs"),
      packed_word("shs"),  packed_word("rwf"),  packed_word("frw")};
  static constexpr uint64_t kShortForms[] = {
      packed_word("acc"), packed_word("a/c"), packed_word("acct"), packed_word("no"),
      packed_word("ref"), packed_word("kshs"), packed_word("bal"), packed_word("avail"),
      // a name's title ("ST. JUDE SHOP", "DR. OKELLO", Kiswahili "BI. ASHA") or "CO."
      packed_word("st"), packed_word("dr"), packed_word("mr"), packed_word("mrs"),
      packed_word("ms"), packed_word("prof"), packed_word("bi"), packed_word("bw"),
      packed_word("co")};
  static constexpr auto kTrades = [] {
    std::array<uint64_t, std::size(kTradeShortForms)> packed{};
    for (size_t i = 0; i < packed.size(); ++i) packed[i] = packed_word(kTradeShortForms[i]);
    return packed;
  }();
  constexpr size_t kLongestForm = 5;
  // The word that ends at `end`, packed; 0 when it is longer than any short form.
  auto word_before = [&](size_t end) -> uint64_t {
    size_t start = end;
    while (start > 0 && norm[start - 1] != ' ') {
      if (end - --start > kLongestForm) return 0;
    }
    return packed_word(norm.substr(start, end - start));
  };
  auto one_of = [](uint64_t word, const auto& forms) {
    return word != 0 && std::find(std::begin(forms), std::end(forms), word) != std::end(forms);
  };
  const size_t next = past_spaces(norm, dot + 1, norm.size());
  if (next < norm.size() && ascii_digit(norm[next])) {
    size_t end = dot;
    while (end > 0 && norm[end - 1] == ' ') --end;
    if (one_of(word_before(end), kCurrencies)) return true;
  }
  // A name's initial ("PETER O. OTIENO", "J.K. MWANGI") ends no sentence either.
  if (dot > 0 && norm[dot - 1] >= 'A' && norm[dot - 1] <= 'Z' &&
      (dot == 1 || norm[dot - 2] == ' ' || norm[dot - 2] == '.')) {
    return true;
  }
  const uint64_t word = word_before(dot);
  return one_of(word, kShortForms) || one_of(word, kTrades);
}

// Whether a run of letters and digits from `at` is a code or a long number ("QAB1CD2EF3",
// "FT26123ABCDE", "GWX_1780263914058", "12345678901"): six or more, with a digit and no small
// letter. Where the run ends is put in `end`.
bool code_at(std::string_view text, size_t at, size_t& end) {
  bool digit = false;
  bool small = false;
  end = at;
  while (end < text.size() &&
         (ascii_digit(text[end]) || ascii_letter(text[end]) || (end > at && text[end] == '_'))) {
    digit = digit || ascii_digit(text[end]);
    small = small || (text[end] >= 'a' && text[end] <= 'z');
    ++end;
  }
  return end - at >= 6 && digit && !small;
}

// Whether a code ("C50362", "QAB1CD2EF3") ends at `end`.
bool ends_a_code(std::string_view text, size_t end) {
  size_t at = end;
  while (at > 0 && (ascii_digit(text[at - 1]) || ascii_letter(text[at - 1]))) --at;
  size_t code_end = at;
  return code_at(text, at, code_end) && code_end == end;
}

// Whether a phone number ends right before `at` in the slot of the other side ("to 2547… Grace
// Wanjiru has failed"): the name goes on after it, no new sentence.
bool phone_in_slot(std::string_view text, size_t at) {
  size_t begin = at;
  while (begin > 0 && ascii_digit(text[begin - 1])) --begin;
  if (at - begin < 9 || at - begin > 12) return false;
  const std::string_view before = text.substr(0, begin);
  for (std::string_view slot : {"to "sv, "from "sv, "To "sv, "From "sv, "kwa "sv, "kutoka "sv}) {
    if (before.ends_with(slot)) return true;
  }
  return false;
}

// Whether an amount's cents end right before `at`: a digit, a full stop and two digits.
bool after_cents(std::string_view text, size_t at) {
  return at > 3 && ascii_digit(text[at - 1]) && ascii_digit(text[at - 2]) && text[at - 3] == '.' &&
         ascii_digit(text[at - 4]);
}

// Whether a clock's time ends right before `at` ("9:46", "14:05:33"): a digit, a colon and two
// digits.
bool after_clock(std::string_view text, size_t at) {
  return at > 3 && ascii_digit(text[at - 1]) && ascii_digit(text[at - 2]) && text[at - 3] == ':' &&
         ascii_digit(text[at - 4]);
}

// Where a clock's time that ends at `at` ends with its " AM" or " PM", if it has one.
size_t past_meridiem(std::string_view text, size_t at) {
  size_t i = at;
  if (i < text.size() && text[i] == ' ') ++i;
  if (i + 2 <= text.size() &&
      (text[i] == 'A' || text[i] == 'P' || text[i] == 'a' || text[i] == 'p') &&
      (text[i + 1] == 'M' || text[i + 1] == 'm') &&
      (i + 2 == text.size() || !ascii_word_byte(text[i + 2]))) {
    return i + 2;
  }
  return at;
}

// Whether a capitalised word of small letters stands at `at` ("Save", "Get"), not a currency
// ("Ksh", "Tshs").
bool opens_word(std::string_view text, size_t at) {
  if (at + 1 >= text.size() || text[at] < 'A' || text[at] > 'Z' || text[at + 1] < 'a' ||
      text[at + 1] > 'z') {
    return false;
  }
  size_t end = at + 1;
  while (end < text.size() && ascii_letter(text[end])) ++end;
  const std::optional<size_t> currency = currency_after_end(text, at, end);
  return !currency || *currency != end;
}

// Calls `visit` with each sentence of a normalised text, in order. A sentence ends at a full
// stop, "!" or "?" followed by a blank, at a full stop glued to the next sentence's first word
// ("Ksh5,844.00.Save & get a loan"), or between a number and a capitalised word.
template <typename Visit>
void each_sentence(std::string_view norm, Visit visit) {
  static_assert(std::endian::native == std::endian::little);
  size_t begin = 0;
  // Only a full stop, "!" or "?", or a blank or capital after a digit, may end a sentence: they
  // are found eight bytes at a time, and every other byte is passed unread.
  uint64_t digit_before = 0;  // the high bit of the last byte read, when it is a digit
  for (size_t base = 0; base < norm.size(); base += 8) {
    uint64_t bytes = 0;
    if (norm.size() - base >= 8) {
      std::memcpy(&bytes, norm.data() + base, 8);
    } else {
      // The bytes past the end read as zeros, which are none of the marks.
      for (size_t k = base; k < norm.size(); ++k) {
        bytes |= uint64_t{static_cast<unsigned char>(norm[k])} << (8 * (k - base));
      }
    }
    const uint64_t digits = bytes_within(bytes, '0', '9');
    const uint64_t after_digit = (digits << 8) | digit_before;
    digit_before = digits >> 56;
    const uint64_t stops =
        bytes_equal(bytes, '.') | bytes_equal(bytes, '!') | bytes_equal(bytes, '?');
    const uint64_t openings =
        (bytes_equal(bytes, ' ') | bytes_within(bytes, 'A', 'Z')) & after_digit;
    for (uint64_t marks = stops | openings; marks != 0; marks &= marks - 1) {
      const size_t i = base + std::countr_zero(marks) / 8;
      const char c = norm[i];
      if (c != '.' && c != '!' && c != '?') {
        // A movement's time, then a word that opens another sentence with no full stop between
        // ("… on 21/3/26 at 2:00 PM Fuliza M-PESA outstanding amount is …"): what follows the
        // time is told apart from the confirmation, as after a full stop.
        if ((c == ' ' || c == 'A' || c == 'P') && after_clock(norm, i)) {
          const size_t end = past_meridiem(norm, i);
          if (end < norm.size() && norm[end] == ' ' && opens_word(norm, end + 1)) {
            visit(Span{begin, end});
            begin = end;
            continue;
          }
        }
        // An amount with its cents or a code, then a word that opens a sentence with no full
        // stop between, after a blank or glued ("Balance: RWF 1540.00 Get a loan today",
        // "TID:MP260921.1940.C50362Save & get a loan"); a date's "5 Mar" goes on.
        if (opens_word(norm, c == ' ' ? i + 1 : i) &&
            (after_cents(norm, i) ||
             (ends_a_code(norm.substr(0, i), i) && !phone_in_slot(norm, i)))) {
          visit(Span{begin, i});
          begin = i;
        }
        continue;
      }
      const bool blank_after = i + 1 < norm.size() && norm[i + 1] == ' ';
      // Glued to a word that follows ("… https://bit.ly/3LQTXIT.Remember to …", "*EN#.Get",
      // "PHONE THEFT!Download"); a code's parts ("PP2104011625.E93108", "AB12.CD34") stay.
      const bool glued = (c == '.' || c == '!') && i > 0 && opens_word(norm, i + 1);
      if (!blank_after && !glued) continue;
      if (c == '.' && after_abbreviation(norm, i)) continue;
      visit(Span{begin, i + 1});
      begin = i + 1;
    }
  }
  if (begin < norm.size()) visit(Span{begin, norm.size()});
}

// The sentences of a normalised text, split once for every reader that asks of them.
class Sentences {
 public:
  explicit Sentences(std::string_view norm) {
    each_sentence(norm, [&](const Span& s) {
      if (count_ < kHeld) {
        held_[count_] = s;
      } else {
        more_.push_back(s);
      }
      ++count_;
    });
  }
  size_t size() const { return count_; }
  const Span& operator[](size_t i) const { return i < kHeld ? held_[i] : more_[i - kHeld]; }
  // The sentence that holds `pos`; the last one when `pos` lies past the text.
  size_t holding(size_t pos) const {
    for (size_t i = 0; i < count_; ++i) {
      if (pos < (*this)[i].end) return i;
    }
    return count_ == 0 ? 0 : count_ - 1;
  }

 private:
  // A message has a few sentences: they are held without an allocation.
  static constexpr size_t kHeld = 12;
  std::array<Span, kHeld> held_{};
  size_t count_ = 0;
  std::vector<Span> more_;
};

// Whether a sentence opens with a label of one or two words and a colon ("Reason: …", "Ref
// No: …", "TxnId: …"): a field of the confirmation. A link's "https:" is none.
bool opens_with_label(std::string_view sentence) {
  // A heading's label of the other side without its colon, and the name with its capital
  // ("Recipient MARY AKELLO", "Sender Name Grace Atim").
  std::string_view head =
      sentence.substr(std::min(sentence.find_first_not_of(' '), sentence.size()));
  for (std::string_view label : {"Receiver "sv, "Recipient "sv, "Payer "sv, "Beneficiary "sv,
                                 "Sender "sv, "A/C Name "sv, "Account Name "sv}) {
    if (!head.starts_with(label)) continue;
    head.remove_prefix(label.size());
    if (head.starts_with("Name ")) head.remove_prefix(5);
    if (!head.empty() && head.front() >= 'A' && head.front() <= 'Z') return true;
  }
  const size_t colon = sentence.find(':');
  if (colon == std::string_view::npos || colon == 0 ||
      (colon + 1 < sentence.size() && sentence[colon + 1] == '/')) {
    return false;
  }
  std::string_view label = sentence.substr(0, colon);
  while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
  return std::count(label.begin(), label.end(), ' ') <= 1;
}

// Whether a sentence is a label of a word or two and an amount, and nothing after it ("Amount Tsh
// 130,000.", "Bonus UGX 3,000"): a field of the confirmation.
bool is_labelled_amount(std::string_view sentence) {
  const SearchText search(sentence);
  re2::StringPiece whole;
  if (!patterns().amount_currency_number.find(search, 0, &whole, 1) &&
      !patterns().amount_number_currency.find(search, 0, &whole, 1)) {
    return false;
  }
  const size_t begin = static_cast<size_t>(whole.data() - sentence.data());
  std::string_view label = sentence.substr(0, begin);
  while (!label.empty() && label.front() == ' ') label.remove_prefix(1);
  while (!label.empty() && label.back() == ' ') label.remove_suffix(1);
  const std::string_view rest = sentence.substr(begin + whole.size());
  constexpr int kMostLabelWords = 2;
  return !label.empty() && std::count(label.begin(), label.end(), ' ') < kMostLabelWords &&
         rest.find_first_not_of(" .!") == std::string_view::npos;
}

// Whether three lower-case letters are a month's short name.
bool names_month(std::string_view letters) {
  static constexpr std::string_view kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
  return std::find(std::begin(kMonths), std::end(kMonths), letters) != std::end(kMonths);
}

// Whether a sentence after the confirmation's own, which holds none of the fee, taxes and
// balances read, still reports the movement: a code, a date or a time, a sum with its cents (an
// offer names round sums), a labelled field or amount, or a movement done. What a provider appends
// to sell, offer, invite, warn, remind or thank (a loan limit, a tariff, a dial code, a link)
// reports none of them, whatever its words.
bool reports_movement(std::string_view sentence, std::string_view lower_sentence) {
  const KeywordText words(lower_sentence);
  if (speaks_in_general(words)) return false;
  if (opens_with_label(sentence)) return true;
  bool digits = false;
  // A day to act by ("kabla ya 2026-06-01 06:57:39", "valid until 31/12/2026") is no day of the
  // movement: the dates and times after it report nothing.
  bool deadline = false;
  auto dated = [&](size_t at) {
    if (!deadline) {
      const std::string_view before = lower_sentence.substr(0, std::min(at, lower_sentence.size()));
      static constexpr std::string_view kUntil[] = {"before ",   "until ",     "till ",  "by ",
                                                    "kabla ya ", "hadi ",      "mpaka ", "due ",
                                                    "due on ",   "expires on "};
      for (std::string_view word : kUntil) {
        if (before.ends_with(word)) deadline = true;
      }
    }
    return !deadline;
  };
  for (size_t i = 0; i < sentence.size(); ++i) {
    const char c = sentence[i];
    if (!ascii_digit(c) && !ascii_letter(c)) continue;
    if (i > 0 && (ascii_digit(sentence[i - 1]) || ascii_letter(sentence[i - 1]))) continue;
    size_t end = i;
    // A link's path is no code ("https://bit.ly/3LQTXIT").
    if (code_at(sentence, i, end) && (i == 0 || sentence[i - 1] != '/')) return true;
    if (!ascii_digit(c)) continue;
    digits = true;
    // A time ("10:22") or a date ("02/01/2026", "2026-01-02") joins numbers by its marks; a
    // sum's cents follow a full stop ("29,294.80").
    auto digit_at = [&](size_t k) { return k < sentence.size() && ascii_digit(sentence[k]); };
    if (sentence[end] == '.' && digit_at(end + 1) && digit_at(end + 2) && !digit_at(end + 3)) {
      return true;
    }
    if (digit_at(end + 1) &&
        (sentence[end] == ':' || sentence[end] == '/' || sentence[end] == '-') && dated(i)) {
      return true;
    }
    // A day and its month's name ("12-JUN-26", "5 Mar 2026").
    if (end - i <= 2 && end + 3 < sentence.size() &&
        (sentence[end] == '-' || sentence[end] == ' ') &&
        names_month(lower_sentence.substr(end + 1, 3)) && dated(i)) {
      return true;
    }
    // A year alone ("25 Jul 2026").
    if (end - i == 4 && sentence.substr(i, 2) == "20" && dated(i)) return true;
  }
  if (digits && is_labelled_amount(sentence)) return true;
  return says_movement_verb(words, true);
}

// reports_movement of one sentence of a message. `lower`: the message lower-cased, or a text of
// another length where lower-casing moved bytes, when the sentence is lower-cased alone.
bool sentence_reports_movement(std::string_view norm, std::string_view lower, const Span& s) {
  const std::string_view sentence = norm.substr(s.begin, s.end - s.begin);
  if (lower.size() == norm.size()) {
    return reports_movement(sentence, lower.substr(s.begin, s.end - s.begin));
  }
  return reports_movement(sentence, ascii_lower(sentence));
}

// Where a greeting that opens the message before its code ends ("Dear Customer, QAB1CD2EF3
// Confirmed", "Y'ello! …"): one to three words of letters closed by a comma or "!" and a blank,
// saying no movement. 0 when the message opens with its own words.
size_t greeting_end(std::string_view norm) {
  constexpr size_t kLongest = 32;
  // Where one greeting from `from` ends, and nothing when none does.
  auto one = [&](size_t from) -> std::optional<size_t> {
    int blanks = 0;
    for (size_t i = from; i < norm.size() && i < from + kLongest; ++i) {
      const char c = norm[i];
      if (c == ',' || c == '!') {
        if (i == from || i + 2 >= norm.size() || norm[i + 1] != ' ') return std::nullopt;
        const std::string lower = ascii_lower(norm.substr(from, i - from));
        if (says_completed_movement(KeywordText(lower), true)) return std::nullopt;
        return i + 2;
      }
      if (c == ' ' && ++blanks > 2) return std::nullopt;
      if (c != ' ' && !ascii_letter(c) && c != '\'') return std::nullopt;
    }
    return std::nullopt;
  };
  // Two greetings at most ("Dear Customer, Congratulations! …"). Only the message's own
  // opening after them needs them gone: a code, maybe after the service's name ("M-PESA
  // BK41MZ207 confirmed"), or its sender's name in capitals with a colon ("CRDB: Deposit …"); a
  // greeting's name may be the owner's, which the other side is told apart from.
  std::optional<size_t> end = one(0);
  if (!end) return 0;
  if (auto second = one(*end)) end = second;
  size_t code_end = *end;
  if (code_at(norm, *end, code_end)) return *end;
  size_t name_end = *end;
  while (name_end < norm.size() && (ascii_letter(norm[name_end]) || norm[name_end] == '-')) {
    ++name_end;
  }
  if (name_end > *end && name_end < norm.size() && norm[name_end] == ' ' &&
      code_at(norm, name_end + 1, code_end)) {
    return *end;
  }
  const CapitalsRun sender = capitals_run(norm, *end);
  const size_t length = sender.end - *end;
  // A bank's heading in capitals after the greeting: its sender with a colon, or the kind of
  // movement before a dash ("TRANSFER - I&M BANK …").
  const bool labelled = length >= 2 && length <= 12 && !sender.digit && sender.end < norm.size() &&
                        (norm[sender.end] == ':' || norm.substr(sender.end).starts_with(" - "));
  return labelled ? *end : 0;
}

// The confirmation within a message: its own sentence, the first that names the money moved,
// and where it ends.
struct Confirmation {
  size_t own = 0;
  size_t end = 0;
};

// The confirmation goes on after its own sentence up to the last later sentence that still
// reports the movement (holding the fee, a tax, a balance or the reference read, or reporting
// it in its own words); a sentence between two of its parts stays ("ST. PETER'S SHOP."). What
// follows is appended to sell, invite, warn or thank, and never changes what the confirmation says.
// `lower`: the text lower-cased, or a text of another length where lower-casing moved bytes.
// `reference_at`: where the transaction's reference stands, if anywhere.
Confirmation find_confirmation(std::string_view norm, std::string_view lower,
                               const Sentences& sentences, const Amounts& amounts, size_t own,
                               size_t reference_at) {
  Confirmation out{own, sentences[own].end};
  // After the bank's sign-off only a figure or the reference read still belongs to it: a
  // sentence's own verb there ("Umepokea ujumbe huu kwa sababu …", you received this message
  // because …) speaks of something else.
  bool signed_off = false;
  for (size_t i = own + 1; i < sentences.size(); ++i) {
    const Span& s = sentences[i];
    bool reading = s.holds(reference_at);
    for (size_t k = 0; k < amounts.reports; ++k) {
      reading = reading || s.holds(amounts.reserved[k].begin);
    }
    if (!reading && (signed_off || !sentence_reports_movement(norm, lower, s))) {
      signed_off =
          signed_off || is_bank_sign_off(lower.size() == norm.size()
                                             ? lower.substr(s.begin, s.end - s.begin)
                                             : ascii_lower(norm.substr(s.begin, s.end - s.begin)));
      continue;
    }
    out.end = s.end;
  }
  return out;
}

// The kind the confirmation's own sentence says (the sentence of the money moved, with the
// sentence before it, which often holds the code and greeting), and the whole confirmation's
// only when that sentence has no telling word: a later sentence (an invitation to send or
// receive) never outweighs the confirmation's verb.
KindGuess confirmation_kind(std::string_view norm, const KeywordText& lower, bool mpesa,
                            const Sentences& sentences, size_t own) {
  if (lower.text().size() != norm.size()) return kind_of_text(lower, mpesa);
  // Forms whose parts a bank writes as sentences of their own (each account on its line, the
  // branch or the agent after the amount) are read whole.
  if (names_both_accounts(lower) || debited_at_branch(lower) || deposited_by_another(lower)) {
    return kind_of_text(lower, mpesa);
  }
  const Span span{own > 0 ? sentences[own - 1].begin : 0, sentences[own].end};
  if (span.begin == 0 && span.end >= norm.size()) return kind_of_text(lower, mpesa);
  const KindGuess guess =
      kind_of_text(KeywordText(lower.text().substr(span.begin, span.end - span.begin)), mpesa);
  return guess.from_keyword ? guess : kind_of_text(lower, mpesa);
}

// A bank's credit or debit mark beside the amount: "Dr. KES 2,500.00", "KES 2,500.00 CR on
// A/C …", "KES 21340.50 Cr to your Acc.": true for a credit. `at` is where the number begins.
std::optional<bool> credit_debit_mark(std::string_view norm, size_t at) {
  if (at > norm.size()) return std::nullopt;
  auto mark = [](std::string_view word) -> std::optional<bool> {
    while (!word.empty() && (word.back() == '.' || word.back() == ':' || word.back() == ')')) {
      word.remove_suffix(1);
    }
    if (!word.empty() && word.front() == '(') word.remove_prefix(1);
    if (ascii_iequals(word, "cr")) return true;
    if (ascii_iequals(word, "dr")) return false;
    return std::nullopt;
  };
  // The word before the number, past its currency.
  size_t end = at;
  while (end > 0 && norm[end - 1] == ' ') --end;
  size_t start = end;
  while (start > 0 && norm[start - 1] != ' ') --start;
  if (is_currency_code(norm.substr(start, end - start))) {
    end = start;
    while (end > 0 && norm[end - 1] == ' ') --end;
    start = end;
    while (start > 0 && norm[start - 1] != ' ') --start;
  }
  if (auto before = mark(norm.substr(start, end - start))) return before;
  // The word after the amount, past its number and currency (the amount may begin with either).
  size_t i = at;
  for (int word = 0; word < 3; ++word) {
    while (i < norm.size() && norm[i] == ' ') ++i;
    size_t stop = i;
    while (stop < norm.size() && norm[stop] != ' ') ++stop;
    const std::string_view next = norm.substr(i, stop - i);
    if (auto after = mark(next)) return after;
    const bool number = !next.empty() && ascii_digit(next.front());
    if (!number && !is_currency_code(next)) break;
    i = stop;
  }
  return std::nullopt;
}

std::optional<bool> bank_entry_way(const KeywordText& lower);

// The way a bank's passive verb on the owner's account says the money went ("Your account … has
// been debited with KES 5,000.00 … for Deposit on land", "has been credited with … for ATM CASH
// DEPOSIT"): true for in. Nothing where both verbs stand, or where the sum was credited to
// another ("has been credited to 2547… NAME").
std::optional<bool> bank_verb_way(const KeywordText& lower) {
  const bool debit = lower.has("debited");
  const bool credit = lower.has("credited");
  if (!debit && !credit) return bank_entry_way(lower);
  if (debit == credit) return std::nullopt;
  const std::string_view text = lower.text();
  const std::string_view verb = debit ? "debited"sv : "credited"sv;
  for (size_t at = text.find(verb); at != std::string_view::npos;
       at = text.find(verb, at + verb.size())) {
    const std::string_view before = text.substr(0, at);
    if (!before.ends_with("been ") && !before.ends_with("was ") && !before.ends_with("is ")) {
      continue;
    }
    if (credit && credited_elsewhere(text)) return std::nullopt;
    return credit;
  }
  return std::nullopt;
}

// A bank's noun for the entry on the account, where no verb says the way ("a credit has been
// made to your account … of UGX 500,000", "a credit of KES 2,000 has been effected", "a debit
// transaction of …"): true for money in, false for money out, nothing where it says neither or
// both.
std::optional<bool> bank_entry_way(const KeywordText& lower) {
  if (!lower.has("credit") && !lower.has("debit")) return std::nullopt;
  auto entry = [&](std::string_view noun) {
    for (std::string_view form : {"a # of "sv, "a # has been"sv, "a # was "sv, "a # transaction"sv,
                                  "a # entry"sv, "# entry of"sv}) {
      std::string phrase(form);
      phrase.replace(phrase.find('#'), 1, noun);
      if (lower.has(phrase)) return true;
    }
    return false;
  };
  const bool in = lower.has("credit") && entry("credit");
  const bool out = lower.has("debit") && entry("debit");
  if (in == out) return std::nullopt;
  return in;
}

// The other side's name and the owner's own note are no verb of the confirmation: money "from
// MOZZART WITHDRAWALS", "sent to RECEIVED ODHIAMBO", "sent to … for account received rent",
// "in reference to rent deposit", "(255694…) for deposit ya nyumba on …". Where words of a
// movement stand in them, the confirmation is read again with them blotted out, and that reading
// holds where it turns the direction. Kept out of line: most messages leave it at its first tests.
[[gnu::noinline]] std::optional<KindGuess> kind_without_names(std::string_view norm,
                                                              const KeywordText& lower, bool mpesa,
                                                              const Sentences& sentences,
                                                              size_t own, std::string_view payee,
                                                              KindGuess kind) {
  const std::string_view text = lower.text();
  if (text.size() != norm.size()) return std::nullopt;
  // A name or a note is short: the pairs of its bytes refuse most words at once.
  auto telling = [](std::string_view words) {
    const KeywordText said(words);
    return contains_any(said, {"withdraw", "deposit", "receiv", "credit", "debit", "sent", "paid",
                               "revers", "refund", "cash in", "cash out", "cash-in", "cashout",
                               "toa ", "weka", "pokea", "transfer", "own account", "you have"});
  };
  std::array<Span, 7> spans{};
  size_t count = 0;
  bool told = false;
  // A note runs to the next stop, line or date.
  auto add_note = [&](size_t from) {
    size_t end = std::min(text.size(), from + 60);
    for (std::string_view stop : {". "sv, ".\n"sv, "\n"sv, " on "sv, " tarehe "sv}) {
      end = std::min(end, text.find(stop, from));
    }
    spans[count++] = {from, end};
    // A note may also call the money a loan's repayment ("…,GRACE NABWIRE,loan repayment.").
    const std::string_view note = text.substr(from, end - from);
    told = told || telling(note) || contains(note, "repay");
  };
  // Most names hold no such word and stand before no "for"; they are not looked for.
  const std::string name = payee.size() >= 3 ? ascii_lower(payee) : std::string();
  const bool name_tells = !name.empty() && telling(name);
  // A note glued after the name needs a word that could turn the way: most texts hold none.
  const bool glued_note = (lower.has(",") || lower.has("(")) &&
                          contains_any(lower, {"withdraw", "deposit", "cash out", "cashout",
                                               "repay", "revers", "refund", "debit"});
  if (name_tells || (!name.empty() && (lower.has(" for ") || glued_note))) {
    if (const size_t at = text.find(name); at != std::string_view::npos) {
      const size_t name_end = at + name.size();
      if (name_tells) {
        spans[count++] = {at, name_end};
        told = true;
      }
      // The sender's note glued after the name by a comma or in brackets ("from
      // 2567…,BETPAWA UGANDA LTD,Withdrawal.", "from SPORTPESA TZ (Withdrawal)").
      if (name_end < text.size() && (text[name_end] == ',' || text[name_end] == ' ')) {
        const size_t mark = text[name_end] == ',' ? name_end : name_end + 1;
        if (mark + 1 < text.size() && (text[mark] == ',' || text[mark] == '(') &&
            ascii_letter(text[mark + 1])) {
          add_note(mark + 1);
        }
      }
      // What a send was for, after the receiver and their number.
      const size_t for_at = text.find(" for ", name_end);
      if (for_at != std::string_view::npos && for_at - name_end <= 48 &&
          text.substr(name_end, for_at - name_end).find(". ") == std::string_view::npos) {
        add_note(for_at + 5);
      }
    }
  }
  for (std::string_view mark :
       {"for account "sv, "in reference to "sv, "reason: "sv, "message from sender: "sv}) {
    if (!lower.has(mark)) continue;
    if (const size_t at = text.find(mark); at != std::string_view::npos) {
      add_note(at + mark.size());
    }
  }
  if (!told) return std::nullopt;
  std::string blotted(text);
  for (const Span& span : std::span(spans).first(count)) {
    for (size_t i = span.begin; i < span.end; ++i) {
      if (ascii_letter(blotted[i])) blotted[i] = 'z';
    }
  }
  const KindGuess read = confirmation_kind(norm, KeywordText(blotted), mpesa, sentences, own);
  if (!read.from_keyword || comes_in(read.kind) == comes_in(kind.kind)) return std::nullopt;
  return read;
}

// clean_payee_name of ASCII text, written into one string: there the only white space is
// ASCII's, the only letters without a capital are "a" to "z", and a word's first byte, being
// none of them, is its own capital.
std::string clean_ascii_name(std::string_view name) {
  auto trimmed = [](std::string_view s) {
    while (!s.empty() && space_byte(s.front())) s.remove_prefix(1);
    while (!s.empty() && space_byte(s.back())) s.remove_suffix(1);
    return s;
  };
  std::string_view s = trimmed(name);
  while (!s.empty() && (s.back() == '.' || s.back() == ',' || s.back() == '-')) s.remove_suffix(1);
  // A dash that led the name to its slot ("from - PETER KAMAU") is none of it.
  while (!s.empty() && (s.front() == '-' || space_byte(s.front()))) s.remove_prefix(1);
  s = trimmed(s);
  if (std::any_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; })) {
    return std::string(s);
  }
  std::string out;
  out.reserve(s.size());
  bool word_start = true;
  bool part_start = true;
  bool initial = false;
  for (const char c : s) {
    if (space_byte(c)) {
      word_start = part_start = true;
      continue;
    }
    if (word_start && !out.empty()) out += ' ';
    out += part_start ? c : lower_ascii(c);
    word_start = false;
    const bool was_start = part_start;
    part_start = starts_name_part_after(c, initial, out.size() > 1 ? out[out.size() - 2] : '\0');
    initial = was_start && ascii_letter(c);
  }
  return out;
}

}  // namespace

std::optional<int64_t> parse_sms_number(std::string_view text) {
  std::string digits;
  digits.reserve(text.size());
  for (char c : text) {
    if (c == '.') break;
    if (c != ',') digits += c;
  }
  std::string_view rest = digits;
  if (!rest.empty() && rest.front() == '+') {
    rest.remove_prefix(1);
    if (!rest.empty() && rest.front() == '-') return std::nullopt;
  }
  if (rest.empty()) return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
  if (ec != std::errc() || end != rest.data() + rest.size()) return std::nullopt;
  return value;
}

int32_t parse_sms_year(std::string_view text) {
  std::string_view rest = text;
  if (!rest.empty() && rest.front() == '+') rest.remove_prefix(1);
  int32_t year = 0;
  auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), year);
  if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size()) return 2000;
  return year < 100 ? year + 2000 : year;
}

// Flattened: read for every message, its many small string calls would stay calls otherwise.
[[gnu::flatten]] std::string clean_payee_name(std::string_view name) {
  if (is_ascii(name)) return clean_ascii_name(name);
  std::string s = trim(name);
  while (!s.empty() && (s.back() == '.' || s.back() == ',' || s.back() == '-')) s.pop_back();
  s.erase(0, std::min(s.size(), s.find_first_not_of("- \t")));
  s = trim(s);
  if (has_letter_without_capital(s)) return s;
  std::string out;
  for (std::string_view word : split_at_white_space(s)) {
    if (!out.empty()) out += ' ';
    out += title_case_word(word);
  }
  return out;
}

bool sms_moves_money(std::string_view text) {
  const std::string norm = normalise(text);
  const std::string lower = to_lower(norm);
  const auto amount = read_amounts(SearchText(norm), KeywordText(lower)).amount;
  return amount && !amount->fee_alone;
}

bool has_sms_amount(std::string_view text) {
  const std::string norm_text = normalise(text);
  const SearchText norm(norm_text);
  // A currency's letters inside a code ("SH52TKQ7MZ confirmed.") make no amount.
  return find_amount_of(patterns().amount_currency_number, norm, {}, true) ||
         find_amount_of(patterns().amount_number_currency, norm, {}, true);
}

// The message without the marks it may be wrapped in when copied from a chat or a page
// ("\"QAB1CD2EF3 Confirmed. …\"", "> …", "• …"): none of them is part of it.
std::string_view without_quote_marks(std::string_view text) {
  auto blank = [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; };
  for (bool again = true; again && !text.empty();) {
    again = false;
    if (const char c = text.front(); blank(c) || c == '"' || c == '\'' || c == '>' || c == '*') {
      text.remove_prefix(1);
      again = true;
      continue;
    }
    // Every mark below opens with a byte beyond ASCII, which most messages never open with.
    if (static_cast<unsigned char>(text.front()) < 0x80) continue;
    for (std::string_view mark : {"\u201c"sv, "\u2018"sv, "\u00ab"sv, "\u2022"sv}) {
      if (text.starts_with(mark)) {
        text.remove_prefix(mark.size());
        again = true;
        break;
      }
    }
  }
  for (bool again = true; again && !text.empty();) {
    again = false;
    if (const char c = text.back(); blank(c) || c == '"') {
      text.remove_suffix(1);
      again = true;
      continue;
    }
    if (static_cast<unsigned char>(text.back()) < 0x80) continue;
    for (std::string_view mark : {"\u201d"sv, "\u00bb"sv}) {
      if (text.ends_with(mark)) {
        text.remove_suffix(mark.size());
        again = true;
        break;
      }
    }
  }
  return text;
}

namespace {

// What a word of a date and time stamp may be: no part of one, a part that names no day by
// itself (a weekday, a bare number, "at", "PM"), or a part that does (a date or a time in
// figures, a month's name, "today", "yesterday").
enum class StampWord { kNone, kPart, kDay };

// `word`: lower-cased, between blanks and commas.
StampWord stamp_word(std::string_view word) {
  static constexpr std::string_view kParts[] = {
      "at",     "am",      "pm",        "a.m",      "p.m",    "-",        "|",
      "monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
  static constexpr std::string_view kMonths[] = {"january",   "february", "march",    "april",
                                                 "may",       "june",     "july",     "august",
                                                 "september", "october",  "november", "december"};
  while (word.size() > 1 && word.back() == '.') word.remove_suffix(1);
  if (word.empty()) return StampWord::kNone;
  // Kiswahili "leo" (today), "jana" (yesterday).
  if (word == "today" || word == "yesterday" || word == "leo" || word == "jana") {
    return StampWord::kDay;
  }
  for (std::string_view part : kParts) {
    // A weekday's short name ("Sun", "Tue", "Wed").
    if (part == word || (part.size() >= 6 && word.size() >= 3 && part.starts_with(word))) {
      return StampWord::kPart;
    }
  }
  if (ascii_letter(word.front())) {
    for (std::string_view month : kMonths) {
      if (word.size() >= 3 && month.starts_with(word)) return StampWord::kDay;
    }
    return word == "sept" ? StampWord::kDay : StampWord::kNone;
  }
  // Figures: digits with the separators of a date or a time, maybe an ordinal's or the clock's
  // letters after them ("12th", "3:45pm").
  size_t end = 0;
  int groups = 0;
  char separator = 0;
  bool clock = false;
  while (end < word.size()) {
    if (!ascii_digit(word[end])) return StampWord::kNone;
    while (end < word.size() && ascii_digit(word[end])) ++end;
    ++groups;
    if (end == word.size() || std::string_view("/-.:").find(word[end]) == std::string_view::npos) {
      break;
    }
    if (word[end] == ':') {
      clock = true;
    } else if (!clock) {
      separator = word[end];
    }
    ++end;
  }
  const std::string_view letters = word.substr(end);
  if (!letters.empty() && letters != "am" && letters != "pm" && letters != "st" &&
      letters != "nd" && letters != "rd" && letters != "th") {
    return StampWord::kNone;
  }
  if (clock || separator == '/' || (separator != 0 && groups == 3)) return StampWord::kDay;
  return separator == 0 ? StampWord::kPart : StampWord::kNone;
}

// A clock time alone, maybe with its mark or its comma ("21:03", "3:45pm", "10:45:00,").
bool is_clock_word(std::string_view word) {
  const size_t figures = word.find_first_not_of("0123456789:");
  const std::string_view rest = word.substr(std::min(figures, word.size()));
  return figures > 0 && word.substr(0, figures).find(':') != std::string_view::npos &&
         std::all_of(rest.begin(), rest.end(),
                     [](char c) { return ascii_letter(c) || c == '.' || c == ','; });
}

// How long a stamp line is at most: a weekday, a month's whole name, a year and a clock time.
constexpr size_t kLongestStamp = 40;

// The words of a stamp line, lower-cased, with the weekdays and words of time left out: what
// names its day.
std::optional<std::string> stamp_day_words(std::string_view line) {
  if (line.size() > kLongestStamp) return std::nullopt;
  const std::string lower = ascii_lower(line);
  std::string day_words;
  bool names_day = false;
  size_t at = 0;
  while (at < lower.size()) {
    const size_t end = lower.find_first_of(" ,\t", at);
    const std::string_view word =
        std::string_view(lower).substr(at, (end == std::string::npos ? lower.size() : end) - at);
    at = end == std::string::npos ? lower.size() : end + 1;
    if (word.empty()) continue;
    const StampWord kind = stamp_word(word);
    if (kind == StampWord::kNone) return std::nullopt;
    if (kind == StampWord::kDay) names_day = true;
    // A clock time names the day's hour, never its year ("10 Dec 22:38").
    if ((!ascii_letter(word.front()) || kind == StampWord::kDay) && !is_clock_word(word)) {
      if (!day_words.empty()) day_words += ' ';
      day_words += word;
    }
  }
  if (!names_day) return std::nullopt;
  return day_words;
}

// The date a stamp line gives: its own, or the day it names relative to `today`; a day and
// month with no year are of the latest year that does not put them after `today`.
std::optional<Date> stamp_date(std::string_view line, const Date& today) {
  const std::optional<std::string> words = stamp_day_words(line);
  if (!words) return std::nullopt;
  if (contains(*words, "yesterday") || contains(*words, "jana")) return add_days(today, -1);
  if (contains(*words, "today") || contains(*words, "leo")) return today;
  // A clock time is no year ("Sun, 6 Dec, 21:03").
  std::string day_only;
  for (std::string_view word : split_words(line)) {
    if (is_clock_word(word)) continue;
    if (!day_only.empty()) day_only += ' ';
    day_only += word;
  }
  const std::string norm = normalise(day_only);
  if (auto d = find_date(SearchText(norm), today, false)) return d;
  // A day and month alone ("Tue, 12 Nov") read as a day named after "on".
  const std::string on_day = "on " + *words;
  return find_date(SearchText(on_day), today, false);
}

// A phone's mark of a forwarded message on the line above it ("Forwarded", "Forwarded
// message"): no word of the message.
std::string_view without_forward_mark(std::string_view text) {
  const size_t end = text.find('\n');
  if (end == std::string_view::npos) return text;
  std::string_view line = text.substr(0, end);
  while (!line.empty() && space_byte(line.front())) line.remove_prefix(1);
  while (!line.empty() && (space_byte(line.back()) || line.back() == ':')) line.remove_suffix(1);
  if (iequals_any(line, {"forwarded", "forwarded message", "forwarded sms", "fwd"})) {
    return text.substr(end + 1);
  }
  return text;
}

// A message with a phone's or an export's date and time stamp set aside from its first or last
// line ("12/11/2026 10:45", "Yesterday 14:02", "Dec 12, 2026, 3:45 PM").
struct Stamped {
  std::string_view message;
  std::string_view stamp;
};

Stamped without_stamp(std::string_view text) {
  Stamped out{text, {}};
  const size_t first_end = text.find('\n');
  if (first_end == std::string_view::npos) return out;
  if (is_time_stamp(text.substr(0, first_end))) {
    return {text.substr(first_end + 1), text.substr(0, first_end)};
  }
  const size_t last_begin = text.rfind('\n') + 1;
  if (is_time_stamp(text.substr(last_begin))) {
    return {text.substr(0, last_begin - 1), text.substr(last_begin)};
  }
  return out;
}

}  // namespace

bool is_time_stamp(std::string_view line) {
  // Trimmed in place: a paste asks this of every line, most of them long.
  while (!line.empty() && space_byte(line.front())) line.remove_prefix(1);
  while (!line.empty() && space_byte(line.back())) line.remove_suffix(1);
  return stamp_day_words(line).has_value();
}

namespace {

// The text with a blank put between a small letter and a currency's code in capitals that starts
// an amount ("ofKES 449.00", "ofUGX5,000"); nothing when no such code is glued.
std::optional<std::string> with_glued_currencies_apart(std::string_view text) {
  std::string out;
  size_t copied = 0;
  for (size_t i = 1; i < text.size(); ++i) {
    if (!(text[i - 1] >= 'a' && text[i - 1] <= 'z') || !(text[i] >= 'A' && text[i] <= 'Z')) {
      continue;
    }
    // The code's letters (four at most, "Kshs"), then its number, maybe after a stop or a blank.
    size_t after = i;
    while (after < text.size() && after < i + 4 && ascii_letter(text[after])) ++after;
    if (!is_currency_code(text.substr(i, after - i))) continue;
    while (after < text.size() && (text[after] == '.' || text[after] == ' ')) ++after;
    if (after < text.size() && ascii_digit(text[after])) {
      out.append(text, copied, i - copied);
      out += ' ';
      copied = i;
    }
  }
  if (copied == 0) return std::nullopt;
  out.append(text, copied);
  return out;
}

// Airtime bought or sent that Kiswahili calls "salio" (credit), the word a balance is given by
// too: "Umenunua salio la Tsh 1,000", "Umejiongezea salio la Tsh 500", "Umemtumia 0689… salio
// la Tsh 500". The text with that word said as airtime ("muda wa maongezi"), where the amount
// was taken for a balance.
std::optional<std::string> with_airtime_called_salio(std::string_view text) {
  const std::string lower = ascii_lower(text);
  for (size_t at = lower.find("salio"); at != std::string::npos; at = lower.find("salio", at + 5)) {
    const std::string_view before = std::string_view(lower).substr(0, at);
    const bool bought = before.ends_with("nunua ") || before.ends_with("ununuzi wa ") ||
                        before.ends_with("ongeza ") || before.ends_with("ongezea ");
    // Sent to another's number: "umemtumia 0689214306 salio la".
    const size_t sent = before.rfind("umemtumia ");
    const bool given = sent != std::string_view::npos && at - sent <= 32 &&
                       before.substr(sent).find_first_of(".,") == std::string_view::npos;
    if (bought || given) {
      std::string said(text);
      said.replace(at, 5, "muda wa maongezi");
      return said;
    }
  }
  return std::nullopt;
}

// A full stop glued to the next sentence's capitals ("Confirmed.HALIMA SEIF has received", "to
// Centenary Bank.TX Charge"), or a code's to the currency of the next amount ("TID
// 142301857462.UGX50,000"): a blank put after the stop, as a sentence is written. A stop between
// capitals or digits ("J.K.", "MP260102.1234.Q50000") joins the parts of one word.
std::string with_blanks_after_glued_stops(std::string text) {
  auto capital = [](char c) { return c >= 'A' && c <= 'Z'; };
  for (size_t dot = text.find('.'); dot != std::string::npos; dot = text.find('.', dot + 1)) {
    if (dot == 0 || dot + 1 >= text.size() || !capital(text[dot + 1])) continue;
    const char before = text[dot - 1];
    const bool word = before >= 'a' && before <= 'z';
    const bool currency =
        ascii_digit(before) && is_currency_code(std::string_view(text).substr(dot + 1, 3));
    if (word || currency) text.insert(dot + 1, 1, ' ');
  }
  return text;
}

// A sentence appended to the confirmation with no full stop before it ("… was successful Save
// with Ziidi", "… Bal UGX 30,702\nDial *165# to get a loan", "… 17:09 Your loan limit is …"): a
// stop put before its opening, a word in its own capital followed by what it goes on with, as a
// new sentence begins; a name that opens with such a word ("Kopa Haraka") is left whole. Calls to
// act, offers and limits, reminders, tariffs, warnings and thanks.
std::string with_stops_before_adverts(std::string text) {
  static constexpr std::pair<std::string_view, std::string_view> kOpenings[] = {
      {"Save", "with "},      {"Save", "& "},      {"Save", "and "},
      {"Save", "on "},        {"Dial", "*"},       {"Download", ""},
      {"Get", "a "},          {"Get", "up "},      {"Get", "the "},
      {"Earn", ""},           {"Borrow", ""},      {"Click", ""},
      {"Pakua", "App "},      {"Piga", "*"},       {"Kopa", ""},
      {"Kanda", "*"},         {"Win", "up "},      {"Shinda", ""},
      {"Send", "using "},     {"Thank", "you "},   {"Asante", "kwa "},
      {"Murakoze", ""},       {"Webale", ""},      {"Your", "loan "},
      {"Your", "overdraft "}, {"Your", "Fuliza "}, {"Remember", ""},
      {"Kumbuka", ""},        {"Sending", ""},     {"Kutuma", ""},
      {"Ushobora", ""},       {"Osobola", ""},     {"Nunua", ""},
      {"If", "you "},         {"Usitoe", ""},      {"Never", "share "},
      {"Rate", "our "},       {"Buy", ""},         {"To", "buy "},
      {"To", "check "},       {"To", "get "},      {"Visit", ""},
      {"Enjoy", ""},          {"Reply", ""},       {"Tap", ""}};
  // The openings that begin with each capital, as bits in the order of kOpenings: a word is
  // compared with its own capital's few only.
  static constexpr std::array<uint64_t, 26> kOpeningsOf = [] {
    static_assert(std::size(kOpenings) <= 64);
    std::array<uint64_t, 26> of{};
    for (size_t o = 0; o < std::size(kOpenings); ++o) {
      of[static_cast<size_t>(kOpenings[o].first[0] - 'A')] |= uint64_t{1} << o;
    }
    return of;
  }();
  // The next blank before a capital, eight places at a time: most blanks stand before small
  // letters, digits or other blanks.
  auto blank_before_capital = [&](size_t from) {
    size_t i = from;
    for (; i + 9 <= text.size(); i += 8) {
      uint64_t here;
      uint64_t next;
      std::memcpy(&here, text.data() + i, 8);
      std::memcpy(&next, text.data() + i + 1, 8);
      if (const uint64_t found = bytes_equal(here, ' ') & bytes_within(next, 'A', 'Z')) {
        return i + static_cast<size_t>(std::countr_zero(found)) / 8;
      }
    }
    for (; i + 1 < text.size(); ++i) {
      if (text[i] == ' ' && text[i + 1] >= 'A' && text[i + 1] <= 'Z') return i;
    }
    return std::string::npos;
  };
  for (size_t at = blank_before_capital(0); at != std::string::npos;
       at = blank_before_capital(at + 1)) {
    const size_t word = at + 1;
    if (at == 0) continue;
    if (const char before = text[at - 1]; before == '.' || before == '!' || before == '?' ||
                                          before == ':' || before == ',' || before == ';') {
      continue;
    }
    const std::string_view rest = std::string_view(text).substr(word);
    // Every opening is a capital and small letters: a word in capitals (most names) is none.
    if (rest.size() < 3 || rest[1] < 'a' || rest[1] > 'z') continue;
    const size_t length = std::min(rest.find(' '), rest.size());
    for (uint64_t openings = kOpeningsOf[static_cast<size_t>(rest[0] - 'A')]; openings != 0;
         openings &= openings - 1) {
      const auto& [opening, next] = kOpenings[std::countr_zero(openings)];
      if (opening.size() != length || rest.size() <= length + 1 || !rest.starts_with(opening)) {
        continue;
      }
      // Where any word may follow, a word in its own capital, other than a currency, goes on a
      // name ("your Kopa Haraka Balance").
      const std::string_view after = rest.substr(opening.size() + 1);
      const bool name_goes_on = next.empty() && after.size() > 1 && after[0] >= 'A' &&
                                after[0] <= 'Z' && after[1] >= 'a' && after[1] <= 'z' &&
                                !is_currency_code(after.substr(0, after.find(' ')));
      if (after.starts_with(next) && !name_goes_on) {
        text.insert(at, 1, '.');
        ++at;
        break;
      }
    }
  }
  return text;
}

// A phone's link to open a long message whole ("… of Buy Bundle\nShow more"), copied after it, or
// its button to copy one, on a line of its own before or after it ("Copy\n…"): no word of the
// message.
std::string_view without_phone_link(std::string_view text) {
  if (text.size() > 5 && ascii_iequals(text.substr(0, 4), "copy"sv)) {
    size_t end = 4;
    while (end < text.size() && (text[end] == ' ' || text[end] == '\r')) ++end;
    if (end < text.size() && text[end] == '\n') text.remove_prefix(end + 1);
  }
  while (!text.empty() && space_byte(text.back())) text.remove_suffix(1);
  // Most messages end with a stop or a digit: refused by their last byte.
  if (text.empty() || std::string_view("eEsSyY").find(text.back()) == std::string_view::npos) {
    return text;
  }
  if (text.size() > 5 && text[text.size() - 5] == '\n' &&
      ascii_iequals(text.substr(text.size() - 4), "copy"sv)) {
    return text.substr(0, text.size() - 5);
  }
  for (std::string_view link : {"show more"sv, "read more"sv, "see more"sv, "show less"sv}) {
    if (text.size() > link.size() && space_byte(text[text.size() - link.size() - 1]) &&
        ascii_iequals(text.substr(text.size() - link.size()), link)) {
      return text.substr(0, text.size() - link.size());
    }
  }
  return text;
}

// MTN Rwanda closes its messages with the language's mark ("… *EN#", "… *KR#"): what is pasted
// after it (an advert, a help line) is no part of the message.
// A mark with nothing of a message before it ("Dear Customer, *EN#Your payment …") closed the one
// before, and opens none.
std::string_view up_to_closing_mark(std::string_view text) {
  for (std::string_view mark : {"*EN#"sv, "*KR#"sv}) {
    for (size_t at = text.find(mark); at != std::string_view::npos; at = text.find(mark, at + 1)) {
      const std::string_view before = text.substr(0, at);
      if (std::any_of(before.begin(), before.end(), ascii_digit)) {
        return text.substr(0, at + mark.size());
      }
    }
  }
  return text;
}

// A message copied with the name it was sent under before it, on its own line or before a colon
// ("MPESA\n…", "M-PESA: BH4M20D75X Imethibitishwa…", "From: Airtel Money\n…", "[MTN MoMo] …"):
// the message after it, and the service the name is, when the books know it.
struct SenderTagged {
  std::string_view message;
  std::optional<std::string_view> provider;  // none when no sender's name stood there
  // A stamp on the sender's line after its name ("M-PESA, 24/7/23 10:37").
  std::string_view stamp;
};

// The names messages are sent under, each with the service it is; longer names before the
// shorter ones they begin with.
constexpr std::pair<std::string_view, std::string_view> kSenders[] = {
    {"m-pesa", "M-PESA"},
    {"mpesa", "M-PESA"},
    {"airtel money", "Airtel Money"},
    {"airtelmoney", "Airtel Money"},
    {"mtn momo", "MTN MoMo"},
    {"mtnmobmoney", "MTN MoMo"},
    {"mobilemoney", "MTN MoMo"},
    {"m-money", "MTN MoMo"},
    {"momo", "MTN MoMo"},
    {"selcom pesa", ""},
    {"selcom", ""},
    {"tigo pesa", ""},
    {"tigopesa", ""},
    {"mixx by yas", ""},
    {"halopesa", ""},
    {"azampesa", ""}};

SenderTagged without_sender_tag(std::string_view text) {
  size_t at = 0;
  while (at < text.size() && space_byte(text[at])) ++at;
  // Most messages open with no sender's name: refused by their first byte.
  if (at >= text.size() ||
      std::string_view("[FfSsMmAaTtHh").find(text[at]) == std::string_view::npos) {
    return {text, {}};
  }
  const bool bracket = at < text.size() && text[at] == '[';
  if (bracket) ++at;
  for (std::string_view label : {"from:"sv, "sender:"sv}) {
    if (ascii_iequals(text.substr(at, label.size()), label)) {
      at += label.size();
      while (at < text.size() && text[at] == ' ') ++at;
      break;
    }
  }
  for (const auto& [name, provider] : kSenders) {
    if (!ascii_iequals(text.substr(at, name.size()), name)) continue;
    size_t end = at + name.size();
    if (bracket) {
      if (end >= text.size() || text[end] != ']') return {text, {}};
      ++end;
    }
    // The phone's list may write the message's time on the sender's line.
    if (!bracket && end < text.size() && (text[end] == ',' || text[end] == ' ')) {
      const size_t line_end = std::min(text.find('\n', end), text.size());
      const std::string_view rest = text.substr(end + 1, line_end - end - 1);
      if (line_end < text.size() && is_time_stamp(rest)) {
        return {text.substr(line_end + 1), std::string_view(provider), rest};
      }
    }
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
    const bool own_line = end < text.size() && (text[end] == '\n' || text[end] == '\r');
    const bool colon = end < text.size() && text[end] == ':';
    if (!own_line && !colon && !bracket) return {text, {}};
    if (colon) ++end;
    while (end < text.size() && space_byte(text[end])) ++end;
    if (end >= text.size()) return {text, {}};
    return {text.substr(end), std::string_view(provider)};
  }
  return {text, {}};
}

}  // namespace

bool is_sender_line(std::string_view line) {
  while (!line.empty() && space_byte(line.front())) line.remove_prefix(1);
  while (!line.empty() && (space_byte(line.back()) || line.back() == ':')) line.remove_suffix(1);
  if (line.size() > 2 && line.front() == '[' && line.back() == ']') {
    line = line.substr(1, line.size() - 2);
  }
  return std::any_of(std::begin(kSenders), std::end(kSenders),
                     [&](const auto& sender) { return ascii_iequals(line, sender.first); });
}

// A list of past movements ("Mini Statement: …", "Your last 3 transactions: 1. …"): a record of
// what moved before, each movement with its own message, headed as such before its first sum and
// naming more than one. None of it moves money now.
bool lists_past_movements(const SearchText& norm, const KeywordText& lower,
                          const Amounts& amounts) {
  if (!contains_any(lower, {"mini", "last", "recent", "history"})) return false;
  const std::string_view text = lower.text();
  size_t heading = std::string_view::npos;
  for (std::string_view form :
       {"mini statement"sv, "mini-statement"sv, "ministatement"sv, "recent transactions"sv,
        "transaction history"sv, "transactions history"sv}) {
    heading = std::min(heading, text.find(form));
  }
  // "last transactions", "last 5 transactions", "last five txns".
  for (std::string_view noun : {" transactions"sv, " txns"sv}) {
    for (size_t at = text.find(noun); at != std::string_view::npos; at = text.find(noun, at + 1)) {
      const std::string_view before = text.substr(at > 14 ? at - 14 : 0, std::min<size_t>(at, 14));
      if (contains(before, "last ")) heading = std::min(heading, at);
    }
  }
  if (!amounts.amount || heading > amounts.amount->at) return false;
  int sums = 0;
  for (const Pattern* p :
       {&patterns().amount_currency_number, &patterns().amount_number_currency}) {
    each_match(*p, norm, [&](const Span& span, std::string_view) {
      if (std::none_of(amounts.reserved.begin(), amounts.reserved.end(),
                       [&](const Span& r) { return r.holds(span.begin); })) {
        ++sums;
      }
    });
  }
  return sums >= 2;
}

// A savings or investment fund's own word on the owner's money it received ("Dear Member, your
// deposit of UGX 100,000 to KAWEMPE SAVINGS FUND has been received", "Your contribution of KES
// 1,000 to Jijenge Fund has been received"): the wallet or bank the money left reports that
// movement in its own message.
bool fund_notice(const KeywordText& lower) {
  return contains_any(lower, {"fund", "sacco", "unit trust"}) &&
         contains_any(lower, {"your contribution", "your deposit of", "your investment of",
                              "your savings deposit"}) &&
         contains_any(lower, {"been received", "was received", "we have received", "we received",
                              "units allo"});
}

// Where the closing lines that send the owner elsewhere begin, after `from` ("For any enquiries
// call …", "… or write to CARE DESK", "Reply STOP to end alerts", "To unsubscribe …"): no
// other side of the movement is named there. The text's end when there are none.
size_t closing_lines_at(const KeywordText& lower, size_t from) {
  const std::string_view text = lower.text();
  if (!contains_any(lower, {"enquir", "inquir", "quer", "stop", "subscribe", "opt out", "opt-out",
                            "assistance", "more information"})) {
    return text.size();
  }
  size_t at = text.size();
  for (std::string_view closing :
       {"for any enquir"sv, "for enquir"sv, "for all enquir"sv, "for any inquir"sv, "for inquir"sv,
        "for any quer"sv, "for queries"sv, "for assistance"sv, "for more information"sv,
        "reply stop"sv, "sms stop"sv, "text stop"sv, "send stop"sv, "to stop these"sv,
        "to unsubscribe"sv, "to opt out"sv, "to opt-out"sv}) {
    for (size_t found = text.find(closing, from); found < at;
         found = text.find(closing, found + 1)) {
      if (found == 0 || !ascii_letter(text[found - 1])) {
        at = found;
        break;
      }
    }
  }
  return at;
}

// The message as the category guess reads it: without the provider's own charges (its fee, tax
// and levy, each to the end of its sentence, as in "Fee: UGX 1,500, Tax: UGX 250." or "The total
// fee is UGX 1,750 inclusive of 0.5 percent tax."), whose words say what the provider took, never
// what the money went to. `text` is the message as read, in either case; the sentence of the
// money moved keeps all but the charges' own words.
std::string without_charges(std::string_view text, const Amounts& amounts) {
  std::string out(text);
  const size_t moved = amounts.amount ? amounts.amount->at : std::string::npos;
  auto blank = [&](const Span& charge) {
    if (charge.begin >= out.size()) return;
    size_t end = sentence_end(text, charge.begin);
    if (charge.begin <= moved && moved < end) end = charge.end;
    end = std::min(end, out.size());
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(charge.begin),
              out.begin() + static_cast<std::ptrdiff_t>(end), ' ');
  };
  if (amounts.fee.span) blank(*amounts.fee.span);
  for (const Span& tax : amounts.taxes) blank(tax);
  return out;
}

std::optional<ParsedMovement> parse_momo_sms(const Date& today, std::string_view text) {
  // A stamp pasted with the message is no part of it: its date stands in only for a message
  // that names none.
  // The sender's name and the stamp stand in either order above the message.
  Stamped stamped = without_stamp(without_forward_mark(without_quote_marks(text)));
  SenderTagged tagged = without_sender_tag(stamped.message);
  if (stamped.stamp.empty() && !tagged.stamp.empty()) stamped.stamp = tagged.stamp;
  if (stamped.stamp.empty() && tagged.provider) {
    const Stamped again = without_stamp(tagged.message);
    stamped.stamp = again.stamp;
    tagged.message = again.message;
  }
  const std::string whole_text = with_stops_before_adverts(with_blanks_after_glued_stops(
      normalise(without_quote_marks(without_phone_link(up_to_closing_mark(tagged.message))))));
  if (whole_text.empty()) return std::nullopt;
  const std::string whole_lower_text = to_lower(whole_text);
  const KeywordText whole_lower(whole_lower_text);
  // Everything is read from the confirmation: the message without a greeting before its code
  // and without the sentences appended after it. Only whether the message invites a reply or a
  // dial code, or waits for an approval, is read from all of it. Both ends are bounds on the
  // one normalised text, never copies of it.
  const size_t greeting = greeting_end(whole_text);
  const std::string_view body = std::string_view(whole_text).substr(greeting);
  // A greeting is ASCII: its lower case takes its bytes' places.
  const std::string_view body_lower = std::string_view(whole_lower_text).substr(greeting);
  MaybeKeywordText greeted_words;
  if (greeting > 0) greeted_words.emplace(body_lower);
  const KeywordText& body_words = greeted_words ? *greeted_words : whole_lower;
  const SearchText body_search(body);

  Amounts amounts = read_amounts_past_notes(body, body_search, body_words);
  if (!amounts.amount) {
    // A currency glued to the word before it ("a purchase ofKES 449.00") is read apart.
    if (auto apart = with_glued_currencies_apart(text)) {
      auto read = parse_momo_sms(today, *apart);
      if (read) read->raw = trim(text);
      return read;
    }
    if (auto airtime = body_words.has("salio") ? with_airtime_called_salio(text) : std::nullopt) {
      auto read = parse_momo_sms(today, *airtime);
      if (read) read->raw = trim(text);
      return read;
    }
    return std::nullopt;
  }
  if (lists_past_movements(body_search, body_words, amounts) || fund_notice(body_words)) {
    return std::nullopt;
  }
  const Sentences sentences(body);
  size_t own = sentences.holding(amounts.amount->at);
  // The confirmation's own sentence is the first that names the money moved: an amount written
  // with its number first, or in a bank's own words, may stand before the first written with
  // its currency first.
  std::optional<MovedAmount> earlier;
  if (own > 0 && !amounts.amount->bare) {
    const SearchText before(body_search, sentences[own].begin);
    if (amounts.amount->currency_first) {
      earlier = find_amount_of(patterns().amount_number_currency, before, amounts.reserved);
    }
    if (!earlier) earlier = find_bare_amount(before, body_words);
    if (earlier) own = sentences.holding(earlier->at);
  }
  std::optional<std::string> reference = reference_of(body_search, body_words);
  const Confirmation confirmation =
      find_confirmation(body, body_lower, sentences, amounts, own,
                        reference ? body.find(*reference) : std::string_view::npos);
  // The first amount written with its currency first, where it stands after the confirmation.
  if (amounts.amount->at >= confirmation.end) amounts.amount = earlier;
  if (!amounts.amount) return std::nullopt;

  const bool cut = confirmation.end < body.size();
  std::optional<SearchText> cut_search;
  std::string cut_lower_text;
  MaybeKeywordText cut_words;
  if (cut) {
    cut_search.emplace(body_search, confirmation.end);
    const bool same_places = body_lower.size() == body.size();
    cut_words.emplace(same_places ? body_lower.substr(0, confirmation.end)
                                  : std::string_view(cut_lower_text = to_lower(*cut_search)));
  }
  const SearchText& norm = cut ? *cut_search : body_search;
  const KeywordText& lower = cut ? *cut_words : body_words;

  ParsedMovement out;
  // The confirmation's own service decides how it is read; the service reported may also be
  // the one a sentence after it signs with, where the confirmation names none.
  // A bank's signature after the confirmation makes it the bank's, read from the account's side.
  const bool bank_signed = cut && signed_by_bank(whole_lower);
  // The name it was sent under says whose message it is, before any mark of a service's form.
  const std::string own_provider = bank_signed       ? ""
                                   : tagged.provider ? std::string(*tagged.provider)
                                                     : provider_of_text(norm, lower);
  const bool mpesa = own_provider == "M-PESA";
  out.provider = own_provider;
  if (cut && out.provider.empty() && !bank_signed) {
    out.provider = provider_of_text(whole_text, whole_lower);
  }
  if (cut && !out.provider.empty() && whole_lower.has("bank") && bank_names_itself(whole_lower)) {
    out.provider.clear();
  }
  const std::optional<KindGuess> agents = float_kind(lower);
  KindGuess kind = agents ? *agents : confirmation_kind(norm, lower, mpesa, sentences, own);
  // The other side is named before any closing lines; they are read only where there are some.
  const size_t closing = lower.text().size() == norm.size()
                             ? closing_lines_at(lower, amounts.amount->at)
                             : norm.size();
  std::optional<SearchText> before_closing_search;
  MaybeKeywordText before_closing_words;
  if (closing < norm.size()) {
    before_closing_search.emplace(norm, closing);
    before_closing_words.emplace(lower.text().substr(0, closing));
  }
  const SearchText& party_norm = before_closing_search ? *before_closing_search : norm;
  const KeywordText& party_lower = before_closing_words ? *before_closing_words : lower;
  std::string payee = payee_of_text(party_norm, party_lower, mpesa);
  if (!agents) {
    if (auto freed = kind_without_names(norm, lower, mpesa, sentences, own, payee, kind)) {
      kind = *freed;
    }
  }
  // The way said by structure, before any word: 1 in, -1 out, 0 unsaid. A plus sign, or a
  // bank's "Cr"/"Dr" beside the amount, outranks a bank's passive verb.
  int way = 0;
  if (!agents) {
    if (const std::optional<bool> verb = bank_verb_way(lower)) way = *verb ? 1 : -1;
  }
  if (amounts.amount->positive) way = 1;
  // Read in the whole body: "KES 21340.50 Cr to your Acc." ends a sentence before "Cr". Most
  // texts hold neither mark, as their pairs of bytes tell at once.
  if (const std::optional<bool> marked = body_words.may_have("cr") || body_words.may_have("dr")
                                             ? credit_debit_mark(body, amounts.amount->at)
                                             : std::nullopt) {
    way = *marked ? 1 : -1;
  }
  if (way != 0) {
    const bool in = way > 0;
    if (comes_in(kind.kind) != in) {
      // The narration turned it: the kind keeps whether it moved between the owner's places.
      const bool transfer =
          kind.kind == ImportKind::TransferIn || kind.kind == ImportKind::TransferOut;
      kind.kind = in ? (transfer ? ImportKind::TransferIn : ImportKind::Income)
                     : (transfer ? ImportKind::TransferOut : ImportKind::Expense);
    }
  }
  if (amounts.amount->negative && kind.kind != ImportKind::TransferOut) {
    kind = {ImportKind::Expense, true};
  } else if ((amounts.amount->bare || amounts.amount->positive) && !kind.from_keyword) {
    // A sender that signs the money taken leaves the money received unsigned; a plus sign says
    // it came in.
    kind = {ImportKind::Income, true};
  } else if (!amounts.amount->negative && kind.kind != ImportKind::Income &&
             kind.kind != ImportKind::TransferIn && signed_by_account(lower, amounts.amount->at)) {
    // The same in a bank's words with a currency, where no verb backs the sign's absence; the
    // narration after the balance may say what came in ("(Cash Deposit/…)").
    kind = {ImportKind::Income, false};
  }
  // A withdrawal said in a sentence of its own, with the pocket's balance in the next.
  if (kind.kind == ImportKind::TransferOut && lower.has("withdrawn") &&
      withdrawn_from_pocket(lower)) {
    kind = {ImportKind::TransferIn, true};
  }
  // The charge for a withdrawal or a deposit ("debited with TZS 1500 for ATM CASH WITHDRAWAL
  // FEE") is paid to the bank: nothing moved between the owner's places.
  if (kind.kind == ImportKind::TransferOut && names_charge(payee)) {
    kind = {ImportKind::Expense, true};
  }
  if (cut) {
    // The code may close the message after what the confirmation's own words report.
    reference = reference_of(norm, lower);
    if (!reference) reference = code_confirmed_later(body_search, body_words);
  }
  // A code or a new balance beside the amount marks a movement: then only a notice of its own
  // class gives nothing. A balance said after the amount is the balance the movement left ("…
  // has been debited from your A/C …. Avail Bal: KES 12,460.00"); a balance answer names none
  // but its balances.
  const bool evidenced =
      reference.has_value() ||
      (amounts.balance.value &&
       (reports_new_balance(lower) ||
        (amounts.balance.span && amounts.balance.span->begin > amounts.amount->at)));
  std::optional<std::string_view> own_text;
  std::optional<std::string_view> own_sentence;
  if (lower.text().size() == norm.size()) {
    Span sentence = sentences[own];
    own_text = lower.text().substr(0, sentence.end);
    if (norm[sentence.begin] == ' ') ++sentence.begin;
    if (evidenced) {
      own_sentence = lower.text().substr(sentence.begin, sentence.end - sentence.begin);
    }
    // The amount's own sentence first: an offer, a limit, a reminder or a tariff that holds the
    // only amount moved ("New M-PESA balance is Ksh22.00. Borrow up to UGX 500,000 on MoKash.")
    // makes a notice, whatever code or balance stands beside it.
    if (evidenced && offers_only(lower.text().substr(sentence.begin, sentence.end - sentence.begin),
                                 lower, kind)) {
      return std::nullopt;
    }
  }
  const bool reports_more = cut && (confirmation.end > sentences[own].end ||
                                    sentence_reports_movement(body, body_lower, sentences[own]));
  if (moves_no_money(lower, whole_lower, kind, evidenced, own_text, reports_more, own_sentence)) {
    return std::nullopt;
  }
  out.raw = trim(text);
  out.kind = kind.kind;
  out.amount = amounts.amount->value;
  out.fee = amounts.fee.value.value_or(0);
  out.balance = amounts.balance.value;

  if (auto party = labelled_party(party_norm, party_lower, comes_in(kind.kind))) {
    payee = tidy_payee(std::move(party), party_norm, party_lower, mpesa);
  }
  out.payee = std::move(payee);
  if (names_no_one(out.payee)) out.payee.clear();
  if (out.payee.empty() && lower.text().size() == norm.size()) {
    if (auto narration = narration_after_balance(party_norm, party_lower.text())) {
      out.payee = clean_payee_name(*narration);
    }
  }
  // Interest paid on the owner's savings names the pocket it went to, which is no other side.
  if (kind.kind == ImportKind::Income && names_own_loan_or_savings(out.payee) &&
      contains_any(lower, {"inyungu", "interest"})) {
    out.payee.clear();
  }
  if (auto account = own_account_name(norm, lower);
      account && (savings_to_wallet(lower) || wallet_to_savings(lower) || loan_to_wallet(lower))) {
    out.payee = *account;
  }
  // The wallet's own name in its own message ("repaid from M-PESA") names no other side.
  if (!own_provider.empty() && is_wallet_alone(out.payee) &&
      ascii_lower(out.payee).find(own_provider == "M-PESA" ? "pesa" : ascii_lower(own_provider)) !=
          std::string::npos) {
    out.payee.clear();
  }
  // A bank's money taken from or sent to a wallet that it names alone, with no one's number
  // ("Deposit TZS … from MPESA."), moves between the owner's account and their wallet: no other
  // side is named. A wallet with a phone number after it may be anyone's.
  // So does a wallet's number the owner moved money from into their account, with no name after
  // it.
  if (own_provider.empty() && is_wallet_alone(out.payee) && speaks_of_account(norm, lower) &&
      (!wallet_with_number(lower, ascii_lower(out.payee)) ||
       wallet_to_owners_account(lower.text()))) {
    out.payee.clear();
    if (out.kind == ImportKind::Expense) out.kind = ImportKind::TransferOut;
    if (out.kind == ImportKind::Income) out.kind = ImportKind::TransferIn;
  }
  // Money between the wallet and a bank moves between the owner's own places; a bank's transfer
  // that names both accounts has said already whether the one credited is the owner's wallet or
  // another's account at the bank it names.
  // A bank's charge named with the bank's word ("BANK STATEMENT FEE") is paid to it.
  const bool own_place =
      (names_bank(out.payee) && !names_both_accounts(lower) && !names_charge(out.payee)) ||
      names_own_loan_or_savings(out.payee);
  if (out.kind == ImportKind::Income && own_place) out.kind = ImportKind::TransferIn;
  if (out.kind == ImportKind::Expense &&
      (own_place || contains_any(lower, {"to own account", "bank payment", "to bank account"}))) {
    out.kind = ImportKind::TransferOut;
  }
  // A bank's send to a wallet's number that names no one went to the owner's own wallet.
  if (out.kind == ImportKind::Expense && (out.payee.empty() || is_wallet_alone(out.payee)) &&
      sent_to_bare_number(lower)) {
    out.kind = ImportKind::TransferOut;
    out.payee.clear();
  }
  // The other side named with the owner's own greeted name is the owner's account elsewhere.
  if (names_greeted_owner(out.payee, greeted_name(whole_lower.text()))) {
    if (out.kind == ImportKind::Expense) out.kind = ImportKind::TransferOut;
    if (out.kind == ImportKind::Income) out.kind = ImportKind::TransferIn;
  }
  // A move between the owner's places named only by their kinds ("Wallet to Bank transfer of
  // …"): no other side. A bank named alone ("sent to business Bank") is one.
  if (own_place) {
    if (const std::optional<size_t> kinds =
            words_among(out.payee, {"bank", "wallet", "transfer", "account", "mobile"});
        kinds && *kinds >= 2) {
      out.payee.clear();
    }
  }
  // The owner's own card is no other side.
  if (out.kind == ImportKind::TransferOut && sends_to_own_card(lower)) out.payee.clear();
  // The paybill's number after a bank's short name is no part of its name.
  if (const size_t blank = out.payee.find(' ');
      blank != std::string::npos && bank_short_name(between_blanks(out.payee))) {
    size_t keep = blank;
    const std::string said = ascii_lower(out.payee) + " ";
    for (std::string_view two : kTwoWordBanks) {
      if (said.starts_with(two)) keep = two.size() - 1;
    }
    out.payee.resize(keep);
  }
  // Kiswahili "muda wa maongezi" (talk time), "mjazo" (top-up); Kinyarwanda "inite"; a line's
  // "Top up of UGX … for 07…".
  if (out.payee.empty() &&
      contains_any(lower, {"airtime", "muda wa maongezi", "inite ya", "ama inite", "mjazo",
                           "top up of", "recharge request"})) {
    out.payee = "Airtime";
  }
  // A withdrawal that names no agent; other moves between own accounts name their account.
  if (out.payee.empty() && out.kind == ImportKind::TransferOut && says_withdrawal(lower)) {
    out.payee = "Cash withdrawal";
  }

  // A code that only stands at the start, with no label, names the movement but is no mark
  // of one (a reminder may open with its loan's code).
  out.reference = reference ? reference : leading_code(norm);

  // A Kenyan message that no wallet sent is a bank's.
  const bool kenyan_bank = own_provider.empty() && contains_any(lower, {" kes", "ksh"});
  const auto found_date = find_date(norm, today, kenyan_bank, may_name_month(lower));
  std::optional<Date> date = found_date;
  if (!date && !stamped.stamp.empty()) date = stamp_date(stamped.stamp, today);
  out.date = date_text(date.value_or(today));

  if (out.kind == ImportKind::Income) {
    out.category_hint = "Client Payments";
  } else if (out.kind == ImportKind::Expense) {
    // Lower-casing works word by word (a blank ends every context that a letter's lower case
    // depends on), so the text's lower case already at hand serves.
    const std::string payee_lower = to_lower(out.payee);
    out.category_hint = category_hint_from_words(payee_lower, lower.text(), lower);
    // The provider's own charges are read out where a keyword was found: "Tax UGX 100" after a
    // send to a person says nothing of what the money was for. Taking words away finds no
    // keyword that was not there, so most messages are not read again.
    if (out.category_hint && (amounts.fee.span || !amounts.taxes.empty())) {
      const std::string uncharged = lower.text().size() == norm.size()
                                        ? without_charges(lower.text(), amounts)
                                        : to_lower(without_charges(norm, amounts));
      out.category_hint = category_hint_from_words(payee_lower, uncharged, lower);
    }
  }
  out.confident = kind.from_keyword && (found_date || out.reference);
  return out;
}

}  // namespace tindo
