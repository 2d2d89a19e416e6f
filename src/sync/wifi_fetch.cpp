#include "sync/wifi_fetch.hpp"

#include <nlohmann/json.hpp>

#include "app/profile.hpp"
#include "base/error.hpp"
#include "base/files.hpp"
#include "base/text.hpp"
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
constexpr char kHalfWayText[] =
    "The copy stopped half way. Keep both devices on the same Wi-Fi and try again.";
constexpr char kNotCopyText[] = "That is not a copy of Tindo books";
constexpr char kCollectFirstText[] = "Collect the copy from the other device first";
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

std::vector<uint8_t> receive_copy(const std::string& address, const std::string& code) {
  const auto target = parse_socket_address(typed_address(address));
  if (!target) throw Error(kTypeAddressText);
  const auto socket = connect_within(*target, kConnectLimit);
  if (!socket) throw Error(kUnreachableText);
  std::array<uint8_t, kCopyHeaderSize> head{};
  if (!read_exact(*socket, head, kReadLimit)) throw Error(kNotTindoBooksText);
  const CopyHeader header = check_copy_header(head);
  std::vector<uint8_t> sealed(header.sealed_size);
  if (!read_exact(*socket, sealed, kReadLimit)) throw Error(kHalfWayText);
  return open_copy(code, header, sealed);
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

CopySummary wifi_fetch(AppState& app, const std::string& address, const std::string& code) {
  ensure_unlocked(app);
  const std::vector<uint8_t> image = receive_copy(address, code);
  std::lock_guard incoming(app.sync.incoming_mutex);
  const std::filesystem::path path = app_data_path(kIncomingCopyName);
  write_file_replacing(path,
                       std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
  // Books from outside: read-only, and nothing their schema brings may run.
  auto db = open_outside_database_file(path);
  return summarize_copy(*db);
}

void wifi_use_copy(AppState& app) {
  ensure_unlocked(app);
  std::lock_guard incoming(app.sync.incoming_mutex);
  const std::filesystem::path path = cache_folder() / kIncomingCopyName;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) throw Error(kCollectFirstText);
  replace_books(app, path);
  std::filesystem::remove(path, error);
  relock_after_replace(app);
}

}  // namespace tindo
