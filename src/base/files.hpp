#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tindo {

// The folders the program keeps its files in (XDG folders in place of the desktop's known
// folders). Environment variables are read when called, so tests can point them elsewhere.
std::filesystem::path data_folder();       // $XDG_DATA_HOME/<app id>, created 0700
std::filesystem::path cache_folder();      // $XDG_CACHE_HOME/<app id>, created 0700
std::filesystem::path downloads_folder();  // $XDG_DOWNLOAD_DIR or ~/Downloads, created when missing

constexpr char kAppIdentifier[] = "com.velmorasoftware.tindo";

// Creates `folder` and its parents; the last folder gets mode 0700.
// Throws Error with the system's message.
void make_private_folder(const std::filesystem::path& folder);

enum class FileMode { Private, OwnerChosen };

// Writes `bytes` to a sibling of `path`, flushes it and renames it over `path`, so a failure
// never destroys the file that was there. Private files are 0600.
// Throws Error with the system's message.
void write_file_replacing(const std::filesystem::path& path, std::string_view bytes,
                          FileMode mode = FileMode::Private);

// Reads a whole file; nothing when it cannot be opened. Throws Error on a failing read.
std::optional<std::string> read_file(const std::filesystem::path& path);

// The first `n` bytes of a file, or fewer when the file is shorter or cannot be read.
std::string read_file_head(const std::filesystem::path& path, size_t n);

// The path as text, with bytes that are not UTF-8 shown as U+FFFD.
std::string path_text(const std::filesystem::path& path);

// The system's message for errno `e`, as a sentence.
std::string system_message(int e);

}  // namespace tindo
