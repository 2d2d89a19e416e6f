/*
 * Builds the benchmarks' books either in memory or as a data file in a fresh temporary folder,
 * setting the clock first in both cases.
 */
#include "bench_books.hpp"

#include <cstdlib>
#include <system_error>

#include "base/clock.hpp"
#include "books/schema.hpp"
#include "books_generator.hpp"
#include "vault/data_file.hpp"

namespace tindo {

std::unique_ptr<AppState> memory_books(int transactions) {
  Clock::set_local_now(kBenchNow);
  auto state = std::make_unique<AppState>();
  state->env = read_env();
  state->db = open_memory_database();
  init_books(*state->db);
  generate_books(*state->db, transactions);
  return state;
}

BooksInFolder::BooksInFolder(int transactions) {
  Clock::set_local_now(kBenchNow);
  // A writable array, because mkdtemp replaces the X's in place.
  char pattern[] = "/tmp/tindo-bench-XXXXXX";
  folder = ::mkdtemp(pattern);
  auto books = open_memory_database();
  init_books(*books);
  generate_books(*books, transactions);
  const BooksImage image = serialize_books(*books);
  write_data_file(folder / "tindo.db", image.bytes());
  books.reset();
  app = open_app_state(folder / "tindo.db", read_env());
}

BooksInFolder::~BooksInFolder() {
  // The state goes first, so the books are no longer in use when their folder is deleted.
  app.reset();
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}

}  // namespace tindo
