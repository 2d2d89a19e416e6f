#include <charconv>
#include <string>

#include "base/text.hpp"
#include "momo/statement/row.hpp"
#include "momo/statement/row_words.hpp"
#include "momo/statement/words.hpp"

// A row's reference: the statement's own id of the row, or one made of what the row says.
namespace tindo::statement {
namespace {

uint32_t fnv1a(std::string_view text) {
  uint32_t hash = 0x811c9dc5u;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 16777619u;
  }
  return hash;
}

// Eight lower-case hexadecimal digits, leading zeros kept.
void append_hex8(std::string& out, uint32_t value) {
  constexpr char kDigits[] = "0123456789abcdef";
  char digits[8];
  for (int i = 7; i >= 0; --i, value >>= 4) digits[i] = kDigits[value & 0xf];
  out.append(digits, sizeof digits);
}

}  // namespace

void append_integer(std::string& out, int64_t value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::string_view reference_of(CellRow row, const std::optional<int64_t>& column) {
  std::string_view id = cell_of(row, column);
  const size_t label = kReferenceLabel.size();
  if (id.size() > label && ascii_iequals(id.substr(0, label), kReferenceLabel))
    id.remove_prefix(label);
  if (is_any_ignoring_case(id, kNoReferenceMarks)) return {};
  return id;
}

// The row's reference: its own, else one made of its date, amount and details, the same each
// time the statement is read.
std::string row_reference(CellRow row, const Mapping& mapping, const ParsedMovement& out,
                          std::string_view details) {
  const std::string_view reference = reference_of(row, mapping.reference);
  if (!reference.empty()) return std::string(reference);
  std::string generated;
  generated.reserve(3 + out.date.size() + 1 + 20 + 1 + 8);
  generated.append("st-").append(out.date).append("-");
  append_integer(generated, out.amount);
  generated.append("-");
  append_hex8(generated, fnv1a(details));
  return generated;
}

}  // namespace tindo::statement
