#include "momo/sms_parser.hpp"

#include <re2/re2.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <charconv>
#include <limits>

#include "base/text.hpp"
#include "momo/category_guess.hpp"
#include "momo/keywords.hpp"
#include "momo/white_space.hpp"

namespace tindo {
namespace {

// The number after a currency word.
constexpr char kCurrencyAmount[] =
    R"((?:UGX|USh|Ushs|Kshs|Ksh|KES|Tshs|Tsh|TZS|RWF|Shs|UGS|Sh)\.?\s*([0-9][0-9,]*(?:\.[0-9]{1,2})?))";

// Appends a pattern text with \d and \s given their Unicode meaning, which RE2 gives only
// to \p classes.
void append_unicode_pattern(std::string& out, std::string_view perl) {
  constexpr std::string_view kSpaceItems = R"(\t-\r\p{Z}\x{85})";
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

class Pattern {
 public:
  explicit Pattern(std::string_view prefix, std::string_view piece = {})
      : re_(unicode_pattern(prefix, piece), quiet()) {}

  // The first match at or after `from`; groups[0] is the whole match.
  bool find(std::string_view text, size_t from, re2::StringPiece* groups, int count) const {
    if (from > text.size()) return false;
    return re_.Match(re2::StringPiece(text.data(), text.size()), from, text.size(), RE2::UNANCHORED,
                     groups, count);
  }
  // Whether the pattern matches the whole of `text`.
  bool match_whole(std::string_view text, re2::StringPiece* groups, int count) const {
    return re_.Match(re2::StringPiece(text.data(), text.size()), 0, text.size(), RE2::ANCHOR_BOTH,
                     groups, count);
  }

 private:
  // The payee patterns' counted repeats make large automata; with RE2's default budget their
  // cached states run out and every search falls back to the slow engine.
  static constexpr int64_t kPatternMemory = 64 << 20;

  static RE2::Options quiet() {
    RE2::Options options;
    options.set_log_errors(false);
    options.set_max_mem(kPatternMemory);
    return options;
  }
  RE2 re_;
};

struct Patterns {
  Pattern fee_amount{R"((?i)\b(?:fee|charges?|commission|transaction\s+cost)\b[^0-9]{0,14}?)",
                     kCurrencyAmount};
  Pattern fee_number{R"((?i)\b(?:fee|charges?)\b\s*[:=]?\s*([0-9][0-9,]*))"};
  Pattern balance_amount{
      R"((?i)\b(?:new\s+balance|avail(?:able)?\s+bal(?:ance)?|bal(?:ance)?)\b[^0-9]{0,14}?)",
      kCurrencyAmount};
  Pattern balance_number{R"((?i)\bbal(?:ance)?\b\s*[:=]?\s*([0-9][0-9,]*))"};
  Pattern amount_currency_number{"(?i)", kCurrencyAmount};
  Pattern amount_number_currency{
      R"((?i)\b([0-9][0-9,]{2,}(?:\.[0-9]{1,2})?)\s*(?:UGX|USh|KES|Ksh|TZS|RWF|Shs|/=))"};
  Pattern payee_to_from{
      R"((?i)\b(?:to|from)\s+([A-Za-z][A-Za-z0-9 .&'\-]{1,60}?)(?:\s*\(|\s+\+?\d{6,}|\s*,|\s*\.\s|\s+on\b|\s+at\b|\s+fee\b|\s+ref\b|\s+id\b|\s+via\b|\s*$))"};
  // The name inside a match of payee_to_from. Extracting the group with the full pattern costs
  // most of a message's parse; within its match the lazy name is the same shortest text
  // before a stop mark, so a small pattern reads it.
  Pattern payee_to_from_name{
      R"((?i)(?:to|from)\s+((?s:.{2,}?))(?:\s*\(|\s+\+?\d{6,}|\s*,|\s*\.\s|\s+on\b|\s+at\b|\s+fee\b|\s+ref\b|\s+id\b|\s+via\b|\s*$))"};
  Pattern payee_mpesa_from{
      R"((?i)\b(?:from|cash to)\s+(?:\d{3,}\s*-\s*)?([A-Za-z][A-Za-z0-9 .&'\-]{1,60}?)\s+New M-PESA)"};
  Pattern payee_sent_paid_to{
      R"((?i)\b(?:sent|paid) to\s+([A-Za-z][A-Za-z0-9 .&'\-]{1,60}?)(?:\s+\+?\d{9,})?\.?\s+(?:for account\b|on \d))"};
  Pattern mpesa_code{R"((?i)^\s*([A-Z0-9]{10})\s+confirmed\b)"};
  Pattern txn_id{
      R"((?i)\b(?:financial\s+transaction\s+id|transaction\s+id|trans(?:action)?\.?\s*id|txn\s*id|tid|ref(?:erence)?(?:\s*no)?|id)\b\s*[:#.]?\s*([A-Za-z0-9]{6,}))"};
  Pattern date_iso{R"(\b(20\d{2})-(\d{1,2})-(\d{1,2})\b)"};
  Pattern date_day_month_name{
      R"((?i)\b(\d{1,2})[\s\-]([A-Za-z]{3})[A-Za-z]*[\s\-,]+(20\d{2}|\d{2})\b)"};
  Pattern date_dmy{R"(\b(\d{1,2})[/.\-](\d{1,2})[/.\-](20\d{2}|\d{2})\b)"};
};

// Compiled once for the process, on first use; shared read-only afterwards.
const Patterns& patterns() {
  static const Patterns kPatterns;
  return kPatterns;
}

std::string_view view(const re2::StringPiece& piece) { return {piece.data(), piece.size()}; }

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

LabelledNumber find_labelled(std::string_view text, const Pattern& with_currency,
                             const Pattern& bare) {
  re2::StringPiece groups[2];
  if (!with_currency.find(text, 0, groups, 2) && !bare.find(text, 0, groups, 2)) return {};
  const size_t begin = static_cast<size_t>(groups[0].data() - text.data());
  return {parse_sms_number(view(groups[1])), Span{begin, begin + groups[0].size()}};
}

// The first amount above 0 that starts outside the fee and balance labels: every
// currency-first match before any number-first one.
std::optional<int64_t> find_amount(std::string_view text, const std::vector<Span>& reserved) {
  for (const Pattern* p :
       {&patterns().amount_currency_number, &patterns().amount_number_currency}) {
    re2::StringPiece groups[2];
    size_t from = 0;
    while (p->find(text, from, groups, 2)) {
      const size_t begin = static_cast<size_t>(groups[0].data() - text.data());
      from = begin + std::max<size_t>(groups[0].size(), 1);
      bool skip = false;
      for (const Span& s : reserved) skip = skip || s.holds(begin);
      if (skip) continue;
      if (auto n = parse_sms_number(view(groups[1])); n && *n > 0) return n;
    }
  }
  return std::nullopt;
}

std::string provider_of_text(std::string_view lower) {
  if (contains_any(lower, {"m-pesa", "mpesa"})) return "M-PESA";
  if (contains(lower, "airtel")) return "Airtel Money";
  if (contains_any(lower, {"mtn", "momo", "y'ello", "yello"})) return "MTN MoMo";
  return "";
}

struct KindGuess {
  const char* kind;
  bool from_keyword;
};

KindGuess kind_of_text(std::string_view lower, bool mpesa) {
  if (contains_any(lower, {"withdraw", "cash out", "cashout"})) return {"transfer_out", true};
  if (mpesa && contains(lower, "cash to")) return {"transfer_in", true};
  if (contains(lower, "deposit") && !contains(lower, "deposited to")) return {"transfer_in", true};
  if (contains_any(lower, {"received", "credited", "you got", "has sent you"})) {
    return {"income", true};
  }
  if (contains_any(lower, {"sent", "paid", "payment", "bought", "purchase", "debited",
                           "transferred", "airtime", "bundle"})) {
    return {"expense", true};
  }
  return {"expense", false};
}

std::optional<std::string> first_group(const Pattern& p, std::string_view text) {
  re2::StringPiece groups[2];
  if (!p.find(text, 0, groups, 2)) return std::nullopt;
  return std::string(view(groups[1]));
}

std::optional<std::string> payee_after_to_from(std::string_view text) {
  re2::StringPiece whole;
  if (!patterns().payee_to_from.find(text, 0, &whole, 1)) return std::nullopt;
  re2::StringPiece groups[2];
  if (!patterns().payee_to_from_name.match_whole(view(whole), groups, 2)) return std::nullopt;
  return std::string(view(groups[1]));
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
  static constexpr std::string_view kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                                 "jul", "aug", "sep", "oct", "nov", "dec"};
  const std::string lower = to_lower(letters);
  for (int i = 0; i < 12; ++i) {
    if (lower == kMonths[i]) return i + 1;
  }
  return 0;
}

// Only the first match of each form is tried; a form whose first match is no real date
// hands over to the next form.
std::optional<Date> find_date(std::string_view text) {
  const Patterns& p = patterns();
  re2::StringPiece g[4];
  if (p.date_iso.find(text, 0, g, 4)) {
    if (auto d = valid_date(parse_sms_year(view(g[1])), view(g[2]), view(g[3]))) return d;
  }
  if (p.date_day_month_name.find(text, 0, g, 4)) {
    if (const int month = month_of_abbreviation(view(g[2]))) {
      if (auto d = valid_date(parse_sms_year(view(g[3])), std::to_string(month), view(g[1]))) {
        return d;
      }
    }
  }
  if (p.date_dmy.find(text, 0, g, 4)) {
    if (auto d = valid_date(parse_sms_year(view(g[3])), view(g[2]), view(g[1]))) return d;
  }
  return std::nullopt;
}

std::string to_upper(std::string_view text) {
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

std::string title_case_word(std::string_view word) {
  const auto* s = reinterpret_cast<const uint8_t*>(word.data());
  int32_t first_end = 0;
  UChar32 c;
  U8_NEXT(s, first_end, static_cast<int32_t>(word.size()), c);
  return to_upper(word.substr(0, first_end)) + to_lower(word.substr(first_end));
}

std::string normalise(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::string_view piece : split_at_white_space(text)) {
    if (!out.empty()) out += ' ';
    out += piece;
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

std::string clean_payee_name(std::string_view name) {
  std::string s = trim(name);
  while (!s.empty() && (s.back() == '.' || s.back() == ',' || s.back() == '-')) s.pop_back();
  s = trim(s);
  if (has_letter_without_capital(s)) return s;
  std::string out;
  for (std::string_view word : split_at_white_space(s)) {
    if (!out.empty()) out += ' ';
    out += title_case_word(word);
  }
  return out;
}

bool has_sms_amount(std::string_view text) {
  re2::StringPiece whole;
  return patterns().amount_currency_number.find(text, 0, &whole, 1) ||
         patterns().amount_number_currency.find(text, 0, &whole, 1);
}

std::optional<ParsedSms> parse_momo_sms(const Date& today, std::string_view text) {
  const Patterns& p = patterns();
  const std::string norm = normalise(text);
  if (norm.empty()) return std::nullopt;

  const LabelledNumber fee = find_labelled(norm, p.fee_amount, p.fee_number);
  const LabelledNumber balance = find_labelled(norm, p.balance_amount, p.balance_number);
  std::vector<Span> reserved;
  if (fee.span) reserved.push_back(*fee.span);
  if (balance.span) reserved.push_back(*balance.span);
  const auto amount = find_amount(norm, reserved);
  if (!amount) return std::nullopt;

  const std::string lower = to_lower(norm);
  ParsedSms out;
  out.raw = trim(text);
  out.provider = provider_of_text(lower);
  const bool mpesa = out.provider == "M-PESA";
  const KindGuess kind = kind_of_text(lower, mpesa);
  out.kind = kind.kind;
  out.amount = *amount;
  out.fee = fee.value.value_or(0);
  out.balance = balance.value;

  if (auto name = payee_after_to_from(norm)) out.payee = clean_payee_name(*name);
  if (mpesa) {
    auto name = first_group(p.payee_mpesa_from, norm);
    if (!name) name = first_group(p.payee_sent_paid_to, norm);
    if (name) out.payee = clean_payee_name(*name);
  }
  if (out.payee.empty() && contains(lower, "airtime")) out.payee = "Airtime";
  if (out.payee.empty() && out.kind == "transfer_out") out.payee = "Cash withdrawal";

  if (mpesa) {
    if (auto code = first_group(p.mpesa_code, norm)) out.reference = to_upper(*code);
  }
  if (!out.reference) out.reference = first_group(p.txn_id, norm);

  const auto found_date = find_date(norm);
  out.date = date_text(found_date.value_or(today));

  if (out.kind == "income") {
    out.category_hint = "Client Payments";
  } else if (out.kind == "expense") {
    out.category_hint = category_hint_from_text(out.payee + " " + norm);
  }
  out.confident = kind.from_keyword && (found_date || out.reference);
  return out;
}

}  // namespace tindo
