/*
 * Tells a transaction code from other cell text by its length in bytes and its characters alone.
 */
#include "momo/statement/words.hpp"

namespace tindo::statement {

bool is_code(std::string_view cell) {
  if (cell.size() < 6 || cell.size() > 40) return false;
  bool digit = false;
  for (const char c : cell) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_' ||
                 c == '.' || c == '/')) {
      return false;
    }
  }
  // "Completed" passes the length and character tests and is turned away only here.
  return digit;
}

}  // namespace tindo::statement
