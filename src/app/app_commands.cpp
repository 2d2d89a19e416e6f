/*
 * Answers the start data, locale, profile and support commands with argument lists written out by
 * hand. Bodies take their arguments from c.args by key, after run_command has checked them against
 * the row's list, so a key stands in both places and must be spelled alike.
 */
#include "app/app_commands.hpp"

#include <nlohmann/json.hpp>

#include "base/files.hpp"
#include "books/locale.hpp"
#include "books/profile.hpp"
#include "books/start_data.hpp"
#include "books/support.hpp"

namespace tindo {
namespace {

Json cmd_bootstrap(Call& c) { return bootstrap(c.db()); }

// Needs only the path kept in the state, so its row asks for neither a lock check nor the
// database.
Json cmd_data_location(Call& c) { return path_text(c.app.db_path); }

Json cmd_save_business_profile(Call& c) {
  return profile_json(save_business_profile(c.db(), c.args.record("profile", read_profile)));
}

Json cmd_save_locale(Call& c) {
  return locale_json(save_locale(c.db(), c.args.text("currency"), c.args.text("language")));
}

Json cmd_save_support_number(Call& c) {
  return support_info_json(save_support_number(c.db(), c.args.text("number")));
}

Json cmd_support_info(Call& c) { return support_info_json(load_support_info(c.db())); }

}  // namespace

std::vector<Command> app_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  // If the save_locale row lacked "language", a call without it would pass the check and fail only
  // in the body, with "Missing argument language".
  return {
      {"bootstrap", S::Sync, L::Check, F::Generic, {}, cmd_bootstrap},
      {"data_location", S::Sync, L::None, F::Own, {}, cmd_data_location},
      {"save_business_profile",
       S::Sync,
       L::Check,
       F::Generic,
       {record_arg<Profile, read_profile>("profile")},
       cmd_save_business_profile},
      {"save_locale",
       S::Sync,
       L::Check,
       F::Generic,
       {text_arg("currency"), text_arg("language")},
       cmd_save_locale},
      {"save_support_number",
       S::Sync,
       L::Check,
       F::Generic,
       {text_arg("number")},
       cmd_save_support_number},
      {"support_info", S::Sync, L::Check, F::Generic, {}, cmd_support_info},
  };
}

}  // namespace tindo
