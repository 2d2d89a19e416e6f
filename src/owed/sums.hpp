#pragma once

#include <SQLiteCpp/Exception.h>

#include <string_view>

#include "base/error.hpp"
#include "base/money.hpp"

namespace tindo {

// Runs `read`, turning SQLite's refusal of a SUM() that leaves 64 bits into the owner's
// sentence.
template <class Read>
auto reading_sums(Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const SQLite::Exception& e) {
    if (std::string_view(e.what()) == "integer overflow") throw Error(kAmountTooLargeText);
    throw;
  }
}

}  // namespace tindo
