#pragma once

#include <string>

#include "base/db.hpp"

namespace tindo {

// The words the shop writes into the books' notes and descriptions, in the owner's language
// when they are written: a note keeps the language of its day, as the owner read it then.
struct NoteWords {
  const char* sale;      // before a quick sale's "2 x Sugar"
  const char* order;     // before an order's number: "Order #" 1 ": 2 x Cake"
  const char* costs;     // before the number of an order whose costs these are
  const char* and_more;  // after the first line of an invoice of several lines
};

// The words of the owner's language as the books' settings hold it (English when unset).
const NoteWords& note_words(Db& db);

// "Sale: Sugar" or "Sale: 2 x Sugar", in the owner's language.
std::string sale_note_text(Db& db, int64_t qty, const std::string& name);

}  // namespace tindo
