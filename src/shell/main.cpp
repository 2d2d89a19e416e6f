#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "app/app_state.hpp"
#include "base/clock.hpp"
#include "base/env.hpp"
#include "base/files.hpp"
#include "books/books_file.hpp"
#include "shell/books_lock.hpp"
#include "shell/bridge.hpp"
#include "shell/desktop_lines.hpp"
#include "shell/gtk/window.hpp"
#include "shell/serve.hpp"

namespace {

struct Options {
  bool serve = false;
  int port = 0;
  bool automation = false;  // started by WebKit's WebDriver, for tests
};

bool parse_options(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--serve") {
      options.serve = true;
    } else if (arg == "--port" && i + 1 < argc) {
      char* end = nullptr;
      const long port = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || port < 0 || port > 65535) return false;
      options.port = static_cast<int>(port);
    } else if (arg == "--automation") {
      options.automation = true;
    } else {
      return false;
    }
  }
  return true;
}

// Test hook: the window checks itself and quits (see WindowMode::Smoke).
bool smoke_requested(const tindo::Env& env) { return env.smoke == "1"; }

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!parse_options(argc, argv, options)) {
    std::fprintf(stderr, "usage: tindo [--serve [--port N]]\n");
    return 2;
  }
  // The one reading of the environment: everything below is handed what it needs from it.
  tindo::Env env = tindo::read_env();
  const auto mode = options.automation     ? tindo::WindowMode::Automation
                    : smoke_requested(env) ? tindo::WindowMode::Smoke
                                           : tindo::WindowMode::Normal;
  std::optional<tindo::BooksLock> books_lock;
  std::unique_ptr<tindo::AppState> app;
  try {
    tindo::Clock::init(env);
    const auto folder = tindo::data_folder_path(env);
    // Held until the process ends: two programs saving the same books lose each other's work.
    books_lock = tindo::BooksLock::take(folder);
    if (!books_lock) {
      if (!options.serve && mode == tindo::WindowMode::Normal && tindo::present_running_window()) {
        return 0;
      }
      std::fprintf(stderr, "%s\n", tindo::kAlreadyOpenText);
      return 1;
    }
    const auto db_path = folder / "tindo.db";
    tindo::refuse_linked_books_file(db_path);
    app = tindo::open_app_state(db_path, std::move(env));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Failed to setup app: %s\n", e.what());
    return 1;
  }
  // A lock whose file was removed or replaced no longer keeps a second program out: from
  // then on nothing is written to the books.
  app->books_lock_held = [&lock = *books_lock] { return lock.held(); };
  // The one set of worker threads and the one bridge, whichever face the program shows.
  tindo::WorkerPools pools;
  tindo::Bridge bridge(*app, pools);
  if (options.serve) {
    tindo::DesktopLines desktop;
    app->desktop = &desktop;
    return tindo::run_serve_mode(bridge, options.port, app->env);
  }
  return tindo::run_window(*app, mode, bridge);
}
