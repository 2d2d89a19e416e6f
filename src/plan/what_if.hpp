#pragma once

#include <string>

#include "plan/forecast.hpp"

namespace tindo {

struct WhatIfForecast {
  Forecast forecast;     // 60 days with the cost
  std::string sentence;  // how it compares with the books as they stand
};

// Runs the forecast over 60 days as the books stand, then with `what_if` as one more bill,
// and compares the two. Reads only. Throws the engine's sentences; an error of the plain run
// comes before any check of the what-if.
WhatIfForecast forecast_what_if(Db& db, const Date& today, bool include_owed,
                                const WhatIf& what_if);

// "With {label} at {cost}, your lowest point would be …" and one closing clause.
std::string what_if_sentence(const Forecast& plain, const Forecast& with_cost,
                             const WhatIf& what_if);

Json what_if_forecast_json(const WhatIfForecast& w);

}  // namespace tindo
