#include "engine/storage/AtomicFile.h"

#include "engine/log/Log.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>

namespace engine::atomic_file {
namespace {

constexpr std::string_view kTempInfix = ".tmp-";

std::string folderOf(const std::string& path) {
  auto parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

int callFsync(const SystemCalls& calls, int fd) { return calls.fsync ? calls.fsync(fd) : ::fsync(fd); }
int callClose(const SystemCalls& calls, int fd) { return calls.close ? calls.close(fd) : ::close(fd); }

bool syncFolder(const std::string& folder, const SystemCalls& calls) {
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) {
    log::error("AtomicFile: cannot open the folder {} to flush it: {}", folder, std::strerror(errno));
    return false;
  }
  bool ok = callFsync(calls, dfd) == 0;
  int savedErrno = errno;
  if (callClose(calls, dfd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) log::error("AtomicFile: cannot flush the folder {}: {}", folder, std::strerror(savedErrno));
  return ok;
}

// The process id at the end of a temporary file's name, if it is one.
// The process id in a temporary file's name ("<prefix><pid>" or "<prefix><pid>-XXXXXX"), if it
// is one.
std::optional<pid_t> writerOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  std::string_view digits = name.substr(prefix.size());
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  const std::string_view rest(end, static_cast<size_t>(digits.data() + digits.size() - end));
  const bool unique = rest.size() == 7 && rest[0] == '-';
  if (digits.empty() || ec != std::errc{} || !(rest.empty() || unique) || pid <= 0) return std::nullopt;
  return pid;
}

bool processIsRunning(pid_t pid) {
  if (pid == ::getpid()) return true;
  // EPERM: it runs, under another user.
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Flushes the temporary file to disk and closes it. A failed close can be the first report
// of a failed write (on some file systems the data only leaves at close), so it fails the
// write like a failed write does.
bool flushAndClose(Temporary& temp, const SystemCalls& calls, std::string& error) {
  const bool synced = callFsync(calls, temp.fd) == 0;
  const int syncErrno = errno;
  const bool closed = callClose(calls, temp.fd) == 0;
  const int closeErrno = errno;
  temp.fd = -1;
  if (synced && closed) return true;
  error = fmt::format("Cannot write {}: {}", temp.path, std::strerror(synced ? closeErrno : syncErrno));
  return false;
}

// Everything up to the rename.
std::optional<std::string> writeTemp(const std::string& path, std::string_view bytes,
                                     const SystemCalls& calls) {
  std::string error;
  auto temp = createTemporary(path, error);
  if (temp && append(*temp, bytes, error) && flushAndClose(*temp, calls, error)) return temp->path;
  if (temp) discard(*temp);
  log::error("AtomicFile: {}", error);
  return std::nullopt;
}

bool renameOver(Temporary& temp, const std::string& path, const SystemCalls& calls,
                std::string& error) {
  if (::rename(temp.path.c_str(), path.c_str()) != 0) {
    error = fmt::format("Cannot replace {}: {}", path, std::strerror(errno));
    discard(temp);
    return false;
  }
  temp.path.clear();
  // The new file is in place; a failed folder flush means it may not survive a power cut,
  // which is still a failed write for the caller.
  if (!syncFolder(folderOf(path), calls)) {
    error = fmt::format("Cannot flush the folder of {}", path);
    return false;
  }
  return true;
}

}  // namespace

// The temporary file is named after the writing process and made unique
// ("<path>.tmp-<pid>-XXXXXX"): one left by a process that died mid-write can be told from one
// still being written, and two writes of one path in the same process (a retried download
// while the aborted one cleans up) never share a file.
std::optional<Temporary> createTemporary(const std::string& path, std::string& error) {
  std::string pattern = path + std::string(kTempInfix) + std::to_string(::getpid()) + "-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = fmt::format("Cannot create {}: {}", pattern, std::strerror(errno));
    return std::nullopt;
  }
  // mkostemp makes the file private; what replaces the target is ordinary data.
  ::fchmod(fd, 0644);
  return Temporary{fd, name.data()};
}

bool append(Temporary& temp, std::string_view bytes, std::string& error) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(temp.fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = fmt::format("Cannot write {}: {}", temp.path, std::strerror(errno));
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool commit(Temporary& temp, const std::string& path, std::string& error) {
  if (temp.fd >= 0 && !flushAndClose(temp, {}, error)) {
    discard(temp);
    return false;
  }
  return renameOver(temp, path, {}, error);
}

void discard(Temporary& temp) {
  if (temp.fd >= 0) {
    ::close(temp.fd);
    temp.fd = -1;
  }
  if (!temp.path.empty()) {
    ::unlink(temp.path.c_str());
    temp.path.clear();
  }
}

bool write(const std::string& path, std::string_view bytes, const SystemCalls& calls) {
  auto temp = writeTemp(path, bytes, calls);
  if (!temp) return false;
  Temporary closed{-1, *temp};
  std::string error;
  if (!renameOver(closed, path, calls, error)) {
    log::error("AtomicFile: {}", error);
    return false;
  }
  return true;
}

std::optional<std::string> writeTemporaryOnly(const std::string& path, std::string_view bytes) {
  return writeTemp(path, bytes, {});
}

int removeStaleTemporaries(const std::string& path) {
  const std::string prefix = std::filesystem::path(path).filename().string() + std::string(kTempInfix);
  std::error_code ec;
  std::filesystem::directory_iterator it(folderOf(path), ec), end;
  int removed = 0;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    auto pid = writerOf(name, prefix);
    if (!pid || processIsRunning(*pid)) continue;
    std::error_code removeError;
    if (std::filesystem::remove(it->path(), removeError)) {
      log::info("AtomicFile: removed {}, left by an interrupted write", it->path().string());
      ++removed;
    } else if (removeError) {
      log::warn("AtomicFile: cannot remove {}: {}", it->path().string(), removeError.message());
    }
  }
  return removed;
}

std::optional<std::string> read(const std::string& path) {
  // A folder opens like a file and reads as empty; it is no file to read.
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

std::string setAside(const std::string& path, std::string_view tag) {
  for (int n = 1; n < 1000; ++n) {
    std::string target = path + "." + std::string(tag) + "-" + std::to_string(n);
    std::error_code ec;
    if (std::filesystem::exists(target, ec) || ec) continue;
    if (::rename(path.c_str(), target.c_str()) == 0) return target;
    log::error("AtomicFile: cannot move {} aside: {}", path, std::strerror(errno));
    return "";
  }
  log::error("AtomicFile: cannot move {} aside: too many files set aside already", path);
  return "";
}

}  // namespace engine::atomic_file
