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

}  // namespace

std::optional<std::string> category_hint_from_text(std::string_view text) {
  return category_hint_from_lower(to_lower(text));
}

std::optional<std::string> category_hint_from_lower(std::string_view lower) {
  return category_hint_from_words({}, lower);
}

std::optional<std::string> category_hint_from_words(std::string_view payee_lower,
                                                    std::string_view lower) {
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
  size_t best = std::size(kRules);
  // The text read is the payee, the message, each padded with a blank at both ends, so that
  // " data" matches at the very start and "tin " at the very end.
  auto scan = [&](std::string_view text) {
    for (size_t i = 0; i + 1 < text.size(); ++i) {
      const size_t slot = pair_slot(text[i], text[i + 1]);
      if (!kByFirstPair.any[slot]) continue;
      for (const Keyword& k : kByFirstPair.keywords[slot]) {
        if (k.rule < best && starts_with_at(text, i, k.text)) best = k.rule;
      }
    }
  };
  std::string padded;
  padded.reserve(std::max(payee_lower.size(), lower.size()) + 2);
  for (std::string_view part : {payee_lower, lower}) {
    padded.assign(1, ' ');
    padded += part;
    padded += ' ';
    scan(padded);
  }
  if (best == std::size(kRules)) return std::nullopt;
  return std::string(kRules[best].category);
}

}  // namespace tindo
