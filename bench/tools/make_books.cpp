// Writes a plain books file full of realistic data, for benchmarks that drive the program
// itself (the page's screen changes against `tindo --serve`).
//
//   tindo_make_books PATH [TRANSACTIONS]
//
// PATH is replaced. The books end on the benchmark date; run the program with that date as
// TINDO_NOW so that "this month" is the generated books' last month.

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "base/clock.hpp"
#include "base/error.hpp"
#include "books/schema.hpp"
#include "books_generator.hpp"

int main(int argc, char** argv) {
  // A first argument like "--help" is an option, not the name of a file to fill.
  if (argc < 2 || argc > 3 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: %s PATH [TRANSACTIONS]\n", argv[0]);
    return 2;
  }
  int count = 100000;
  if (argc == 3) {
    const std::string_view text(argv[2]);
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), count);
    if (ec != std::errc() || end != text.data() + text.size() || count < 0) {
      std::fprintf(stderr, "TRANSACTIONS must be a whole number, not %s\n", argv[2]);
      return 2;
    }
  }
  try {
    const std::filesystem::path path(argv[1]);
    std::filesystem::remove(path);
    // The history's times come from the books' clock: keep them inside the generated years.
    tindo::Clock::set_local_now(tindo::kBenchNow);
    auto db = tindo::open_database_file(path);
    tindo::init_books(*db);
    tindo::generate_books(*db, count);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  std::printf("%s\n", argv[1]);
  return 0;
}
