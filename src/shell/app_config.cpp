#include "shell/app_config.hpp"

#include <string>

#include "base/files.hpp"
#include "base/text.hpp"

namespace tindo {
namespace {

// connect-src 'self': the window's command channel is its message handler, which the policy
// does not govern; serve mode's page reaches /invoke on its own origin. The index's own script
// runs by its hash: no other inline script does.
const std::string& page_policy() {
  static const std::string kPolicy = [] {
    std::string script_src = "script-src 'self'";
    if (const auto digest = hex_decode(inline_script_sha256()); digest && !digest->empty()) {
      script_src += " 'sha256-" + base64_encode(*digest) + "'";
    }
    return "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data: blob:; "
           "media-src 'self' data: blob:; " +
           script_src + "; connect-src 'self'";
  }();
  return kPolicy;
}

}  // namespace

const AppConfig& app_config() {
  static const AppConfig kConfig{
      kAppIdentifier, "Tindo - Money Tracker", 1240, 820, 360, 560, page_policy().c_str(),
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
