#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/app_state.hpp"
#include "app/commands.hpp"
#include "base/task_pool.hpp"

namespace tindo {

// The program's worker threads, built once at start. Each outside service has its own
// threads, so a service that never answers holds only its own work: advisor questions
// waiting on a silent server never keep a Wi-Fi fetch, a Drive backup or an update waiting.
struct WorkerPools {
  TaskPool tasks{4};
  TaskPool advisor{6};  // the advisor, the hosted service, voice and receipts
  TaskPool drive{2};
  TaskPool wifi{2};
  TaskPool updates{2};
  TaskPool timers{1};  // ends questions that waited too long behind others

  // Waits for every job already posted, as the program ends.
  void wait();
};

// What one call answers: its reply and, only for the call that installed an update, the
// program file to start in place of this one once that reply has reached the page.
struct Answered {
  Reply reply;
  std::optional<std::string> restart = {};
};

// Carries page calls to the command table: synchronous commands one at a time on the main
// thread, tasks on the pool, network tasks on their service's pool. `done` runs exactly
// once, on the thread that finished the call; a restart travels with the answer of the call
// that asked for it and with no other. Built once by main(); the window or serve mode
// then says where its main thread is.
class Bridge {
 public:
  using PostToMain = std::function<void(std::function<void()>)>;

  Bridge(AppState& app, WorkerPools& pools) : app_(app), pools_(pools) {}

  // Where synchronous commands run: the window's main loop, or serve mode's one thread. Set
  // before the first call.
  void run_sync_on(PostToMain post_to_main) { post_to_main_ = std::move(post_to_main); }

  // Waits for every job already posted to the pools.
  void wait_for_jobs() { pools_.wait(); }

  // `args_json` is the arguments object as JSON text.
  void invoke(const std::string& name, const std::string& args_json,
              std::function<void(Answered)> done);

  // {"ok": value} or {"error": text}, as the page's bridge expects.
  static std::string reply_envelope(const Reply& reply);

 private:
  AppState& app_;
  PostToMain post_to_main_;
  WorkerPools& pools_;
};

}  // namespace tindo
