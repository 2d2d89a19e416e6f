/*
 * Connects the lock, PIN, backup and restore commands to the vault code. No handler here uses
 * c.db(): they pass on c.app, or less where less is enough, and so all of them are registered with
 * Frame::Own. Arguments arrive in small structs, where an optional field keeps "not sent" apart
 * from an empty text. A restore can name a file in one call, or send its content through the four
 * restore_upload commands.
 */
#include "app/vault_commands.hpp"

#include <nlohmann/json.hpp>

#include "vault/backup.hpp"
#include "vault/lock.hpp"
#include "vault/pin_change.hpp"
#include "vault/restore.hpp"
#include "vault/restore_upload.hpp"
#include "vault/support_request.hpp"
#include "vault/unlock.hpp"

namespace tindo {
namespace {

struct BackupArgs {
  std::optional<std::string> dest;
  std::optional<std::string> password;
  void map(ArgMap& m) { m("dest", dest)("password", password); }
};

Json cmd_backup(Call& c, const BackupArgs& a) { return make_backup(c.app, a.dest, a.password); }

// The received copy is dropped before the lock is attempted, so it is gone even if lock_now
// throws.
Json cmd_lock_now(Call& c) {
  // A received copy waits only while the books are open.
  c.app.sync.forget_incoming();
  return lock_now(c.app);
}

Json cmd_lock_status(Call& c) { return lock_status(c.app); }

// Shared by new_recovery_code, protect_file and unlock; renaming the argument here would change
// all three commands.
struct PinArgs {
  std::string pin;
  void map(ArgMap& m) { m("pin", pin); }
};

Json cmd_new_recovery_code(Call& c, const PinArgs& a) { return new_recovery_code(c.app, a.pin); }

Json cmd_protect_file(Call& c, const PinArgs& a) { return protect_file(c.app, a.pin); }

// Separate from PinArgs because this command's argument is named "current".
struct RemovePinArgs {
  std::string current;
  void map(ArgMap& m) { m("current", current); }
};

Json cmd_remove_pin(Call& c, const RemovePinArgs& a) {
  remove_pin(c.app, a.current);
  return nullptr;
}

struct RestoreArgs {
  std::string file;
  std::optional<std::string> password;
  void map(ArgMap& m) { m("file", file)("password", password); }
};

Json cmd_restore(Call& c, const RestoreArgs& a) {
  restore_backup(c.app, a.file, a.password);
  return nullptr;
}

struct SetPinArgs {
  // Stays empty when the caller sends no current PIN. It is passed on that way, so set_pin can
  // tell a missing PIN from a wrong one.
  std::optional<std::string> current;
  std::string pin;
  void map(ArgMap& m) { m("current", current)("pin", pin); }
};

Json cmd_set_pin(Call& c, const SetPinArgs& a) {
  return recovery_code_reply(set_pin(c.app, a.current, a.pin));
}

Json cmd_support_reset_request(Call& c) {
  return support_reset_request_json(support_reset_request(c.app));
}

Json cmd_unlock(Call& c, const PinArgs& a) { return unlock(c.app, a.pin); }

// Used by both ways of unlocking without the PIN. `code` is the recovery code in one and the
// support code in the other, and each call sets a new PIN as well.
struct ResetPinArgs {
  std::string code;
  std::string new_pin;
  void map(ArgMap& m) { m("code", code)("newPin", new_pin); }
};

Json cmd_unlock_with_recovery(Call& c, const ResetPinArgs& a) {
  return unlock_with_recovery(c.app, a.code, a.new_pin);
}

Json cmd_unlock_with_support(Call& c, const ResetPinArgs& a) {
  return recovery_code_reply(unlock_with_support(c.app, a.code, a.new_pin));
}

// An upload runs in order: start with the total size, then the pieces, then finish or cancel. The
// last three commands name the upload by its id.
struct RestoreUploadStartArgs {
  int64_t size = 0;
  void map(ArgMap& m) { m("size", size); }
};

Json cmd_restore_upload_start(Call& c, const RestoreUploadStartArgs& a) {
  return restore_upload_start(c.app.env, a.size);
}

struct RestoreUploadPieceArgs {
  std::string id;
  int64_t offset = 0;
  std::string data;
  void map(ArgMap& m) { m("id", id)("offset", offset)("data", data); }
};

// Needs nothing from the call: the id alone leads to the upload. The app first comes in at
// cmd_restore_upload_finish, so the pieces by themselves cannot touch the books.
Json cmd_restore_upload_piece(Call&, const RestoreUploadPieceArgs& a) {
  restore_upload_piece(a.id, a.offset, a.data);
  return nullptr;
}

struct RestoreUploadFinishArgs {
  std::string id;
  std::optional<std::string> password;
  void map(ArgMap& m) { m("id", id)("password", password); }
};

Json cmd_restore_upload_finish(Call& c, const RestoreUploadFinishArgs& a) {
  restore_upload_finish(c.app, a.id, a.password);
  return nullptr;
}

struct RestoreUploadCancelArgs {
  std::string id;
  void map(ArgMap& m) { m("id", id); }
};

Json cmd_restore_upload_cancel(Call&, const RestoreUploadCancelArgs& a) {
  restore_upload_cancel(a.id);
  return nullptr;
}

}  // namespace

// The rows with L::None are those that must answer while the books are locked: locking, the lock's
// status, the support request and the three unlocks. With L::Check on an unlock, locked books
// could not be opened again. Apart from lock_now, lock_status and support_reset_request, every row
// runs as a task.
std::vector<Command> vault_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  // clang-format off
  return {
      bind<cmd_backup>("backup", S::Task, L::Check, F::Own),
      bind<cmd_lock_now>("lock_now", S::Sync, L::None, F::Own),
      bind<cmd_lock_status>("lock_status", S::Sync, L::None, F::Own),
      bind<cmd_new_recovery_code>("new_recovery_code", S::Task, L::Check, F::Own),
      bind<cmd_protect_file>("protect_file", S::Task, L::Check, F::Own),
      bind<cmd_remove_pin>("remove_pin", S::Task, L::Check, F::Own),
      bind<cmd_restore>("restore", S::Task, L::Check, F::Own),
      bind<cmd_set_pin>("set_pin", S::Task, L::Check, F::Own),
      bind<cmd_support_reset_request>("support_reset_request", S::Sync, L::None, F::Own),
      bind<cmd_unlock>("unlock", S::Task, L::None, F::Own),
      bind<cmd_unlock_with_recovery>("unlock_with_recovery", S::Task, L::None, F::Own),
      bind<cmd_unlock_with_support>("unlock_with_support", S::Task, L::None, F::Own),
      bind<cmd_restore_upload_start>("restore_upload_start", S::Task, L::Check, F::Own),
      bind<cmd_restore_upload_piece>("restore_upload_piece", S::Task, L::Check, F::Own),
      bind<cmd_restore_upload_finish>("restore_upload_finish", S::Task, L::Check, F::Own),
      bind<cmd_restore_upload_cancel>("restore_upload_cancel", S::Task, L::Check, F::Own),
  };
  // clang-format on
}

}  // namespace tindo
