#include "momo/statement/narration.hpp"

#include <algorithm>
#include <vector>

#include "base/text.hpp"
#include "momo/statement/narration_words.hpp"
#include "momo/statement/wording.hpp"
#include "momo/statement/words.hpp"

namespace tindo::statement {

// Whether a text begins with two fields joined by dashes, each one word that holds a digit: the
// code and the phone of a wallet's payment as a bank writes it ("UK7RG3XJPM-254718306552-…").
// A name's own dash ("Jean-Pierre", "M-PESA Overdraw") joins no such fields.
bool begins_with_dashed_codes(std::string_view s) {
  for (int field = 0; field < 2; ++field) {
    const size_t dash = s.find('-');
    if (dash == std::string_view::npos) return false;
    const std::string_view code = s.substr(0, dash);
    if (!has_digit(code) || code.find_first_of(" \t") != std::string_view::npos) return false;
    s.remove_prefix(dash + 1);
  }
  return true;
}

// "EFT/STANBIC/NAMUTEBI ROSE/RENT MAR", "MOMO/256772408153/OKELLO JAMES/TRF": a bank's
// narration that begins with the channel's code and parts its fields with slashes (the bank or
// number the money came through, the other party, the payer's note). The other party is the
// first field of two or more words without a digit; the note ends a narration of four fields or
// more and is never it. Nothing when the text is no such narration or names nobody that way.
std::optional<std::string_view> slashed_channel_name(std::string_view s) {
  const size_t first = s.find('/');
  if (first == std::string_view::npos ||
      !is_any(ShortLower(s.substr(0, first)), kSlashedChannelCodes)) {
    return std::nullopt;
  }
  std::vector<std::string_view> fields;
  for (size_t start = first + 1; start <= s.size();) {
    const size_t end = std::min(s.find('/', start), s.size());
    if (const std::string_view field = without_joins(s.substr(start, end - start)); !field.empty())
      fields.push_back(field);
    start = end + 1;
  }
  auto names = [](std::string_view field) {
    return has_letter(field) && !has_digit(field) && field.find(' ') != std::string_view::npos;
  };
  // "APP/LUCY NJERI WAMBUGU/": the bank's app names the payer alone.
  if (fields.size() == 1 && names(fields[0])) return fields[0];
  if (fields.size() < 2) return std::nullopt;
  // "EAZZYPAY/2547…/07STK/16305142/1009…/": numbers and codes only name nobody.
  if (std::all_of(fields.begin(), fields.end(), [](std::string_view f) { return has_digit(f); }))
    return std::string_view();
  const auto last = fields.size() >= 3 ? fields.end() - 1 : fields.end();
  if (const auto name = std::find_if(fields.begin(), last, names); name != last) return *name;
  // "MMP/RKD3L9Q2ZX/0700112233/OTIENO BRIAN": only codes before the name, and no note after it.
  if (last != fields.end() && names(*last)) return *last;
  // "USSD/2547…/6292…/2547…/ NEEMA": numbers, then one word that names the account paid.
  if (fields.size() >= 3 &&
      std::all_of(fields.begin(), fields.end() - 1,
                  [](std::string_view f) { return has_digit(f); }) &&
      !has_digit(fields.back()))
    return fields.back();
  return std::nullopt;
}

// "TO MWANGAZA SEC:Rehema juma kessy:962210004417 N/A": the account the money went to, then the
// payer's name and account, parted by colons. The field before the first that begins with a
// digit, when it is a name; nothing for any other text ("paid at 10:42").
std::optional<std::string_view> colon_field_name(std::string_view s) {
  size_t start = s.find(':');
  if (start == std::string_view::npos || s.find(':', start + 1) == std::string_view::npos)
    return std::nullopt;
  for (size_t end; (end = s.find(':', start + 1)) != std::string_view::npos; start = end) {
    const std::string_view field = without_joins(s.substr(start + 1, end - start - 1));
    const std::string_view next = without_joins(s.substr(end + 1));
    if (!next.empty() && ascii_digit(next.front())) {
      if (has_letter(field) && !has_digit(field)) return field;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

// "ODHIAMBO PETER T-BY:/1372…/14-07-", "WANGARI ENTERPRTBY:/4360…/21-07-2026 18:20": an agent's
// deposit names the depositor, cut short, before the "T-BY:" (or a glued "TBY:") and the slip's
// number and date after it. The depositor, or nothing when the text is no such deposit.
std::optional<std::string_view> depositor_before_by(std::string_view s) {
  const size_t by = s.find(kDepositorMark);
  if (by == std::string_view::npos || s.find('/', by) == std::string_view::npos)
    return std::nullopt;
  std::string_view before = s.substr(0, by);
  if (before.ends_with("T-")) {
    before.remove_suffix(2);
  } else if (before.size() >= 2 && before.back() == 'T' &&
             ascii_letter(before[before.size() - 2])) {
    before.remove_suffix(1);
  }
  before = without_joins(before);
  if (!has_letter(before) || has_digit(before)) return std::nullopt;
  return before;
}

// "US#C0051889675301#UMOJA GMBH#INV2025101195", "UK7RG3XJPM-254718306552-MPESAC2B_400200-PAULINE
// WAMBUI": a bank's narration of fields parted by a mark; the name is the longest field without
// a digit. A text of no such fields stays whole. Slashes part fields only after a channel's
// code: dates and "A/C" hold them too; dashes only after a code and a number. An agent's
// deposit names the depositor last, after "=>" ("… @20710095898@ => ASHA MUSSA").
std::string_view name_field(std::string_view s) {
  if (const size_t arrow = s.rfind("=>"); arrow != std::string_view::npos) {
    const std::string_view after = without_joins(s.substr(arrow + 2));
    if (has_letter(after) && !has_digit(after)) return after;
  }
  if (const auto name = depositor_before_by(s)) return *name;
  if (const auto name = slashed_channel_name(s)) return *name;
  if (const auto name = colon_field_name(s)) return *name;
  const bool dashed = begins_with_dashed_codes(s);
  if (!dashed && std::none_of(s.begin(), s.end(), [](char c) { return c == '#' || c == '|'; }))
    return s;
  for (const char mark : {'#', '|', '-'}) {
    if (std::count(s.begin(), s.end(), mark) < 2 || (mark == '-' && !dashed)) continue;
    std::string_view best;
    for (size_t start = 0; start <= s.size();) {
      const size_t end = std::min(s.find(mark, start), s.size());
      const std::string_view field = without_joins(s.substr(start, end - start));
      if (!has_digit(field) && has_letter(field) && field.size() > best.size()) best = field;
      start = end + 1;
    }
    if (!best.empty()) return best;
  }
  return s;
}

// Whether a text is only the name of a bank or a wallet of the region, in any letter case.
bool is_provider_name(std::string_view text) {
  if (text.size() < kProviderNameShortest || text.size() > kProviderNameLongest) return false;
  const std::string lower = ascii_lower(text);
  return is_any(lower, kProviderNames);
}

// "JOHN DOE/0772123456" or "0772123456/JOHN DOE": the name on one side of a lone slash, a
// number on the other; any other text stays whole ("A/C 0123", "12/03/2026").
std::string_view name_beside_slashed_number(std::string_view s) {
  const size_t slash = s.find('/');
  if (slash == std::string_view::npos || s.find('/', slash + 1) != std::string_view::npos) return s;
  const std::string_view before = without_joins(s.substr(0, slash));
  const std::string_view after = without_joins(s.substr(slash + 1));
  // A name may end in a number of its own ("VODACOM-BUNDLES 2/256772123456"), as long as some
  // word of it is no code.
  if (is_number_word(after) && has_letter(before) && !only_codes(before)) return before;
  if (is_number_word(before) && has_letter(after) && !has_digit(after)) return after;
  // The sender's bank after the name ("JANE MUSHI/NMB"): where the money came from, not who.
  if (has_letter(before) && is_provider_name(after)) return before;
  return s;
}

// "RTGS OUTWARD/NAKATO SARAH/HOUSE RENT", "MPESA/254722618304/PETER KAMAU": fields parted by two
// slashes or more, the channel's wording before the name and the purpose after it. The first
// field that is neither wording, a number nor a bank or wallet; a text whose slashes stand
// between digits (a date) or in "A/C" stays whole.
std::string_view name_among_slashed_fields(std::string_view s) {
  const size_t first = s.find('/');
  if (first == std::string_view::npos || s.find('/', first + 1) == std::string_view::npos) {
    return s;
  }
  for (size_t slash = first; slash != std::string_view::npos; slash = s.find('/', slash + 1)) {
    if (slash == 0 || slash + 1 == s.size()) return s;
    if (ascii_digit(s[slash - 1]) && ascii_digit(s[slash + 1])) return s;
    if (ascii_lower(s[slash - 1]) == 'a' && ascii_lower(s[slash + 1]) == 'c') return s;
  }
  for (size_t start = 0; start <= s.size();) {
    const size_t end = std::min(s.find('/', start), s.size());
    const std::string_view field = without_joins(s.substr(start, end - start));
    if (has_letter(field) && !is_provider_name(field) && !without_wording(field).empty()) {
      return field;
    }
    start = end + 1;
  }
  return s;
}

// "PESALINK TO MARY ATIENO KCB", "TRANSFER FROM JUMA ALLY MPESA": the bank or wallet the money
// went through, after the name, is no part of it.
// `least`: the words the name keeps at the least. A party's own column holds no channel after a
// one-word name: there the wallet's name after one word is a product of it ("KCB M-PESA",
// "Fuliza M-PESA").
std::string_view without_trailing_provider(std::string_view s, size_t least) {
  const std::vector<std::string_view> words = words_of(s);
  for (size_t tail = 1; tail <= 2 && tail + least <= words.size(); ++tail) {
    const std::string_view last = words[words.size() - tail];
    const std::string_view provider =
        s.substr(last.data() - s.data(), words.back().data() + words.back().size() - last.data());
    if (is_provider_name(provider)) {
      const std::string_view before = words[words.size() - tail - 1];
      return s.substr(0, before.data() + before.size() - s.data());
    }
  }
  return s;
}

// "MICHAEL EMIL LUYANGI - NMB (201100XXXXX)", "NURU ISSA - Mixx by Yas (Tigo Pesa)
// (25571XXXXXXX)": the bank or wallet the other party uses, after a dash and before its
// account in brackets, is where the money went through, not who. The name before the dash.
std::string_view without_provider_tail(std::string_view s) {
  const size_t dash = s.rfind(" - ");
  if (dash == std::string_view::npos || dash == 0) return s;
  std::string_view after = s.substr(dash + 3);
  after = without_joins(after.substr(0, std::min(after.find('('), after.size())));
  // A number before the dash names nobody: the wallet itself is then the party.
  const std::string_view before = without_joins(s.substr(0, dash));
  return has_letter(before) && is_provider_name(after) ? before : s;
}

// The two sides a bank's transfer names, "IB FT AT XRATE 2680 FROM MSITU TO MSITU CONSULTING
// LIMITED  Transfer t": the words between "from" and "to", and those after "to" up to a run of
// blanks, where a padded narration's next field begins. Nothing unless both hold a letter.
std::optional<Sides> sides_of(std::string_view s) {
  const std::vector<std::string_view> words = words_of(s);
  auto word_is = [](std::string_view w, std::string_view lower) {
    return w.size() == lower.size() && std::string_view(ShortLower(w)) == lower;
  };
  const auto from = std::find_if(words.begin(), words.end(),
                                 [&](std::string_view w) { return word_is(w, kFromWord); });
  if (from == words.end()) return std::nullopt;
  const auto to =
      std::find_if(from + 1, words.end(), [&](std::string_view w) { return word_is(w, kToWord); });
  if (to == words.end() || to == from + 1 || to + 1 == words.end()) return std::nullopt;
  const size_t from_start = from->data() + from->size() - s.data();
  Sides sides;
  sides.from = without_joins(s.substr(from_start, to->data() - s.data() - from_start));
  const std::string_view rest = s.substr((to + 1)->data() - s.data());
  sides.to = without_joins(rest.substr(0, rest.find("  ")));
  if (!has_letter(sides.from) || !has_letter(sides.to)) return std::nullopt;
  return sides;
}

// Whether the two sides are one party: the words of one begin the other's ("MSITU" and
// "MSITU CONSULTING LIMITED"), in any letter case.
bool one_party(const Sides& sides) {
  const std::vector<std::string_view> a = words_of(sides.from);
  const std::vector<std::string_view> b = words_of(sides.to);
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    if (a[i].size() != b[i].size()) return false;
    for (size_t j = 0; j < a[i].size(); ++j) {
      if (ascii_lower(a[i][j]) != ascii_lower(b[i][j])) return false;
    }
  }
  return n > 0;
}

}  // namespace tindo::statement
