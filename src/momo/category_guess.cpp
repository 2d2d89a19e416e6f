#include "momo/category_guess.hpp"

#include "base/text.hpp"
#include "momo/keywords.hpp"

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

}  // namespace

std::optional<std::string> category_hint_from_text(std::string_view text) {
  return category_hint_from_lower(to_lower(text));
}

std::optional<std::string> category_hint_from_lower(std::string_view lower) {
  // The blanks let " data" match at the very start and "tin " at the very end.
  std::string padded;
  padded.reserve(lower.size() + 2);
  padded += ' ';
  padded += lower;
  padded += ' ';
  const KeywordText words(padded);
  for (const CategoryRule& rule : kRules) {
    for (const char* keyword : rule.keywords) {
      if (words.has(keyword)) return std::string(rule.category);
    }
  }
  return std::nullopt;
}

}  // namespace tindo
