#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/json.hpp"

namespace tindo {

// How the page shows a value put into a sentence.
enum class SlotKind {
  Text,      // as it is: an amount already written, a number, a name the owner typed
  Name,      // a name the program may have given ("Cash", "Rent"): in the owner's language
  Date,      // "YYYY-MM-DD": as the page writes dates
  Month,     // "YYYY-MM": the short month and the year, "Jun 2026"
  LongDate,  // "YYYY-MM-DD": the day, the whole month name and the year, "31 December 2026"
};

struct SlotValue {
  std::string slot;
  std::string text;
  SlotKind kind = SlotKind::Text;
};

// A sentence for the owner, kept as its English text with "{slot}" where each value goes, so
// that the page can say the whole sentence in the owner's language with the values in place.
// A counted sentence has a second English text for a count other than one; "{n}" is the count.
struct Sentence {
  std::string key;
  std::string other;  // empty unless counted
  int64_t count = 0;
  std::vector<SlotValue> values;
};

Sentence sentence(std::string key, std::vector<SlotValue> values = {});
Sentence counted_sentence(std::string one, std::string other, int64_t count,
                          std::vector<SlotValue> values = {});

// The sentence in English: each slot filled once, names as they are, dates as "5 Mar", months as
// "Jun 2026", long dates as "31 December 2026".
std::string sentence_text(const Sentence& s);
std::vector<std::string> sentence_texts(const std::vector<Sentence>& sentences);

// The member a marked value is wrapped in ("name", "date", "month", "long_date"); none for
// plain text.
const char* slot_json_name(SlotKind kind);

// {"key", "values": {slot: text, or {"name": text}, {"date": text}, {"month": text} or
// {"long_date": text}}}, with "count" and
// "other" for a counted sentence.
Json sentence_json(const Sentence& s);
Json sentences_json(const std::vector<Sentence>& sentences);

}  // namespace tindo
