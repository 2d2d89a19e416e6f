#include "sync/updates.hpp"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "base/build_settings.hpp"
#include "base/crypto.hpp"
#include "base/error.hpp"
#include "base/files.hpp"
#include "base/http_client.hpp"
#include "base/json_read.hpp"
#include "base/text.hpp"
#include "books/support.hpp"

namespace tindo {
namespace {

constexpr char kStoreText[] = "This copy of Tindo is updated by the store";
constexpr char kUpToDateText[] = "Tindo is already up to date";
constexpr size_t kMaxFeed = 10 * 1024 * 1024;
constexpr size_t kMaxUpdateDownload = 512 * 1024 * 1024;

struct Version {
  std::vector<uint64_t> core;  // major, minor, patch
  std::vector<std::string> pre;
};

std::optional<uint64_t> number_of(std::string_view text) {
  if (text.empty() || (text.size() > 1 && text.front() == '0')) return std::nullopt;
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> split(std::string_view text, char at) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t end = text.find(at, start);
    out.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

std::optional<Version> parse_version(std::string_view text) {
  if (!text.empty() && text.front() == 'v') text.remove_prefix(1);
  text = text.substr(0, text.find('+'));
  const size_t dash = text.find('-');
  Version out;
  for (std::string_view part : split(text.substr(0, dash), '.')) {
    const auto n = number_of(part);
    if (!n) return std::nullopt;
    out.core.push_back(*n);
  }
  if (out.core.size() != 3) return std::nullopt;
  if (dash != std::string_view::npos) {
    for (std::string_view part : split(text.substr(dash + 1), '.')) {
      if (part.empty()) return std::nullopt;
      out.pre.emplace_back(part);
    }
  }
  return out;
}

// Semantic versioning's precedence: pre-release parts compare numerically when both are
// numbers, a number before a word, and a release after its pre-releases.
int compare_versions(const Version& a, const Version& b) {
  if (a.core != b.core) return a.core < b.core ? -1 : 1;
  if (a.pre.empty() || b.pre.empty())
    return a.pre.empty() == b.pre.empty() ? 0 : (a.pre.empty() ? 1 : -1);
  for (size_t i = 0; i < std::min(a.pre.size(), b.pre.size()); ++i) {
    const auto na = number_of(a.pre[i]);
    const auto nb = number_of(b.pre[i]);
    if (na && nb) {
      if (*na != *nb) return *na < *nb ? -1 : 1;
    } else if (na || nb) {
      return na ? -1 : 1;
    } else if (a.pre[i] != b.pre[i]) {
      return a.pre[i] < b.pre[i] ? -1 : 1;
    }
  }
  if (a.pre.size() == b.pre.size()) return 0;
  return a.pre.size() < b.pre.size() ? -1 : 1;
}

std::string update_error_message(const std::string& text) {
  return "Could not check for updates. Check the internet and try again. (" + text + ")";
}

std::string install_error_message(const std::string& text) {
  return "The update could not be installed. Nothing was changed. (" + text + ")";
}

// The updater's public key: 64 hexadecimal characters.
std::vector<uint8_t> update_public_key(const Env& env) {
  const auto key = hex_decode(trim(update_public_key_setting(env)));
  if (!key || key->size() != 32) throw Error("The update signing key is not valid");
  return *key;
}

HttpClient update_client(size_t max_body) {
  HttpLimits limits;
  limits.max_body = max_body;
  limits.whole_call = std::chrono::seconds(300);
  return HttpClient(limits);
}

// Creates the updater and checks the feed: the offered release, or nothing.
std::optional<UpdateRelease> check_feed(const Env& env) {
  try {
    (void)update_public_key(env);
    HttpRequest request;
    request.url = update_endpoint_setting(env);
    const HttpResponse response = update_client(kMaxFeed).send(request);
    if (response.status != 200) {
      throw Error("The update feed answered " + std::to_string(response.status));
    }
    return read_update_feed(response.body, kAppVersion);
  } catch (const std::exception& e) {
    throw Error(update_error_message(e.what()));
  }
}

std::string running_program() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) throw Error(error.message());
  return path.string();
}

// The arguments the program was started with, for starting it again.
std::vector<std::string> running_arguments() {
  std::ifstream in("/proc/self/cmdline", std::ios::binary);
  std::vector<std::string> out;
  std::string arg;
  while (std::getline(in, arg, '\0')) out.push_back(arg);
  return out;
}

// Marks every descriptor above standard error close-on-exec, so the started program inherits
// no socket, lock or file of this one.
void close_inherited_descriptors() {
  if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0) return;
  std::vector<int> open;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    int fd = -1;
    const std::string name = entry.path().filename().string();
    std::from_chars(name.data(), name.data() + name.size(), fd);
    if (fd > 2) open.push_back(fd);
  }
  for (int fd : open) {
    const int flags = ::fcntl(fd, F_GETFD);
    if (flags >= 0) ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
}

// Per thread: a restart never crosses from the call that set it to another call's reply.
thread_local std::optional<std::string> pending_restart;

}  // namespace

std::string update_manifest(const std::string& version, const std::vector<uint8_t>& bytes) {
  const Digest digest = sha256(bytes);
  return "Tindo update\nversion: " + version + "\nsize: " + std::to_string(bytes.size()) +
         "\nsha256: " + hex_encode(std::vector<uint8_t>(digest.begin(), digest.end())) + "\n";
}

std::optional<std::string> take_pending_restart() {
  auto program = std::move(pending_restart);
  pending_restart.reset();
  return program;
}

void restart_program(const std::string& program) {
  std::vector<std::string> args = running_arguments();
  if (args.empty()) args.push_back(program);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  close_inherited_descriptors();
  ::execv(program.c_str(), argv.data());
  // The new file is in place; the next start runs it.
  std::_Exit(0);
}

bool is_newer_version(const std::string& candidate, const std::string& current) {
  const auto a = parse_version(candidate);
  const auto b = parse_version(current);
  return a && b && compare_versions(*a, *b) > 0;
}

std::optional<UpdateRelease> read_update_feed(const std::string& body, const std::string& current) {
  const JsonValue feed = JsonValue::parse(body, nullptr, false);
  if (!feed.is_object() || !feed.contains("version") || !feed["version"].is_string()) {
    throw Error("The update feed could not be read");
  }
  UpdateRelease release;
  release.version = feed["version"].get<std::string>();
  if (!is_newer_version(release.version, current)) return std::nullopt;
  if (feed.contains("notes") && feed["notes"].is_string()) release.notes = feed["notes"];
  if (!feed.contains("url") || !feed["url"].is_string() || !feed.contains("signature") ||
      !feed["signature"].is_string()) {
    throw Error("The update feed could not be read");
  }
  release.url = feed["url"];
  const auto signature = base64_decode(feed["signature"].get<std::string>());
  if (!signature || signature->size() != 64) throw Error("The update feed could not be read");
  release.signature = *signature;
  return release;
}

UpdateInfo update_check(const SyncState& sync, const Env& env) {
  UpdateInfo info;
  info.current = kAppVersion;
  info.configured = sync.updater_configured;
  if (!sync.updater_configured) return info;
  if (auto release = check_feed(env)) {
    info.version = release->version;
    info.notes = release->notes;
  }
  return info;
}

Json update_info_json(const UpdateInfo& info) {
  Json out = Json::object();
  out["configured"] = info.configured;
  out["current"] = info.current;
  out["version"] = info.version ? Json(*info.version) : Json(nullptr);
  out["notes"] = info.notes;
  return out;
}

void replace_program_file(const std::string& program, const std::vector<uint8_t>& bytes) {
  struct stat current {};
  if (::stat(program.c_str(), &current) != 0) throw Error(system_message(errno));
  if (::access(program.c_str(), W_OK) != 0) throw Error(system_message(errno));
  // Written beside the program, made runnable, and renamed over it, so the file is whole and
  // runnable, or untouched.
  write_file_replacing(program,
                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                       FileMode::Program);
}

void update_install(const SyncState& sync, const Env& env) {
  if (!sync.updater_configured) throw Error(kStoreText);
  const auto release = check_feed(env);
  if (!release) throw Error(kUpToDateText);
  std::string program;
  try {
    program = running_program();
    HttpRequest request;
    request.url = release->url;
    const HttpResponse response = update_client(kMaxUpdateDownload).send(request);
    if (response.status != 200) {
      throw Error("The download answered " + std::to_string(response.status));
    }
    const std::vector<uint8_t> bytes(response.body.begin(), response.body.end());
    // Nothing is written where it could run until the signature holds for the version that
    // made it "newer" together with these exact bytes: a feed cannot relabel an older
    // signed release.
    if (!ed25519_verify(update_public_key(env), release->signature,
                        as_bytes(update_manifest(release->version, bytes)))) {
      throw Error("The update's signature does not match");
    }
    replace_program_file(program, bytes);
  } catch (const std::exception& e) {
    throw Error(install_error_message(e.what()));
  }
  pending_restart = program;
}

}  // namespace tindo
