#pragma once

#include <functional>
#include <string>

#include "app/app_state.hpp"
#include "app/commands.hpp"
#include "base/task_pool.hpp"

namespace tindo {

// Carries page calls to the command table: synchronous commands one at a time on the main
// thread, tasks on the pool, network tasks on their own pool. `done` runs exactly once, on
// the thread that finished the call.
class Bridge {
 public:
  using PostToMain = std::function<void(std::function<void()>)>;

  Bridge(AppState& app, PostToMain post_to_main, TaskPool& pool, TaskPool& network_pool)
      : app_(app),
        post_to_main_(std::move(post_to_main)),
        pool_(pool),
        network_pool_(network_pool) {}

  // `args_json` is the arguments object as JSON text.
  void invoke(const std::string& name, const std::string& args_json,
              std::function<void(const Reply&)> done);

  // {"ok": value} or {"error": text}, as the page's bridge expects.
  static std::string reply_envelope(const Reply& reply);

 private:
  AppState& app_;
  PostToMain post_to_main_;
  TaskPool& pool_;
  TaskPool& network_pool_;
};

}  // namespace tindo
