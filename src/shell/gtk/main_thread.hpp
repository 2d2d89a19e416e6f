#pragma once

#include <functional>

namespace tindo {

// Runs `job` on the GTK main thread, after the events already queued there, in the order
// posted. Safe to call from any thread; the one way replies and desktop calls reach GTK.
void post_to_main_thread(std::function<void()> job);

}  // namespace tindo
