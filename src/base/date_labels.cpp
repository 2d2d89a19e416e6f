#include "base/date_labels.hpp"

namespace tindo {
namespace {

// The year as date_text writes it: four digits at least, a sign outside 0 to 9999.
std::string year_text(const Date& date) {
  const std::string text = date_text(date);
  return text.substr(0, text.size() - 6);
}

}  // namespace

std::string short_date_label(const Date& date) {
  return std::to_string(date.day) + " " + month_short_name(date.month);
}

std::string short_date_label_from_text(std::string_view text) {
  const auto date = parse_date(text);
  return date ? short_date_label(*date) : std::string(text);
}

std::string month_label(std::string_view month) {
  const auto first = parse_date(std::string(month) + "-01");
  if (!first) return std::string(month);
  return std::string(month_short_name(first->month)) + " " + year_text(*first);
}

std::string long_date_label(std::string_view text) {
  const auto date = parse_date(text);
  if (!date) return std::string(text);
  return std::to_string(date->day) + " " + month_name(date->month) + " " + year_text(*date);
}

}  // namespace tindo
