#pragma once

// The date a message names, in the many ways it is written.

#include <re2/re2.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/dates.hpp"
#include "base/text.hpp"
#include "momo/import_records.hpp"
#include "momo/keywords.hpp"
#include "momo/message/pattern.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

std::optional<int> small_number(std::string_view text);
std::optional<Date> valid_date(int year, std::string_view month, std::string_view day);
int month_of_abbreviation(std::string_view letters);
bool whole_month_name(std::string_view name, int month);
// Reads the date forms by hand in ASCII text, where RE2 would scan the whole message once per
// form. Each piece of a form is a run of one kind of byte that is followed by something it
// cannot hold (digits by a separator or a word's end, letters by a separator), so no piece
// ever has to give bytes back: a form matches at a place exactly when each piece takes its
// whole run there and fits.
class DateCursor {
 public:
  DateCursor(std::string_view text, size_t at) : text_(text), pos_(at) {}

  // The whole run of digits here, when it has `least` to `most` of them.
  bool digits(size_t least, size_t most, re2::StringPiece* out) {
    const size_t begin = pos_;
    while (pos_ < text_.size() && ascii_digit(text_[pos_])) ++pos_;
    *out = re2::StringPiece(text_.data() + begin, pos_ - begin);
    return out->size() >= least && out->size() <= most;
  }
  // "(20\d{2}|\d{2})": two digits, or four that begin with "20".
  bool year(re2::StringPiece* out) {
    if (!digits(2, 4, out) || out->size() == 3) return false;
    return out->size() == 2 || ((*out)[0] == '2' && (*out)[1] == '0');
  }
  // The whole run of letters here, when it has three at least; the first three are kept.
  bool month_letters(re2::StringPiece* first_three) {
    const size_t begin = pos_;
    while (pos_ < text_.size() && ascii_letter(text_[pos_])) ++pos_;
    *first_three = re2::StringPiece(text_.data() + begin, 3);
    return pos_ - begin >= 3;
  }
  // One byte of `set` here.
  bool one_of(std::string_view set) {
    if (pos_ >= text_.size() || set.find(text_[pos_]) == std::string_view::npos) return false;
    ++pos_;
    return true;
  }
  // The whole run of bytes of `set` here, at least one.
  bool run_of(std::string_view set) {
    if (!one_of(set)) return false;
    while (one_of(set)) {
    }
    return true;
  }
  // An ordinal's ending after a day ("2nd", "31st"), when there is one.
  void ordinal() {
    if (pos_ + 1 >= text_.size()) return;
    const char a = lower_ascii(text_[pos_]);
    const char b = lower_ascii(text_[pos_ + 1]);
    if ((a == 's' && b == 't') || (a == 'n' && b == 'd') || (a == 'r' && b == 'd') ||
        (a == 't' && b == 'h')) {
      pos_ += 2;
    }
  }
  // One or two letters typed onto what was just read, ending a word ("23/7/23A").
  bool stray_letters() {
    size_t end = pos_;
    while (end < text_.size() && end - pos_ < 3 && ascii_letter(text_[end])) ++end;
    if (end == pos_ || end - pos_ > 2) return false;
    pos_ = end;
    return word_ends();
  }
  // "\b" after the digits just read: no letter, digit or "_" follows.
  bool word_ends() const { return pos_ == text_.size() || !ascii_word_byte(text_[pos_]); }
  // "T" (or "t") and a digit here: an ISO date's time joined to it.
  bool time_joined() const {
    return pos_ + 1 < text_.size() && (text_[pos_] == 'T' || text_[pos_] == 't') &&
           ascii_digit(text_[pos_ + 1]);
  }

 private:
  std::string_view text_;
  size_t pos_;
};

// A date form read at one place; it fills groups 1 to 3.
using DateForm = bool (*)(DateCursor& c, re2::StringPiece* g);

bool iso_form(DateCursor& c, re2::StringPiece* g);
bool day_month_name_form(DateCursor& c, re2::StringPiece* g);
bool dmy_form(DateCursor& c, re2::StringPiece* g);
bool find_date_form(const Pattern& p, DateForm form, const SearchText& text, re2::StringPiece* g,
                    size_t from = 0);
bool has_year_then_slash(std::string_view text);
bool clock_with_comma_after(std::string_view text, size_t at);
std::optional<Date> day_month_date(const SearchText& text, const re2::StringPiece* g,
                                   const Date& today, bool kenyan_bank);
bool due_date_at(std::string_view text, size_t at);
bool find_date_not_due(const Pattern& p, DateForm form, const SearchText& text,
                       re2::StringPiece* g);
std::optional<Date> glued_date(const SearchText& text, const Date& today, bool kenyan_bank);
std::optional<Date> month_first_date(std::string_view text);
std::optional<Date> yearless_date(std::string_view text, const Date& today);
bool may_name_month(const KeywordText& lower);
std::optional<Date> find_date(const SearchText& text, const Date& today, bool kenyan_bank,
                              bool month_names = true);

}  // namespace tindo::message
