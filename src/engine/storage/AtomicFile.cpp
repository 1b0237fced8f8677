#include "engine/storage/AtomicFile.h"

#include "engine/log/Log.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::atomic_file {
namespace {

constexpr std::string_view kTempInfix = ".tmp-";

std::string folderOf(const std::string& path) {
  auto parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

int callFsync(const SystemCalls& calls, int fd) { return calls.fsync ? calls.fsync(fd) : ::fsync(fd); }
int callClose(const SystemCalls& calls, int fd) { return calls.close ? calls.close(fd) : ::close(fd); }

bool writeAll(int fd, std::string_view bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

std::optional<std::string> writeTemp(const std::string& path, std::string_view bytes,
                                     const SystemCalls& calls) {
  std::string temp = path + std::string(kTempInfix) + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::error("AtomicFile: cannot create {}: {}", temp, std::strerror(errno));
    return std::nullopt;
  }
  bool ok = writeAll(fd, bytes) && callFsync(calls, fd) == 0;
  int savedErrno = errno;
  // A failed close can be the first report of a failed write (on some file systems the
  // data only leaves at close), so it fails the save like a failed write does.
  if (callClose(calls, fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    log::error("AtomicFile: cannot write {}: {}", temp, std::strerror(savedErrno));
    ::unlink(temp.c_str());
    return std::nullopt;
  }
  return temp;
}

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
std::optional<pid_t> writerOf(std::string_view name, std::string_view prefix) {
  if (!name.starts_with(prefix)) return std::nullopt;
  std::string_view digits = name.substr(prefix.size());
  pid_t pid = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
  if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size() || pid <= 0)
    return std::nullopt;
  return pid;
}

bool processIsRunning(pid_t pid) {
  if (pid == ::getpid()) return true;
  // EPERM: it runs, under another user.
  return ::kill(pid, 0) == 0 || errno == EPERM;
}

}  // namespace

bool write(const std::string& path, std::string_view bytes, const SystemCalls& calls) {
  auto temp = writeTemp(path, bytes, calls);
  if (!temp) return false;
  if (::rename(temp->c_str(), path.c_str()) != 0) {
    log::error("AtomicFile: cannot replace {}: {}", path, std::strerror(errno));
    ::unlink(temp->c_str());
    return false;
  }
  return syncFolder(folderOf(path), calls);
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
