#include "vault/saving.hpp"

#include "base/error.hpp"

namespace tindo {

void save_after_change(AppState&, Db&) {
  // Protected books cannot be opened by this build yet, so nothing can reach this.
  throw Error("Tindo cannot save protected books in this version.");
}

}  // namespace tindo
