#pragma once

#include "app/app_state.hpp"

namespace tindo {

constexpr char kLockedText[] = "Tindo is locked. Enter your PIN first.";

// Throws Error(kLockedText) while the books are locked. Reads the flag only.
void ensure_unlocked(const AppState& state);

}  // namespace tindo
