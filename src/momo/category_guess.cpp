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

// Written out: most candidates fail on their second byte, before a call to compare would
// even begin.
bool starts_with_at(std::string_view text, size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (size_t k = 1; k < word.size(); ++k) {
    if (text[at + k] != word[k]) return false;
  }
  return true;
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
  // The keywords of each first byte with their rule's place, built once: one pass over the
  // text finds every keyword, where a search per keyword would read it fifty times.
  struct Keyword {
    std::string_view text;
    size_t rule;
  };
  static const auto kByFirstByte = [] {
    std::array<std::vector<Keyword>, 256> by_byte;
    for (size_t r = 0; r < std::size(kRules); ++r) {
      for (const char* keyword : kRules[r].keywords) {
        by_byte[static_cast<unsigned char>(keyword[0])].push_back({keyword, r});
      }
    }
    return by_byte;
  }();
  size_t best = std::size(kRules);
  // The text read is the payee, the message, each padded with a blank at both ends, so that
  // " data" matches at the very start and "tin " at the very end.
  auto scan = [&](std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
      for (const Keyword& k : kByFirstByte[static_cast<unsigned char>(text[i])]) {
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
