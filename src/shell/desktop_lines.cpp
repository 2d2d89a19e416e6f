#include "shell/desktop_lines.hpp"

#include <nlohmann/json.hpp>

#include "base/json.hpp"

namespace tindo {
namespace {

void write_line(std::mutex& mutex, const Json& line) {
  const std::string text = line.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
  std::lock_guard lock(mutex);
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace

void DesktopLines::notify(const std::string& id, const std::string& title,
                          const std::string& body) {
  Json inner = Json::object();
  inner["id"] = id;
  inner["title"] = title;
  inner["body"] = body;
  Json line = Json::object();
  line["notify"] = inner;
  write_line(mutex_, line);
}

void DesktopLines::open_url(const std::string& url) {
  Json line = Json::object();
  line["open"] = url;
  write_line(mutex_, line);
}

}  // namespace tindo
