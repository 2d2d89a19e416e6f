#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "base/files.hpp"

namespace tindo {

// The one program that may open a data folder's books: an exclusive lock on a file in the
// folder, held for the life of the process. The kernel drops it when the process ends in
// any way, so a crash never leaves it behind.
class BooksLock {
 public:
  // Makes the folder when it is missing, then takes the lock; nothing when another program
  // holds it. Throws Error(data_folder_text(…)) when the folder or the lock file cannot be
  // made or opened.
  static std::optional<BooksLock> take(const std::filesystem::path& folder);

  // Whether the lock file's name still names the file this program locked. Once it was
  // removed or replaced (or its folder moved), a second program can take a new one, so
  // the books must not be written from here again. Safe from any thread.
  bool held() const;

 private:
  BooksLock(UniqueFd file, std::filesystem::path path, dev_t device, ino_t inode)
      : file_(std::move(file)), path_(std::move(path)), device_(device), inode_(inode) {}
  UniqueFd file_;
  std::filesystem::path path_;
  dev_t device_;
  ino_t inode_;
};

// What a second program says before it ends.
inline constexpr char kAlreadyOpenText[] =
    "Tindo is already open on these books. Use the Tindo that is open, or close it first.";

// The owner's sentence when the data folder (or the lock file in it) cannot be written,
// for the system's error `error`: what is wrong there and what to do before the next start.
std::string data_folder_text(const std::filesystem::path& folder, int error);

}  // namespace tindo
