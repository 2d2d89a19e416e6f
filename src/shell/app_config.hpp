#pragma once

#include <span>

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

// The headers every page file is sent with, by the window and by serve mode alike: the
// policy, no guessing of types, no caching.
std::span<const PageHeader> page_headers();

}  // namespace tindo
