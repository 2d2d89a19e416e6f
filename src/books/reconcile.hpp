#pragma once

#include <cstdint>
#include <string>

#include "base/db.hpp"
#include "base/json.hpp"

namespace tindo {

// Reconciling an account: its balance against the money counted, and the gap posted.

struct ReconcileResult {
  int64_t expected = 0;  // the books' balance before any post
  int64_t actual = 0;
  int64_t gap = 0;  // expected - actual: positive when money is missing
  bool posted = false;
};

// Compares the account's balance with the counted one; with `post`, records a gap as an
// expense ("Untracked / Unknown") or an income ("Other Income") dated `today` ("YYYY-MM-DD").
// An unknown account counts as balance 0. Throws Error("That amount is too large") and
// the transaction writer's sentences.
ReconcileResult reconcile(Db& db, int64_t account_id, int64_t actual, bool post,
                          const std::string& today);

Json reconcile_result_json(const ReconcileResult& r);

}  // namespace tindo
