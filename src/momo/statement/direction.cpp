/*
 * Turns a row's direction cell into a sign and puts that sign on an amount. direction_text
 * prepares the cell, because the word tables hold lower-case words parted by blanks.
 * direction_sign reads that prepared text, and apply_direction acts on its answer.
 */
#include "momo/statement/direction.hpp"

#include <algorithm>

#include "base/text.hpp"
#include "momo/keywords.hpp"
#include "momo/statement/direction_words.hpp"
#include "momo/statement/words.hpp"

namespace tindo::statement {

int direction_sign(std::string_view d) {
  if (d.empty()) return 0;
  if (d == kDebitLetter) return -1;
  if (d == kCreditLetter) return 1;
  const bool kiswahili_in = contains_any(d, kSwInWords);
  // "payment received" holds the out word "payment", but "receive" blocks this branch and the word
  // starts below give 1.
  if ((contains_any(d, kEnOutWords) || contains_any(d, kSwOutWords)) &&
      !contains_any(d, kEnNotOutWords) && !kiswahili_in) {
    return -1;
  }
  if (kiswahili_in) return 1;
  for (std::string_view word : words_of(d)) {
    for (std::string_view start : kEnInStarts) {
      if (word.starts_with(start)) return 1;
    }
  }
  return 0;
}

std::string direction_text(CellRow row, const Mapping& m) {
  std::string text = to_lower(cell_of(row, m.direction));
  std::replace(text.begin(), text.end(), '_', ' ');
  return text;
}

int64_t apply_direction(int64_t amount, std::string_view d) {
  // Dropping the old sign first keeps -500 with "sent" at -500; multiplying it directly would make
  // it positive.
  const int64_t size = amount < 0 ? -amount : amount;
  const int sign = direction_sign(d);
  return sign == 0 ? amount : sign * size;
}

bool is_debit_credit_mark(std::string_view d) {
  return is_any(without_marks(d), kDebitCreditMarks);
}

}  // namespace tindo::statement
