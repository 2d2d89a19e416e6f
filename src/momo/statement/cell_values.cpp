#include "momo/statement/cell_values.hpp"

#include <limits>
#include <span>
#include <string>

#include "base/text.hpp"
#include "momo/white_space.hpp"

namespace tindo {
namespace {

constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();

bool ends_with_dr(std::string_view text) {
  return text.size() >= 2 && ascii_lower(text[text.size() - 2]) == 'd' &&
         ascii_lower(text.back()) == 'r';
}

// The minus an accounting export writes after the sum ("1,500.00-", "1,500.00 -").
bool ends_with_minus(std::string_view text) {
  if (text.size() < 2 || text.back() != '-') return false;
  const size_t last = text.find_last_not_of(' ', text.size() - 2);
  return last != std::string_view::npos && ascii_digit(text[last]);
}

// The forms statements write dates in, tried in this order.
constexpr const char* kDateFormats[] = {
    "%Y-%m-%d", "%d/%m/%Y", "%d-%m-%Y",  "%d.%m.%Y", "%Y/%m/%d", "%d-%b-%Y", "%d %b %Y",
    "%d-%B-%Y", "%d %B %Y", "%b %d, %Y", "%d/%m/%y", "%d-%b-%y", "%d-%m-%y",
};

// A month-first statement's forms: its dates of digits month first, then the forms above.
constexpr const char* kMonthFirstFormats[] = {
    "%m/%d/%Y", "%m-%d-%Y", "%m.%d.%Y", "%m/%d/%y", "%m-%d-%y", "%Y-%m-%d",
    "%Y/%m/%d", "%d-%b-%Y", "%d %b %Y", "%d-%B-%Y", "%d %B %Y", "%b %d, %Y",
    "%d-%b-%y", "%d/%m/%Y", "%d-%m-%Y", "%d.%m.%Y", "%d/%m/%y", "%d-%m-%y",
};

// Reads one date form from the start of a text; the parts are those of strptime, read
// without any locale.
class DateScanner {
 public:
  explicit DateScanner(std::string_view text) : text_(text) {}

  std::optional<Date> scan(const char* format) {
    pos_ = 0;
    int year = -1, month = -1, day = -1;
    for (const char* f = format; *f != '\0'; ++f) {
      if (*f == ' ') {
        skip_white_space();
      } else if (*f != '%') {
        if (pos_ >= text_.size() || text_[pos_] != *f) return std::nullopt;
        ++pos_;
      } else {
        ++f;
        bool read = false;
        switch (*f) {
          case 'd':
            read = number(1, 2, day);
            break;
          case 'm':
            read = number(1, 2, month);
            break;
          case 'Y':
            read = number(4, 4, year);
            break;
          case 'y':
            read = number(1, 2, year);
            if (read) year += year < 70 ? 2000 : 1900;
            break;
          case 'b':
            read = month_word(false, month);
            break;
          case 'B':
            read = month_word(true, month);
            break;
          default:
            return std::nullopt;
        }
        if (!read) return std::nullopt;
      }
    }
    if (!rest_allowed()) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > days_in_month(year, month)) {
      return std::nullopt;
    }
    return Date{year, month, day};
  }

 private:
  void skip_white_space() {
    while (size_t n = white_space_at(text_, pos_)) pos_ += n;
  }

  bool number(size_t fewest, size_t most, int& out) {
    skip_white_space();
    size_t n = 0;
    int value = 0;
    while (n < most && pos_ + n < text_.size() && ascii_digit(text_[pos_ + n])) {
      value = value * 10 + (text_[pos_ + n] - '0');
      ++n;
    }
    if (n < fewest) return false;
    pos_ += n;
    out = value;
    return true;
  }

  bool word_at(std::string_view word) const {
    if (text_.size() - pos_ < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
      if (ascii_lower(text_[pos_ + i]) != ascii_lower(word[i])) return false;
    }
    return true;
  }

  // %B takes the full name or the abbreviation, %b the abbreviation only.
  bool month_word(bool full_allowed, int& out) {
    for (int m = 1; m <= 12; ++m) {
      const std::string_view full = month_name(m);
      if (full_allowed && word_at(full)) {
        pos_ += full.size();
        out = m;
        return true;
      }
      const std::string_view abbreviation = month_short_name(m);
      if (word_at(abbreviation)) {
        pos_ += abbreviation.size();
        out = m;
        return true;
      }
    }
    return false;
  }

  // A time may follow the date.
  bool rest_allowed() const {
    if (pos_ == text_.size()) return true;
    const char c = text_[pos_];
    return c == 'T' || c == ',' || white_space_at(text_, pos_) > 0;
  }

  std::string_view text_;
  size_t pos_ = 0;
};

}  // namespace

std::optional<int64_t> parse_amount_text(std::string_view text) {
  const std::string trimmed = trim(text);
  if (trimmed.empty()) return std::nullopt;
  const bool negative = trimmed.front() == '-' ||
                        (trimmed.front() == '(' && trimmed.back() == ')') ||
                        ends_with_dr(trimmed) || ends_with_minus(trimmed);

  // Whole part saturates at the largest amount; only the first decimal decides rounding.
  uint64_t whole = 0;
  bool saturated = false;
  bool any_digit = false;
  bool in_fraction = false;
  bool fraction_started = false;
  bool round_up = false;
  for (char c : trimmed) {
    if (c == '.') {
      if (in_fraction) return std::nullopt;
      in_fraction = true;
    } else if (ascii_digit(c)) {
      any_digit = true;
      const unsigned digit = static_cast<unsigned>(c - '0');
      if (in_fraction) {
        if (!fraction_started) round_up = digit >= 5;
        fraction_started = true;
      } else if (!saturated) {
        if (whole > (static_cast<uint64_t>(kLargest) - digit) / 10) {
          saturated = true;
        } else {
          whole = whole * 10 + digit;
        }
      }
    }
  }
  if (!any_digit) return std::nullopt;
  int64_t value = kLargest;
  if (!saturated) {
    if (round_up && whole < static_cast<uint64_t>(kLargest)) ++whole;
    value = static_cast<int64_t>(whole);
  }
  return negative ? -value : value;
}

std::optional<Date> parse_date_text(std::string_view text) { return parse_date_text(text, false); }

std::optional<Date> parse_date_text(std::string_view text, bool month_first) {
  const std::string trimmed = trim(text);
  DateScanner scanner(trimmed);
  const std::span<const char* const> formats =
      month_first ? std::span<const char* const>(kMonthFirstFormats)
                  : std::span<const char* const>(kDateFormats);
  for (const char* format : formats) {
    if (auto date = scanner.scan(format)) return date;
  }
  return std::nullopt;
}

}  // namespace tindo
