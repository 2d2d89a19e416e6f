#pragma once

#include <cstdio>
#include <mutex>

#include "app/app_state.hpp"

namespace tindo {

// Serve mode's desktop: notifications and links to open become JSON lines on standard error.
class DesktopLines : public Desktop {
 public:
  void notify(const std::string& id, const std::string& title, const std::string& body) override;
  void open_url(const std::string& url) override;

 private:
  std::mutex mutex_;
};

}  // namespace tindo
