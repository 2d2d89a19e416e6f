#include "shell/bridge.hpp"

#include <atomic>
#include <chrono>
#include <memory>

#include <nlohmann/json.hpp>

#include "advisor/chat_client.hpp"
#include "sync/updates.hpp"

namespace tindo {
namespace {

constexpr char kWaitedTooLongText[] =
    "The advisor is still busy with earlier questions. Wait for their answers, then ask again.";

// Network commands are named after their service.
TaskPool& service_pool(WorkerPools& pools, const std::string& name) {
  if (name.starts_with("drive_")) return pools.drive;
  if (name.starts_with("wifi_")) return pools.wifi;
  if (name.starts_with("update_")) return pools.updates;
  return pools.advisor;
}

}  // namespace

void WorkerPools::wait() {
  for (TaskPool* pool : {&tasks, &advisor, &drive, &wifi, &updates, &timers}) pool->wait();
}

void Bridge::invoke(const std::string& name, const std::string& args_json,
                    std::function<void(Answered)> done) {
  const Command* command = find_command(name);
  if (command == nullptr) {
    done(Answered{Reply{false, nullptr, command_not_found_text(name)}});
    return;
  }
  // A NUL byte would end the text early for some readers: such a body is not JSON at all.
  const bool has_nul = args_json.find('\0') != std::string::npos;
  JsonValue args = has_nul ? JsonValue(JsonValue::value_t::discarded)
                           : parse_arguments(args_json.empty() ? "{}" : args_json);
  if (args.is_discarded()) {
    done(Answered{Reply{false, nullptr, "The page sent arguments that are not JSON"}});
    return;
  }
  // A restart the body left is taken on the thread that ran it, right after it, so it goes
  // with this call's answer and never with another call's.
  auto run = [this, command, args = std::move(args)] {
    Answered answer{run_command(*command, app_, args)};
    answer.restart = take_pending_restart();
    return answer;
  };
  auto job = [run, done] { done(run()); };
  switch (command->run_as) {
    case RunAs::Sync:
      post_to_main_(std::move(job));
      break;
    case RunAs::Task:
      pools_.tasks.post(std::move(job));
      break;
    case RunAs::NetworkTask: {
      TaskPool& pool = service_pool(pools_, command->name);
      if (&pool != &pools_.advisor) {
        pool.post(std::move(job));
        break;
      }
      // A question still waiting behind others when its time limit runs out is answered
      // then and never sent; whichever comes first, the limit or a free thread, answers it.
      auto answered = std::make_shared<std::atomic<bool>>(false);
      auto cancel_limit = pools_.timers.post_after(advisor_time_limit(app_.env), [answered, done] {
        if (!answered->exchange(true)) done(Answered{Reply{false, nullptr, kWaitedTooLongText}});
      });
      pool.post([answered, cancel_limit, run = std::move(run), done = std::move(done)] {
        if (answered->exchange(true)) return;
        cancel_limit();
        done(run());
      });
      break;
    }
  }
}

namespace {

std::string error_envelope(const std::string& error) {
  Json out = Json::object();
  out["error"] = error;
  return out.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string Bridge::reply_envelope(const Reply& reply) {
  if (!reply.ok) return error_envelope(reply.error);
  try {
    if (!reply.text.empty()) {
      // Room for the whole envelope at once: a large text copied into a string that has to
      // grow again for its last byte costs more than writing the text did.
      std::string out;
      out.reserve(reply.text.size() + 7);
      out.append("{\"ok\":").append(reply.text).append("}");
      return out;
    }
    // The value is written straight into the envelope's text: a copy of a large reply into an
    // envelope object would cost as much as building it.
    return "{\"ok\":" + reply.value.dump(-1, ' ', false, Json::error_handler_t::replace) + "}";
  } catch (const std::exception& e) {
    // A reply too large for memory is answered with the owner's sentence; the program goes on.
    return error_envelope(owner_error_text(e.what()));
  }
}

}  // namespace tindo
