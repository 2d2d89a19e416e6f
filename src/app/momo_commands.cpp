#include "app/momo_commands.hpp"

#include "base/clock.hpp"
#include "base/dates.hpp"
#include "base/error.hpp"
#include "momo/import_matching.hpp"
#include "momo/importer.hpp"
#include "momo/sms_paste.hpp"
#include "momo/statement_reader.hpp"

namespace tindo {
namespace {

// Far beyond any real paste or statement (a busy wallet sends a few hundred messages a
// month), and small enough that reading one never runs the machine out of memory.
constexpr size_t kMaxPasteBytes = 4 << 20;
constexpr size_t kMaxPasteMessages = 20000;
constexpr size_t kMaxStatementBytes = 32 << 20;
constexpr char kPasteTooLongText[] =
    "That is too much to read at once: paste up to 20,000 messages (4 MB of text) at a time.";

Json cmd_parse_sms(Call& c) {
  // One date for every message of the paste.
  const Date today = today_date();
  const std::string text = c.args.text("text");
  if (text.size() > kMaxPasteBytes) throw Error(kPasteTooLongText);
  std::vector<std::string> messages = split_sms_messages(text);
  if (messages.size() > kMaxPasteMessages) throw Error(kPasteTooLongText);
  std::vector<ParsedSms> parsed = parse_sms_messages(messages, today);
  return import_items_json(
      match_import_items(c.db(), std::move(parsed), c.args.optional_integer("defaultAccount")));
}

Json cmd_import_parsed(Call& c) {
  const ImportResult result = import_parsed(c.db(), c.args.list("items", read_import_item));
  Json out = Json::object();
  out["saved"] = result.saved;
  out["matched"] = result.matched;
  return out;
}

Json cmd_parse_statement(Call& c) {
  const std::string text = c.args.text("text");
  if (text.size() > kMaxStatementBytes) throw Error(kStatementTooLongText);
  return statement_reply_json(parse_statement(c.db(), text, c.args.integer("accountId"),
                                              c.args.optional_record("mapping", read_mapping)));
}

}  // namespace

std::vector<Command> momo_commands() {
  using S = RunAs;
  using L = LockCheck;
  using F = Frame;
  return {
      {"parse_sms",
       S::Sync,
       L::Check,
       F::Generic,
       {text_arg("text"), optional_integer_arg("defaultAccount")},
       cmd_parse_sms},
      {"import_parsed",
       S::Sync,
       L::Check,
       F::Generic,
       {list_arg<ImportItem, read_import_item>("items")},
       cmd_import_parsed},
      {"parse_statement",
       S::Sync,
       L::Check,
       F::Generic,
       {text_arg("text"), integer_arg("accountId"),
        optional_record_arg<Mapping, read_mapping>("mapping")},
       cmd_parse_statement},
  };
}

}  // namespace tindo
