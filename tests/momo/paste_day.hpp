#pragma once

#include "base/dates.hpp"

namespace tindo {

// The day the messages of the reader's tests are pasted on: the dates they carry are read
// against it, and none may fall after it.
inline const Date kToday{2026, 12, 13};

}  // namespace tindo
