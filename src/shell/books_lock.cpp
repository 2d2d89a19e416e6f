#include "shell/books_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "base/error.hpp"
#include "base/files.hpp"

namespace tindo {

std::optional<BooksLock> BooksLock::take(const std::filesystem::path& folder) {
  // Close-on-exec: a program started by this one (the update's restart) takes its own lock.
  UniqueFd file(
      ::open((folder / "tindo.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!file.valid()) throw Error(system_message(errno));
  int result;
  do {
    result = ::flock(file.get(), LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) return BooksLock(std::move(file));
  const int error = errno;
  if (error == EWOULDBLOCK) return std::nullopt;
  throw Error(system_message(error));
}

}  // namespace tindo
