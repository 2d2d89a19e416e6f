#include "app/momo_commands.hpp"

#include <malloc.h>

#include "base/clock.hpp"
#include "base/dates.hpp"
#include "base/error.hpp"
#include "momo/import_matching.hpp"
#include "momo/importer.hpp"
#include "momo/message/paste.hpp"
#include "momo/statement/statement_reader.hpp"
#include "shop/posting.hpp"
#include "vault/lock.hpp"
#include "vault/saving.hpp"

namespace tindo {
namespace {

// Far beyond any real paste or statement (a busy wallet sends a few hundred messages a
// month), and small enough that reading one never runs the machine out of memory.
constexpr size_t kMaxPasteBytes = 4 << 20;
constexpr size_t kMaxPasteMessages = 20000;
constexpr char kPasteTooLongText[] =
    "That is too much to read at once: paste up to 20,000 messages (4 MB of text) at a time.";

// A read of this many bytes or more leaves the allocator holding far more than the program
// otherwise needs: its memory is given back to the system.
constexpr size_t kLargeReadBytes = 2 << 20;
// Blocks this large or larger are the system's own pages, given back as soon as they are freed,
// rather than a part of the heap that a trim may or may not reach.
constexpr int kOwnPagesBytes = 1 << 20;

// Runs `read`, which answers the reply, and for a large read gives the memory it took back to
// the system: the readers' many small pieces, freed, are holes the allocator otherwise keeps
// for good. The reply goes as JSON text, one block of its own pages, so that once it is sent
// nothing of the read is left behind.
template <class Read>
Json giving_memory_back(Call& c, size_t read_bytes, Read read) {
  if (read_bytes < kLargeReadBytes) return read();
  static const bool own_pages = mallopt(M_MMAP_THRESHOLD, kOwnPagesBytes) != 0;
  (void)own_pages;
  malloc_trim(0);
  c.reply_text = read().dump(-1, ' ', false, Json::error_handler_t::replace);
  malloc_trim(0);
  return Json();
}

struct ParseSmsArgs {
  std::string text;
  std::optional<int64_t> default_account;
  void map(ArgMap& m) { m("text", text)("defaultAccount", default_account); }
};

// The matcher's step of a reading task: the only part that reads the books, so the only
// part that holds the database mutex. Books locked while the text was read answer as locked.
template <class Step>
void with_unlocked_books(Call& c, Step step) {
  with_books(c.app, [&](Db& db) {
    ensure_unlocked(c.app);
    step(db);
    return Json();
  });
}

Json cmd_parse_sms(Call& c, const ParseSmsArgs& a) {
  // One date for every message of the paste.
  const Date today = today_date();
  if (a.text.size() > kMaxPasteBytes) throw Error(kPasteTooLongText);
  return giving_memory_back(c, a.text.size(), [&] {
    std::vector<std::string> messages = split_sms_messages(a.text);
    if (messages.size() > kMaxPasteMessages) throw Error(kPasteTooLongText);
    std::vector<ParsedMovement> parsed = parse_sms_messages(messages, today);
    messages = {};
    std::vector<ImportItem> items;
    with_unlocked_books(
        c, [&](Db& db) { items = match_import_items(db, std::move(parsed), a.default_account); });
    return import_items_json(std::move(items));
  });
}

struct ImportParsedArgs {
  std::vector<ImportItem> items;
  void map(ArgMap& m) { m.record<read_import_item>("items", items); }
};

Json cmd_import_parsed(Call& c, const ImportParsedArgs& a) {
  const ImportResult result = import_parsed(c.db(), a.items, post_order_with_sale);
  Json out = Json::object();
  out["saved"] = result.saved;
  out["matched"] = result.matched;
  return out;
}

struct ParseStatementArgs {
  std::string text;
  int64_t account_id = 0;
  std::optional<Mapping> mapping;
  void map(ArgMap& m) {
    m("text", text)("accountId", account_id).record<read_mapping>("mapping", mapping);
  }
};

Json cmd_parse_statement(Call& c, const ParseStatementArgs& a) {
  return giving_memory_back(c, a.text.size(), [&] {
    StatementRead read = read_statement(a.text, a.mapping);
    StatementReply reply;
    with_unlocked_books(
        c, [&](Db& db) { reply = propose_statement_items(db, std::move(read), a.account_id); });
    return statement_reply_json(std::move(reply));
  });
}

}  // namespace

std::vector<Command> momo_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  // clang-format off
  return {
      // Reading a long paste or statement takes seconds: off the main queue, with the books
      // held only while the matcher reads them.
      bind<cmd_parse_sms>("parse_sms", S::Task, L::Check, F::Own),
      bind<cmd_import_parsed>("import_parsed", S::Sync, L::Check, F::Generic),
      bind<cmd_parse_statement>("parse_statement", S::Task, L::Check, F::Own),
  };
  // clang-format on
}

}  // namespace tindo
