#include "base/files.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "base/error.hpp"
#include "base/text.hpp"

namespace tindo {
namespace fs = std::filesystem;
namespace {

fs::path home_folder() {
  const char* home = std::getenv("HOME");
  return home != nullptr && *home != '\0' ? fs::path(home) : fs::path("/tmp");
}

fs::path from_env(const char* name, const fs::path& fallback) {
  const char* value = std::getenv(name);
  if (value != nullptr && *value == '/') return fs::path(value);
  return fallback;
}

// Closes a descriptor on every path.
struct FileDescriptor {
  int fd = -1;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string system_message(int e) {
  std::string text = std::strerror(e);
  return text + " (os error " + std::to_string(e) + ")";
}

void make_private_folder(const fs::path& folder) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw Error(ec.message() + " (os error " + std::to_string(ec.value()) + ")");
  ::chmod(folder.c_str(), 0700);
}

fs::path data_folder() {
  fs::path folder = from_env("XDG_DATA_HOME", home_folder() / ".local" / "share") / kAppIdentifier;
  make_private_folder(folder);
  return folder;
}

fs::path cache_folder() {
  fs::path folder = from_env("XDG_CACHE_HOME", home_folder() / ".cache") / kAppIdentifier;
  make_private_folder(folder);
  return folder;
}

fs::path downloads_folder() {
  fs::path folder = from_env("XDG_DOWNLOAD_DIR", home_folder() / "Downloads");
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) throw Error(ec.message() + " (os error " + std::to_string(ec.value()) + ")");
  return folder;
}

void write_file_replacing(const fs::path& path, std::string_view bytes, FileMode mode) {
  fs::path temporary = path;
  temporary += ".writing";
  const mode_t permissions = mode == FileMode::Private ? 0600 : 0644;
  {
    FileDescriptor file;
    file.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, permissions);
    if (file.fd < 0) throw Error(system_message(errno));
    size_t written = 0;
    while (written < bytes.size()) {
      const ssize_t n = ::write(file.fd, bytes.data() + written, bytes.size() - written);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        const int e = errno;
        ::unlink(temporary.c_str());
        throw Error(system_message(e));
      }
      written += static_cast<size_t>(n);
    }
    if (::fsync(file.fd) != 0) {
      const int e = errno;
      ::unlink(temporary.c_str());
      throw Error(system_message(e));
    }
  }
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int e = errno;
    ::unlink(temporary.c_str());
    throw Error(system_message(e));
  }
}

std::optional<std::string> read_file(const fs::path& path) {
  FileDescriptor file;
  file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) return std::nullopt;
  std::string data;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(file.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Error(system_message(errno));
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  return data;
}

std::string read_file_head(const fs::path& path, size_t n) {
  FileDescriptor file;
  file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file.fd < 0) return {};
  std::string data(n, '\0');
  size_t got = 0;
  while (got < n) {
    const ssize_t r = ::read(file.fd, data.data() + got, n - got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += static_cast<size_t>(r);
  }
  data.resize(got);
  return data;
}

std::string path_text(const fs::path& path) { return lossy_utf8(path.native()); }

}  // namespace tindo
