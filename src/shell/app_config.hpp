#pragma once

#include <array>

#include "shell/embedded_pages.hpp"

namespace tindo {

// What the shell starts with: the window and the policy its pages run under.
struct AppConfig {
  const char* identifier;
  const char* title;
  int width;
  int height;
  int min_width;
  int min_height;
  const char* content_security_policy;
};

const AppConfig& app_config();

struct PageHeader {
  const char* name;
  const char* value;
};

// The headers a page file is sent with, by the window and by serve mode alike: the policy,
// no guessing of types, how long it may be kept and its validator.
std::array<PageHeader, 4> page_headers(const EmbeddedPage& page);

}  // namespace tindo
