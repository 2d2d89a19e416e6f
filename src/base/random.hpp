#pragma once

#include <cstdint>
#include <vector>

namespace tindo {

// Bytes from the operating system's random source. Throws Error when none can be had.
std::vector<uint8_t> random_bytes(size_t n);

}  // namespace tindo
