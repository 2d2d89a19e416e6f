#pragma once

#include "shell/bridge.hpp"

namespace tindo {

// Serves the pages and the commands on 127.0.0.1:`port` (0: any free port), prints
// "http://127.0.0.1:PORT/#key=KEY" as the first line of standard output, and runs until the
// process ends; `env` may lengthen the wait for a request head. Answers the process's exit code.
int run_serve_mode(Bridge& bridge, int port, const Env& env);

}  // namespace tindo
