#include "vault/sealed_read.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <condition_variable>
#include <future>
#include <mutex>
#include <utility>

#include "base/error.hpp"
#include "base/files.hpp"

namespace tindo {
namespace {

// Large reads go in pieces, so decryption follows close behind while the bytes are still in
// the processor's cache.
constexpr size_t kReadPiece = size_t{4} << 20;
// The body as it is read, shared between the reader and the thread that decrypts behind it.
class BodyProgress {
 public:
  // The reader: `bytes` more are in place; `last` once the tag is read too.
  void add(size_t bytes, bool last) {
    std::lock_guard lock(mutex_);
    read_ += bytes;
    ended_ = last;
    changed_.notify_one();
  }
  // The reader stopped short: whatever the other side does ends.
  void abandon() {
    std::lock_guard lock(mutex_);
    abandoned_ = true;
    changed_.notify_one();
  }
  // The other side: how far the body is read once it is further than `done` or has ended;
  // nothing when the reader gave up.
  std::optional<std::pair<size_t, bool>> wait_beyond(size_t done) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return abandoned_ || read_ > done || ended_; });
    if (abandoned_) return std::nullopt;
    return std::pair{read_, ended_};
  }
  // The other side failed: the reader may stop early.
  void stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  bool stopped() {
    std::lock_guard lock(mutex_);
    return stopped_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  size_t read_ = 0;
  bool ended_ = false;
  bool abandoned_ = false;
  bool stopped_ = false;
};

}  // namespace

bool read_exactly_at(int fd, std::span<uint8_t> out, uint64_t offset) {
  size_t got = 0;
  while (got < out.size()) {
    const ssize_t n =
        ::pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(offset + got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw Error(system_message(errno));
    if (n == 0) return false;
    got += static_cast<size_t>(n);
  }
  return true;
}

std::optional<SqliteImage> read_sealed_image(int fd, uint64_t offset, size_t size, const Key32& key,
                                             const Nonce12& nonce, std::span<const uint8_t> aad) {
  SqliteImage image(size);
  const std::span<uint8_t> body(image.data(), size);
  std::array<uint8_t, kAeadTagSize> tag{};
  BodyProgress progress;
  auto opened = std::async(std::launch::async, [&] {
    AeadOpenStream open;
    if (!open.begin(key, nonce, aad)) {
      progress.stop();
      return false;
    }
    size_t done = 0;
    for (;;) {
      const auto read = progress.wait_beyond(done);
      if (!read) return false;
      const auto [upto, ended] = *read;
      if (!open.update(body.subspan(done, upto - done), body.data() + done)) {
        progress.stop();
        return false;
      }
      done = upto;
      if (ended) return open.check(tag);
    }
  });
  // The system clears every new page before a read may fill it; a third thread has them
  // cleared ahead of the reader, so the clearing and the copying run side by side.
  auto cleared = std::async(std::launch::async, [&image] { image.clear_pages(); });
  bool whole = true;
  try {
    for (size_t at = 0; whole && at < size && !progress.stopped();) {
      const size_t piece = std::min(kReadPiece, size - at);
      whole = read_exactly_at(fd, body.subspan(at, piece), offset + at);
      at += piece;
      if (whole) progress.add(piece, false);
    }
    whole = whole && !progress.stopped() && read_exactly_at(fd, tag, offset + size);
  } catch (...) {
    progress.abandon();
    throw;
  }
  if (whole) {
    progress.add(0, true);
  } else {
    progress.abandon();
  }
  cleared.wait();
  if (!opened.get() || !whole) {
    // Text that failed its tag must not be used by mistake.
    secure_erase(body.data(), body.size());
    return std::nullopt;
  }
  return image;
}

}  // namespace tindo
