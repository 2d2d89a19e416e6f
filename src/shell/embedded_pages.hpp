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

// The SHA-256 in hex of the one script written into the index itself, or "" when it has none.
const char* inline_script_sha256();

// The page at `path` ("/" is "/index.html"), or nullptr.
const EmbeddedPage* find_embedded_page(std::string_view path);

}  // namespace tindo
