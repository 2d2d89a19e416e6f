#include "plan/what_if.hpp"

#include <nlohmann/json.hpp>

#include "base/json_reply.hpp"
#include "base/money.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

constexpr int64_t kWhatIfDays = 60;

}  // namespace

WhatIfForecast forecast_what_if(Db& db, const Date& today, bool include_owed,
                                const WhatIf& what_if) {
  // Both forecasts walk the same books.
  const ForecastBooks books = read_forecast_books(db, today);
  const Forecast plain = walk_forecast(books, today, kWhatIfDays, include_owed, std::nullopt);
  WhatIfForecast out;
  out.forecast = walk_forecast(books, today, kWhatIfDays, include_owed, what_if);
  out.sentence_lines = what_if_sentences(plain, out.forecast, what_if);
  for (const std::string& text : sentence_texts(out.sentence_lines)) {
    out.sentence += (out.sentence.empty() ? "" : " ") + text;
  }
  return out;
}

std::vector<Sentence> what_if_sentences(const Forecast& plain, const Forecast& with_cost,
                                        const WhatIf& what_if) {
  const std::string name = trim(what_if.name);
  std::vector<SlotValue> values{
      name.empty() ? SlotValue{"label", "this cost", SlotKind::Name} : SlotValue{"label", name},
      {"cost", format_money(what_if.amount)},
      {"lowest", format_money(with_cost.lowest.balance)},
      {"date", date_text(with_cost.lowest.date), SlotKind::Date},
      {"instead", format_money(plain.lowest.balance)}};
  std::vector<Sentence> out;
  out.push_back(sentence(what_if.monthly
                             ? "With {label} at {cost} a month, your lowest point would be "
                               "{lowest} on {date}, instead of {instead}."
                             : "With {label} at {cost}, your lowest point would be {lowest} on "
                               "{date}, instead of {instead}.",
                         std::move(values)));
  if (plain.runs_out) {
    out.push_back(
        sentence("Your money already runs out in this forecast, so wait before adding a cost."));
  } else if (with_cost.runs_out) {
    out.push_back(sentence(
        "Your money would run out around {date}, so it is not affordable yet at this pace.",
        {{"date", date_text(*with_cost.runs_out), SlotKind::Date}}));
  } else {
    out.push_back(
        sentence("You would still have {amount} after {days} days, so it looks affordable.",
                 {{"amount", format_money(with_cost.end_balance)},
                  {"days", std::to_string(with_cost.days)}}));
  }
  return out;
}

std::string what_if_forecast_text(const WhatIfForecast& w) {
  JsonText out(w.forecast.points.size() * 48 + 8192);
  out.raw("{\"forecast\":").raw(forecast_text(w.forecast));
  out.raw(",\"sentence\":").text(w.sentence).raw(",\"sentence_lines\":[");
  for (const Sentence& line : w.sentence_lines) out.sentence(line).raw(",");
  out.close(']').raw("}");
  return out.take();
}

Json what_if_forecast_json(const WhatIfForecast& w) {
  return Json::parse(what_if_forecast_text(w));
}

}  // namespace tindo
