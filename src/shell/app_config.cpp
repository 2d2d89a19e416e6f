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
      // connect-src 'self': the window's command channel is its message handler, which the
      // policy does not govern; serve mode's page reaches /invoke on its own origin.
      "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; "
      "media-src 'self' data: blob:; script-src 'self'; connect-src 'self'",
  };
  return kConfig;
}

std::array<PageHeader, 4> page_headers(const EmbeddedPage& page) {
  return {{
      {"Content-Security-Policy", app_config().content_security_policy},
      {"X-Content-Type-Options", "nosniff"},
      {"Cache-Control", page.cache_control},
      {"ETag", page.etag},
  }};
}

}  // namespace tindo
