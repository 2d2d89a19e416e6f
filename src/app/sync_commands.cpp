/*
 * Connects the Google Drive, Wi-Fi copy and update commands to the sync code. The handlers are
 * thin: they pass on c.app or parts of it and turn the result into JSON, with null for nothing to
 * report. c.app.sync is the state they share, and through it a cancel, status or stop command
 * reaches what an earlier command began. The table in sync_commands() decides how each handler
 * runs and whether the lock is checked first.
 */
#include "app/sync_commands.hpp"

#include <nlohmann/json.hpp>

#include "books/settings.hpp"
#include "sync/drive_backup.hpp"
#include "sync/drive_restore.hpp"
#include "sync/drive_status.hpp"
#include "sync/google_sign_in.hpp"
#include "sync/updates.hpp"
#include "sync/wifi_fetch.hpp"
#include "sync/wifi_offer.hpp"

namespace tindo {
namespace {

// Replies null and changes no state; the work of the app sign-in is done in cmd_drive_app_finish,
// from the URL it is given.
Json cmd_drive_app_begin(Call&) { return nullptr; }

Json cmd_drive_app_finish(Call& c, const UrlArgs& a) {
  return drive_status_json(drive_app_finish(c.app, a.url));
}

// Registered without the lock check, unlike cmd_drive_backup_now, so drive_auto_backup has to deal
// with locked books itself.
Json cmd_drive_auto_backup(Call& c) { return drive_auto_backup(c.app, c.app.sync); }

Json cmd_drive_backup_now(Call& c) { return run_drive_backup(c.app, c.app.sync); }

// The desktop is passed as a pointer because it can be null, as the test in cmd_open_message
// shows.
Json cmd_drive_connect(Call& c) {
  return drive_status_json(drive_connect(c.app, c.app.sync, c.app.desktop));
}

// Reaches a sign-in through c.app.sync, the same object cmd_drive_connect gave to drive_connect.
Json cmd_drive_connect_cancel(Call& c) {
  cancel_drive_sign_in(c.app.sync);
  return nullptr;
}

Json cmd_drive_disconnect(Call& c) { return drive_status_json(drive_disconnect(c.app)); }

Json cmd_drive_list(Call& c) { return drive_backups_json(drive_list(c.app)); }

struct DriveRestoreArgs {
  std::string id;
  std::string password;
  void map(ArgMap& m) { m("id", id)("password", password); }
};

Json cmd_drive_restore(Call& c, const DriveRestoreArgs& a) {
  restore_from_drive(c.app, c.app.sync, a.id, a.password);
  return nullptr;
}

Json cmd_update_check(Call& c) { return update_info_json(update_check(c.app.sync, c.app.env)); }

// Answers from the flag held in c.app.sync, without working out the settings again.
Json cmd_update_configured(Call& c) { return c.app.sync.updater_configured; }

Json cmd_update_install(Call& c) {
  update_install(c.app.sync, c.app.env);
  return nullptr;
}

// The flag is written first and the status read after it, so the reply already shows the new
// setting.
Json cmd_drive_set_auto(Call& c, const OnArgs& a) {
  set_meta_flag(c.db(), meta::kDriveAuto, a.on);
  return drive_status_json(read_drive_status(c.db(), c.app.env));
}

struct DriveSetPasswordArgs {
  std::string password;
  void map(ArgMap& m) { m("password", password); }
};

Json cmd_drive_set_password(Call& c, const DriveSetPasswordArgs& a) {
  return drive_status_json(set_backup_password(c.db(), c.app.env, a.password));
}

Json cmd_drive_status(Call& c) { return drive_status_json(read_drive_status(c.db(), c.app.env)); }

struct WifiFetchArgs {
  std::string address;
  std::string code;
  void map(ArgMap& m) { m("address", address)("code", code); }
};

Json cmd_wifi_fetch(Call& c, const WifiFetchArgs& a) {
  return copy_summary_json(wifi_fetch(c.app, c.app.sync, a.address, a.code));
}

Json cmd_wifi_fetch_cancel(Call& c) {
  wifi_fetch_cancel(c.app.sync);
  return nullptr;
}

// Finding no address is not an error here: the reply is null, and the caller has to expect it.
Json cmd_wifi_my_address(Call& c) {
  const auto address = local_wifi_address(c.app.env);
  return address ? Json(*address) : Json(nullptr);
}

Json cmd_wifi_offer_start(Call& c) {
  return offer_status_json(wifi_offer_start(c.app, c.app.sync));
}

// Null means there is no offer to report on. Otherwise the reply is built by the same function as
// that of cmd_wifi_offer_start, so a caller can read both alike.
Json cmd_wifi_offer_status(Call& c) {
  const auto offer = offer_status(c.app.sync);
  return offer ? offer_status_json(*offer) : Json(nullptr);
}

Json cmd_wifi_offer_stop(Call& c) {
  stop_offer(c.app.sync);
  return nullptr;
}

// Takes no argument naming the copy: cmd_wifi_fetch replied with a summary only, and c.app.sync is
// what the two calls have in common.
Json cmd_wifi_use_copy(Call& c) {
  wifi_use_copy(c.app, c.app.sync);
  return nullptr;
}

}  // namespace

// The cancel, stop and status rows are S::Sync, while the sign-in and the fetch that can be
// cancelled are network tasks; as network tasks themselves, the cancels could end up waiting for
// the work they are meant to end. The three F::Generic rows are the handlers that use c.db(). The
// others are handed the app or its parts and run under F::Own.
std::vector<Command> sync_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  // clang-format off
  return {
      bind<cmd_drive_app_begin>("drive_app_begin", S::Sync, L::None, F::Own),
      bind<cmd_drive_app_finish>("drive_app_finish", S::NetworkTask, L::Check, F::Own),
      bind<cmd_drive_auto_backup>("drive_auto_backup", S::NetworkTask, L::None, F::Own),
      bind<cmd_drive_backup_now>("drive_backup_now", S::NetworkTask, L::Check, F::Own),
      bind<cmd_drive_connect>("drive_connect", S::NetworkTask, L::Check, F::Own),
      bind<cmd_drive_connect_cancel>("drive_connect_cancel", S::Sync, L::None, F::Own),
      bind<cmd_drive_disconnect>("drive_disconnect", S::NetworkTask, L::None, F::Own),
      bind<cmd_drive_list>("drive_list", S::NetworkTask, L::Check, F::Own),
      bind<cmd_drive_restore>("drive_restore", S::NetworkTask, L::Check, F::Own),
      bind<cmd_drive_set_auto>("drive_set_auto", S::Sync, L::Check, F::Generic),
      bind<cmd_drive_set_password>("drive_set_password", S::Sync, L::Check, F::Generic),
      bind<cmd_drive_status>("drive_status", S::Sync, L::Check, F::Generic),
      bind<cmd_update_check>("update_check", S::NetworkTask, L::None, F::Own),
      bind<cmd_update_configured>("update_configured", S::Sync, L::None, F::Own),
      bind<cmd_update_install>("update_install", S::NetworkTask, L::None, F::Own),
      bind<cmd_wifi_fetch>("wifi_fetch", S::NetworkTask, L::Check, F::Own),
      bind<cmd_wifi_fetch_cancel>("wifi_fetch_cancel", S::Sync, L::None, F::Own),
      bind<cmd_wifi_my_address>("wifi_my_address", S::Sync, L::None, F::Own),
      bind<cmd_wifi_offer_start>("wifi_offer_start", S::Sync, L::Check, F::Own),
      bind<cmd_wifi_offer_status>("wifi_offer_status", S::Sync, L::None, F::Own),
      bind<cmd_wifi_offer_stop>("wifi_offer_stop", S::Sync, L::None, F::Own),
      // A task: the swap waits for the books, which a network task may be reading.
      bind<cmd_wifi_use_copy>("wifi_use_copy", S::Task, L::Check, F::Own),
  };
  // clang-format on
}

}  // namespace tindo
