#include "vault/backup.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstring>

#include "app/destination.hpp"
#include "base/error.hpp"
#include "base/files.hpp"
#include "base/random.hpp"
#include "base/text.hpp"
#include "vault/data_file.hpp"

namespace tindo {
namespace {

constexpr char kNotLockedBackupText[] = "That file is not a locked Tindo backup";
constexpr char kWrongBackupPasswordText[] = "That password does not open this backup";
constexpr char kVacuumInto[] = "VACUUM INTO ?1";
constexpr char kCouldNotLockBackupText[] = "Could not lock the backup";

// Removes a temporary copy when the backup leaves, on every path.
class RemoveOnExit {
 public:
  explicit RemoveOnExit(std::filesystem::path path) : path_(std::move(path)) {}
  ~RemoveOnExit() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  RemoveOnExit(const RemoveOnExit&) = delete;
  RemoveOnExit& operator=(const RemoveOnExit&) = delete;

 private:
  std::filesystem::path path_;
};

// SQLite writes into an empty file that already exists, and keeps its mode: 0600.
void create_private_file(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) throw Error(system_message(errno));
  ::close(fd);
}

void vacuum_into(AppState& app, const std::filesystem::path& target) {
  std::lock_guard db_lock(app.db_mutex);
  SQLite::Statement q(*app.db, kVacuumInto);
  q.bind(1, target.string());
  q.exec();
}

uint32_t read_be32(std::span<const uint8_t> bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
         (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
}

}  // namespace

void check_backup_password(const std::string& password) {
  if (char_count(password) < 6) throw Error("Use a password of at least 6 letters or numbers");
}

std::filesystem::path app_data_path(const std::string& name) {
  const std::filesystem::path path = cache_folder() / name;
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
  return path;
}

Key32 derive_backup_key(std::string_view password, std::span<const uint8_t, 16> salt,
                        uint32_t iterations) {
  Sha256 hash;
  Key32 h = hash.update(salt).update(as_bytes(password)).finish();
  for (uint32_t i = 0; i < iterations; ++i) h = hash.update(h).update(salt).finish();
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

std::vector<uint8_t> read_locked_backup(const std::string& password,
                                        std::span<const uint8_t> file) {
  if (file.size() < kLockedBackupHeaderSize ||
      std::memcmp(file.data(), kLockedBackupMagic, 8) != 0 ||
      read_be32(file, 8) > kMaxBackupIterations) {
    throw Error(kNotLockedBackupText);
  }
  Key32 key = derive_backup_key(password, file.subspan<12, 16>(), read_be32(file, 8));
  EraseOnExit erase(key);
  Nonce12 nonce{};
  std::memcpy(nonce.data(), file.data() + 28, nonce.size());
  const auto sealed = file.subspan(kLockedBackupHeaderSize);
  if (sealed.size() < kAeadTagSize) throw Error(kWrongBackupPasswordText);
  std::vector<uint8_t> image(sealed.size() - kAeadTagSize);
  if (!aead_open(key, nonce, {}, sealed, image.data())) throw Error(kWrongBackupPasswordText);
  return image;
}

std::string make_backup(AppState& app, const std::optional<std::string>& dest,
                        const std::optional<std::string>& password) {
  const std::string stamp = file_stamp();
  if (password && !password->empty()) {
    // The key is stretched before the books are touched; the books are then sealed
    // straight from memory into the file, so no decrypted copy of them is ever made.
    const LockedBackupKey key = new_locked_backup_key(*password);
    const auto header = locked_backup_header(key);
    const std::filesystem::path target =
        dest ? user_file_path(*dest) : downloads_folder() / ("Tindo-backup-" + stamp + ".tindo");
    std::filesystem::path temporary = target;
    temporary += ".writing";
    {
      std::lock_guard db_lock(app.db_mutex);
      const BooksImage image = serialize_books(*app.db);
      write_file_through(target, temporary, 0644, [&](FileSink& sink) {
        sink.write(header);
        sink.write_sealed(key.key, key.nonce, {}, image.bytes(), kCouldNotLockBackupText);
      });
    }
    return dest ? *dest : path_text(target);
  }
  if (!dest) {
    const std::filesystem::path target = downloads_folder() / ("Tindo-backup-" + stamp + ".db");
    vacuum_into(app, target);
    return path_text(target);
  }
  const std::filesystem::path target = app_data_path("backup.db");
  RemoveOnExit remove(target);
  create_private_file(target);
  vacuum_into(app, target);
  const std::vector<uint8_t> file = read_whole_file(target);
  write_to_user_path(*dest,
                     std::string_view(reinterpret_cast<const char*>(file.data()), file.size()));
  return *dest;
}

}  // namespace tindo
