#pragma once

// A message cut into sentences, and whether a sentence reports a movement.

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
#include "momo/message/amounts.hpp"
#include "momo/message/text.hpp"
#include "momo/white_space.hpp"

namespace tindo::message {

bool code_at(std::string_view text, size_t at, size_t& end);
bool ends_a_code(std::string_view text, size_t end);
bool phone_in_slot(std::string_view text, size_t at);
bool after_cents(std::string_view text, size_t at);
bool after_clock(std::string_view text, size_t at);
size_t past_meridiem(std::string_view text, size_t at);
bool opens_word(std::string_view text, size_t at);
// Calls `visit` with each sentence of a normalised text, in order. A sentence ends at a full
// stop, "!" or "?" followed by a blank, at a full stop glued to the next sentence's first word
// ("Ksh5,844.00.Save & get a loan"), or between a number and a capitalised word.
template <typename Visit>
void each_sentence(std::string_view norm, Visit visit) {
  static_assert(std::endian::native == std::endian::little);
  size_t begin = 0;
  // Only a full stop, "!" or "?", or a blank or capital after a digit, may end a sentence: they
  // are found eight bytes at a time, and every other byte is passed unread.
  uint64_t digit_before = 0;  // the high bit of the last byte read, when it is a digit
  for (size_t base = 0; base < norm.size(); base += 8) {
    uint64_t bytes = 0;
    if (norm.size() - base >= 8) {
      std::memcpy(&bytes, norm.data() + base, 8);
    } else {
      // The bytes past the end read as zeros, which are none of the marks.
      for (size_t k = base; k < norm.size(); ++k) {
        bytes |= uint64_t{static_cast<unsigned char>(norm[k])} << (8 * (k - base));
      }
    }
    const uint64_t digits = bytes_within(bytes, '0', '9');
    const uint64_t after_digit = (digits << 8) | digit_before;
    digit_before = digits >> 56;
    const uint64_t stops =
        bytes_equal(bytes, '.') | bytes_equal(bytes, '!') | bytes_equal(bytes, '?');
    const uint64_t openings =
        (bytes_equal(bytes, ' ') | bytes_within(bytes, 'A', 'Z')) & after_digit;
    for (uint64_t marks = stops | openings; marks != 0; marks &= marks - 1) {
      const size_t i = base + std::countr_zero(marks) / 8;
      const char c = norm[i];
      if (c != '.' && c != '!' && c != '?') {
        // A movement's time, then a word that opens another sentence with no full stop between
        // ("… on 21/3/26 at 2:00 PM Fuliza M-PESA outstanding amount is …"): what follows the
        // time is told apart from the confirmation, as after a full stop.
        if ((c == ' ' || c == 'A' || c == 'P') && after_clock(norm, i)) {
          const size_t end = past_meridiem(norm, i);
          if (end < norm.size() && norm[end] == ' ' && opens_word(norm, end + 1)) {
            visit(Span{begin, end});
            begin = end;
            continue;
          }
        }
        // An amount with its cents or a code, then a word that opens a sentence with no full
        // stop between, after a blank or glued ("Balance: RWF 1540.00 Get a loan today",
        // "TID:MP260921.1940.C50362Save & get a loan"); a date's "5 Mar" goes on.
        if (opens_word(norm, c == ' ' ? i + 1 : i) &&
            (after_cents(norm, i) ||
             (ends_a_code(norm.substr(0, i), i) && !phone_in_slot(norm, i)))) {
          visit(Span{begin, i});
          begin = i;
        }
        continue;
      }
      const bool blank_after = i + 1 < norm.size() && norm[i + 1] == ' ';
      // Glued to a word that follows ("… https://bit.ly/3LQTXIT.Remember to …", "*EN#.Get",
      // "PHONE THEFT!Download"); a code's parts ("PP2104011625.E93108", "AB12.CD34") stay.
      const bool glued = (c == '.' || c == '!') && i > 0 && opens_word(norm, i + 1);
      if (!blank_after && !glued) continue;
      if (c == '.' && after_abbreviation(norm, i)) continue;
      visit(Span{begin, i + 1});
      begin = i + 1;
    }
  }
  if (begin < norm.size()) visit(Span{begin, norm.size()});
}

// The sentences of a normalised text, split once for every reader that asks of them.
class Sentences {
 public:
  explicit Sentences(std::string_view norm) {
    each_sentence(norm, [&](const Span& s) {
      if (count_ < kHeld) {
        held_[count_] = s;
      } else {
        more_.push_back(s);
      }
      ++count_;
    });
  }
  size_t size() const { return count_; }
  const Span& operator[](size_t i) const { return i < kHeld ? held_[i] : more_[i - kHeld]; }
  // The sentence that holds `pos`; the last one when `pos` lies past the text.
  size_t holding(size_t pos) const {
    for (size_t i = 0; i < count_; ++i) {
      if (pos < (*this)[i].end) return i;
    }
    return count_ == 0 ? 0 : count_ - 1;
  }

 private:
  // A message has a few sentences: they are held without an allocation.
  static constexpr size_t kHeld = 12;
  std::array<Span, kHeld> held_{};
  size_t count_ = 0;
  std::vector<Span> more_;
};

bool opens_with_label(std::string_view sentence);
bool is_labelled_amount(std::string_view sentence);
bool names_month(std::string_view letters);
bool reports_movement(std::string_view sentence, std::string_view lower_sentence);

}  // namespace tindo::message
