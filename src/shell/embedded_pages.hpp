#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace tindo {

// One page file built into the program.
struct EmbeddedPage {
  const char* path;  // "/index.html"
  const char* mime;
  const unsigned char* data;
  size_t size;
};

std::span<const EmbeddedPage> embedded_pages();

// The page at `path` ("/" is "/index.html"), or nullptr.
const EmbeddedPage* find_embedded_page(std::string_view path);

}  // namespace tindo
