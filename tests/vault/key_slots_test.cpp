/*
 * Tests the key slots, which wrap a vault's data key under a secret stretched with Argon2. A slot
 * gives the key back only for the same secret and costs, and an empty optional otherwise; making
 * one draws fresh random values, and replacing the PIN slot leaves the rest of the vault alone.
 */
#include <gtest/gtest.h>

#include "vault/key_slots.hpp"

namespace tindo {
namespace {

// Cheap costs: the slots' rules, not Argon2's strength, are under test.
constexpr uint32_t kMemory = 8;
// The "other passes" case uses 2, so this must stay a different number.
constexpr uint32_t kPasses = 1;

TEST(KeySlots, OnlyTheSecretAndCostsThatMadeASlotOpenIt) {
  const Key32 data_key = random_key();
  const KeySlot slot = make_key_slot(data_key, "0042", kMemory, kPasses);
  EXPECT_EQ(unwrap_key_slot(slot, "0042", kMemory, kPasses), data_key);

  // Changes go to copies, which must outlive the table below because its cases hold references to
  // them.
  KeySlot wrapped_changed = slot;
  wrapped_changed.wrapped_key[0] ^= 1;
  KeySlot salt_changed = slot;
  salt_changed.salt[0] ^= 1;
  struct Case {
    const char* what;
    const KeySlot& slot;
    const char* secret;
    uint32_t memory;
    uint32_t passes;
  };
  // Each case departs from the working call above in one respect, so the refusal can be put down
  // to it.
  const Case cases[] = {
      {"another secret", slot, "0043", kMemory, kPasses},
      {"other passes", slot, "0042", kMemory, 2},
      {"a memory cost Argon2 refuses", slot, "0042", 4, kPasses},
      {"a changed wrapped key", wrapped_changed, "0042", kMemory, kPasses},
      {"a changed salt", salt_changed, "0042", kMemory, kPasses},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(unwrap_key_slot(c.slot, c.secret, c.memory, c.passes).has_value());
  }
}

TEST(KeySlots, EverySlotDrawsItsOwnSaltAndNonce) {
  const Key32 data_key = random_key();
  const KeySlot a = make_key_slot(data_key, "0042", kMemory, kPasses);
  const KeySlot b = make_key_slot(data_key, "0042", kMemory, kPasses);
  EXPECT_NE(a.salt, b.salt);
  EXPECT_NE(a.nonce, b.nonce);
  // Secret, costs and data key are the same for both, so the difference comes from the drawn salt
  // and nonce.
  EXPECT_NE(a.wrapped_key, b.wrapped_key);
  EXPECT_NE(random_key(), data_key);
}

TEST(KeySlots, ANewPinSlotKeepsTheRecoverySlotAndTheEscrow) {
  Vault vault;
  vault.data_key = random_key();
  vault.memory_cost_kib = kMemory;
  vault.passes = kPasses;
  vault.pin_slot = make_key_slot(vault.data_key, "0042", kMemory, kPasses);
  vault.recovery_slot = make_key_slot(vault.data_key, "RECOVERY", kMemory, kPasses);
  vault.support_escrow = SupportEscrow{};
  vault.support_escrow->fill(9);
  // A full copy taken before the change, to compare against afterwards.
  const Vault before = vault;

  // Takes only the new PIN: the data key and the costs come from the vault. Since the data key
  // stays the same, the recovery slot still fits without being wrapped again.
  replace_pin_slot(vault, "7777");
  EXPECT_EQ(unwrap_key_slot(vault.pin_slot, "7777", kMemory, kPasses), vault.data_key);
  EXPECT_FALSE(unwrap_key_slot(vault.pin_slot, "0042", kMemory, kPasses).has_value());
  EXPECT_EQ(vault.data_key, before.data_key);
  EXPECT_EQ(vault.recovery_slot.wrapped_key, before.recovery_slot.wrapped_key);
  EXPECT_EQ(vault.support_escrow, before.support_escrow);
}

}  // namespace
}  // namespace tindo
