/*
 * Answers the planning and reporting commands: fee watch, forecasts, business report and tax
 * guide. The bodies compute from the books as of today or for a given month, and the two forecasts
 * send their result as JSON text through c.reply_text. All run under the generic frame except the
 * saving of the report, which takes the mutex only while the PDF is made.
 */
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

Json cmd_fee_watch(Call& c, const MonthArgs& a) {
  return fee_watch_json(fee_watch(c.db(), a.month));
}

struct ForecastArgs {
  bool include_owed = false;
  std::optional<int64_t> days;
  void map(ArgMap& m) { m("includeOwed", include_owed)("days", days); }
};

Json cmd_forecast(Call& c, const ForecastArgs& a) {
  // Only an absent value gets the default: missing or null gives 60, while 90 stays 90 and 0 stays
  // 0.
  const int64_t days = a.days.value_or(kDefaultForecastDays);
  c.reply_text =
      forecast_text(build_forecast(c.db(), today_date(), days, a.include_owed, std::nullopt));
  return nullptr;
}

// Has no "days" key: forecast_what_if is given no separate day count, so kDefaultForecastDays
// plays no part here.
struct ForecastWhatIfArgs {
  bool include_owed = false;
  WhatIf what_if;
  void map(ArgMap& m) { m("includeOwed", include_owed).record<read_what_if>("whatIf", what_if); }
};

Json cmd_forecast_what_if(Call& c, const ForecastWhatIfArgs& a) {
  c.reply_text =
      what_if_forecast_text(forecast_what_if(c.db(), today_date(), a.include_owed, a.what_if));
  return nullptr;
}

Json cmd_business_report(Call& c) {
  return business_report_json(build_business_report(c.db(), today_date()));
}

// The page is drawn under the database mutex; the file is written after it is released.
Json cmd_save_business_report(Call& c, const DestArgs& a) {
  // Kept outside the lambda so the finished bytes are still there once the mutex is released.
  std::string pdf;
  with_books(c.app, [&](Db& db) {
    pdf = business_report_pdf(build_business_report(db, today_date()));
    return Json();
  });
  // The default name, used when "dest" is missing or null, is exact to the minute: a report saved
  // at 09:05 ends in "-0905.pdf", and a second one in that minute gets the same name.
  return save_to_destination(c.app.env, a.dest, "Tindo-business-report-" + file_stamp() + ".pdf",
                             pdf);
}

Json cmd_tax_guide(Call& c) { return tax_guide_json(tax_guide(c.db(), today_date())); }

}  // namespace

std::vector<Command> plan_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  // clang-format off
  return {
      bind<cmd_fee_watch>("fee_watch", S::Sync, L::Check, F::Generic),
      bind<cmd_forecast>("forecast", S::Sync, L::Check, F::Generic),
      bind<cmd_forecast_what_if>("forecast_what_if", S::Sync, L::Check, F::Generic),
      bind<cmd_business_report>("business_report", S::Sync, L::Check, F::Generic),
      bind<cmd_save_business_report>("save_business_report", S::Sync, L::Check, F::Own),
      bind<cmd_tax_guide>("tax_guide", S::Sync, L::Check, F::Generic),
  };
  // clang-format on
}

}  // namespace tindo
