#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tindo {

// The local minute stamp for default file names, "%Y%m%d-%H%M".
std::string file_stamp();

// Writes `bytes` to the chosen destination (a path or a file URL) or, when none was chosen,
// to the Downloads folder under `default_name`. Answers the destination as given, or the
// full path written. The file is replaced whole or not at all.
// Throws Error("cannot use a URL to load files on desktop and iOS"),
// Error("invalid file URL") or the system's message.
std::string save_to_destination(const std::optional<std::string>& destination,
                                const std::string& default_name, std::string_view bytes);

// The local path a chosen place names: a path as it is, or a "file" URL's path.
// Throws Error("cannot use a URL to load files on desktop and iOS") for other URLs and
// Error("invalid file URL").
std::filesystem::path user_file_path(const std::string& destination);

// Writes `bytes` to a destination path or file URL, replacing the file whole.
void write_to_user_path(const std::string& destination, std::string_view bytes);

}  // namespace tindo
