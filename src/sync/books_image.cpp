#include "sync/books_image.hpp"

#include "vault/data_file.hpp"
#include "vault/saving.hpp"

namespace tindo {
namespace {

// Bytes 18 and 19 of a database file are 2 in WAL mode, where the file alone is not whole.
bool is_whole_database_file(std::span<const uint8_t> bytes) {
  return bytes.size() >= 100 && bytes[18] == 1 && bytes[19] == 1;
}

}  // namespace

void with_books_image(VaultState& vault_state,
                      const std::function<void(std::span<const uint8_t>)>& use) {
  with_books(vault_state, [&](Db& db) {
    if (!vault_state.is_protected.load() && db.getFilename() == vault_state.db_path.string()) {
      // The only connection is idle under the mutex, so the file holds every commit.
      const MappedFile file(vault_state.db_path);
      if (is_whole_database_file(file.bytes())) {
        use(file.bytes());
        return Json();
      }
    }
    const BooksImage image = serialize_books(db);
    use(image.bytes());
    return Json();
  });
}

}  // namespace tindo
