#pragma once

#include <filesystem>
#include <memory>

#include "app/app_state.hpp"

namespace tindo {

// Generated books of `transactions` held in memory, with the commands' shared state around
// them; the clock is set to the day they end on.
std::unique_ptr<AppState> memory_books(int transactions);

// Generated books of `transactions` written to a data file in a temporary folder and opened as
// the program opens them; the folder is removed with the object.
struct BooksInFolder {
  std::filesystem::path folder;
  std::unique_ptr<AppState> app;

  explicit BooksInFolder(int transactions);
  ~BooksInFolder();
  BooksInFolder(const BooksInFolder&) = delete;
  BooksInFolder& operator=(const BooksInFolder&) = delete;
};

}  // namespace tindo
