#include "app/app_state.hpp"

#include <sys/stat.h>

#include <utility>

#include "base/build_settings.hpp"
#include "base/files.hpp"
#include "books/books_file.hpp"
#include "books/settings.hpp"
#include "sync/wifi_fetch.hpp"
#include "vault/data_file.hpp"
#include "vault/restore_upload.hpp"

namespace tindo {

std::unique_ptr<AppState> open_app_state(const std::filesystem::path& db_path, Env env) {
  auto state = std::make_unique<AppState>();
  state->db_path = db_path;
  state->env = std::move(env);
  remove_left_over_copy(state->env);
  remove_left_restore_uploads(state->env);
  // A write of the books or a safety copy that a kill cut short lies hidden beside the books:
  // it goes before anything reads that folder.
  remove_left_books_writes(db_path);
  state->sync.updater_configured = updater_configured(state->env);
  const std::string head = read_file_head(db_path, 8);
  if (has_protected_magic(head)) {
    state->db = open_memory_database();
    state->locked = true;
    state->is_protected = true;
    return state;
  }
  state->db = open_books_file(db_path);
  try {
    state->locked = get_meta(*state->db, meta::kPinHash).has_value();
  } catch (const std::exception&) {
    state->locked = false;
  }
  ::chmod(db_path.c_str(), 0600);
  return state;
}

}  // namespace tindo
