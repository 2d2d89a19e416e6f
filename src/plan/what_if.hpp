#pragma once

#include <string>
#include <vector>

#include "base/sentence.hpp"

#include "plan/forecast.hpp"

namespace tindo {

// The forecast's "What if": the books as they stand against one cost more, never saved.

struct WhatIfForecast {
  Forecast forecast;                     // 60 days with the cost
  std::vector<Sentence> sentence_lines;  // how it compares with the books as they stand
  std::string sentence;                  // the same in English, one text
};

// Runs the forecast over 60 days as the books stand, then with `what_if` as one more bill,
// and compares the two. Reads only. Throws the engine's sentences; an error of the plain run
// comes before any check of the what-if.
WhatIfForecast forecast_what_if(Db& db, const Date& today, bool include_owed,
                                const WhatIf& what_if);

// "With {label} at {cost}, your lowest point would be …" and one closing sentence.
std::vector<Sentence> what_if_sentences(const Forecast& plain, const Forecast& with_cost,
                                        const WhatIf& what_if);

// The reply of `forecast_what_if` as JSON text: the forecast, the sentence and its lines.
std::string what_if_forecast_text(const WhatIfForecast& w);
// The same reply as a JSON value.
Json what_if_forecast_json(const WhatIfForecast& w);

}  // namespace tindo
