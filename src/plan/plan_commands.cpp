/*
 * Connects three planning commands to the code that works them out. plan_commands pairs each
 * command's name and argument types with a handler. A handler reads its arguments, calls the
 * engine with the call's database and turns the result into JSON.
 */
#include "plan/plan_commands.hpp"

#include "base/clock.hpp"
#include "base/error.hpp"
#include "plan/fee_watch.hpp"
#include "plan/forecast.hpp"
#include "plan/what_if.hpp"

namespace tindo {
namespace {

constexpr int64_t kDefaultForecastDays = 60;

// Today's date, taken once the database mutex is held.
Date today_date() {
  const std::string text = today();
  const auto date = parse_date(text);
  if (!date) throw Error("Invalid date: " + text);
  return *date;
}

Json cmd_fee_watch(Call& c) { return fee_watch_json(fee_watch(c.db(), c.args.text("month"))); }

Json cmd_forecast(Call& c) {
  const bool include_owed = c.args.boolean("includeOwed");
  // A call without days gets 60. build_forecast clamps the number to 1..366, so 0 becomes 1 and no
  // range check is needed here.
  const int64_t days = c.args.optional_integer("days").value_or(kDefaultForecastDays);
  return forecast_json(build_forecast(c.db(), today_date(), days, include_owed, std::nullopt));
}

Json cmd_forecast_what_if(Call& c) {
  const bool include_owed = c.args.boolean("includeOwed");
  const WhatIf what_if = c.args.record("whatIf", read_what_if);
  return what_if_forecast_json(forecast_what_if(c.db(), today_date(), include_owed, what_if));
}

}  // namespace

std::vector<Command> plan_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  // The argument names must match the ones the handlers read from c.args, so a rename is made in
  // both places.
  return {
      {"fee_watch", S::Sync, L::Check, F::Generic, {text_arg("month")}, cmd_fee_watch},
      {"forecast",
       S::Sync,
       L::Check,
       F::Generic,
       {bool_arg("includeOwed"), optional_integer_arg("days")},
       cmd_forecast},
      {"forecast_what_if",
       S::Sync,
       L::Check,
       F::Generic,
       {bool_arg("includeOwed"), record_arg<WhatIf, read_what_if>("whatIf")},
       cmd_forecast_what_if},
  };
}

}  // namespace tindo
