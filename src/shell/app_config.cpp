#include "shell/app_config.hpp"

#include "base/files.hpp"

namespace tindo {

const AppConfig& app_config() {
  static const AppConfig kConfig{
      kAppIdentifier,
      "Tindo - Money Tracker",
      1240,
      820,
      360,
      560,
      "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; "
      "img-src 'self' data: blob:; connect-src 'self'; media-src 'self' data: blob:; "
      "object-src 'none'; base-uri 'none'; frame-ancestors 'none'",
  };
  return kConfig;
}

}  // namespace tindo
