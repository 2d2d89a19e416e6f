#include "books/books_file.hpp"

#include "base/error.hpp"
#include "base/files.hpp"
#include "books/schema.hpp"

#include <sqlite3.h>

#include <functional>

namespace tindo {
namespace {

// Far above what checking and opening the largest real books takes (about a second for
// 100,000 transactions), so only a query that would never end meets it.
constexpr std::chrono::seconds kOutsideQueryBound{120};
constexpr char kNotDataFileText[] = "That file is not a Tindo data file";

}  // namespace

void refuse_linked_books_file(const std::filesystem::path& path) {
  std::error_code ec;
  if (!std::filesystem::is_symlink(path, ec)) return;
  const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
  const std::string shown = ec ? std::string("another file") : path_text(target);
  throw Error("Tindo's books file " + path_text(path) + " is a link to " + shown +
              ". Tindo keeps its books only in its own folder, so that a PIN locks them "
              "wherever they are: close Tindo, move that file in place of the link, then "
              "start Tindo again.");
}

std::unique_ptr<Db> open_books_file(const std::filesystem::path& path) {
  auto db = open_database_file(path);
  init_books(*db);
  return db;
}

namespace {

// `load` puts the image into the fresh in-memory connection.
std::unique_ptr<Db> open_loaded_books(const std::function<void(Db&)>& load, ImageOrigin origin) {
  auto db = open_memory_database();
  // Books in memory keep their temporary tables there too. Set before init_books builds the
  // balance cache in them: changing it later drops every temporary table.
  db->exec("PRAGMA temp_store = MEMORY");
  // Nothing a file from outside asks for may hold a thread for long.
  std::optional<QueryDeadline> deadline;
  const bool outside = origin != ImageOrigin::Own;
  if (outside) deadline.emplace(*db, kOutsideQueryBound);
  bool tables_missing = false;
  try {
    load(*db);
    if (outside) tables_missing = check_outside_books(*db, origin == ImageOrigin::Outside);
    SQLite::Statement q(*db, "SELECT COUNT(*) FROM transactions");
    q.executeStep();
  } catch (const std::exception&) {
    throw Error(kNotDataFileText);
  }
  init_books(*db);
  if (tables_missing) check_outside_references(*db);
  return db;
}

}  // namespace

std::unique_ptr<Db> open_books_from_image(const std::vector<uint8_t>& image, ImageOrigin origin) {
  return open_loaded_books([&](Db& db) { load_database_image(db, image); }, origin);
}

std::unique_ptr<Db> open_books_from_image(SqliteImage image, ImageOrigin origin) {
  return open_loaded_books(
      [&](Db& db) {
        const auto size = static_cast<sqlite3_int64>(image.size());
        const auto capacity = static_cast<sqlite3_int64>(image.capacity());
        // SQLite owns the buffer from here on, also when it refuses it: no copy of large books.
        const int rc =
            sqlite3_deserialize(db.getHandle(), "main", image.release(), size, capacity,
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
        if (rc != SQLITE_OK) throw SQLite::Exception(db.getHandle(), rc);
        db.exec("PRAGMA foreign_keys = ON");
      },
      origin);
}

}  // namespace tindo
