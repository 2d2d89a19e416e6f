/*
 * Serves the start data, the place of the data file, and the locale, profile and support number.
 * The save commands turn the record returned by the save function into the reply, so the caller
 * sees the outcome of the save and not an echo of its arguments.
 */
#include "app/books_settings_commands.hpp"

#include <nlohmann/json.hpp>

#include "base/clock.hpp"
#include "base/files.hpp"
#include "books/locale.hpp"
#include "books/profile.hpp"
#include "books/start_data.hpp"
#include "books/support.hpp"

namespace tindo {
namespace {

// The start data comes as finished text and travels in reply_text, with null as the value. The day
// is read from the clock here and passed in.
Json cmd_bootstrap(Call& c) {
  c.reply_text = bootstrap(c.db(), today());
  return nullptr;
}

// Reads only the path in the state, so it runs without the lock check and answers even while the
// books are locked.
Json cmd_data_location(Call& c) { return path_text(c.app.db_path); }

struct SaveBusinessProfileArgs {
  Profile profile;
  void map(ArgMap& m) { m.record<read_profile>("profile", profile); }
};

Json cmd_save_business_profile(Call& c, const SaveBusinessProfileArgs& a) {
  return profile_json(save_business_profile(c.db(), a.profile));
}

struct SaveLocaleArgs {
  std::string currency;
  std::string language;
  void map(ArgMap& m) { m("currency", currency)("language", language); }
};

Json cmd_save_locale(Call& c, const SaveLocaleArgs& a) {
  return locale_json(save_locale(c.db(), a.currency, a.language));
}

struct SaveSupportNumberArgs {
  std::string number;
  void map(ArgMap& m) { m("number", number); }
};

Json cmd_save_support_number(Call& c, const SaveSupportNumberArgs& a) {
  return support_info_json(save_support_number(c.db(), a.number));
}

Json cmd_support_info(Call& c) { return support_info_json(load_support_info(c.db())); }

}  // namespace

std::vector<Command> books_settings_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  // clang-format off
  return {
      bind<cmd_bootstrap>("bootstrap", S::Sync, L::Check, F::Generic),
      bind<cmd_data_location>("data_location", S::Sync, L::None, F::Own),
      bind<cmd_save_business_profile>("save_business_profile", S::Sync, L::Check, F::Generic),
      bind<cmd_save_locale>("save_locale", S::Sync, L::Check, F::Generic),
      bind<cmd_save_support_number>("save_support_number", S::Sync, L::Check, F::Generic),
      bind<cmd_support_info>("support_info", S::Sync, L::Check, F::Generic),
  };
  // clang-format on
}

}  // namespace tindo
