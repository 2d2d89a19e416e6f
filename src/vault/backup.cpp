#include "vault/backup.hpp"

#include <cstring>

#include "base/destination.hpp"
#include "base/error.hpp"
#include "base/files.hpp"
#include "base/random.hpp"
#include "base/text.hpp"
#include "vault/data_file.hpp"
#include "vault/sealed_read.hpp"

namespace tindo {
namespace {

constexpr char kNotLockedBackupText[] = "That file is not a locked Tindo backup";
constexpr char kWrongBackupPasswordText[] = "That password does not open this backup";
constexpr char kVacuumInto[] = "VACUUM INTO ?1";
constexpr char kCouldNotLockBackupText[] = "Could not lock the backup";

void vacuum_into(VaultState& vault_state, const std::filesystem::path& target) {
  std::lock_guard db_lock(vault_state.db_mutex);
  SQLite::Statement q(*vault_state.db, kVacuumInto);
  q.bind(1, target.string());
  q.exec();
}

struct LockedBackupHeader {
  std::array<uint8_t, 16> salt{};
  Nonce12 nonce{};
  uint32_t iterations = 0;
};

// The header of a locked backup of `file_size` bytes, from its first 40 bytes (or more). A body
// too short to hold a tag cannot open under any password.
LockedBackupHeader check_locked_backup_header(std::span<const uint8_t> head, uint64_t file_size) {
  if (head.size() < kLockedBackupHeaderSize ||
      std::memcmp(head.data(), kLockedBackupMagic, 8) != 0 ||
      read_be32(head, 8) > kMaxBackupIterations) {
    throw Error(kNotLockedBackupText);
  }
  if (file_size < kLockedBackupHeaderSize + kAeadTagSize) throw Error(kWrongBackupPasswordText);
  LockedBackupHeader out;
  out.iterations = read_be32(head, 8);
  std::memcpy(out.salt.data(), head.data() + 12, out.salt.size());
  std::memcpy(out.nonce.data(), head.data() + 28, out.nonce.size());
  return out;
}

}  // namespace

void check_backup_password(const std::string& password) {
  if (char_count(password) < 6) throw Error("Use a password of at least 6 letters or numbers");
}

Key32 derive_backup_key(std::string_view password, std::span<const uint8_t, 16> salt,
                        uint32_t iterations) {
  Sha256 hash;
  Key32 h = hash.update(salt).update(as_bytes(password)).finish();
  // Each round hashes the last digest and the salt: one buffer, one digest context.
  std::array<uint8_t, 32 + 16> round{};
  EraseOnExit erase(round);
  std::memcpy(round.data() + 32, salt.data(), salt.size());
  for (uint32_t i = 0; i < iterations; ++i) {
    std::memcpy(round.data(), h.data(), h.size());
    h = hash.digest(round);
  }
  return h;
}

LockedBackupKey::~LockedBackupKey() { secure_erase(key.data(), key.size()); }

LockedBackupKey new_locked_backup_key(const std::string& password) {
  check_backup_password(password);
  LockedBackupKey out;
  const auto salt = random_bytes(out.salt.size());
  std::memcpy(out.salt.data(), salt.data(), out.salt.size());
  out.nonce = random_nonce();
  out.key = derive_backup_key(password, out.salt, kBackupIterations);
  return out;
}

std::array<uint8_t, kLockedBackupHeaderSize> locked_backup_header(const LockedBackupKey& key) {
  std::array<uint8_t, kLockedBackupHeaderSize> out{};
  std::memcpy(out.data(), kLockedBackupMagic, 8);
  out[8] = static_cast<uint8_t>(kBackupIterations >> 24);
  out[9] = static_cast<uint8_t>(kBackupIterations >> 16);
  out[10] = static_cast<uint8_t>(kBackupIterations >> 8);
  out[11] = static_cast<uint8_t>(kBackupIterations);
  std::memcpy(out.data() + 12, key.salt.data(), key.salt.size());
  std::memcpy(out.data() + 28, key.nonce.data(), key.nonce.size());
  return out;
}

std::vector<uint8_t> write_locked_backup(const std::string& password,
                                         std::span<const uint8_t> image) {
  const LockedBackupKey key = new_locked_backup_key(password);
  const auto header = locked_backup_header(key);
  std::vector<uint8_t> out(kLockedBackupHeaderSize + image.size() + kAeadTagSize);
  std::memcpy(out.data(), header.data(), header.size());
  if (!aead_seal(key.key, key.nonce, {}, image, out.data() + kLockedBackupHeaderSize)) {
    throw Error(kCouldNotLockBackupText);
  }
  return out;
}

SqliteImage read_locked_backup(const std::string& password, std::span<const uint8_t> file) {
  const LockedBackupHeader header = check_locked_backup_header(file, file.size());
  Key32 key = derive_backup_key(password, header.salt, header.iterations);
  EraseOnExit erase(key);
  const auto sealed = file.subspan(kLockedBackupHeaderSize);
  SqliteImage image(sealed.size() - kAeadTagSize);
  if (!aead_open(key, header.nonce, {}, sealed, image.data())) {
    throw Error(kWrongBackupPasswordText);
  }
  return image;
}

SqliteImage read_locked_backup_file(int fd, uint64_t file_size, const std::string& password) {
  std::array<uint8_t, kLockedBackupHeaderSize> head{};
  if (file_size < head.size() || !read_exactly_at(fd, head, 0)) {
    throw Error(kNotLockedBackupText);
  }
  const LockedBackupHeader header = check_locked_backup_header(head, file_size);
  const uint64_t body_size = file_size - kLockedBackupHeaderSize - kAeadTagSize;
  Key32 key = derive_backup_key(password, header.salt, header.iterations);
  EraseOnExit erase(key);
  auto image = read_sealed_image(fd, kLockedBackupHeaderSize, static_cast<size_t>(body_size), key,
                                 header.nonce, {});
  if (!image) throw Error(kWrongBackupPasswordText);
  return std::move(*image);
}

std::string make_backup(VaultState& vault_state, const std::optional<std::string>& dest,
                        const std::optional<std::string>& password) {
  const std::string name = "Tindo-backup-" + file_stamp();
  // The copy is made beside the place it goes and takes its name only once it is whole: no
  // copy of the books passes through the cache folder, a failure leaves what was there, and
  // an interrupted one leaves nothing to see.
  if (password && !password->empty()) {
    // The key is stretched before the books are touched; the books are then sealed
    // straight from memory into the file, so no decrypted copy of them is ever made.
    const LockedBackupKey key = new_locked_backup_key(*password);
    const auto header = locked_backup_header(key);
    const std::optional<std::filesystem::path> target =
        dest ? std::optional(chosen_destination(vault_state.env, *dest)) : std::nullopt;
    std::lock_guard db_lock(vault_state.db_mutex);
    const BooksImage image = serialize_books(*vault_state.db);
    const auto seal = [&](FileSink& sink) {
      sink.write(header);
      write_sealed(sink, key.key, key.nonce, {}, image.bytes(), kCouldNotLockBackupText);
    };
    if (!target) return path_text(write_downloads_file(vault_state.env, name + ".tindo", seal));
    write_through_temporary(*target, creation_mode(FileMode::OwnerChosen), seal);
    return *dest;
  }
  // VACUUM INTO fills the empty temporary and keeps its mode.
  const auto copy = [&](FileSink& sink) { vacuum_into(vault_state, sink.name()); };
  if (!dest) return path_text(write_downloads_file(vault_state.env, name + ".db", copy));
  write_through_temporary(chosen_destination(vault_state.env, *dest),
                          creation_mode(FileMode::OwnerChosen), copy);
  return *dest;
}

}  // namespace tindo
