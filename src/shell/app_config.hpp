#pragma once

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

}  // namespace tindo
