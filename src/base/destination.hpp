#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/env.hpp"

namespace tindo {

// Where a file the owner saves goes: the place chosen (a path or a file URL) or the Downloads
// folder, written whole or not at all, never inside the data folder.

class FileSink;

// The local minute stamp for default file names, "%Y%m%d-%H%M".
std::string file_stamp();

constexpr char kInsideDataFolderText[] =
    "Choose a place outside Tindo's own data folder. Saving there would overwrite your books.";

// Writes `bytes` to the chosen destination (a path or a file URL) or, when none was chosen,
// to the Downloads folder under `default_name` (mode 0600). Answers the destination as
// given, or the full path written. The file is replaced whole or not at all.
// Throws Error("cannot use a URL to load files on desktop and iOS"),
// Error("invalid file URL"), Error(kInsideDataFolderText) or the system's message.
std::string save_to_destination(const Env& env, const std::optional<std::string>& destination,
                                const std::string& default_name, std::string_view bytes);

// The local path a chosen place names: a path as it is, or a "file" URL's path.
// Throws Error("cannot use a URL to load files on desktop and iOS") for other URLs and
// Error("invalid file URL").
std::filesystem::path user_file_path(const std::string& destination);

// Writes `bytes` to a destination path or file URL, replacing the file whole.
// Throws as user_file_path and checked_destination do, or the system's message.
void write_to_user_path(const Env& env, const std::string& destination, std::string_view bytes);

// Every file the owner has the program write goes through this check: `path` refused with
// Error(kInsideDataFolderText) when, with links and ".." resolved, it lies in the data
// folder (as `env` names it) or is another name (a hard link) of a file there. Answers `path`.
std::filesystem::path checked_destination(const Env& env, const std::filesystem::path& path);

// user_file_path of a chosen destination, then checked_destination. A path that is not
// absolute is refused with "Choose where to save with a full path: … does not say which
// folder.", and one where something other than a regular file already is (a device, a FIFO,
// a folder, or a link to one) with "Choose a file to save to: … is not a file."
std::filesystem::path chosen_destination(const Env& env, const std::string& destination);

// A new file in the Downloads folder under `name`, or the first free name after it, checked
// as above and written by write_new_file (mode 0600), so an interrupted write leaves nothing
// there. Answers the path written. Throws the system's message or what `fill` throws.
std::filesystem::path write_downloads_file(const Env& env, const std::string& name,
                                           const std::function<void(FileSink&)>& fill);

}  // namespace tindo
