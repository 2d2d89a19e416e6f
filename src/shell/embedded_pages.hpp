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
  const char* cache_control;  // kept for good when its name carries its content's hash
  const char* etag;           // a quoted hash of the content
};

std::span<const EmbeddedPage> embedded_pages();

// The page at `path` ("/" is "/index.html"), or nullptr.
const EmbeddedPage* find_embedded_page(std::string_view path);

}  // namespace tindo
