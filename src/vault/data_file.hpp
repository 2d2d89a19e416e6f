#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/crypto.hpp"
#include "base/db.hpp"
#include "base/files.hpp"
#include "base/known_failures.hpp"
#include "vault/key_slots.hpp"
#include "vault/vault_state.hpp"

// The protected data file: the header that holds the key slots, then the books' image sealed
// under the data key. Byte map, offsets from the start of the file (numbers big-endian):
//
//   0    8   magic "TINDODB1" (no support escrow) or "TINDODB2" (with one)
//   8    4   Argon2 memory cost, KiB
//   12   4   Argon2 passes
//   16   76  PIN slot: salt 16, nonce 12, wrapped data key 48 (32 sealed + 16 tag)
//   92   76  recovery slot, laid out as the PIN slot
//   168  156 "TINDODB2" only: the support escrow
//   H    12  body nonce (H = 168 or 324, the header's size)
//   H+12 ... the image sealed under the data key, the header its associated data, then the
//            16-byte tag
//
// The header is the body's associated data, so a changed cost, slot or escrow fails the
// body's tag. The file is replaced whole, never written in place: each write fills a temporary
// of its own that has no name until it is whole (write_through_temporary).
namespace tindo {

// The protected-file magics; the data file's kind is decided by its first 8 bytes.
constexpr char kProtectedMagicV1[] = "TINDODB1";
constexpr char kProtectedMagicV2[] = "TINDODB2";

constexpr size_t kHeaderSizeV1 = 168;
constexpr size_t kHeaderSizeV2 = 324;
constexpr uint32_t kMaxMemoryCostKib = 1048576;
constexpr uint32_t kMaxPasses = 64;
// A copy from outside may ask for at most four times the costs this program writes.
constexpr uint32_t kMaxOutsideMemoryCostKib = 4 * 32768;
constexpr uint32_t kMaxOutsidePasses = 4 * 3;

// The header of a protected data file, as read.
struct DataFileHeader {
  uint32_t memory_cost_kib = 0;
  uint32_t passes = 0;
  KeySlot pin_slot;
  KeySlot recovery_slot;
  std::optional<SupportEscrow> support_escrow;
  size_t size = 0;  // 168 or 324
};

// A protected file opened with its data key: the keys and the decrypted database image.
struct OpenedDataFile {
  Vault vault;
  SqliteImage image;
};

// A whole file mapped read-only. Throws Error with the system's text.
class MappedFile {
 public:
  explicit MappedFile(const std::filesystem::path& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::span<const uint8_t> bytes() const { return {data_, size_}; }

 private:
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

// The big-endian 32-bit number at `at` of `bytes`, as the sealed files' headers hold them.
uint32_t read_be32(std::span<const uint8_t> bytes, size_t at);

// Whether the bytes begin with a protected-file magic.
bool has_protected_magic(std::string_view head);

// Throws Error(kDamagedFileText) for a wrong magic, a short file or costs out of bounds.
DataFileHeader parse_data_file_header(std::span<const uint8_t> file);
// The same from the file's first bytes (at least its header) and its whole size.
DataFileHeader parse_data_file_header(std::span<const uint8_t> head, uint64_t file_size);

// Opens the body with `data_key`; nothing when the tag does not match.
std::optional<OpenedDataFile> try_decrypt_books_body(std::span<const uint8_t> file,
                                                     const DataFileHeader& header,
                                                     const Key32& data_key);
// The same, throwing Error(kDamagedFileText) when the body does not open.
OpenedDataFile decrypt_books_body(std::span<const uint8_t> file, const DataFileHeader& header,
                                  const Key32& data_key);

// The PIN path: nothing when the PIN does not open its slot; throws Error(kDamagedFileText)
// for a damaged header, or a damaged body behind a right PIN.
std::optional<OpenedDataFile> open_data_file(std::span<const uint8_t> file, const std::string& pin);

// open_data_file for a file of `file_size` bytes open at `fd`: the PIN is tried on the header
// first, and only a PIN that opens its slot has the body read, in one pass straight into the
// image's buffer and decrypted where it lies (read_sealed_image). `check_header` sees the
// header before any key is stretched and may throw. Throws Error(kDamagedFileText) also for a
// file that ends early, or the system's text when reading fails.
std::optional<OpenedDataFile> read_data_file(
    int fd, uint64_t file_size, const std::string& pin,
    const std::function<void(const DataFileHeader&)>& check_header);

// The whole "main" database of a connection as one image. For in-memory books the bytes
// are borrowed from SQLite without a copy: valid only while the caller holds the
// connection unchanged. Throws SQLite::Exception.
class BooksImage {
 public:
  std::span<const uint8_t> bytes() const { return bytes_; }

 private:
  friend BooksImage serialize_books(Db& db);
  struct Free {
    void operator()(unsigned char* p) const;
  };
  std::unique_ptr<unsigned char, Free> owned_;
  std::span<const uint8_t> bytes_;
};
BooksImage serialize_books(Db& db);

// The header bytes the vault's file begins with; the body's associated data.
std::vector<uint8_t> data_file_header(const Vault& vault);

// Header, a fresh body nonce and the sealed image.
// Throws Error(kCouldNotLockBooksText) or the random source's text.
std::vector<uint8_t> build_data_file(const Vault& vault, std::span<const uint8_t> image);

// Removes what writes of the data file at `data_file` that a kill ended left beside it, also
// the "writing" sibling earlier versions wrote through. Only at start, while the program holds
// the data folder's lock: no write of the books can be under way then. Failures are ignored.
void remove_left_books_writes(const std::filesystem::path& data_file);

// Seals `plaintext` under `key` and `nonce` into `sink`: ciphertext, then the tag, through a
// small buffer rather than a second copy of the image. Throws Error(`seal_failure`) when the
// library fails, or the system's text.
void write_sealed(FileSink& sink, const Key32& key, const Nonce12& nonce,
                  std::span<const uint8_t> aad, std::span<const uint8_t> plaintext,
                  const char* seal_failure);

// Writes `bytes` over the data file at `path` through write_through_temporary, mode 0600.
// `before_replace` runs once every byte is written and flushed, just before the new file
// replaces the data file, and may throw to stop it.
void write_data_file(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     const std::function<void()>& before_replace = nullptr);

// Seals the books and writes them over the data file, the header first and the image
// sealed piece by piece into the file. Throws the seal's, SQLite's or the system's text, or
// what `before_replace` (as in write_data_file) throws.
void save_data_file(const Vault& vault, Db& db, const std::filesystem::path& path,
                    const std::function<void()>& before_replace = nullptr);

// Seals the books into a new file at `wanted` or the first free name after it, as
// write_new_file writes: the file takes its name only once it is whole, never over another.
// Answers the path written. Throws the seal's, SQLite's or the system's text.
std::filesystem::path save_new_data_file(const Vault& vault, Db& db,
                                         const std::filesystem::path& wanted);

// Reads a whole regular file. Throws Error with the system's text.
std::vector<uint8_t> read_whole_file(const std::filesystem::path& path);

// Books that live only in memory keep their temporary tables and sorts in memory too.
void keep_temporary_data_in_memory(Db& db);

// Opens our own decrypted image as in-memory books, taking over its buffer, and runs
// init_books. Throws Error("That file is not a Tindo data file") or SQLite's message.
std::unique_ptr<Db> open_own_books(SqliteImage image);

}  // namespace tindo
