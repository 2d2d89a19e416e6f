/*
 * Turns the in-memory SQLite books into an encrypted file and back. The file is a clear header, a
 * nonce, the ciphertext and a tag, and the header is authenticated along with the body, so a
 * changed header byte makes opening fail. Reading parses and bounds the header, unwraps the data
 * key from a PIN slot, then decrypts the body into a buffer that SQLite takes over. Saving
 * serializes the open database and seals it into a temporary that replaces the target. The Vault
 * carries key, costs and slots from a read to the next save, which therefore needs no PIN.
 */
#include "vault/data_file.hpp"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <limits>
#include <utility>

#include "base/error.hpp"
#include "base/files.hpp"
#include "books/schema.hpp"
#include "vault/sealed_read.hpp"
#include "vault/vault_state.hpp"

namespace tindo {
namespace {

// A slot is salt, nonce and wrapped key, 76 bytes. After 8 bytes of magic and two 4-byte numbers
// the PIN slot starts at 16, the recovery slot at 16 + 76 = 92, and the optional escrow at 92 + 76
// = 168. These offsets must agree with the order in which data_file_header appends.
constexpr size_t kSlotSize = 16 + 12 + 48;
constexpr size_t kPinSlotAt = 16;
constexpr size_t kRecoverySlotAt = 92;
constexpr size_t kEscrowAt = 168;
constexpr size_t kNonceSize = 12;
// Sealed writes go through a buffer of this size, not a second copy of the image.
constexpr size_t kSealPiece = size_t{1} << 20;

void append_be32(std::vector<uint8_t>& out, uint32_t value) {
  out.push_back(static_cast<uint8_t>(value >> 24));
  out.push_back(static_cast<uint8_t>(value >> 16));
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value));
}

// Does no bounds check: the caller must know that at + N bytes are there, which
// parse_data_file_header establishes for the header and the nonce.
template <size_t N>
std::array<uint8_t, N> take(std::span<const uint8_t> bytes, size_t at) {
  std::array<uint8_t, N> out{};
  std::memcpy(out.data(), bytes.data() + at, N);
  return out;
}

template <size_t N>
void append(std::vector<uint8_t>& out, const std::array<uint8_t, N>& bytes) {
  out.insert(out.end(), bytes.begin(), bytes.end());
}

KeySlot read_slot(std::span<const uint8_t> bytes, size_t at) {
  KeySlot slot;
  slot.salt = take<16>(bytes, at);
  slot.nonce = take<12>(bytes, at + 16);
  slot.wrapped_key = take<48>(bytes, at + 28);
  return slot;
}

void append_slot(std::vector<uint8_t>& out, const KeySlot& slot) {
  append(out, slot.salt);
  append(out, slot.nonce);
  append(out, slot.wrapped_key);
}

// Copies the data key, so a caller may erase its own afterwards. Slots and costs go over
// unchanged, and a later save writes them back as they were read.
Vault vault_of(const DataFileHeader& header, const Key32& data_key) {
  Vault vault;
  vault.data_key = data_key;
  vault.memory_cost_kib = header.memory_cost_kib;
  vault.passes = header.passes;
  vault.pin_slot = header.pin_slot;
  vault.recovery_slot = header.recovery_slot;
  vault.support_escrow = header.support_escrow;
  return vault;
}

}  // namespace

// Big-endian, whatever the machine's byte order: 00 04 93 E0 gives 4 * 65536 + 147 * 256 + 224 =
// 300000. The caller guarantees four bytes from `at`.
uint32_t read_be32(std::span<const uint8_t> bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
         (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
}

bool has_protected_magic(std::string_view head) {
  return head.size() >= 8 &&
         (head.substr(0, 8) == kProtectedMagicV1 || head.substr(0, 8) == kProtectedMagicV2);
}

DataFileHeader parse_data_file_header(std::span<const uint8_t> head, uint64_t file_size) {
  // Clamped to the bytes present, so a head shorter than 8 is refused by the magic test instead of
  // being read past its end.
  const std::string_view magic(reinterpret_cast<const char*>(head.data()),
                               std::min<size_t>(head.size(), 8));
  if (!has_protected_magic(magic)) throw Error(kDamagedFileText);
  const bool with_escrow = magic == kProtectedMagicV2;
  DataFileHeader header;
  header.size = with_escrow ? kHeaderSizeV2 : kHeaderSizeV1;
  // The file must hold header, nonce and tag, which keeps the body sizes computed later from
  // wrapping below zero; an empty body is still allowed. `head` is checked separately because it
  // may be only the first part of the file, and the slots are read from it.
  if (file_size < header.size + kNonceSize + kAeadTagSize || head.size() < header.size) {
    throw Error(kDamagedFileText);
  }
  header.memory_cost_kib = read_be32(head, 8);
  header.passes = read_be32(head, 12);
  // Nothing is authenticated yet at this point, so the limits cap the memory and time that a
  // header can demand of the key stretch.
  if (header.memory_cost_kib > kMaxMemoryCostKib || header.passes < 1 ||
      header.passes > kMaxPasses) {
    throw Error(kDamagedFileText);
  }
  header.pin_slot = read_slot(head, kPinSlotAt);
  header.recovery_slot = read_slot(head, kRecoverySlotAt);
  // Left empty for the first format. data_file_header picks the magic by whether this is set, so a
  // file keeps its format through a read and a save.
  if (with_escrow) header.support_escrow = take<156>(head, kEscrowAt);
  return header;
}

DataFileHeader parse_data_file_header(std::span<const uint8_t> file) {
  return parse_data_file_header(file, file.size());
}

// `header` must come from parsing this same `file`, since its size check is what makes the
// subtraction below valid. Answers nothing when the tag does not match, which a wrong key and
// altered bytes both cause.
std::optional<OpenedDataFile> try_decrypt_books_body(std::span<const uint8_t> file,
                                                     const DataFileHeader& header,
                                                     const Key32& data_key) {
  const Nonce12 nonce = take<kNonceSize>(file, header.size);
  const auto sealed = file.subspan(header.size + kNonceSize);
  OpenedDataFile opened;
  opened.image = SqliteImage(sealed.size() - kAeadTagSize);
  if (!aead_open(data_key, nonce, file.first(header.size), sealed, opened.image.data())) {
    return std::nullopt;
  }
  opened.vault = vault_of(header, data_key);
  return opened;
}

// For callers whose key should fit: here a failed tag counts as damage and throws.
OpenedDataFile decrypt_books_body(std::span<const uint8_t> file, const DataFileHeader& header,
                                  const Key32& data_key) {
  auto opened = try_decrypt_books_body(file, header, data_key);
  if (!opened) throw Error(kDamagedFileText);
  return std::move(*opened);
}

// Nothing means the PIN did not open its slot. Once the slot has opened, a body that fails is
// damage, not a wrong PIN, and throws.
std::optional<OpenedDataFile> open_data_file(std::span<const uint8_t> file,
                                             const std::string& pin) {
  const DataFileHeader header = parse_data_file_header(file);
  auto key = unwrap_key_slot(header.pin_slot, pin, header.memory_cost_kib, header.passes);
  if (!key) return std::nullopt;
  EraseOnExit erase(*key);
  return decrypt_books_body(file, header, *key);
}

std::optional<OpenedDataFile> read_data_file(
    int fd, uint64_t file_size, const std::string& pin,
    const std::function<void(const DataFileHeader&)>& check_header) {
  // The format is not known yet, so this reads up to the larger header size. With the first format
  // the surplus is already nonce and body.
  std::vector<uint8_t> head(static_cast<size_t>(std::min<uint64_t>(file_size, kHeaderSizeV2)));
  if (!read_exactly_at(fd, head, 0)) throw Error(kDamagedFileText);
  const DataFileHeader header = parse_data_file_header(head, file_size);
  // `head` is the authenticated data for the body, so it must be cut to exactly the header's bytes
  // or the tag would never match.
  head.resize(header.size);
  // Runs before the key stretch, so a caller can refuse a file by throwing without paying for it.
  check_header(header);
  Nonce12 nonce{};
  if (!read_exactly_at(fd, nonce, header.size)) throw Error(kDamagedFileText);
  const uint64_t body_at = header.size + kNonceSize;
  const auto body_size = static_cast<size_t>(file_size - body_at - kAeadTagSize);
  // The PIN is checked on the header before the body takes any memory: a huge file behind a
  // wrong PIN costs one key stretch, not its size.
  auto key = unwrap_key_slot(header.pin_slot, pin, header.memory_cost_kib, header.passes);
  if (!key) return std::nullopt;
  EraseOnExit erase(*key);
  auto image = read_sealed_image(fd, body_at, body_size, *key, nonce, head);
  if (!image) throw Error(kDamagedFileText);
  // The vault's copy of the key is made before `erase` wipes the local one, as locals are
  // destroyed after the answer is built.
  return OpenedDataFile{vault_of(header, *key), std::move(*image)};
}

void BooksImage::Free::operator()(unsigned char* p) const { sqlite3_free(p); }

BooksImage serialize_books(Db& db) {
  BooksImage image;
  sqlite3_int64 size = 0;
  // In-memory books lend their buffer; a save then seals without copying the image.
  if (unsigned char* data =
          sqlite3_serialize(db.getHandle(), "main", &size, SQLITE_SERIALIZE_NOCOPY)) {
    // Borrowed, not owned: `owned_` stays empty, and the bytes hold only while the database stays
    // open and unchanged.
    image.bytes_ = {data, static_cast<size_t>(size)};
    return image;
  }
  unsigned char* copy = sqlite3_serialize(db.getHandle(), "main", &size, 0);
  if (copy == nullptr) {
    // Null with size 0 is an empty database and gives an empty image; null with another size is a
    // failed copy.
    if (size == 0) return image;
    throw SQLite::Exception("out of memory", SQLITE_NOMEM);
  }
  image.owned_.reset(copy);
  image.bytes_ = {copy, static_cast<size_t>(size)};
  return image;
}

std::vector<uint8_t> data_file_header(const Vault& vault) {
  std::vector<uint8_t> header;
  header.reserve(kHeaderSizeV2);
  const std::string_view magic = vault.support_escrow ? kProtectedMagicV2 : kProtectedMagicV1;
  for (char c : magic) header.push_back(static_cast<uint8_t>(c));
  append_be32(header, vault.memory_cost_kib);
  append_be32(header, vault.passes);
  append_slot(header, vault.pin_slot);
  append_slot(header, vault.recovery_slot);
  if (vault.support_escrow) append(header, *vault.support_escrow);
  return header;
}

std::vector<uint8_t> build_data_file(const Vault& vault, std::span<const uint8_t> image) {
  const std::vector<uint8_t> header = data_file_header(vault);
  const size_t header_size = header.size();
  // A new nonce on every write, also under the same key.
  const Nonce12 nonce = random_nonce();
  std::vector<uint8_t> out(header_size + kNonceSize + image.size() + kAeadTagSize);
  std::memcpy(out.data(), header.data(), header_size);
  std::memcpy(out.data() + header_size, nonce.data(), kNonceSize);
  // The same header bytes are stored in clear and passed as authenticated data, just as
  // try_decrypt_books_body passes them back.
  if (!aead_seal(vault.data_key, nonce, header, image, out.data() + header_size + kNonceSize)) {
    throw Error(kCouldNotLockBooksText);
  }
  return out;
}

void remove_left_books_writes(const std::filesystem::path& data_file) {
  remove_all_left_writes(data_file.parent_path());
  // Earlier versions filled one fixed sibling by name; a kill could leave it, plain books
  // included, beside the data file.
  std::filesystem::path sibling = data_file;
  // "books.db" gives "books.writing". The lstat below does not follow links, so only a regular
  // file of that name is removed, never a link or a directory.
  sibling.replace_extension("writing");
  struct stat info {};
  if (::lstat(sibling.c_str(), &info) == 0 && S_ISREG(info.st_mode)) ::unlink(sibling.c_str());
}

void write_sealed(FileSink& sink, const Key32& key, const Nonce12& nonce,
                  std::span<const uint8_t> aad, std::span<const uint8_t> plaintext,
                  const char* seal_failure) {
  AeadSealStream seal;
  if (!seal.begin(key, nonce, aad)) throw Error(seal_failure);
  // An image of 2.5 MiB goes out as pieces of 1, 1 and 0.5 MiB. A small image gets a buffer of its
  // own size, at least one byte; an empty one skips the loop and writes only the tag.
  std::vector<uint8_t> buffer(std::min(kSealPiece, std::max<size_t>(plaintext.size(), 1)));
  for (size_t done = 0; done < plaintext.size();) {
    const auto piece = plaintext.subspan(done, std::min(buffer.size(), plaintext.size() - done));
    if (!seal.update(piece, buffer.data())) throw Error(seal_failure);
    // The sink has the disk start on what is written while the rest is sealed.
    sink.write(std::span<const uint8_t>(buffer.data(), piece.size()));
    done += piece.size();
  }
  uint8_t tag[kAeadTagSize];
  // The tag covers all pieces, so it can only come last; until it is written the output cannot be
  // opened.
  if (!seal.tag(tag)) throw Error(seal_failure);
  sink.write(tag);
}

void write_data_file(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                     const std::function<void()>& before_replace) {
  write_through_temporary(
      path, 0600, [&](FileSink& sink) { sink.write(bytes); }, before_replace);
}

namespace {

// Fills a file with the sealed books: the header, a fresh nonce, then `image` sealed piece by
// piece into it. `vault` and `image` must outlive the answer.
std::function<void(FileSink&)> sealed_books_fill(const Vault& vault, const BooksImage& image) {
  // The nonce is drawn when the filler is made, not when it runs. Make a new filler for each save,
  // or changed books would be sealed under a used nonce.
  return
      [&vault, &image, header = data_file_header(vault), nonce = random_nonce()](FileSink& sink) {
        sink.write(header);
        sink.write(nonce);
        write_sealed(sink, vault.data_key, nonce, header, image.bytes(), kCouldNotLockBooksText);
      };
}

}  // namespace

void save_data_file(const Vault& vault, Db& db, const std::filesystem::path& path,
                    const std::function<void()>& before_replace) {
  // `image` may point into the database's own buffer and `seal` refers to it, so `db` must not
  // change until the write returns.
  const BooksImage image = serialize_books(db);
  const auto seal = sealed_books_fill(vault, image);
  write_through_temporary(path, 0600, seal, before_replace);
}

std::filesystem::path save_new_data_file(const Vault& vault, Db& db,
                                         const std::filesystem::path& wanted) {
  const BooksImage image = serialize_books(db);
  return write_new_file(wanted, 0600, sealed_books_fill(vault, image));
}

std::vector<uint8_t> read_whole_file(const std::filesystem::path& path) {
  auto data = read_regular_file(path, std::numeric_limits<uint64_t>::max());
  // No data means the path is not a regular file; a directory gets its own system text, anything
  // else the one for an invalid argument.
  if (!data) throw Error(system_message(std::filesystem::is_directory(path) ? EISDIR : EINVAL));
  return std::move(*data);
}

void keep_temporary_data_in_memory(Db& db) { db.exec("PRAGMA temp_store = MEMORY"); }

MappedFile::MappedFile(const std::filesystem::path& path) {
  const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!file.valid()) throw Error(system_message(errno));
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) throw Error(system_message(errno));
  if (S_ISDIR(info.st_mode)) throw Error(system_message(EISDIR));
  size_ = static_cast<size_t>(info.st_size > 0 ? info.st_size : 0);
  // mmap refuses a length of zero, so an empty file stays unmapped and the destructor has nothing
  // to release.
  if (size_ == 0) return;
  void* mapped = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, file.get(), 0);
  if (mapped == MAP_FAILED) throw Error(system_message(errno));
  ::madvise(mapped, size_, MADV_SEQUENTIAL);
  // The mapping outlives the descriptor, which closes when the constructor ends.
  data_ = static_cast<const uint8_t*>(mapped);
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) ::munmap(const_cast<uint8_t*>(data_), size_);
}

std::unique_ptr<Db> open_own_books(SqliteImage image) {
  auto db = open_memory_database();
  // Size and capacity are read before release() gives the buffer away. SQLite may grow the buffer
  // and frees it on close, so it has to come from SQLite's allocator.
  const auto size = static_cast<sqlite3_int64>(image.size());
  const auto capacity = static_cast<sqlite3_int64>(image.capacity());
  // SQLite owns the buffer from here on, also when it refuses it.
  const int rc =
      sqlite3_deserialize(db->getHandle(), "main", image.release(), size, capacity,
                          SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_RESIZEABLE);
  try {
    if (rc != SQLITE_OK) throw SQLite::Exception(db->getHandle(), rc);
    // Deserializing does not check the content; this first query makes SQLite read the schema, so
    // a foreign or broken image fails here, before init_books touches it.
    SQLite::Statement q(*db, "SELECT COUNT(*) FROM transactions");
    q.executeStep();
  } catch (const std::exception&) {
    throw Error("That file is not a Tindo data file");
  }
  // Foreign keys and temp_store are settings of the connection, not stored in the image, so each
  // opening sets them again. In-memory temp storage keeps decrypted rows out of temporary files.
  db->exec("PRAGMA foreign_keys = ON");
  keep_temporary_data_in_memory(*db);
  init_books(*db);
  return db;
}

}  // namespace tindo
