#pragma once

#include <filesystem>
#include <optional>
#include <utility>

#include "base/files.hpp"

namespace tindo {

// The one program that may open a data folder's books: an exclusive lock on a file in the
// folder, held for the life of the process. The kernel drops it when the process ends in
// any way, so a crash never leaves it behind.
class BooksLock {
 public:
  // The lock, or nothing when another program holds it. Throws Error when the lock file
  // cannot be opened.
  static std::optional<BooksLock> take(const std::filesystem::path& folder);

 private:
  explicit BooksLock(UniqueFd file) : file_(std::move(file)) {}
  UniqueFd file_;
};

// What a second program says before it ends.
inline constexpr char kAlreadyOpenText[] =
    "Tindo is already open on these books. Use the Tindo that is open, or close it first.";

}  // namespace tindo
