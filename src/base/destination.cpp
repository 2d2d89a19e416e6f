/*
 * Turns the place an owner names into a checked local path and hands the bytes to the whole-file
 * writers in files.cpp. A chosen place passes through user_file_path, which unwraps file URLs,
 * then chosen_destination, which wants an absolute path that is not taken by a folder or device.
 * Both chosen places and Downloads names go through checked_destination, which compares resolved
 * paths and then file identity against the data folder. Failures surface as Error before a write
 * begins.
 */
#include "base/destination.hpp"

#include <sys/stat.h>

#include <cctype>
#include <filesystem>

#include "base/clock.hpp"
#include "base/error.hpp"
#include "base/files.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

// The scheme of an absolute URL ("file" of "file:///x"), or nothing for a plain path.
std::optional<std::string> url_scheme(const std::string& text) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos || colon < 2) return std::nullopt;  // "C:" is a drive letter
  // A character that cannot stand in a scheme makes the whole text a plain path: "/tmp/a:b.csv"
  // fails at its first slash. A relative name such as "notes:1.csv" does read as a scheme,
  // "notes", and user_file_path then refuses it.
  for (size_t i = 0; i < colon; ++i) {
    const char c = text[i];
    const bool ok = std::isalpha(static_cast<unsigned char>(c)) ||
                    (i > 0 && (std::isdigit(static_cast<unsigned char>(c)) || c == '+' ||
                               c == '-' || c == '.'));
    if (!ok) return std::nullopt;
  }
  std::string scheme = text.substr(0, colon);
  return ascii_lower(scheme);
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "file:///home/a%20b/x.csv" → "/home/a b/x.csv"; only local files (empty or localhost host).
std::optional<std::filesystem::path> file_url_path(const std::string& url) {
  // Relies on url_scheme having found a colon first.
  std::string rest = url.substr(url.find(':') + 1);
  if (rest.rfind("//", 0) != 0) return std::nullopt;
  rest = rest.substr(2);
  const size_t slash = rest.find('/');
  if (slash == std::string::npos) return std::nullopt;
  const std::string host = rest.substr(0, slash);
  if (!host.empty() && host != "localhost") return std::nullopt;
  // Keeps the slash, so the resulting path is always absolute.
  std::string encoded = rest.substr(slash);
  // Cut before decoding, so an escaped "%3F" or "%23" stays part of the file name instead of
  // ending it.
  const size_t cut = encoded.find_first_of("?#");
  if (cut != std::string::npos) encoded.resize(cut);
  std::string path;
  for (size_t i = 0; i < encoded.size(); ++i) {
    // Both digits must lie within the text: a trailing "%2" falls to the next branch and makes the
    // URL invalid. For "%20", hi is 2 and lo is 0, giving 32, a space.
    if (encoded[i] == '%' && i + 2 < encoded.size()) {
      const int hi = hex_digit(encoded[i + 1]);
      const int lo = hex_digit(encoded[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      path += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (encoded[i] == '%') {
      return std::nullopt;
    } else {
      path += encoded[i];
    }
  }
  // A "%00" would end the name early in system calls, which would then use a different file than
  // the one checked.
  if (path.find('\0') != std::string::npos) return std::nullopt;
  return std::filesystem::path(path);
}

// Whether `path` is `folder` or lies below it; both already resolved.
bool lies_in(const std::filesystem::path& folder, const std::filesystem::path& path) {
  // Compares whole components: for folder "/d/t", "/d/t/x" gives "x" and "/d/t" itself gives ".",
  // both inside, while "/d/tx" gives "../tx", outside.
  const std::filesystem::path relative = path.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// Whether the existing file at `path` is one of the data folder's files under another name.
bool is_data_file_under_another_name(const std::filesystem::path& folder,
                                     const std::filesystem::path& path) {
  struct stat target {};
  // A path with nothing there yet cannot be a second name for an existing file.
  if (::stat(path.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) return false;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    struct stat info {};
    // Device and inode together identify a file, whatever it is called.
    if (::stat(entry.path().c_str(), &info) == 0 && info.st_dev == target.st_dev &&
        info.st_ino == target.st_ino) {
      return true;
    }
  }
  return false;
}

}  // namespace

std::string file_stamp() { return local_time_text("%Y%m%d-%H%M"); }

std::filesystem::path user_file_path(const std::string& destination) {
  std::filesystem::path path = destination;
  if (const auto scheme = url_scheme(destination)) {
    if (*scheme != "file") throw Error("cannot use a URL to load files on desktop and iOS");
    const auto local = file_url_path(destination);
    if (!local) throw Error("invalid file URL");
    path = *local;
  }
  return path;
}

std::filesystem::path checked_destination(const Env& env, const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::weakly_canonical(data_folder(env), ec);
  if (ec) throw Error(system_message(ec.value()));
  // The weak form resolves the part that exists and accepts a missing tail, so a file not yet
  // created can be checked.
  const std::filesystem::path resolved =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
  if (ec) throw Error(system_message(ec.value()));
  if (lies_in(folder, resolved) || is_data_file_under_another_name(folder, resolved)) {
    throw Error(kInsideDataFolderText);
  }
  // The resolved form serves only the comparison; callers go on with the path as given.
  return path;
}

std::filesystem::path chosen_destination(const Env& env, const std::string& destination) {
  const std::filesystem::path path = user_file_path(destination);
  // A bare name would land wherever the program happened to start.
  if (!path.is_absolute()) {
    throw Error("Choose where to save with a full path: " + path_text(path) +
                " does not say which folder.");
  }
  // A device, a FIFO or a folder (or a link to one) is never replaced by the saved file.
  checked_destination(env, path);
  struct stat info {};
  // A failing stat passes, since the file usually does not exist yet.
  if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    throw Error("Choose a file to save to: " + path_text(path) + " is not a file.");
  }
  return path;
}

std::filesystem::path write_downloads_file(const Env& env, const std::string& name,
                                           const std::function<void(FileSink&)>& fill) {
  return write_new_file(checked_destination(env, downloads_folder(env) / name), 0600, fill);
}

void write_to_user_path(const Env& env, const std::string& destination, std::string_view bytes) {
  write_file_replacing(chosen_destination(env, destination), bytes, FileMode::OwnerChosen);
}

std::string save_to_destination(const Env& env, const std::optional<std::string>& destination,
                                const std::string& default_name, std::string_view bytes) {
  if (destination) {
    write_to_user_path(env, *destination, bytes);
    return *destination;
  }
  // Unlike write_downloads_file, which moves on to a numbered name, this replaces a file already
  // there under default_name.
  const std::filesystem::path path = checked_destination(env, downloads_folder(env) / default_name);
  write_file_replacing(path, bytes, FileMode::Private);
  return path_text(path);
}

}  // namespace tindo
