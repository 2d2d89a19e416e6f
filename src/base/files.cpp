#include "base/files.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/error.hpp"
#include "base/random.hpp"
#include "base/text.hpp"

namespace tindo {
namespace fs = std::filesystem;
namespace {

// `wanted`, or its `n`th free-name variant: "-2", "-3", … before the extension.
fs::path numbered_name(const fs::path& wanted, int n) {
  if (n == 1) return wanted;
  fs::path path = wanted;
  path.replace_filename(wanted.stem().string() + "-" + std::to_string(n) +
                        wanted.extension().string());
  return path;
}

constexpr int kMaxFreeNameTries = 1000;

fs::path home_folder(const Env& env) {
  return env.home && !env.home->empty() ? fs::path(*env.home) : fs::path("/tmp");
}

// A folder variable counts only when it names an absolute path.
fs::path from_env(const std::optional<std::string>& value, const fs::path& fallback) {
  if (value && value->starts_with('/')) return fs::path(*value);
  return fallback;
}

}  // namespace

int UniqueFd::close() {
  if (fd_ < 0) return 0;
  // The descriptor is gone whatever close answers; it is never closed twice.
  const int result = ::close(std::exchange(fd_, -1));
  return result == 0 ? 0 : errno;
}

std::string system_message(int e) {
  switch (e) {
    case ENOENT:
    case ENOTDIR:
      return "That file or folder is not there. Check the name and the folder, then try again.";
    case EACCES:
    case EPERM:
      return "Tindo is not allowed to use that file or folder. Choose one in your own folders, "
             "such as Downloads.";
    case ENOSPC:
    case EDQUOT:
      return "The disk is full. Free some space, then try again.";
    case EISDIR:
      return "A folder stands where Tindo expected a file. Choose a file, or move that folder "
             "away.";
    case EROFS:
      return "That disk can only be read. Choose another folder.";
    case ENAMETOOLONG:
      return "That name is too long. Choose a shorter one.";
    case EEXIST:
      return "A file of that name is already there. Choose another name.";
    default:
      return std::string("Tindo could not use the file (") + std::strerror(e) +
             "). Try again, or choose another place.";
  }
}

void make_private_folder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw Error(system_message(ec.value()));
  ::chmod(folder.c_str(), 0700);
}

fs::path data_folder_path(const Env& env) {
  return from_env(env.xdg_data_home, home_folder(env) / ".local" / "share") / kAppIdentifier;
}

fs::path data_folder(const Env& env) {
  fs::path folder = data_folder_path(env);
  make_private_folder(folder);
  return folder;
}

fs::path cache_folder(const Env& env) {
  fs::path folder = from_env(env.xdg_cache_home, home_folder(env) / ".cache") / kAppIdentifier;
  make_private_folder(folder);
  return folder;
}

fs::path downloads_folder(const Env& env) {
  fs::path folder = from_env(env.xdg_download_dir, home_folder(env) / "Downloads");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw Error(system_message(ec.value()));
  return folder;
}

unsigned creation_mode(FileMode mode) {
  return mode == FileMode::Private ? 0600 : mode == FileMode::Program ? 0755 : 0666;
}

void write_all(int fd, std::span<const uint8_t> bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Error(system_message(errno));
    written += static_cast<size_t>(n);
  }
}

void FileSink::write(std::span<const uint8_t> bytes) {
  // How often a long write asks the disk to start on what it has. Only a head start: the
  // closing fsync still decides.
  constexpr uint64_t kWriteBehind = uint64_t{16} << 20;
  write_all(fd_, bytes);
  since_write_behind_ += bytes.size();
  if (since_write_behind_ >= kWriteBehind) {
    ::sync_file_range(fd_, 0, 0, SYNC_FILE_RANGE_WRITE);
    since_write_behind_ = 0;
  }
}

const fs::path& FileSink::name() {
  if (!name_) name_ = give_name_();
  return *name_;
}

void sync_folder(const fs::path& folder) {
  const UniqueFd file(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (file.valid()) ::fsync(file.get());
}

namespace {

constexpr char kTemporaryPrefix[] = ".tindo-";
constexpr char kTemporarySuffix[] = ".writing";
// The name an unnamed temporary takes for its last moment before the rename. It is locked from
// before it has a name, so one found unlocked is always a kill's leftover.
constexpr char kNamedAtEndSuffix[] = ".whole";
// The rollback journal SQLite keeps beside a file it fills by name (VACUUM INTO), for as long
// as it writes.
constexpr char kJournalSuffix[] = "-journal";
// A named temporary younger than this may belong to a writer about to take its lock.
constexpr time_t kEndedTemporaryAge = 60;

// An unpredictable name: nobody can place a link or a file there beforehand.
fs::path fresh_temporary_name(const fs::path& folder, const char* suffix = kTemporarySuffix) {
  return folder / (kTemporaryPrefix + hex_encode(random_bytes(8)) + suffix);
}

// A writer holds its temporary's lock until the temporary takes its name, and the lock ends
// with the process: an unlocked temporary is a leftover. With `young_too` a named temporary
// goes however new it is (no writer can be about to lock it).
void remove_left_writes(const fs::path& folder, bool young_too) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(kTemporaryPrefix)) continue;
    if (name.ends_with(kJournalSuffix)) {
      // A journal outlives its temporary only when a kill ended the library's write.
      const std::string of = entry.path().string();
      const std::string temporary = of.substr(0, of.size() - std::strlen(kJournalSuffix));
      struct stat info {};
      if (::lstat(temporary.c_str(), &info) != 0 && errno == ENOENT) ::unlink(of.c_str());
      continue;
    }
    const bool named_at_end = name.ends_with(kNamedAtEndSuffix);
    if (!(named_at_end || name.ends_with(kTemporarySuffix))) continue;
    const UniqueFd file(
        ::open(entry.path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        (!named_at_end && !young_too &&
         ::time(nullptr) - info.st_mtim.tv_sec < kEndedTemporaryAge) ||
        ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
      continue;
    }
    ::unlink(entry.path().c_str());
    ::unlink((entry.path().string() + kJournalSuffix).c_str());
  }
}

}  // namespace

void remove_ended_writes(const fs::path& folder) { remove_left_writes(folder, false); }

void remove_all_left_writes(const fs::path& folder) { remove_left_writes(folder, true); }

namespace {

// Whether a descriptor's file can be given a name through /proc.
bool can_link_descriptors() {
  static const bool available = ::access("/proc/self/fd", X_OK) == 0;
  return available;
}

// A new file in `folder` without a name, or nothing where the file system has none.
UniqueFd open_unnamed_file(const fs::path& folder, mode_t permissions) {
  if (!can_link_descriptors()) return {};
  UniqueFd file(
      ::open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, permissions));
  if (file.valid()) return file;
  // Kernels and file systems without unnamed files answer one of these.
  if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL) return {};
  throw Error(system_message(errno));
}

// Gives the unnamed file `fd` a fresh hidden name in `folder`.
fs::path name_unnamed_file(int fd, const fs::path& folder) {
  const std::string from = "/proc/self/fd/" + std::to_string(fd);
  for (int tries = 0; tries < 16; ++tries) {
    fs::path name = fresh_temporary_name(folder, kNamedAtEndSuffix);
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      return name;
    }
    if (errno != EEXIST) throw Error(system_message(errno));
  }
  throw Error(system_message(EEXIST));
}

// How a filled temporary takes its place: given the open file, its name when it has one, and
// the function that gives it one.
using Settle = std::function<void(int fd, const std::optional<fs::path>& name,
                                  const std::function<fs::path()>& give_name)>;

// Fills a new temporary beside `path` through `fill`, gives it `mode` and flushes it;
// `settle` then puts it in place. Any failure removes the temporary.
void fill_temporary(const fs::path& path, unsigned mode, const std::function<void(FileSink&)>& fill,
                    const Settle& settle) {
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  const auto permissions = static_cast<mode_t>(mode);
  const fs::path folder = path.parent_path();
  remove_ended_writes(folder);
  UniqueFd file = open_unnamed_file(folder, permissions);
  std::optional<fs::path> temporary;  // the temporary's name, once it has one
  for (int tries = 0; !file.valid() && tries < 16; ++tries) {
    fs::path name = fresh_temporary_name(folder);
    file = UniqueFd(::open(name.c_str(), kCreate, permissions));
    if (file.valid()) temporary = std::move(name);
    if (!file.valid() && errno != EEXIST) break;
  }
  if (!file.valid()) throw Error(system_message(errno));
  // Held until the file is closed: the temporary is in use, whatever name it gets.
  ::flock(file.get(), LOCK_EX);
  const std::function<fs::path()> give_name = [&]() -> fs::path {
    if (!temporary) temporary = name_unnamed_file(file.get(), folder);
    return *temporary;
  };
  try {
    // The mode the open asked for (private, or a program that must run), whatever the umask
    // did to it. A place the owner chose keeps what the umask gave the new file.
    if (mode != creation_mode(FileMode::OwnerChosen) && ::fchmod(file.get(), permissions) != 0) {
      throw Error(system_message(errno));
    }
    FileSink sink(file.get(), give_name);
    fill(sink);
    if (::fsync(file.get()) != 0) throw Error(system_message(errno));
    settle(file.get(), temporary, give_name);
  } catch (...) {
    if (temporary) ::unlink(temporary->c_str());
    throw;
  }
  // Makes the new name durable.
  sync_folder(folder);
}

}  // namespace

void write_through_temporary(const fs::path& path, unsigned mode,
                             const std::function<void(FileSink&)>& fill,
                             const std::function<void()>& before_rename) {
  fill_temporary(path, mode, fill,
                 [&](int, const std::optional<fs::path>&, const std::function<fs::path()>& name) {
                   // Named only now, after its bytes are on the disk, and renamed at once.
                   const fs::path& named = name();
                   if (before_rename) before_rename();
                   if (::rename(named.c_str(), path.c_str()) != 0) {
                     throw Error(system_message(errno));
                   }
                 });
}

namespace {

// Links `from` at `wanted` or its first free numbered name. A link never replaces what is
// there: a taken name answers EEXIST and the next is tried.
fs::path link_free_name(const std::string& from, int flags, const fs::path& wanted) {
  for (int n = 1; n <= kMaxFreeNameTries; ++n) {
    fs::path path = numbered_name(wanted, n);
    if (::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, path.c_str(), flags) == 0) return path;
    if (errno != EEXIST) throw Error(system_message(errno));
  }
  throw Error(system_message(EEXIST));
}

}  // namespace

fs::path link_at_free_name(const fs::path& existing, const fs::path& wanted) {
  return link_free_name(existing.string(), AT_SYMLINK_FOLLOW, wanted);
}

fs::path write_new_file(const fs::path& wanted, unsigned mode,
                        const std::function<void(FileSink&)>& fill) {
  fs::path placed;
  const auto link_whole_file = [&](int fd, const std::optional<fs::path>& name,
                                   const std::function<fs::path()>&) {
    // An unnamed file is linked through its descriptor; a named one is never followed.
    placed = name
                 ? link_free_name(name->string(), 0, wanted)
                 : link_free_name("/proc/self/fd/" + std::to_string(fd), AT_SYMLINK_FOLLOW, wanted);
    if (name) ::unlink(name->c_str());
  };
  fill_temporary(wanted, mode, fill, link_whole_file);
  return placed;
}

void write_file_replacing(const fs::path& path, std::string_view bytes, FileMode mode) {
  write_through_temporary(path, creation_mode(mode), [&](FileSink& sink) {
    sink.write({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  });
}

std::optional<std::string> read_file(const fs::path& path) {
  const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return std::nullopt;
  std::string data;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Error(system_message(errno));
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  return data;
}

std::optional<std::vector<uint8_t>> read_regular_file(const fs::path& path, uint64_t max_bytes) {
  const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (!file.valid()) throw Error(system_message(errno));
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) throw Error(system_message(errno));
  if (!S_ISREG(info.st_mode) || static_cast<uint64_t>(info.st_size) > max_bytes) {
    return std::nullopt;
  }
  std::vector<uint8_t> data(static_cast<size_t>(info.st_size));
  size_t got = 0;
  for (;;) {
    // A file that grows while it is read is held to the bound too.
    if (got == data.size()) {
      if (data.size() >= max_bytes) {
        uint8_t probe = 0;
        const ssize_t more = ::read(file.get(), &probe, 1);
        if (more > 0) return std::nullopt;
        if (more < 0 && errno == EINTR) continue;
        if (more < 0) throw Error(system_message(errno));
        break;
      }
      data.resize(std::min<uint64_t>(max_bytes, data.size() + 65536));
    }
    const ssize_t n = ::read(file.get(), data.data() + got, data.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Error(system_message(errno));
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  data.resize(got);
  return data;
}

std::string read_file_head(const fs::path& path, size_t n) {
  const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) return {};
  std::string data(n, '\0');
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(file.get(), data.data() + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  data.resize(got);
  return data;
}

std::string path_text(const fs::path& path) { return lossy_utf8(path.native()); }

}  // namespace tindo
