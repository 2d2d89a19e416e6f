#include "sync/wifi_fetch.hpp"

#include <nlohmann/json.hpp>

#include "base/error.hpp"
#include "base/files.hpp"
#include "base/text.hpp"
#include "books/profile.hpp"
#include "sync/copy_payload.hpp"
#include "sync/sockets.hpp"
#include "vault/backup.hpp"
#include "vault/lock.hpp"
#include "vault/restore.hpp"

namespace tindo {
namespace {

constexpr char kTypeAddressText[] =
    "Type the address exactly as the other device shows it, for example 192.168.1.5:52011";
constexpr char kUnreachableText[] =
    "Could not reach the other device. Check that both are on the same Wi-Fi and that it still "
    "shows the code.";
constexpr char kFetchHalfWayText[] =
    "The copy stopped half way. Keep both devices on the same Wi-Fi and try again.";
constexpr char kNotCopyText[] = "That is not a copy of Tindo books";
constexpr char kCollectFirstText[] = "Collect the copy from the other device first";
constexpr char kTooSlowText[] =
    "The other device is sending too slowly. Bring both devices closer to the Wi-Fi and try "
    "again.";
constexpr char kFetchCancelledText[] = "Getting the copy was cancelled";
constexpr auto kConnectLimit = std::chrono::seconds(8);
constexpr auto kReadLimit = std::chrono::seconds(60);

constexpr char kSummarizeTransactions[] = "SELECT COUNT(*), MIN(date), MAX(date) FROM transactions";
constexpr char kCountOpenAccounts[] = "SELECT COUNT(*) FROM accounts WHERE archived=0";

std::string typed_address(const std::string& address) {
  std::string out = trim(address);
  for (char& c : out) {
    if (c == ' ') c = ':';
  }
  return out;
}

}  // namespace

std::vector<uint8_t> receive_copy(const std::string& address, const std::string& code,
                                  const FetchWatch& watch) {
  const auto target = parse_socket_address(typed_address(address));
  if (!target) throw Error(kTypeAddressText);
  TimedConnection connection;
  if (!connection.connect_within(*target, kConnectLimit)) throw Error(kUnreachableText);
  // The whole fetch has one deadline, which grows only with what actually arrived.
  const auto now = [&watch] { return watch.now ? watch.now() : std::chrono::steady_clock::now(); };
  const auto started = now();
  uint64_t before = 0;
  bool too_slow = false;
  bool cancelled = false;
  const auto keep_going = [&](uint64_t received) {
    cancelled = watch.cancelled && watch.cancelled();
    too_slow = now() - started > watch.pace.allowed(before + received);
    return !cancelled && !too_slow;
  };
  const auto ended = [&](ReadEnd end, const char* broken_text) {
    if (end == ReadEnd::Done) return;
    if (end == ReadEnd::Broken) throw Error(broken_text);
    throw Error(cancelled ? kFetchCancelledText : kTooSlowText);
  };
  std::vector<uint8_t> head;
  ended(connection.read_growing(head, kCopyHeaderSize, kReadLimit, keep_going), kNotTindoBooksText);
  const CopyHeader header = check_copy_header(std::span<const uint8_t, kCopyHeaderSize>(head));
  before = head.size();
  // Never the size the sender declares up front: the buffer grows as the bytes come.
  std::vector<uint8_t> sealed;
  ended(connection.read_growing(sealed, header.sealed_size, kReadLimit, keep_going),
        kFetchHalfWayText);
  return open_copy(code, header, sealed);
}

std::vector<uint8_t> receive_copy(const std::string& address, const std::string& code) {
  return receive_copy(address, code, FetchWatch{});
}

CopySummary summarize_copy(Db& db) {
  CopySummary out;
  try {
    SQLite::Statement q(db, kSummarizeTransactions);
    if (!q.executeStep()) throw Error(kNotCopyText);
    out.transactions = q.getColumn(0).getInt64();
    out.first_date = optional_text(q, 1);
    out.last_date = optional_text(q, 2);
  } catch (const std::exception&) {
    throw Error(kNotCopyText);
  }
  try {
    SQLite::Statement q(db, kCountOpenAccounts);
    if (q.executeStep()) out.accounts = q.getColumn(0).getInt64();
  } catch (const std::exception&) {
    out.accounts = 0;
  }
  try {
    out.business = load_profile(db).name;
  } catch (const std::exception&) {
    out.business.clear();
  }
  return out;
}

Json copy_summary_json(const CopySummary& summary) {
  Json out = Json::object();
  out["business"] = summary.business;
  out["transactions"] = summary.transactions;
  out["first_date"] = summary.first_date ? Json(*summary.first_date) : Json(nullptr);
  out["last_date"] = summary.last_date ? Json(*summary.last_date) : Json(nullptr);
  out["accounts"] = summary.accounts;
  return out;
}

CopySummary wifi_fetch(VaultState& vault_state, SyncState& sync, const std::string& address,
                       const std::string& code) {
  ensure_unlocked(vault_state);
  const uint64_t cancels = sync.fetch_cancels.load();
  FetchWatch watch;
  watch.pace = sync.copy_pace;
  watch.now = [&sync] { return sync.now(); };
  watch.cancelled = [&sync, cancels] { return sync.fetch_cancels.load() != cancels; };
  std::vector<uint8_t> image = receive_copy(address, code, watch);
  // The same path as every copy from outside: checked, cleaned and time bound, in memory.
  std::unique_ptr<Db> books;
  try {
    books = open_outside_copy(std::move(image));
  } catch (const std::exception&) {
    throw Error(kNotCopyText);
  }
  const CopySummary summary = summarize_copy(*books);
  if (sync.fetch_cancels.load() != cancels) throw Error(kFetchCancelledText);
  // Books that locked meanwhile take no copy in.
  ensure_unlocked(vault_state);
  {
    std::lock_guard slot(sync.incoming_mutex);
    std::swap(sync.incoming, books);
  }
  return summary;
}

void wifi_fetch_cancel(SyncState& sync) {
  sync.fetch_cancels.fetch_add(1);
  sync.forget_incoming();
}

void wifi_use_copy(VaultState& vault_state, SyncState& sync) {
  ensure_unlocked(vault_state);
  std::unique_ptr<Db> books;
  {
    std::lock_guard slot(sync.incoming_mutex);
    books = std::move(sync.incoming);
  }
  if (!books) throw Error(kCollectFirstText);
  replace_books_with_copy(vault_state, std::move(books));
  relock_after_replace(vault_state);
}

void remove_left_over_copy(const Env& env) {
  // Earlier versions kept a received copy, decrypted, in the cache folder.
  std::error_code error;
  std::filesystem::remove(cache_folder(env) / kIncomingCopyName, error);
}

}  // namespace tindo
