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

Json cmd_backup(Call& c) {
  return make_backup(c.app, c.args.optional_text("dest"), c.args.optional_text("password"));
}

Json cmd_lock_now(Call& c) {
  // A received copy waits only while the books are open.
  c.app.sync.forget_incoming();
  return lock_now(c.app);
}

Json cmd_lock_status(Call& c) { return lock_status(c.app); }

Json cmd_new_recovery_code(Call& c) { return new_recovery_code(c.app, c.args.text("pin")); }

Json cmd_protect_file(Call& c) { return protect_file(c.app, c.args.text("pin")); }

Json cmd_remove_pin(Call& c) {
  remove_pin(c.app, c.args.text("current"));
  return nullptr;
}

Json cmd_restore(Call& c) {
  restore_backup(c.app, c.args.text("file"), c.args.optional_text("password"));
  return nullptr;
}

Json cmd_set_pin(Call& c) {
  return recovery_code_reply(set_pin(c.app, c.args.optional_text("current"), c.args.text("pin")));
}

Json cmd_support_reset_request(Call& c) {
  return support_reset_request_json(support_reset_request(c.app));
}

Json cmd_unlock(Call& c) { return unlock(c.app, c.args.text("pin")); }

Json cmd_unlock_with_recovery(Call& c) {
  return unlock_with_recovery(c.app, c.args.text("code"), c.args.text("newPin"));
}

Json cmd_unlock_with_support(Call& c) {
  return recovery_code_reply(
      unlock_with_support(c.app, c.args.text("code"), c.args.text("newPin")));
}

Json cmd_restore_upload_start(Call& c) { return restore_upload_start(c.args.integer("size")); }

Json cmd_restore_upload_piece(Call& c) {
  restore_upload_piece(c.args.text("id"), c.args.integer("offset"), c.args.text("data"));
  return nullptr;
}

Json cmd_restore_upload_finish(Call& c) {
  restore_upload_finish(c.app, c.args.text("id"), c.args.optional_text("password"));
  return nullptr;
}

Json cmd_restore_upload_cancel(Call& c) {
  restore_upload_cancel(c.args.text("id"));
  return nullptr;
}

}  // namespace

std::vector<Command> vault_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  return {
      {"backup",
       S::Task,
       L::Check,
       F::Own,
       {optional_text_arg("dest"), optional_text_arg("password")},
       cmd_backup},
      {"lock_now", S::Sync, L::None, F::Own, {}, cmd_lock_now},
      {"lock_status", S::Sync, L::None, F::Own, {}, cmd_lock_status},
      {"new_recovery_code", S::Task, L::Check, F::Own, {text_arg("pin")}, cmd_new_recovery_code},
      {"protect_file", S::Task, L::Check, F::Own, {text_arg("pin")}, cmd_protect_file},
      {"remove_pin", S::Task, L::Check, F::Own, {text_arg("current")}, cmd_remove_pin},
      {"restore",
       S::Task,
       L::Check,
       F::Own,
       {text_arg("file"), optional_text_arg("password")},
       cmd_restore},
      {"set_pin",
       S::Task,
       L::Check,
       F::Own,
       {optional_text_arg("current"), text_arg("pin")},
       cmd_set_pin},
      {"support_reset_request", S::Sync, L::None, F::Own, {}, cmd_support_reset_request},
      {"unlock", S::Task, L::None, F::Own, {text_arg("pin")}, cmd_unlock},
      {"unlock_with_recovery",
       S::Task,
       L::None,
       F::Own,
       {text_arg("code"), text_arg("newPin")},
       cmd_unlock_with_recovery},
      {"unlock_with_support",
       S::Task,
       L::None,
       F::Own,
       {text_arg("code"), text_arg("newPin")},
       cmd_unlock_with_support},
      {"restore_upload_start",
       S::Task,
       L::Check,
       F::Own,
       {integer_arg("size")},
       cmd_restore_upload_start},
      {"restore_upload_piece",
       S::Task,
       L::Check,
       F::Own,
       {text_arg("id"), integer_arg("offset"), text_arg("data")},
       cmd_restore_upload_piece},
      {"restore_upload_finish",
       S::Task,
       L::Check,
       F::Own,
       {text_arg("id"), optional_text_arg("password")},
       cmd_restore_upload_finish},
      {"restore_upload_cancel",
       S::Task,
       L::Check,
       F::Own,
       {text_arg("id")},
       cmd_restore_upload_cancel},
  };
}

}  // namespace tindo
