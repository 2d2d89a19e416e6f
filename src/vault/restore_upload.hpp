#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vault/vault_state.hpp"

namespace tindo {

// Restoring a backup the page sends in pieces: a browser page has no path to give, only the
// file's bytes. One upload at a time; its bytes go to a private file of a fresh name in the
// cache folder, which the restore then reads like any picked file.

// The largest piece one call carries (the bytes, before base64).
constexpr uint64_t kMaxRestorePieceBytes = uint64_t{4} << 20;

// Starts an upload of `size` bytes (at most kMaxRestoreBytes, else "That file is not a Tindo
// backup") and answers its id. An upload still open, and any file an earlier run left, is
// dropped first.
std::string restore_upload_start(const Env& env, int64_t size);

// Appends the base64 `data` at `offset` of upload `id`. Pieces come in order; a piece that is out
// of order, too large or past the size announced stops the upload with a sentence.
void restore_upload_piece(const std::string& id, int64_t offset, const std::string& data);

// Restores the complete upload `id` as a picked file (same checks, safety copy and texts as
// restore_backup), then drops it. A refused copy is dropped too; only an answer that asks
// for the copy's password or PIN keeps the upload, so the owner can finish it with that.
void restore_upload_finish(VaultState& vault_state, const std::string& id,
                           const std::optional<std::string>& password);

// Drops upload `id` and its file; an id that is not the open upload is ignored.
void restore_upload_cancel(const std::string& id);

// Removes the files of uploads that an earlier run left (it ended before they finished);
// called at start.
void remove_left_restore_uploads(const Env& env);

}  // namespace tindo
