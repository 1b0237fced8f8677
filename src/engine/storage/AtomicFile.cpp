#include "engine/storage/AtomicFile.h"

#include "engine/log/Log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine::atomic_file {
namespace {

std::string folderOf(const std::string& path) {
  auto parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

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

std::optional<std::string> writeTemp(const std::string& path, std::string_view bytes) {
  std::string temp = path + ".tmp-" + std::to_string(::getpid());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::error("AtomicFile: cannot create {}: {}", temp, std::strerror(errno));
    return std::nullopt;
  }
  bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
  int savedErrno = errno;
  ::close(fd);
  if (!ok) {
    log::error("AtomicFile: cannot write {}: {}", temp, std::strerror(savedErrno));
    ::unlink(temp.c_str());
    return std::nullopt;
  }
  return temp;
}

void syncFolder(const std::string& folder) {
  int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return;
  ::fsync(dfd);
  ::close(dfd);
}

}  // namespace

bool write(const std::string& path, std::string_view bytes) {
  auto temp = writeTemp(path, bytes);
  if (!temp) return false;
  if (::rename(temp->c_str(), path.c_str()) != 0) {
    log::error("AtomicFile: cannot replace {}: {}", path, std::strerror(errno));
    ::unlink(temp->c_str());
    return false;
  }
  syncFolder(folderOf(path));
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
