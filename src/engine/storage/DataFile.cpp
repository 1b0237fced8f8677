/*
 * Reads one whole regular file into memory under a byte limit chosen by its kind, and gives back
 * either the bytes or an outcome with a readable reason. read() opens the path once and then works
 * on the open descriptor alone, so the size check and the reading concern the same file even if
 * the path is replaced meanwhile. maxBytes() sets the limit, and refusals leave through failed(),
 * so a failed result carries no bytes.
 */
#include "engine/storage/DataFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine::data_file {

namespace {
constexpr std::size_t kKiB = 1024;
constexpr std::size_t kMiB = 1024 * kKiB;

Result failed(Outcome outcome, std::string error) { return {outcome, {}, std::move(error)}; }

std::string tooLarge(std::size_t size, Kind kind, bool atLeast) {
  return fmt::format("the file is too large for a {} file ({}{} bytes, at most {})", kindName(kind),
                     atLeast ? "more than " : "", size, maxBytes(kind));
}

// Closes the descriptor on every way out of read(); the -1 of a failed open is skipped.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};
}  // namespace

// Several times the largest shipped file of each kind, far below what would strain memory
// once parsed.
std::size_t maxBytes(Kind kind) {
  switch (kind) {
    case Kind::Scene:
      return 4 * kMiB;
    case Kind::Template:
      return 1 * kMiB;
    case Kind::Settings:
      return 256 * kKiB;
    case Kind::Texts:
      return 4 * kMiB;
    case Kind::Links:
      return 256 * kKiB;
    case Kind::BuildList:
      return 64 * kKiB;
    case Kind::Animation:
      return 1 * kMiB;
  }
  // Reached only by a value outside the enum, which gets the same tight limit as a build list.
  return 64 * kKiB;
}

const char* kindName(Kind kind) {
  switch (kind) {
    case Kind::Scene:
      return "scene";
    case Kind::Template:
      return "template";
    case Kind::Settings:
      return "settings";
    case Kind::Texts:
      return "texts";
    case Kind::Links:
      return "links";
    case Kind::BuildList:
      return "build list";
    case Kind::Animation:
      return "animation";
  }
  return "data";
}

Result read(const std::string& path, Kind kind) {
  // Non-blocking, so a named pipe in the way does not hang the game at open.
  Fd file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
  if (file.fd < 0) {
    // ENOTDIR means that a parent in the path is not a folder, so the file cannot exist either.
    if (errno == ENOENT || errno == ENOTDIR) return failed(Outcome::Missing, "there is no such file");
    return failed(Outcome::Unreadable, fmt::format("the file cannot be opened: {}", std::strerror(errno)));
  }
  struct stat info {};
  if (::fstat(file.fd, &info) != 0)
    return failed(Outcome::Unreadable, fmt::format("the file cannot be examined: {}", std::strerror(errno)));
  if (S_ISDIR(info.st_mode)) return failed(Outcome::Unreadable, "it is a folder, not a file");
  if (!S_ISREG(info.st_mode)) return failed(Outcome::Unreadable, "it is not a regular file");
  const std::size_t limit = maxBytes(kind);
  if (static_cast<unsigned long long>(info.st_size) > limit)
    return failed(Outcome::TooLarge, tooLarge(static_cast<std::size_t>(info.st_size), kind, false));

  // The size may change under us: read at most one byte past the limit to notice.
  Result result{Outcome::Read, {}, {}};
  // The spare byte lets end of file show without growing the buffer: a 100-byte file gets 101
  // bytes, the first read fills 100 and the second asks for 1 and gets 0.
  result.bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
  std::size_t used = 0;
  for (;;) {
    // A full buffer means the file grew after fstat. The new size is always above `used`, since a
    // zero-length read would return 0 and pass for end of file: 101 grows to 203, and the cap is
    // limit + 1.
    if (used == result.bytes.size()) {
      if (used > limit) return failed(Outcome::TooLarge, tooLarge(limit, kind, true));
      result.bytes.resize(std::min(limit + 1, used * 2 + 1));
    }
    const ssize_t n = ::read(file.fd, result.bytes.data() + used, result.bytes.size() - used);
    if (n < 0) {
      // A signal arrived before any byte was read, so nothing is lost by asking again.
      if (errno == EINTR) continue;
      return failed(Outcome::Unreadable, fmt::format("the file cannot be read: {}", std::strerror(errno)));
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  if (used > limit) return failed(Outcome::TooLarge, tooLarge(limit, kind, true));
  // Cuts the unused tail, which is longer than one byte if the file shrank after fstat.
  result.bytes.resize(used);
  return result;
}

}  // namespace engine::data_file
