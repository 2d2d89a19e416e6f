#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/json.hpp"
#include "sync/sync_state.hpp"
#include "vault/vault_state.hpp"

namespace tindo {

// The reply of `update_check`.
struct UpdateInfo {
  bool configured = false;
  std::string current;
  std::optional<std::string> version;
  std::string notes;
};

// A release the feed offers: its version, notes, download address and the Ed25519
// signature of its update_manifest.
struct UpdateRelease {
  std::string version;
  std::string notes;
  std::string url;
  std::vector<uint8_t> signature;
};

// Whether `candidate` is a strictly newer semantic version than `current`; a text that is
// not a version is never newer.
bool is_newer_version(const std::string& candidate, const std::string& current);

// The release of a feed reply when it is newer than `current`, or nothing.
// Throws Error when the reply is not a feed.
std::optional<UpdateRelease> read_update_feed(const std::string& body, const std::string& current);

// The body of `update_check`. Throws "Could not check for updates. …(…)".
UpdateInfo update_check(const SyncState& sync, const Env& env);

Json update_info_json(const UpdateInfo& info);

// What a release's signature covers: the version that makes it newer, and the size and
// SHA-256 of the program file, as the lines "Tindo update", "version: V", "size: N",
// "sha256: <lower-case hex>", each ended by a line feed.
std::string update_manifest(const std::string& version, const std::vector<uint8_t>& bytes);

// The body of `update_install`: downloads the newer release, checks its signature, puts it
// in place of the program file and leaves the restart, on the calling thread, for the shell
// to run once this call's reply has gone out (take_pending_restart). Throws "This copy of Tindo is
// updated by the store", the check's text, "Tindo is already up to date" or "The update could not
// be installed. Nothing was changed. (…)".
void update_install(const SyncState& sync, const Env& env);

// The program file a successful `update_install` on this thread left to start once its reply
// was sent; taken once. Whoever runs a command takes it on the same thread right after the
// body, so the restart belongs to that command's reply alone.
std::optional<std::string> take_pending_restart();

// Starts `program` in place of this process with the arguments this one got, closing every
// inherited descriptor but the standard three. Does not return.
[[noreturn]] void restart_program(const std::string& program);

// Replaces `program` with `bytes` (written to a sibling with the program's mode, flushed,
// renamed over). Throws Error with the system's text; the program file is untouched then.
void replace_program_file(const std::string& program, const std::vector<uint8_t>& bytes);

}  // namespace tindo
