#pragma once

#include <string>

namespace tindo {

// Where the desktop leaks in: notifications and links to open. The window and serve mode
// each give their own.
class Desktop {
 public:
  virtual ~Desktop() = default;
  virtual void notify(const std::string& id, const std::string& title, const std::string& body) = 0;
  virtual void open_url(const std::string& url) = 0;
};

}  // namespace tindo
