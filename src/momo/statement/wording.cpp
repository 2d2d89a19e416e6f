#include "momo/statement/wording.hpp"

#include <algorithm>
#include <vector>

#include "base/text.hpp"
#include "momo/statement/numbers.hpp"
#include "momo/statement/wording_words.hpp"
#include "momo/statement/words.hpp"

namespace tindo::statement {
namespace {

constexpr WordList kWordingList(kEnWordingWords);
constexpr WordList kChannelList(kChannelWords);
constexpr WordList kWeakChannelList(kWeakChannelWords);
constexpr WordList kKiswahiliWordingList(kSwWordingWords);
constexpr WordList kTrailingList(kEnTrailingWording);
constexpr WordList kTownList(kTerminalTowns);

bool is_wording_word(std::string_view w) { return kWordingList.has(w); }
bool is_channel_word(std::string_view w) { return kChannelList.has(w); }
bool is_weak_channel_word(std::string_view w) { return kWeakChannelList.has(w); }
bool is_kiswahili_wording(std::string_view w) { return kKiswahiliWordingList.has(w); }
bool is_trailing_wording(std::string_view w) { return kTrailingList.has(w); }
bool is_terminal_town(std::string_view w) { return kTownList.has(w); }

// A month or a year, which the wording may carry before or after a name ("SALARY MAR 26").
bool is_date_word(std::string_view w) {
  if (std::find(std::begin(kEnMonthWords), std::end(kEnMonthWords), w) != std::end(kEnMonthWords))
    return true;
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A word that carries the wording on once it has begun: a link word, a month or a year, and
// after a link word the agent, till or merchant a name follows ("Cash Out at Agent NAME").
bool continues_wording(std::string_view w, std::string_view previous) {
  if (is_any(w, kEnLinkWords) || is_any(w, kSwLinkWords) || is_date_word(w)) return true;
  return is_any(previous, kEnPlaceLinks) && is_any(w, kEnPlaceWords);
}

// Whether the text ends with wording and a month or year after it: "… SALARY MAR 26". Looks
// at the last few words only, without splitting the text.
bool ends_with_dated_wording(std::string_view s) {
  s = s.substr(0, s.find_last_not_of(" \t") + 1);
  for (int dated = 0; !s.empty(); ++dated) {
    const size_t blank = s.find_last_of(" \t");
    const ShortLower word(blank == std::string_view::npos ? s : s.substr(blank + 1));
    if (dated > 0 && is_trailing_wording(word)) return true;
    if (dated == 3 || blank == std::string_view::npos || !is_date_word(word)) return false;
    s = s.substr(0, s.find_last_not_of(" \t", blank) + 1);
  }
  return false;
}

// A channel's word joined to its number: a cheque's "CHQ:094038".
bool is_numbered_channel(std::string_view w) {
  const size_t colon = w.find(':');
  return colon != std::string_view::npos && is_channel_word(w.substr(0, colon)) &&
         has_digit(w.substr(colon));
}

// Whether a word can begin the wording in front of a name.
bool begins_wording(std::string_view w) {
  return is_wording_word(w) || is_kiswahili_wording(w) || is_channel_word(w) ||
         is_weak_channel_word(w) || is_numbered_channel(w);
}

// Whether the text may hold wording at all: its first or last word is wording, or it ends with
// wording and a date. Most details begin and end with a name.
bool may_hold_wording(std::string_view s) {
  // Every word of the wording is plain letters, so plain blanks find the first and last words.
  const std::string_view first_word = s.substr(0, s.find_first_of(" \t"));
  std::string_view last_word = s.substr(0, s.find_last_not_of(" \t") + 1);
  if (const size_t blank = last_word.find_last_of(" \t"); blank != std::string_view::npos)
    last_word.remove_prefix(blank + 1);
  return begins_wording(ShortLower(first_word)) || is_trailing_wording(ShortLower(last_word)) ||
         ends_with_dated_wording(s);
}

// How many words of the wording stand in front of the name; none unless some word is surely
// wording (words that only name a channel beside other wording take nothing off on their own).
size_t leading_wording(const std::vector<std::string_view>& words) {
  size_t first = 0;
  bool sure = false;
  ShortLower previous{std::string_view()};
  while (first < words.size()) {
    const ShortLower w(words[first]);
    const bool weak = is_weak_channel_word(w);
    // A lone dash or colon after the wording parts it from the name: "STANDING ORDER - NAME".
    const bool mark =
        std::string_view(w).empty() && first > 0 && without_joins(words[first]).empty();
    // The code of the house or slip a deposit was made for stands before the depositor's name:
    // "CASH DEP GV-A1 NAME".
    const bool deposit_code = first + 1 < words.size() && is_any(previous, kEnDepositCodeWords) &&
                              has_digit(words[first]);
    // The transaction's code after the wording ("REVERSED ABA6CE209025 NAME", "AGENT WDL
    // SZ09BFCCEQN0"), and a cheque's number joined to its word ("CHQ:094038 NAME").
    const std::string_view word = words[first];
    const bool code = sure && word.size() >= 8 && has_digit(word) && has_letter(word);
    const bool numbered = is_numbered_channel(w);
    if (!(weak || mark || deposit_code || code || numbered || is_wording_word(w) ||
          is_kiswahili_wording(w) || is_channel_word(w) ||
          (first > 0 && continues_wording(w, previous)))) {
      break;
    }
    sure = sure || !weak || numbered;
    previous = w;
    ++first;
  }
  return sure ? first : 0;
}

}  // namespace

std::string_view without_wording(std::string_view s) {
  // Most details begin and end with a name: then nothing is taken off and nothing allocated.
  if (!may_hold_wording(s)) return s;
  const std::vector<std::string_view> words = words_of(s);
  const size_t first = leading_wording(words);
  // From the end: the wording and the month or year after it ("SALARY MAR 26").
  size_t last = words.size();
  for (size_t end = last; end > first;) {
    size_t at = end;
    while (at > first + 1 && is_date_word(ShortLower(words[at - 1]))) --at;
    if (at > first && is_trailing_wording(ShortLower(words[at - 1]))) {
      end = last = at - 1;
    } else {
      break;
    }
  }
  if (first == 0 && last == words.size()) return s;
  if (first >= last) return {};
  const size_t start = words[first].data() - s.data();
  // The dash or stop between the wording and the name goes too: "SALARY MARCH 2026 - NAME".
  const std::string_view name = without_joins(
      s.substr(start, words[last - 1].data() + words[last - 1].size() - s.data() - start));
  // A code after the name goes with the wording before it: "CHQ:000731 NAME S8627174".
  return first > 0 ? without_trailing_code(name) : name;
}

bool is_card_wording(std::string_view text) {
  // The first three letters turn most names away before the word is read.
  if (text.size() < 3) return false;
  if (std::none_of(std::begin(kCardWords), std::end(kCardWords), [&](std::string_view w) {
        return starts_with_ignoring_case(text, w.substr(0, 3));
      })) {
    return false;
  }
  return is_any(ShortLower(leading_word(text)), kCardWords);
}

std::string_view without_place(std::string_view merchant) {
  const std::vector<std::string_view> words = words_of(merchant);
  if (words.size() < 2) return merchant;
  auto is_code = [](std::string_view w) {
    return w.size() <= 2 &&
           std::all_of(w.begin(), w.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
  };
  size_t end = 1;
  while (end < words.size() && !has_digit(words[end])) ++end;
  while (end > 1 && (is_code(words[end - 1]) || is_terminal_town(ShortLower(words[end - 1]))))
    --end;
  const size_t start = words[0].data() - merchant.data();
  return merchant.substr(start, words[end - 1].data() + words[end - 1].size() - words[0].data());
}

std::optional<std::string_view> gateway_merchant(std::string_view s, std::string_view lower) {
  const size_t gateway = lower.find(kGatewayName);
  if (gateway == std::string_view::npos) return std::nullopt;
  size_t at = gateway + kGatewayName.size();
  if (lower.substr(at).starts_with(" ")) ++at;
  if (!lower.substr(at).starts_with(kGatewayAccount)) return std::nullopt;
  at += kGatewayAccount.size();
  while (at < lower.size() && std::string_view(" .:").find(lower[at]) != std::string_view::npos)
    ++at;
  const std::vector<std::string_view> words = words_of(s.substr(at));
  size_t end = 0;
  while (end < words.size() && !has_digit(words[end])) ++end;
  if (end == 0) return std::nullopt;
  const std::string_view merchant = s.substr(
      words[0].data() - s.data(), words[end - 1].data() + words[end - 1].size() - words[0].data());
  if (!has_letter(merchant)) return std::nullopt;
  return without_place(merchant);
}

bool names_agent(std::string_view details) {
  return std::any_of(kAgentWords.begin(), kAgentWords.end(),
                     [&](std::string_view w) { return details.find(w) != std::string_view::npos; });
}

std::string_view without_agent_place(std::string_view name) {
  const std::vector<std::string_view> words = words_of(name);
  auto capitals = [](std::string_view w) {
    return has_letter(w) &&
           std::none_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
  };
  size_t end = 0;
  while (end < words.size() && capitals(words[end])) ++end;
  if (end == 0 || end + 1 >= words.size()) return name;
  return name.substr(0, words[end - 1].data() + words[end - 1].size() - name.data());
}

}  // namespace tindo::statement
