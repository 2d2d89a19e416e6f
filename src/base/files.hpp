#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/env.hpp"

namespace tindo {

// The folders the program keeps its files in (XDG folders in place of the desktop's known
// folders), as `env` names them; tests point them elsewhere with an Env of their own.
// $XDG_DATA_HOME/<app id> (default ~/.local/share/<app id>), created 0700.
std::filesystem::path data_folder(const Env& env);
// The same, not created.
std::filesystem::path data_folder_path(const Env& env);
// $XDG_CACHE_HOME/<app id> (default ~/.cache/<app id>), created 0700.
std::filesystem::path cache_folder(const Env& env);
// $XDG_DOWNLOAD_DIR or ~/Downloads, created when missing.
std::filesystem::path downloads_folder(const Env& env);

constexpr char kAppIdentifier[] = "com.velmorasoftware.tindo";

// Owns a descriptor: closes it on every path, once.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
      close();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { close(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now; answers close's errno, 0 when it closed cleanly or held nothing.
  int close();

 private:
  int fd_ = -1;
};

// Creates `folder` and its parents; the last folder gets mode 0700.
// Throws Error with the system's message.
void make_private_folder(const std::filesystem::path& folder);

// Private files are 0600; a file in a place the owner chose keeps that folder's rules (the
// process's umask decides); a program file is 0755, set before it takes its name.
enum class FileMode { Private, OwnerChosen, Program };

// The permission bits a new file of `mode` is created with.
unsigned creation_mode(FileMode mode);

// Where a file being written whole puts its bytes, in pieces. A long write has the disk
// start on what it has every 16 MiB, so the closing flush has little left to wait for.
class FileSink {
 public:
  FileSink(int fd, std::function<std::filesystem::path()> give_name)
      : fd_(fd), give_name_(std::move(give_name)) {}
  int fd() const { return fd_; }
  // A name for the temporary, for a library that fills a file by its name. The temporary
  // has none until asked: from then on a crash can leave it, hidden, for the next write in
  // that folder to remove.
  const std::filesystem::path& name();
  // Throws Error with the system's message.
  void write(std::span<const uint8_t> bytes);

 private:
  int fd_;
  std::function<std::filesystem::path()> give_name_;
  std::optional<std::filesystem::path> name_;
  uint64_t since_write_behind_ = 0;
};

// The one way a file is written whole: a temporary in `path`'s folder is filled by `fill`,
// given `mode` on the open file, flushed, renamed over `path`, and the folder flushed.
// The temporary has no name while it is filled (the file system's unnamed files), so a kill
// at any moment leaves nothing to see, and no other program can name, fill or remove it; it
// takes a fresh hidden name only for the rename. Where the file system has no unnamed files,
// it is created new under a fresh unpredictable name (never through a link, never over
// another file), and temporaries that an ended process left in that folder are removed
// before each write. `before_rename` runs once the temporary is whole and named, just before
// it takes `path`'s name, and may throw to stop it. A failure never harms what `path` held
// and leaves no temporary.
// Throws Error with the system's message, or what `fill` or `before_rename` throws.
void write_through_temporary(const std::filesystem::path& path, unsigned mode,
                             const std::function<void(FileSink&)>& fill,
                             const std::function<void()>& before_rename = nullptr);

// Writes a new file at `wanted` or, when that name is taken, at the first free name with
// "-2", "-3", … before its extension, as write_through_temporary writes, except that the file takes
// its name only once it is whole and never over another file: an interrupted write leaves no file
// under any of those names. Answers the path written. Throws Error with the system's message, or
// what `fill` throws.
std::filesystem::path write_new_file(const std::filesystem::path& wanted, unsigned mode,
                                     const std::function<void(FileSink&)>& fill);

// Makes the names in `folder` (a rename, a new link) durable. A failure is not reported:
// it changes nothing the caller could act on.
void sync_folder(const std::filesystem::path& folder);

// Writes `bytes` through write_through_temporary, so a failure never destroys the file that
// was there. Throws Error with the system's message.
void write_file_replacing(const std::filesystem::path& path, std::string_view bytes,
                          FileMode mode = FileMode::Private);

// Writes all of `bytes` to `fd`. Throws Error with the system's message.
void write_all(int fd, std::span<const uint8_t> bytes);

// Gives the whole file at `existing` (a symbolic link there is followed) a second name:
// `wanted` or, when that name is taken, the first free name with "-2", "-3", … before its
// extension, never over another file. Answers the name given.
// Throws Error with the system's message.
std::filesystem::path link_at_free_name(const std::filesystem::path& existing,
                                        const std::filesystem::path& wanted);

// Removes what writes in `folder` that a kill or a power cut ended left there (their hidden
// temporaries, and the journals SQLite kept beside them); a write under way is left alone.
// Runs before each write in a folder. Failures are ignored.
void remove_ended_writes(const std::filesystem::path& folder);

// The same for a folder where no write of this program can be under way: the data folder at
// start, while the program holds its lock. Every temporary goes, however young.
void remove_all_left_writes(const std::filesystem::path& folder);

// Reads a whole file; nothing when it cannot be opened. Throws Error on a failing read.
std::optional<std::string> read_file(const std::filesystem::path& path);

// Reads a whole regular file of at most `max_bytes`. The open never blocks, so a FIFO or a
// device named in place of a file never holds the caller. Nothing when the path is no
// regular file or is larger. Throws Error with the system's message when it cannot be
// opened or read.
std::optional<std::vector<uint8_t>> read_regular_file(const std::filesystem::path& path,
                                                      uint64_t max_bytes);

// The first `n` bytes of a file, or fewer when the file is shorter or cannot be read.
std::string read_file_head(const std::filesystem::path& path, size_t n);

// The path as text, with bytes that are not UTF-8 shown as U+FFFD.
std::string path_text(const std::filesystem::path& path);

// The owner's sentence for errno `e`: what happened and what to do.
std::string system_message(int e);

}  // namespace tindo
