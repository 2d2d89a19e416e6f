#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/commands.hpp"
#include "support/books.hpp"

namespace tindo::testing {
namespace {

using nlohmann::json;

// The commands that answer while the books are locked. Each is here on purpose: the lock's own
// commands, what the lock screen and the shell need before a PIN is typed, and the page's two
// timers, which answer quietly (nothing due) rather than raise a locked error every tick. A new
// command that must work while locked is a decision made here, in view of the test below.
const std::set<std::string> kLockFree = {
    "data_location",
    "drive_app_begin",
    "drive_auto_backup",
    "drive_connect_cancel",
    "lock_now",
    "lock_status",
    "open_message",
    "reminders_tick",
    "support_reset_request",
    "unlock",
    "unlock_with_recovery",
    "unlock_with_support",
    "update_check",
    "update_configured",
    "update_install",
    "wifi_fetch_cancel",
    "wifi_my_address",
    "wifi_offer_status",
    "wifi_offer_stop",
};

// One record that every record reader of the table accepts: readers ignore keys they do not
// know, so the fields of all of them can stand side by side.
json any_record() {
  return {
      {"id", 1},
      {"date", "2025-03-10"},
      {"kind", "expense"},
      {"amount", 1000},
      {"fee", 0},
      {"account_id", 1},
      {"category_id", 1},
      {"name", "Test"},
      {"color", "#888888"},
      {"monthly_budget", 0},
      {"target", 1000},
      {"saved", 0},
      {"next_due", "2025-03-20"},
      {"repeat_months", 1},
      {"scope", "personal"},
      {"note", ""},
      {"payee", ""},
      {"month", "2025-03"},
      {"price", 1000},
      {"customer", "Juma"},
      {"product", "Table"},
      {"qty", 1},
      {"sale_total", 1000},
      {"client", "Kato"},
      {"due_date", "2025-03-20"},
      {"enabled", false},
      {"monthly", false},
      {"start", "2025-03-10"},
      {"lines", json::array()},
      {"hour", 8},
  };
}

// A value that the argument's reader accepts, tried from a short list; nothing when none fits
// (`why` then holds the record reader's complaint).
std::optional<json> value_for(const ArgSpec& spec, std::string& why) {
  const json candidates[] = {1, "2025-03", true, json::array(), "", any_record()};
  for (const json& candidate : candidates) {
    try {
      spec.check(candidate);
      return candidate;
    } catch (const std::exception& e) {
      why = e.what();
    }
  }
  return std::nullopt;
}

class LockRuleTest : public BooksTest {};

TEST_F(LockRuleTest, OnlyTheListedCommandsAnswerWhileLockedAndNothingChanges) {
  for (const std::string& name : kLockFree) {
    EXPECT_NE(find_command(name), nullptr) << name << " is listed but not in the table";
  }
  app().locked = true;
  const int64_t changes_before = total_changes(db());
  std::set<std::string> answered;
  for (const Command& command : command_table()) {
    SCOPED_TRACE(command.name);
    json args = json::object();
    for (const ArgSpec& spec : command.args) {
      if (spec.nullable) continue;
      std::string why;
      const auto value = value_for(spec, why);
      ASSERT_TRUE(value.has_value()) << "no sample value for argument " << spec.key << ": " << why;
      args[spec.key] = *value;
    }
    const Reply reply = call(command.name, args);
    if (reply.error != "Tindo is locked. Enter your PIN first.") answered.insert(command.name);
  }
  EXPECT_EQ(answered, kLockFree) << "a command that answers while locked must be listed";
  EXPECT_EQ(total_changes(db()), changes_before);
}

}  // namespace
}  // namespace tindo::testing
