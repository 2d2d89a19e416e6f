#include "plan/what_if.hpp"

#include <nlohmann/json.hpp>

#include "base/date_labels.hpp"
#include "base/money.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

constexpr int64_t kWhatIfDays = 60;

}  // namespace

WhatIfForecast forecast_what_if(Db& db, const Date& today, bool include_owed,
                                const WhatIf& what_if) {
  const Forecast plain = build_forecast(db, today, kWhatIfDays, include_owed, std::nullopt);
  WhatIfForecast out;
  out.forecast = build_forecast(db, today, kWhatIfDays, include_owed, what_if);
  out.sentence = what_if_sentence(plain, out.forecast, what_if);
  return out;
}

std::string what_if_sentence(const Forecast& plain, const Forecast& with_cost,
                             const WhatIf& what_if) {
  std::string label = trim(what_if.name);
  if (label.empty()) label = "this cost";
  std::string cost = format_money(what_if.amount);
  if (what_if.monthly) cost += " a month";
  std::string out = "With " + label + " at " + cost + ", your lowest point would be " +
                    format_money(with_cost.lowest.balance) + " on " +
                    short_date_label(with_cost.lowest.date) + ", instead of " +
                    format_money(plain.lowest.balance) + ".";
  if (plain.runs_out) {
    out += " Your money already runs out in this forecast, so wait before adding a cost.";
  } else if (with_cost.runs_out) {
    out += " Your money would run out around " + short_date_label(*with_cost.runs_out) +
           ", so it is not affordable yet at this pace.";
  } else {
    out += " You would still have " + format_money(with_cost.end_balance) + " after " +
           std::to_string(with_cost.days) + " days, so it looks affordable.";
  }
  return out;
}

Json what_if_forecast_json(const WhatIfForecast& w) {
  Json out = Json::object();
  out["forecast"] = forecast_json(w.forecast);
  out["sentence"] = w.sentence;
  return out;
}

}  // namespace tindo
