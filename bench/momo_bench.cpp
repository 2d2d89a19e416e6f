#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app_state.hpp"
#include "app/commands.hpp"
#include "bench_books.hpp"
#include "momo/import_matching.hpp"
#include "momo/message/paste.hpp"
#include "momo/message/read_message.hpp"
#include "momo/statement/statement_reader.hpp"
#include "vault/pin_change.hpp"

namespace tindo {
namespace {

constexpr char kPin[] = "2580";
constexpr char kExample[] =
    "You have sent UGX 20,000 to JOHN DOE (256772000000) on 09/11/2026. Fee UGX 500. Balance UGX "
    "1,930,000. Transaction ID: 12345678901";

// Books of 100,000 transactions in a temporary folder, plain or protected (real Argon2 costs),
// opened as the program opens them.
struct BenchBooks : BooksInFolder {
  explicit BenchBooks(bool protect) : BooksInFolder(100000) {
    if (protect) set_pin(*app, std::nullopt, kPin);
  }
};

BenchBooks& plain_books() {
  static BenchBooks books(false);
  return books;
}

BenchBooks& protected_books() {
  static BenchBooks books(true);
  return books;
}

// The `i`th message of a paste in one of the forms below: its amount, number, day and reference
// put in place of "{A}", "{N}", "{D}" and "{R}".
std::string message_of(std::string form, int i, const std::string& reference) {
  auto put = [&](const std::string& key, const std::string& value) {
    for (size_t at = form.find(key); at != std::string::npos; at = form.find(key)) {
      form.replace(at, key.size(), value);
    }
  };
  put("{A}", std::to_string(1000 + (i * 37) % 90000));
  put("{N}", std::to_string(i));
  put("{D}", std::to_string(10 + i % 18));
  put("{R}", reference);
  return form;
}

// A paste of `count` messages of every kind, one per block, each with its own reference.
std::string paste_of(int count, int salt) {
  static const char* const kForms[] = {
      "Y'ello. You have received UGX {A} from CLIENT NUMBER {N} on 2026-12-{D}. Your new balance "
      "is UGX 900,000. Financial Transaction Id: {R}.",
      "You have sent UGX {A} to SHELL KAMPALA (256772000000) on {D}/12/2026. Fee UGX 500. "
      "Balance UGX 1,930,000. Transaction ID: {R}",
      "Airtel Money: Cash Out of UGX {A} at agent KATO STORES. Charges UGX 2,500. Bal UGX 40,000. "
      "TID {R}. {D}-Dec-2026",
      "You have bought airtime of UGX {A} for 0772123456. Your balance is UGX 12,000. Ref {R}",
  };
  std::string out;
  for (int i = 0; i < count; ++i) {
    out += message_of(kForms[i % 4], i,
                      "BM" + std::to_string(salt) + "X" + std::to_string(100000 + i));
    out += "\n\n";
  }
  return out;
}

Reply run(AppState& app, const char* name, const JsonValue& args) {
  return run_command(*find_command(name), app, args);
}

void BM_ParseOneMessage(benchmark::State& state) {
  const Date today{2026, 12, 13};
  for (auto _ : state) benchmark::DoNotOptimize(parse_momo_sms(today, kExample));
}
BENCHMARK(BM_ParseOneMessage)->Unit(benchmark::kMicrosecond);

void BM_ParseSms1000(benchmark::State& state) {
  AppState& app = *plain_books().app;
  const JsonValue args = {{"text", paste_of(1000, 0)}};
  for (auto _ : state) {
    const Reply reply = run(app, "parse_sms", args);
    if (!reply.ok || reply.value.size() != 1000) state.SkipWithError("parse_sms failed");
  }
}
BENCHMARK(BM_ParseSms1000)->Unit(benchmark::kMillisecond);

// A paste of `bytes` of text copied from a phone's message list: every message under its date
// and time stamp, one line break between them, as many as one paste may hold. Movements, or
// messages that move no money (greetings, offers and one-time codes).
std::string stamped_paste(size_t bytes, bool money) {
  static const char* const kNotices[] = {
      "Dear customer, your one-time code is {R}. Do not share it with anyone, our staff will "
      "never ask for it. It expires in 10 minutes. Thank you for banking with ACME BANK, the bank "
      "that grows with you.",
      "Season's greetings from ACME MOBILE! Enjoy free evening calls to all networks this week. "
      "Dial *131# to opt in. Reply STOP to end these messages. Offer valid while it lasts, terms "
      "and conditions apply.",
      "Hello, your account {R} was opened on our app from a new phone. If this was not you, "
      "call our free line now and keep your PIN secret. We will never call you to ask for your "
      "PIN or password.",
  };
  static const char* const kMovements[] = {
      "Y'ello. You have received UGX {A} from CLIENT NUMBER {N} on 2026-12-{D}. Your new balance "
      "is UGX 900,000. Financial Transaction Id: {R}. Thank you for using MTN Mobile Money.",
      "You have sent UGX {A} to SHELL KAMPALA (256772000000) on {D}/12/2026. Fee UGX 500. "
      "Balance UGX 1,930,000. Transaction ID: {R}. Thank you for banking with us, ACME BANK.",
      "Airtel Money: Cash Out of UGX {A} at agent KATO STORES. Charges UGX 2,500. Bal UGX "
      "40,000. TID {R}. {D}-Dec-2026. Get the Airtel Money app to send money for free.",
  };
  std::string out;
  for (int i = 0; i < 20000; ++i) {
    const std::string m =
        std::to_string(10 + i % 18) + "/12/2026 " + std::to_string(10 + i % 12) + ":" +
        std::to_string(10 + i % 50) + "\n" +
        message_of((money ? kMovements : kNotices)[i % 3], i, "PS" + std::to_string(1000000 + i));
    if (out.size() + m.size() + 1 > bytes) break;
    out += m;
    out += '\n';
  }
  return out;
}

// The items a read answered: a large read answers with its JSON text rather than a tree, and
// each item opens with its raw text.
size_t items_in(const Reply& reply) {
  if (reply.text.empty()) return reply.value.size();
  size_t count = 0;
  for (size_t at = reply.text.find("{\"raw\":"); at != std::string::npos;
       at = reply.text.find("{\"raw\":", at + 1)) {
    ++count;
  }
  return count;
}

// A paste of the given size read whole, up to the largest the page takes (4 MB): the time an
// owner waits for the list.
void stamped(benchmark::State& state, bool money) {
  AppState& app = *plain_books().app;
  const JsonValue args = {{"text", stamped_paste(static_cast<size_t>(state.range(0)), money)}};
  for (auto _ : state) {
    const Reply reply = run(app, "parse_sms", args);
    const size_t items = items_in(reply);
    if (!reply.ok || (money ? items < size_t(state.range(0) / 300) : items != 0)) {
      state.SkipWithError(("parse_sms failed: " + reply.error).c_str());
    }
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}

void BM_PasteStampedNotices(benchmark::State& state) { stamped(state, false); }
BENCHMARK(BM_PasteStampedNotices)->Unit(benchmark::kMillisecond)->Arg(256 << 10)->Arg(4 << 20);

void BM_PasteStampedMovements(benchmark::State& state) { stamped(state, true); }
BENCHMARK(BM_PasteStampedMovements)->Unit(benchmark::kMillisecond)->Arg(256 << 10)->Arg(4 << 20);

std::string statement_of(int rows, int salt = 0) {
  // A later round's rows are new rows, not those of the first round again.
  const std::string round = salt > 0 ? "R" + std::to_string(salt) + "X" : "";
  std::string out = "ACME BANK STATEMENT\nDate,Details,Money in,Money out,Reference,Balance\n";
  for (int i = 0; i < rows; ++i) {
    const int day = 1 + i % 28;
    out += (day < 10 ? "0" : "") + std::to_string(day) + "/11/2026,";
    out += i % 3 == 0 ? "\"Payment received from CLIENT " + round + std::to_string(i) + "\",25000,,"
                      : "Boda to town " + std::to_string(i % 50) + round + ",,\"3,000\",";
    out += i % 2 == 0 ? "STMT" + round + std::to_string(i) : "";
    out += ",100000\n";
  }
  return out;
}

void BM_ParseStatement20000(benchmark::State& state) {
  AppState& app = *plain_books().app;
  const JsonValue args = {{"text", statement_of(20000)}, {"accountId", 4}};
  for (auto _ : state) {
    const Reply reply = run(app, "parse_statement", args);
    if (!reply.ok || reply.value["items"].size() != 20000) {
      state.SkipWithError(("parse_statement failed: " + reply.error).c_str());
    }
  }
}
BENCHMARK(BM_ParseStatement20000)->Unit(benchmark::kMillisecond);

// A 3,000-row statement read and every row saved, as the page does it, on 100,000-transaction
// books; each round's statement has its own references and details so nothing is a duplicate.
void BM_Statement3000ReadAndSave(benchmark::State& state) {
  AppState& app = *plain_books().app;
  // Kept across repetitions: the same statement again would be refused as already saved.
  static int salt = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const std::string text = statement_of(3000, ++salt);
    const JsonValue read_args = {{"text", text}, {"accountId", 4}};
    state.ResumeTiming();
    const Reply read = run(app, "parse_statement", read_args);
    if (!read.ok) {
      state.SkipWithError(("parse_statement failed: " + read.error).c_str());
      break;
    }
    // The page sends back the items it was given, as JSON text.
    const JsonValue save_args = {{"items", JsonValue::parse(read.value["items"].dump())}};
    const Reply saved = run(app, "import_parsed", save_args);
    if (!saved.ok || saved.value["saved"] != 3000) {
      state.SkipWithError(("import_parsed failed: " + saved.error).c_str());
      break;
    }
  }
}
BENCHMARK(BM_Statement3000ReadAndSave)->Unit(benchmark::kMillisecond)->Iterations(3);

// 500 proposed items with fresh references, as parse_sms answers them.
void import_500(benchmark::State& state, BenchBooks& books) {
  AppState& app = *books.app;
  // Kept across repetitions and books, as above.
  static int salt = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const Reply parsed = run(app, "parse_sms", {{"text", paste_of(500, ++salt)}});
    const JsonValue args = {{"items", JsonValue::parse(parsed.value.dump())}};
    state.ResumeTiming();
    const Reply reply = run(app, "import_parsed", args);
    if (!reply.ok || reply.value["saved"] != 500) {
      state.SkipWithError(("import_parsed failed: " + reply.error + reply.value.dump()).c_str());
      break;
    }
  }
}

void BM_ImportParsed500Plain(benchmark::State& state) { import_500(state, plain_books()); }
BENCHMARK(BM_ImportParsed500Plain)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ImportParsed500Protected(benchmark::State& state) { import_500(state, protected_books()); }
BENCHMARK(BM_ImportParsed500Protected)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace tindo
