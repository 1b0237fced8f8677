#include "engine/storage/AtomicFile.h"

#include "engine/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include <fmt/format.h>

namespace engine::atomic_file {
namespace {

std::string folderOf(const std::string& path) {
  auto parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

void syncFolder(const std::string& folder) {
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  ::fsync(dfd);
  ::close(dfd);
}

// Flushes the temporary file to disk and closes it.
bool flushAndClose(Temporary& temp, std::string& error) {
  const bool synced = ::fsync(temp.fd) == 0;
  const int syncErrno = errno;
  const bool closed = ::close(temp.fd) == 0;
  temp.fd = -1;
  if (synced && closed) return true;
  error = fmt::format("Cannot write {}: {}", temp.path, std::strerror(synced ? errno : syncErrno));
  return false;
}

// Everything up to the rename.
std::optional<std::string> writeTemp(const std::string& path, std::string_view bytes) {
  std::string error;
  auto temp = createTemporary(path, error);
  if (temp && append(*temp, bytes, error) && flushAndClose(*temp, error)) return temp->path;
  if (temp) discard(*temp);
  log::error("AtomicFile: {}", error);
  return std::nullopt;
}

}  // namespace

std::optional<Temporary> createTemporary(const std::string& path, std::string& error) {
  std::string pattern = path + ".tmp-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) {
    error = fmt::format("Cannot create a temporary file next to {}: {}", path, std::strerror(errno));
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
  if (temp.fd >= 0 && !flushAndClose(temp, error)) {
    discard(temp);
    return false;
  }
  if (::rename(temp.path.c_str(), path.c_str()) != 0) {
    error = fmt::format("Cannot replace {}: {}", path, std::strerror(errno));
    discard(temp);
    return false;
  }
  temp.path.clear();
  syncFolder(folderOf(path));
  return true;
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

bool write(const std::string& path, std::string_view bytes) {
  auto temp = writeTemp(path, bytes);
  if (!temp) return false;
  Temporary closed{-1, *temp};
  std::string error;
  if (!commit(closed, path, error)) {
    log::error("AtomicFile: {}", error);
    return false;
  }
  return true;
}

std::optional<std::string> writeTemporaryOnly(const std::string& path, std::string_view bytes) {
  return writeTemp(path, bytes);
}

std::optional<std::string> read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

std::string setAside(const std::string& path) {
  for (int n = 1; n < 1000; ++n) {
    std::string target = path + ".damaged-" + std::to_string(n);
    if (std::filesystem::exists(target)) continue;
    if (::rename(path.c_str(), target.c_str()) == 0) return target;
    log::error("AtomicFile: cannot move {} aside: {}", path, std::strerror(errno));
    return "";
  }
  return "";
}

}  // namespace engine::atomic_file
