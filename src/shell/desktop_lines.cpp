#include "shell/desktop_lines.hpp"

#include <charconv>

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
  // A notice's id is a number (the desktop's own interface carries it as text).
  int64_t number = 0;
  const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), number);
  if (error == std::errc() && end == id.data() + id.size()) {
    inner["id"] = number;
  } else {
    inner["id"] = id;
  }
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
