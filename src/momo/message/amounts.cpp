#include "momo/message/amounts.hpp"

#include <re2/re2.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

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

#include "base/text.hpp"
#include "momo/category_guess.hpp"
#include "momo/keywords.hpp"
#include "momo/message/amounts_currencies.hpp"
#include "momo/message/amounts_words.hpp"
#include "momo/message/hand_reader.hpp"
#include "momo/message/kind.hpp"
#include "momo/message/notices.hpp"
#include "momo/message/pattern.hpp"
#include "momo/message/patterns.hpp"
#include "momo/message/read_message.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo {

bool is_currency_code(std::string_view word) {
  return std::ranges::any_of(message::kCurrencyCodes,
                             [&](std::string_view code) { return ascii_iequals(word, code); });
}

}  // namespace tindo

namespace tindo::message {

using namespace std::string_view_literals;

// The whole units of an amount's number as the amount patterns read it: a comma or full stop
// before three digits and then no digit splits thousands, as do blanks and apostrophes; another
// comma or full stop begins the decimals ("1.500.000,50", "6 500.00", "500,00").
std::optional<int64_t> amount_number(std::string_view text, int* hundredths) {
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

Span span_of(std::string_view text, const re2::StringPiece& whole) {
  const size_t begin = static_cast<size_t>(whole.data() - text.data());
  return Span{begin, begin + whole.size()};
}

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
                                          const std::vector<Span>& reserved, bool any_value) {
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

// Whether `at` opens a field of a message: its start, or after a full stop, comma, semicolon,
// colon or bracket, blanks aside.
bool opens_field(std::string_view text, size_t at) {
  while (at > 0 && space_byte(text[at - 1])) --at;
  return at == 0 || std::string_view(".,;:(").find(text[at - 1]) != std::string_view::npos;
}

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

// The fee from its labels, or a cost said with its taxes in it.
[[gnu::always_inline]] inline void read_fee_of_labels(const SearchText& norm,
                                                      const KeywordText& lower, Amounts& out) {
  const Patterns& p = patterns();
  // Each pattern runs only where its label words stand in the text.
  if (has_amount_word(lower, kFeeWordsEnglish, kFeeWordsKiswahili, kFeeWordsKinyarwanda)) {
    out.fee = find_labelled(norm, p.fee_amount, p.fee_number);
  }
  if (!out.fee.value && lower.has("cost ") && lower.has("incl") &&
      lower.text().size() == norm.size()) {
    out.fee = cost_with_tax(lower.text());
  }
}

// The taxes listed beside the fee, added to it; or a tax given as a field of its own, which is
// the fee where no other is given.
[[gnu::always_inline]] inline void add_taxes_to_fee(const SearchText& norm,
                                                    const KeywordText& lower, Amounts& out) {
  const Patterns& p = patterns();
  const bool tax_words = has_amount_word(lower, kTaxWordsEnglish, kTaxWordsKiswahili);
  if (out.fee.value && out.fee.span && tax_words && !fee_is_total(lower, out.fee.span->begin)) {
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
  } else if (!out.fee.value && tax_words) {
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
}

// Charges listed apart ("Transaction Charge: RWF 20.00. Notification Charge: RWF 20.00") are
// one fee, and a total after them is the fee itself. A breakdown in brackets repeats the fee's
// parts ("Charges Tsh 45.00 (Service charge Tsh 45.00 + …)"). None of them is the money moved.
[[gnu::always_inline]] inline void reserve_further_charges(const SearchText& norm,
                                                           const KeywordText& lower, Amounts& out) {
  if (!out.fee.span) return;
  const Patterns& p = patterns();
  std::vector<Span>& reserved = out.reserved;
  reserved.push_back(*out.fee.span);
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

// The taxes, the fee's breakdown and the value added tax, which report the movement; then the
// limits, which do not. None of them is the money moved.
[[gnu::always_inline]] inline void reserve_reported_amounts(const SearchText& norm,
                                                            const KeywordText& lower,
                                                            Amounts& out) {
  const Patterns& p = patterns();
  std::vector<Span>& reserved = out.reserved;
  reserved.insert(reserved.end(), out.taxes.begin(), out.taxes.end());
  if (out.fee.span) reserve_fee_breakdown(norm, out.fee.span->end, reserved);
  if (contains(lower, "vat")) {
    each_match(p.vat_amount, norm,
               [&](const Span& span, std::string_view) { reserved.push_back(span); });
  }
  out.reports = reserved.size();
  if (has_amount_word(lower, kLimitWordsEnglish)) {
    each_match(p.limit_amount, norm,
               [&](const Span& span, std::string_view) { reserved.push_back(span); });
  }
}

// The money moved, outside every amount reserved; or the charge itself, where it is the
// movement.
[[gnu::always_inline]] inline void read_moved_amount(const SearchText& norm,
                                                     const KeywordText& lower, Amounts& out) {
  out.amount = find_amount(norm, out.reserved);
  if (!out.amount) out.amount = find_bare_amount(norm, lower);
  if (!out.amount) out.amount = find_labelled_bare_amount(norm, lower);
  // A charge that is itself the movement, taken from the account it names, with no other sum
  // ("Ledger fee of UGX 10,000 charged on A/C ***221", "SMS charges of TZS 1,500 have been
  // deducted from your account", Kiswahili "Makato … yamekatwa", the deductions have been taken).
  // So is a charge given back ("Your transaction fee of UGX 1,000 has been refunded", "Charges
  // of KES 33.00 have been reversed"). One still to come is no movement.
  if (!out.amount && out.fee.value && *out.fee.value > 0 && out.fee.span &&
      ((has_amount_word(lower, kChargeTakenEnglish, kChargeTakenKiswahili) &&
        has_amount_word(lower, kAccountWordsEnglish, kAccountWordsKiswahili)) ||
       has_amount_word(lower, kChargeBackEnglish, kChargeBackKiswahili) ||
       // an agent's commission paid to it
       (lower.has("commission") && commission_paid_to_owner(lower.text()))) &&
      !contains_any(lower, {"will be", "to be ", "would be", "may be"})) {
    out.amount = MovedAmount{.value = *out.fee.value, .at = out.fee.span->begin, .fee_alone = true};
    out.fee = {};
  }
}

// A receipt's total in place of the sums it is made of, and a charge that restates the money
// moved.
[[gnu::always_inline]] inline void take_receipt_total(const SearchText& norm,
                                                      const KeywordText& lower, Amounts& out) {
  // A paid receipt's total comes before any sum of a sentence appended to it.
  if (auto total = find_paid_total(norm, lower);
      total && (!out.amount || out.amount->at > total->at)) {
    out.amount = total;
  }
  if (out.amount && contains(lower, "total")) {
    if (auto total = total_of_parts(norm, lower, out.reserved)) out.amount = total;
  }
  // A "charge" later in the message that is the whole sum ("has deducted UGX 20000 … Message:
  // charge for 20000 UGX") restates the money moved: no fee costs as much as what it moves.
  if (out.amount && out.fee.value && *out.fee.value == out.amount->value && out.fee.span &&
      out.fee.span->begin > out.amount->at) {
    out.fee = {};
  }
}

// The fee, the wallet's balance and the money moved, which is never a fee, a balance or a
// limit: each step in its turn, as each reads what the ones before it found. The steps are
// inlined here, as the one function they were cut from was compiled.
Amounts read_amounts(const SearchText& norm, const KeywordText& lower) {
  Amounts out;
  read_fee_of_labels(norm, lower, out);
  add_taxes_to_fee(norm, lower, out);
  if (has_amount_word(lower, kBalanceWordsEnglish, kBalanceWordsKiswahili,
                      kBalanceWordsKinyarwanda)) {
    out.balance = find_balance(norm, lower, contains_any(lower, kOtherPocketWords), out.reserved);
  }
  reserve_further_charges(norm, lower, out);
  reserve_reported_amounts(norm, lower, out);
  read_moved_amount(norm, lower, out);
  take_receipt_total(norm, lower, out);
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

}  // namespace tindo::message

namespace tindo {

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

bool sms_moves_money(std::string_view text) {
  using namespace message;
  const std::string norm = normalise(text);
  const std::string lower = to_lower(norm);
  const auto amount = read_amounts(SearchText(norm), KeywordText(lower)).amount;
  return amount && !amount->fee_alone;
}

bool has_sms_amount(std::string_view text) {
  using namespace message;
  const std::string norm_text = normalise(text);
  const SearchText norm(norm_text);
  // A currency's letters inside a code ("SH52TKQ7MZ confirmed.") make no amount.
  return find_amount_of(patterns().amount_currency_number, norm, {}, true) ||
         find_amount_of(patterns().amount_number_currency, norm, {}, true);
}

}  // namespace tindo
