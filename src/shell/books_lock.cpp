#include "shell/books_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "base/error.hpp"

namespace tindo {
namespace {

constexpr char kLockFileName[] = "tindo.lock";
constexpr char kStartAgain[] = ", then start Tindo again.";

// Whether the nearest part of `folder` that is there is a link to a place that is not.
bool behind_a_link_to_nowhere(const std::filesystem::path& folder) {
  std::error_code ec;
  for (std::filesystem::path part = folder; part.has_relative_path(); part = part.parent_path()) {
    const auto link = std::filesystem::symlink_status(part, ec);
    if (ec || !std::filesystem::exists(link)) continue;
    return std::filesystem::is_symlink(link) && !std::filesystem::exists(part, ec);
  }
  return false;
}

}  // namespace

std::optional<BooksLock> BooksLock::take(const std::filesystem::path& folder) {
  std::error_code made;
  std::filesystem::create_directories(folder, made);
  if (made) {
    // A link to a place that is not there stands where a folder should: the folder is missing
    // (an unplugged disk, a removed folder), not in the way of a file.
    const bool missing = made.value() == EEXIST && behind_a_link_to_nowhere(folder);
    throw Error(data_folder_text(folder, missing ? ENOENT : made.value()));
  }
  make_private_folder(folder);
  const std::filesystem::path path = folder / kLockFileName;
  // Close-on-exec: a program started by this one (the update's restart) takes its own lock.
  UniqueFd file(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!file.valid()) throw Error(data_folder_text(folder, errno));
  int result;
  do {
    result = ::flock(file.get(), LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) return std::nullopt;
    throw Error(data_folder_text(folder, error));
  }
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) throw Error(data_folder_text(folder, errno));
  return BooksLock(std::move(file), path, info.st_dev, info.st_ino);
}

bool BooksLock::held() const {
  struct stat now {};
  return ::lstat(path_.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_;
}

std::string data_folder_text(const std::filesystem::path& folder, int error) {
  const std::string where = path_text(folder);
  switch (error) {
    case EROFS:
      return "Tindo cannot save in its data folder " + where +
             ": the disk it is on can only be read. Make that disk writable again (check it "
             "for errors if it changed by itself)" +
             kStartAgain;
    case EACCES:
    case EPERM:
      return "Tindo is not allowed to write in its data folder " + where +
             ". Make your user the owner of that folder and of the files in it, with the right "
             "to write" +
             kStartAgain;
    case ENOSPC:
    case EDQUOT:
      return "The disk that holds Tindo's data folder " + where +
             " is full. Free some space on it" + kStartAgain;
    case ENOENT:
      return "Tindo's data folder " + where +
             " is not there and could not be made: a folder above it is missing, or is a link "
             "to a place that is not there. Connect the disk that holds it, or make the folders "
             "above it again" +
             kStartAgain;
    case ENOTDIR:
    case EEXIST:
      return "A file stands where Tindo's data folder " + where +
             " (or a folder above it) should be. Move that file away" + kStartAgain;
    case EISDIR:
    case ELOOP:
      return "Tindo's lock file " + path_text(folder / kLockFileName) +
             " is a folder or a link. Remove it" + kStartAgain;
    default:
      return "Tindo cannot save in its data folder " + where + " (" + std::strerror(error) +
             "). Check that the folder and the disk it is on can be written" + kStartAgain;
  }
}

}  // namespace tindo
