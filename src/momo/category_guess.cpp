#include "momo/category_guess.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "base/text.hpp"

namespace tindo {
namespace {

struct CategoryRule {
  const char* category;
  std::initializer_list<const char*> keywords;
};

// The earlier rule wins when a text holds keywords of several; the names are those of the
// seeded categories.
const CategoryRule kRules[] = {
    {"Airtime", {"airtime"}},
    {"Internet & Data", {"data bundle", "bundle", "internet", " data", "wifi", "mifi"}},
    {"Transport & Fuel",
     {"fuel", "petrol", "shell", "totalenergies", "stabex", "boda", "safeboda", "uber", "bolt",
      "taxi"}},
    {"Utilities", {"umeme", "yaka", "nwsc", "water", "electricity"}},
    {"Rent", {"rent", "landlord"}},
    {"Giving & Church", {"church", "tithe", "offering", "pastor", "ministry"}},
    {"Software & Tools",
     {"anthropic", "claude", "openai", "chatgpt", "google", "apple", "github", "vercel", "figma",
      "supabase", "play console"}},
    {"Food & Groceries",
     {"supermarket", "restaurant", "food", "cafe", "carrefour", "capital shoppers",
      "quality supermarket", "chicken tonight"}},
    {"Repairs & Maintenance", {"repair", "mechanic", "garage", "spare"}},
    {"Health", {"pharmacy", "clinic", "hospital", "drug shop"}},
    {"Fees & Tax", {"ura", "tax", "tin "}},
};

// Written out: the first two bytes already chose the candidates, so most that fail do so on a
// byte of their own, before a call to compare would even begin.
bool starts_with_at(std::string_view text, size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t k = 0; k < word.size(); ++k) {
    if (text[at + k] != word[k]) return false;
  }
  return true;
}

// A slot for the two bytes a keyword begins with; every keyword has three bytes at least. Two
// pairs may share a slot, which the full comparison then tells apart.
constexpr size_t kPairSlots = 1024;
size_t pair_slot(char a, char b) {
  return ((static_cast<unsigned char>(a) << 5) ^ static_cast<unsigned char>(b)) % kPairSlots;
}

size_t first_rule_in(std::string_view text, size_t best);

}  // namespace

std::optional<std::string> category_hint_from_text(std::string_view text) {
  return category_hint_from_lower(to_lower(text));
}

std::optional<std::string> category_hint_from_lower(std::string_view lower) {
  return category_hint_from_words({}, lower);
}

std::optional<std::string> category_hint_from_words(std::string_view payee_lower,
                                                    std::string_view lower,
                                                    const KeywordText& words) {
  // The slots of each keyword's pairs of bytes, worked out once, in the rules' order; the first
  // pair's slots apart, as most keywords are refused by it. A pair with a blank is left out: a
  // stretch made blank makes pairs with a blank that the message never had.
  struct Slots {
    std::string_view keyword;
    size_t rule;
    std::array<uint16_t, 24> slots;
    size_t count = 0;
  };
  struct AllSlots {
    std::vector<Slots> keywords;
    std::vector<uint16_t> first;
  };
  static const AllSlots kSlots = [] {
    AllSlots all;
    for (size_t r = 0; r < std::size(kRules); ++r) {
      for (std::string_view keyword : kRules[r].keywords) {
        Slots& s = all.keywords.emplace_back();
        s.keyword = keyword;
        s.rule = r;
        for (size_t i = 1; i < keyword.size(); ++i) {
          if (keyword[i - 1] != ' ' && keyword[i] != ' ') {
            s.slots[s.count++] =
                static_cast<uint16_t>(KeywordText::slot_of(keyword[i - 1], keyword[i]));
          }
        }
        all.first.push_back(s.slots[0]);
      }
    }
    return all;
  }();
  size_t best = first_rule_in(payee_lower, std::size(kRules));
  for (size_t i = 0; i < kSlots.first.size(); ++i) {
    if (!words.slot_seen(kSlots.first[i])) continue;
    const Slots& s = kSlots.keywords[i];
    if (s.rule >= best) break;
    bool may = true;
    for (size_t k = 1; k < s.count && may; ++k) may = words.slot_seen(s.slots[k]);
    if (!may) continue;
    // The message read padded with a blank at each end.
    const std::string_view k = s.keyword;
    if (contains(lower, k) || (k.front() == ' ' && lower.starts_with(k.substr(1))) ||
        (k.back() == ' ' && lower.ends_with(k.substr(0, k.size() - 1)))) {
      best = s.rule;
    }
  }
  if (best == std::size(kRules)) return std::nullopt;
  return std::string(kRules[best].category);
}

std::optional<std::string> category_hint_from_words(std::string_view payee_lower,
                                                    std::string_view lower) {
  size_t best = first_rule_in(payee_lower, std::size(kRules));
  best = first_rule_in(lower, best);
  if (best == std::size(kRules)) return std::nullopt;
  return std::string(kRules[best].category);
}

namespace {

// The earliest rule, before `best`, with a keyword in `text` padded with a blank at both ends, so
// that " data" matches at the very start and "tin " at the very end; `best` when there is none.
size_t first_rule_in(std::string_view text, size_t best) {
  // The keywords of each first pair of bytes with their rule's place, built once: one pass
  // over the text finds every keyword, where a search per keyword would read it fifty times,
  // and most places in a text begin no keyword's pair.
  struct Keyword {
    std::string_view text;
    size_t rule;
  };
  // Whether any keyword begins with a slot's pair, looked up before its list: a byte, where the
  // list's emptiness takes two.
  struct ByFirstPair {
    std::array<std::vector<Keyword>, kPairSlots> keywords;
    std::array<bool, kPairSlots> any{};
  };
  static const ByFirstPair kByFirstPair = [] {
    ByFirstPair by_pair;
    for (size_t r = 0; r < std::size(kRules); ++r) {
      for (std::string_view keyword : kRules[r].keywords) {
        const size_t slot = pair_slot(keyword[0], keyword[1]);
        by_pair.keywords[slot].push_back({keyword, r});
        by_pair.any[slot] = true;
      }
    }
    return by_pair;
  }();
  // A short text (a payee) is padded on the stack.
  char stack[64];
  std::string heap;
  char* at = stack;
  if (text.size() + 2 > sizeof stack) {
    heap.resize(text.size() + 2);
    at = heap.data();
  }
  at[0] = ' ';
  std::copy(text.begin(), text.end(), at + 1);
  at[text.size() + 1] = ' ';
  const std::string_view padded(at, text.size() + 2);
  for (size_t i = 0; i + 1 < padded.size(); ++i) {
    const size_t slot = pair_slot(padded[i], padded[i + 1]);
    if (!kByFirstPair.any[slot]) continue;
    for (const Keyword& k : kByFirstPair.keywords[slot]) {
      if (k.rule < best && starts_with_at(padded, i, k.text)) best = k.rule;
    }
  }
  return best;
}

}  // namespace

}  // namespace tindo
