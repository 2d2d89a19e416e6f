#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <string>

#include "app/commands.hpp"
#include "books/money_fixture.hpp"
#include "momo/statement/statement_reader.hpp"

namespace tindo::testing {
namespace {

constexpr size_t kMiB = size_t{1} << 20;

// AddressSanitizer's allocator keeps freed blocks in quarantine and pads every block with
// guards: there, the process's size says nothing of what the program itself holds.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kHeapMeasured = false;
#else
constexpr bool kHeapMeasured = true;
#endif

// The process's resident memory that is its own (not pages of its files: the program's code and
// the libraries' data, read in as they are first used), in bytes.
size_t resident_bytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0, file = 0;
  statm >> pages >> resident >> file;
  return (resident - file) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// The most the process has held since the mark was last cleared, in bytes; nothing where the
// system keeps no such mark.
std::optional<size_t> peak_resident_bytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmHWM:")) return std::stoull(line.substr(6)) * 1024;
  }
  return std::nullopt;
}

// Clears the peak mark, so that it starts again from what is held now.
bool clear_peak() {
  std::ofstream refs("/proc/self/clear_refs");
  refs << "5";
  refs.flush();
  return static_cast<bool>(refs);
}

// A paste just under 4 MB of 20,000 wallet messages, each its own movement.
std::string large_paste(int round) {
  std::string out;
  for (int i = 0; i < 20000; ++i) {
    out += "You have paid UGX " + std::to_string(1000 + i) + " to OKELLO TRADERS " +
           std::to_string(round) +
           " on 2026-12-12. Fee UGX 500. Balance UGX 109,500. MTN "
           "Transaction ID: " +
           std::to_string(7000000000LL + round * 100000LL + i) + ". Thank you for using MTN.\n\n";
  }
  return out;
}

// A statement just under 32 MB of 100,000 rows, each a movement of its own.
std::string large_statement(int round) {
  std::string out = "Date,Details,Amount,Reference,Note\n";
  const std::string note(200, 'n');
  for (int i = 0; i < 100000; ++i) {
    out += "2026-03-0" + std::to_string(1 + i % 9) + ",Payment to NAMUTEBI STORES " +
           std::to_string(i) + ",-" + std::to_string(100 + i) + ",ST" + std::to_string(round) +
           "R" + std::to_string(i) + "," + note + "\n";
  }
  return out;
}

class ImportMemoryTest : public MoneyTest {
 protected:
  // The number of items a read answers, counted in its reply as the page receives it; the
  // reply is not read back into a tree here, so what stays held is the command's alone.
  size_t items_read(const char* command, const JsonValue& args) {
    const Reply reply = run_command(*find_command(command), app(), args);
    EXPECT_TRUE(reply.ok) << reply.error;
    const std::string& text = reply.text.empty() ? reply.value.dump() : reply.text;
    size_t count = 0;
    for (size_t at = text.find("{\"raw\":"); at != std::string::npos;
         at = text.find("{\"raw\":", at + 1)) {
      ++count;
    }
    return count;
  }
};

// After many of the largest pastes and statements, the program holds about what it held before
// them: what the readers took is given back, not kept by the allocator for good.
TEST_F(ImportMemoryTest, LargeReadsGiveTheirMemoryBack) {
  if (!kHeapMeasured) GTEST_SKIP() << "the sanitizer's allocator holds what is freed";
  const JsonValue paste = {{"text", large_paste(0)}};
  const JsonValue statement = {{"text", large_statement(0)}, {"accountId", kBank}};
  ASSERT_LE(paste["text"].get<std::string>().size(), size_t{4} << 20);
  ASSERT_LE(statement["text"].get<std::string>().size(), kMaxStatementBytes);
  // A small read of each first, so that what the readers keep for good (their tables, the
  // books' caches) is counted in the start.
  ASSERT_EQ(items_read("parse_sms", {{"text",
                                      "You have paid UGX 5,000 to OKELLO on 2026-12-12. "
                                      "MTN Transaction ID: 7000000001.\n"}}),
            1u);
  ASSERT_EQ(items_read("parse_statement", {{"text", "Date,Details,Amount\n2026-03-01,Sale,500\n"},
                                           {"accountId", kBank}}),
            1u);
  const size_t start = resident_bytes();
  for (int round = 0; round < 20; ++round) EXPECT_EQ(items_read("parse_sms", paste), 20000u);
  for (int round = 0; round < 20; ++round) {
    EXPECT_EQ(items_read("parse_statement", statement), 100000u);
  }
  const size_t end = resident_bytes();
  const struct mallinfo2 heap = mallinfo2();
  // A few tens of MiB stay in the heap's holes between pieces kept for good (the books'
  // caches), which no trim reaches; before the give-back this was more than a GiB.
  EXPECT_LE(end, start + 100 * kMiB)
      << "held " << start / kMiB << " MiB before and " << end / kMiB << " MiB after; the heap "
      << heap.uordblks / kMiB << " MiB in use, " << heap.fordblks / kMiB << " MiB free, "
      << heap.hblkhd / kMiB << " MiB in blocks of their own";
}

// Reading a statement takes a few times its text at the most, also where its cells are as small
// as they come.
TEST_F(ImportMemoryTest, AStatementOfTinyCellsIsReadInAFewTimesItsSize) {
  if (!kHeapMeasured) GTEST_SKIP() << "the sanitizer's allocator pads every block";
  std::string text;
  text.reserve(kMaxStatementBytes);
  const std::string row = [] {
    std::string r;
    for (int i = 0; i < 500; ++i) r += "a,";
    r.back() = '\n';
    return r;
  }();
  while (text.size() + row.size() <= kMaxStatementBytes) text += row;
  if (!clear_peak() || !peak_resident_bytes()) GTEST_SKIP() << "no peak mark to read here";
  const size_t before = resident_bytes();
  const StatementRead read = read_statement(text, std::nullopt);
  EXPECT_TRUE(read.records.empty());
  const size_t taken = *peak_resident_bytes() - before;
  EXPECT_LE(taken, 6 * text.size())
      << "took " << taken / kMiB << " MiB for a text of " << text.size() / kMiB << " MiB";
}

}  // namespace
}  // namespace tindo::testing
