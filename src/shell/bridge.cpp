#include "shell/bridge.hpp"

#include <nlohmann/json.hpp>

namespace tindo {

void Bridge::invoke(const std::string& name, const std::string& args_json,
                    std::function<void(const Reply&)> done) {
  const Command* command = find_command(name);
  if (command == nullptr) {
    done(Reply{false, nullptr, command_not_found_text(name)});
    return;
  }
  // A NUL byte would end the text early for some readers: such a body is not JSON at all.
  const bool has_nul = args_json.find('\0') != std::string::npos;
  JsonValue args = has_nul ? JsonValue(JsonValue::value_t::discarded)
                           : parse_arguments(args_json.empty() ? "{}" : args_json);
  if (args.is_discarded()) {
    done(Reply{false, nullptr, "The page sent arguments that are not JSON"});
    return;
  }
  auto job = [this, command, args = std::move(args), done = std::move(done)]() {
    done(run_command(*command, app_, args));
  };
  switch (command->run_as) {
    case RunAs::Sync:
      post_to_main_(std::move(job));
      break;
    case RunAs::Task:
      pool_.post(std::move(job));
      break;
    case RunAs::NetworkTask:
      network_pool_.post(std::move(job));
      break;
  }
}

std::string Bridge::reply_envelope(const Reply& reply) {
  // The value is written straight into the envelope's text: a copy of a large reply into an
  // envelope object would cost as much as building it.
  if (reply.ok) {
    return "{\"ok\":" + reply.value.dump(-1, ' ', false, Json::error_handler_t::replace) + "}";
  }
  Json out = Json::object();
  out["error"] = reply.error;
  return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace tindo
