#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "base/db.hpp"

namespace tindo {

// Opens a plain books file, creating it when missing, and runs init_books on it.
// Throws SQLite::Exception with SQLite's message.
std::unique_ptr<Db> open_books_file(const std::filesystem::path& path);

// Throws Error with the owner's sentence when the books file at `path` is a symbolic link:
// sealing it would replace the link and leave the plain books readable where it pointed, and
// a second data folder could link to the same books. Nothing there is no link.
void refuse_linked_books_file(const std::filesystem::path& path);

// Own: the program's own books. Outside: a copy from anywhere else (a plain file, a Wi-Fi
// copy). OutsideSealed: a copy whose seal was just verified under the owner's own PIN or
// password, which needs only the quick integrity check.
enum class ImageOrigin { Own, Outside, OutsideSealed };

// Opens a decrypted database image in memory and runs init_books on it. Outside images
// (restores, received copies) lose every trigger and view first and are checked.
// Throws Error("That file is not a Tindo data file") when SQLite refuses the image or it
// has no transactions table.
std::unique_ptr<Db> open_books_from_image(const std::vector<uint8_t>& image,
                                          ImageOrigin origin = ImageOrigin::Own);

// The same for an image already in SQLite's memory, handed over without a copy.
std::unique_ptr<Db> open_books_from_image(SqliteImage image, ImageOrigin origin);

}  // namespace tindo
