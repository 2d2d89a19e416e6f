#pragma once

#include "app/app_state.hpp"
#include "shell/bridge.hpp"

namespace tindo {

// The program's window: GTK with one WebKitGTK view over the embedded pages.

enum class WindowMode {
  Normal,
  // Test hook: once the page has loaded, runs a fixed check script in it, prints its JSON
  // answer as one line on standard output and quits.
  Smoke,
  // Test hook: started by WebKit's WebDriver (`--automation`), which then drives the page.
  Automation,
};

// Opens the program's one window over `app` and runs the GTK main loop until it closes.
// A second start while a window is open brings that window forward instead.
// Answers the process's exit code.
int run_window(AppState& app, WindowMode mode, Bridge& bridge);

// Asks the window already running in this desktop session to come forward; answers whether
// one did.
bool present_running_window();

}  // namespace tindo
