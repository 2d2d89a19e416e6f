/*
 * Tests the encrypted data file: building it from a vault and an image, parsing its header,
 * opening it in memory or piece by piece from disk, and writing it out. Several tests build a file
 * with a cheap vault, change or cut some bytes, and check which of three endings follows: an
 * opened file, an empty optional for a wrong PIN, or an Error with the damaged-file text. The
 * offsets rest on one layout: a header of 168 bytes, or 324 with a support escrow, then a 12-byte
 * nonce, the encrypted image and a 16-byte tag. The remaining tests cover hex decoding and how a
 * write reaches its final name.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "app/app_state.hpp"
#include "base/error.hpp"
#include "base/files.hpp"
#include "support/temp_folder.hpp"
#include "vault/data_file.hpp"

namespace tindo {
namespace {

using testing::TempFolder;

// A vault with cheap costs, for files built in memory.
Vault cheap_vault(const std::string& pin, const std::string& recovery) {
  Vault vault;
  vault.data_key = random_key();
  // These costs must equal the ones passed to make_key_slot below. The header carries them and
  // opening derives the key from them, so a mismatch would make the right PIN look wrong. Argon2
  // takes no less than 8 KiB.
  vault.memory_cost_kib = 8;
  vault.passes = 1;
  vault.pin_slot = make_key_slot(vault.data_key, pin, 8, 1);
  vault.recovery_slot = make_key_slot(vault.data_key, recovery, 8, 1);
  return vault;
}

// Turns the parser's two endings into one string, so a table can compare them: the Error's text
// when it throws, "accepted" when it returns. The parsed header itself is dropped.
std::string damaged_text(std::span<const uint8_t> file) {
  try {
    parse_data_file_header(file);
  } catch (const Error& e) {
    return e.what();
  }
  return "accepted";
}

// Overwrites four bytes, highest first: 1048577 is 0x00100001 and becomes 00 10 00 01. Nothing is
// bounds-checked, so the caller must leave at + 4 within the file.
void put_be32(std::vector<uint8_t>& file, size_t at, uint32_t value) {
  file[at] = static_cast<uint8_t>(value >> 24);
  file[at + 1] = static_cast<uint8_t>(value >> 16);
  file[at + 2] = static_cast<uint8_t>(value >> 8);
  file[at + 3] = static_cast<uint8_t>(value);
}

TEST(DataFile, HeaderReaderRefusesWhatIsNoDataFile) {
  Vault vault = cheap_vault("1234", "CODE");
  const std::vector<uint8_t> image(10, 7);
  const std::vector<uint8_t> v1 = build_data_file(vault, image);
  // The escrow alone decides the format: the same vault gives TINDODB1 without it and TINDODB2
  // with it.
  vault.support_escrow = SupportEscrow{};
  const std::vector<uint8_t> v2 = build_data_file(vault, image);
  ASSERT_EQ(std::string(v1.begin(), v1.begin() + 8), "TINDODB1");
  ASSERT_EQ(std::string(v2.begin(), v2.begin() + 8), "TINDODB2");
  // Header, nonce, image and tag. Taking away the 10 image bytes gives the shortest acceptable
  // files, 196 and 352 bytes, which the cut cases below probe from both sides.
  ASSERT_EQ(v1.size(), 168 + 12 + 10 + 16u);
  ASSERT_EQ(v2.size(), 324 + 12 + 10 + 16u);

  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    bool accepted;
  };
  std::vector<Case> cases;
  cases.push_back({"a real TINDODB1 file", v1, true});
  cases.push_back({"a real TINDODB2 file", v2, true});
  // Cutting 10 of the 206 bytes ruins the encrypted part, yet the header parser accepts it: it
  // judges the length and the header fields, and decrypts nothing.
  cases.push_back(
      {"TINDODB1 of 196 bytes", std::vector<uint8_t>(v1.begin(), v1.begin() + 196), true});
  cases.push_back(
      {"TINDODB1 of 195 bytes", std::vector<uint8_t>(v1.begin(), v1.begin() + 195), false});
  cases.push_back(
      {"TINDODB2 of 352 bytes", std::vector<uint8_t>(v2.begin(), v2.begin() + 352), true});
  cases.push_back(
      {"TINDODB2 of 351 bytes", std::vector<uint8_t>(v2.begin(), v2.begin() + 351), false});
  // Shorter than the 8-byte magic, so the length has to be checked before the magic is read.
  cases.push_back({"7 bytes", std::vector<uint8_t>(v1.begin(), v1.begin() + 7), false});
  cases.push_back({"empty", {}, false});
  // 1 and 2 are left out because they are the two magics in use.
  for (char digit : std::string("03456789")) {
    auto file = v1;
    file[7] = static_cast<uint8_t>(digit);
    cases.push_back({"another magic digit", file, false});
  }
  auto lower = v1;
  lower[0] = 't';
  cases.push_back({"lower-case magic", lower, false});
  // Offset 8 holds the memory cost. The upper limit is inclusive, and 0 passes here because the
  // parser sets no lower limit.
  const std::pair<uint32_t, bool> memory_costs[] = {{1048576, true}, {1048577, false}, {0, true}};
  for (const auto& [cost, ok] : memory_costs) {
    auto file = v1;
    put_be32(file, 8, cost);
    cases.push_back({"memory cost", file, ok});
  }
  // Offset 12 holds the passes, accepted from 1 to 64 with both ends included.
  const std::pair<uint32_t, bool> passes[] = {{0, false}, {1, true}, {64, true}, {65, false}};
  for (const auto& [count, ok] : passes) {
    auto file = v1;
    put_be32(file, 12, count);
    cases.push_back({"passes", file, ok});
  }
  for (const Case& c : cases) {
    // The parentheses make a std::string first; without them two char pointers would be added,
    // which does not compile.
    SCOPED_TRACE(c.what + (" (" + std::to_string(c.file.size()) + " bytes)"));
    EXPECT_EQ(damaged_text(c.file),
              c.accepted ? "accepted" : "The data file is damaged. Restore your latest backup.");
  }
}

TEST(DataFile, OpensWithTheRightPinAndTellsWrongFromDamaged) {
  Vault vault = cheap_vault("0042", "RECOVERY");
  vault.support_escrow = SupportEscrow{};
  vault.support_escrow->fill(9);
  std::vector<uint8_t> image(5000);
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 7);
  const std::vector<uint8_t> file = build_data_file(vault, image);

  auto opened = open_data_file(file, "0042");
  ASSERT_TRUE(opened.has_value());
  EXPECT_TRUE(std::ranges::equal(opened->image.bytes(), image));
  EXPECT_EQ(opened->vault.data_key, vault.data_key);
  EXPECT_EQ(opened->vault.memory_cost_kib, 8u);
  EXPECT_EQ(opened->vault.passes, 1u);
  EXPECT_EQ(opened->vault.support_escrow, vault.support_escrow);
  // The PIN counts as text, not as a number: "42" does not open what "0042" sealed.
  EXPECT_FALSE(open_data_file(file, "0043").has_value());
  EXPECT_FALSE(open_data_file(file, "42").has_value());

  const auto header = parse_data_file_header(file);
  // Both slots wrap the same data key, so the recovery code reaches the books without the PIN.
  const auto by_recovery = unwrap_key_slot(header.recovery_slot, "RECOVERY", 8, 1);
  ASSERT_TRUE(by_recovery.has_value());
  EXPECT_EQ(*by_recovery, vault.data_key);
  // An Argon2 failure counts as a wrong secret.
  EXPECT_FALSE(unwrap_key_slot(header.recovery_slot, "RECOVERY", 4, 1).has_value());

  struct Case {
    const char* what;
    size_t at;
    const char* outcome;
  };
  // A change in the PIN slot keeps the data key from being unwrapped, which looks the same as a
  // wrong PIN. The later offsets leave that slot intact, so the key is recovered and the damage
  // shows afterwards. That includes the recovery slot and the escrow, which opening by PIN does
  // not need: header bytes are checked too.
  const Case cases[] = {
      {"PIN slot salt", 16, "wrong PIN"},  {"PIN slot wrapped key", 60, "wrong PIN"},
      {"recovery slot", 100, "damaged"},   {"escrow", 200, "damaged"},
      {"body nonce", 324, "damaged"},      {"body", 1000, "damaged"},
      {"tag", file.size() - 1, "damaged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto changed = file;
    changed[c.at] ^= 0x20;
    std::string outcome;
    try {
      outcome = open_data_file(changed, "0042") ? "opened" : "wrong PIN";
    } catch (const Error& e) {
      EXPECT_STREQ(e.what(), "The data file is damaged. Restore your latest backup.");
      outcome = "damaged";
    }
    EXPECT_EQ(outcome, c.outcome);
  }
}

// A file read from disk in pieces, decrypted behind the reader, answers exactly as the same
// bytes opened in memory: the image, a wrong PIN, or the damaged-file text.
TEST(DataFile, ReadingAFileInPiecesAnswersAsOpeningItInMemory) {
  TempFolder folder;
  const Vault vault = cheap_vault("0042", "RECOVERY");
  // Larger than one piece of the read, and not a whole number of pieces.
  std::vector<uint8_t> image((size_t{9} << 20) + 77);
  // The shift moves the pattern by one from each 4096-byte block to the next: byte 0 is 0 and byte
  // 4096 is 1.
  for (size_t i = 0; i < image.size(); ++i) image[i] = static_cast<uint8_t>(i * 131 + (i >> 12));
  const std::vector<uint8_t> file = build_data_file(vault, image);
  const auto read_from_disk = [&](const std::vector<uint8_t>& bytes, const std::string& pin,
                                  bool check_refuses) {
    const auto path = folder.path() / "copy.tindo-db";
    write_data_file(path, bytes);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(fd, 0);
    // Closes the descriptor on every way out, including when read_data_file or the header callback
    // throws.
    struct Closer {
      int fd;
      ~Closer() { ::close(fd); }
    } closer{fd};
    return read_data_file(fd, bytes.size(), pin, [&](const DataFileHeader& header) {
      EXPECT_EQ(header.memory_cost_kib, 8u);
      if (check_refuses) throw Error("refused by the caller");
    });
  };
  // Folds the three endings into one string, so both ways of opening can be held against the same
  // expected text.
  const auto outcome = [](const auto& open) -> std::string {
    try {
      const std::optional<OpenedDataFile> opened = open();
      return opened ? "opened" : "wrong PIN";
    } catch (const Error& e) {
      return e.what();
    }
  };
  constexpr char kDamaged[] = "The data file is damaged. Restore your latest backup.";

  const auto opened = read_from_disk(file, "0042", false);
  ASSERT_TRUE(opened.has_value());
  EXPECT_TRUE(std::ranges::equal(opened->image.bytes(), image));
  EXPECT_EQ(opened->vault.data_key, vault.data_key);
  EXPECT_EQ(opened->vault.pin_slot.wrapped_key, vault.pin_slot.wrapped_key);
  EXPECT_FALSE(opened->vault.support_escrow.has_value());

  struct Case {
    const char* what;
    std::optional<size_t> flip;  // the byte changed
    size_t cut;                  // bytes taken off the end
    const char* pin;
    const char* expected;
  };
  // The offsets count on a file without escrow. Leaving 180 bytes keeps the 168-byte header and
  // the nonce but no tag, below the minimum of 196. With one byte cut, the last 16 bytes are no
  // longer the tag that was written.
  const Case cases[] = {
      {"as written", std::nullopt, 0, "0042", "opened"},
      {"wrong PIN", std::nullopt, 0, "0043", "wrong PIN"},
      {"a byte in the second piece", (size_t{5} << 20), 0, "0042", kDamaged},
      {"a byte of the tag", file.size() - 3, 0, "0042", kDamaged},
      {"the last byte cut off", std::nullopt, 1, "0042", kDamaged},
      {"only the header and nonce left", std::nullopt, file.size() - 180, "0042", kDamaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto changed = file;
    // The flip comes before the cut, so its offset refers to the full file.
    if (c.flip) changed[*c.flip] ^= 0x20;
    changed.resize(changed.size() - c.cut);
    EXPECT_EQ(outcome([&] { return read_from_disk(changed, c.pin, false); }), c.expected);
    EXPECT_EQ(outcome([&] { return open_data_file(changed, c.pin); }), c.expected);
  }
  // The caller's look at the header comes before anything else is read or stretched.
  EXPECT_EQ(outcome([&] { return read_from_disk(file, "0042", true); }), "refused by the caller");
}

TEST(DataFile, EveryWriteDrawsANewNonce) {
  const Vault vault = cheap_vault("1234", "CODE");
  const std::vector<uint8_t> image(100, 1);
  const auto first = build_data_file(vault, image);
  const auto second = build_data_file(vault, image);
  // The header is copied from the same vault, so its 168 bytes match; the difference the last
  // check finds must lie in the nonce or what follows it.
  EXPECT_EQ(std::vector<uint8_t>(first.begin(), first.begin() + 168),
            std::vector<uint8_t>(second.begin(), second.begin() + 168));
  EXPECT_NE(first, second);
}

TEST(DataFile, AnEmptyImageIsAFileButNoBooks) {
  const Vault vault = cheap_vault("1234", "CODE");
  const auto file = build_data_file(vault, {});
  // 168 + 12 + 0 + 16: the file is complete and its tag verifies, so the refusal comes only when
  // the image is opened as books.
  ASSERT_EQ(file.size(), 196u);
  auto opened = open_data_file(file, "1234");
  ASSERT_TRUE(opened.has_value());
  EXPECT_EQ(opened->image.size(), 0u);
  try {
    open_own_books(std::move(opened->image));
    ADD_FAILURE() << "an empty image opened as books";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "That file is not a Tindo data file");
  }
}

TEST(DataFile, DecodeHexSkipsWhatIsNoDigit) {
  struct Case {
    const char* text;
    std::optional<std::vector<uint8_t>> bytes;
  };
  // Digits are paired across whatever is skipped: "0-a:f g f" leaves 0, a, f, f and so two bytes.
  // An odd number of digits, like the five in "12 3-45", gives no value, while no digits at all
  // gives an empty vector.
  const Case cases[] = {
      {"", std::vector<uint8_t>{}},
      {"0aFf", std::vector<uint8_t>{0x0a, 0xff}},
      {"0a ff", std::vector<uint8_t>{0x0a, 0xff}},
      {"0A FF", std::vector<uint8_t>{0x0a, 0xff}},
      {"0-a:f g f", std::vector<uint8_t>{0x0a, 0xff}},
      {"12 3-45", std::nullopt},
      {"abc", std::nullopt},
      {"xyz", std::vector<uint8_t>{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(decode_hex(c.text), c.bytes);
  }
}

// Every name in `folder`, sorted.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order, so the names are sorted before they are compared.
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DataFile, WritesThroughATemporaryOfItsOwnAndLeavesNothingBehind) {
  TempFolder folder;
  const auto path = folder.path() / "tindo.db";
  const std::vector<uint8_t> first = {1, 2, 3};
  // While the bytes are written the new file has a name of its own, never one another
  // program could also fill or remove.
  std::vector<std::string> while_written;
  // The callback runs before the new file takes its final name, so the folder then holds the
  // temporary alone and no tindo.db.
  write_data_file(path, first, [&] { while_written = names_in(folder.path()); });
  ASSERT_EQ(while_written.size(), 1u);
  EXPECT_TRUE(while_written[0].starts_with(".tindo-")) << while_written[0];
  EXPECT_EQ(read_whole_file(path), first);
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"tindo.db"});
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // The mask drops the file type bits; the owner alone may read and write.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // A write stopped at its last moment keeps the file's content and leaves no temporary.
  EXPECT_THROW(write_data_file(path, std::vector<uint8_t>{9, 9}, [] { throw Error("stopped"); }),
               Error);
  EXPECT_EQ(read_whole_file(path), first);
  EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"tindo.db"});
}

// Earlier versions wrote through one fixed sibling: whatever stands there now is neither
// followed nor filled.
TEST(DataFile, ALinkPlantedAtTheOldSiblingIsNeverFollowed) {
  TempFolder folder;
  const auto path = folder.path() / "tindo.db";
  const auto victim = folder.path() / "victim";
  const std::vector<uint8_t> untouched = {7, 7, 7};
  write_data_file(victim, untouched);
  std::filesystem::create_symlink(victim, folder.path() / "tindo.writing");
  const std::vector<uint8_t> books = {1, 2, 3};
  write_data_file(path, books);
  EXPECT_EQ(read_whole_file(path), books);
  EXPECT_EQ(read_whole_file(victim), untouched);
  // The cleanup must not reach through the link either. The check looks at the victim's bytes,
  // whether or not the link itself remains.
  remove_left_books_writes(path);
  EXPECT_EQ(read_whole_file(victim), untouched);
}

}  // namespace
}  // namespace tindo
