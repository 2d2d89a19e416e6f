#include "app/plan_commands.hpp"

#include "base/clock.hpp"
#include "base/destination.hpp"
#include "base/error.hpp"
#include "plan/business_report.hpp"
#include "plan/fee_watch.hpp"
#include "plan/forecast.hpp"
#include "plan/report_pdf.hpp"
#include "plan/tax_guide.hpp"
#include "plan/what_if.hpp"

namespace tindo {
namespace {

constexpr int64_t kDefaultForecastDays = 60;

Json cmd_fee_watch(Call& c) { return fee_watch_json(fee_watch(c.db(), c.args.text("month"))); }

Json cmd_forecast(Call& c) {
  const bool include_owed = c.args.boolean("includeOwed");
  const int64_t days = c.args.optional_integer("days").value_or(kDefaultForecastDays);
  return forecast_json(build_forecast(c.db(), today_date(), days, include_owed, std::nullopt));
}

Json cmd_forecast_what_if(Call& c) {
  const bool include_owed = c.args.boolean("includeOwed");
  const WhatIf what_if = c.args.record("whatIf", read_what_if);
  return what_if_forecast_json(forecast_what_if(c.db(), today_date(), include_owed, what_if));
}

Json cmd_business_report(Call& c) {
  return business_report_json(build_business_report(c.db(), today_date()));
}

// The page is drawn under the database mutex; the file is written after it is released.
Json cmd_save_business_report(Call& c) {
  const std::optional<std::string> dest = c.args.optional_text("dest");
  std::string pdf;
  with_books(c.app, [&](Db& db) {
    pdf = business_report_pdf(build_business_report(db, today_date()));
    return Json();
  });
  return save_to_destination(dest, "Tindo-business-report-" + file_stamp() + ".pdf", pdf);
}

Json cmd_tax_guide(Call& c) { return tax_guide_json(tax_guide(c.db(), today_date())); }

}  // namespace

std::vector<Command> plan_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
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
      {"business_report", S::Sync, L::Check, F::Generic, {}, cmd_business_report},
      {"save_business_report",
       S::Sync,
       L::Check,
       F::Own,
       {optional_text_arg("dest")},
       cmd_save_business_report},
      {"tax_guide", S::Sync, L::Check, F::Generic, {}, cmd_tax_guide},
  };
}

}  // namespace tindo
