#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace tindo {

// One wrapped copy of the data key, opened by the PIN or the recovery code.
struct KeySlot {
  std::array<uint8_t, 16> salt{};
  std::array<uint8_t, 12> nonce{};
  std::array<uint8_t, 48> wrapped_key{};
};

// The open protected data file in memory: held only while the books are unlocked.
struct Vault {
  std::array<uint8_t, 32> data_key{};
  uint32_t memory_cost_kib = 0;
  uint32_t passes = 0;
  KeySlot pin_slot;
  KeySlot recovery_slot;
  std::optional<std::array<uint8_t, 156>> support_escrow;
};

}  // namespace tindo
