#include "vault/lock.hpp"

#include "base/error.hpp"

namespace tindo {

void ensure_unlocked(const AppState& state) {
  if (state.locked.load()) throw Error(kLockedText);
}

}  // namespace tindo
