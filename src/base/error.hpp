#pragma once

#include <stdexcept>
#include <string>

namespace tindo {

// The one error type of the back end: its text is a sentence for the owner, shown unchanged.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace tindo
