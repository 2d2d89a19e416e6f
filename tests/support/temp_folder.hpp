#pragma once

#include <filesystem>
#include <string>

namespace tindo::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Points the XDG folders and the Downloads folder at a temporary folder for one test.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  const std::filesystem::path& root() const { return folder_.path(); }
  std::filesystem::path downloads() const { return folder_.path() / "Downloads"; }
  std::filesystem::path data() const;

 private:
  TempFolder folder_;
};

}  // namespace tindo::testing
