/*
 * Gives a test its own folder and points the XDG variables into it while the object lives.
 */
#include "support/temp_folder.hpp"

#include <cstdlib>
#include <random>

namespace tindo::testing {
namespace fs = std::filesystem;

TempFolder::TempFolder() {
  std::random_device random;
  for (;;) {
    path_ = fs::temp_directory_path() / ("tindo-test-" + std::to_string(random()));
    // The answer is false when the name is already taken, so another number is tried.
    if (fs::create_directory(path_)) break;
  }
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // Passing ec keeps a failed removal from throwing out of the destructor.
  fs::remove_all(path_, ec);
}

TempHome::TempHome() {
  setenv("XDG_DATA_HOME", (root() / "data").c_str(), 1);
  setenv("XDG_CACHE_HOME", (root() / "cache").c_str(), 1);
  setenv("XDG_DOWNLOAD_DIR", (root() / "Downloads").c_str(), 1);
}

TempHome::~TempHome() {
  unsetenv("XDG_DATA_HOME");
  unsetenv("XDG_CACHE_HOME");
  unsetenv("XDG_DOWNLOAD_DIR");
}

fs::path TempHome::data() const { return root() / "data" / "com.velmorasoftware.tindo"; }

}  // namespace tindo::testing
