#include "engine/net/DownloadFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <utility>
#include <vector>

#include <fmt/format.h>

namespace engine {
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

}  // namespace

DownloadFile::DownloadFile(std::string target) : target_(std::move(target)) {}

DownloadFile::~DownloadFile() { discard(); }

bool DownloadFile::open(std::string& error) {
  if (fd_ >= 0) return true;
  std::string pattern = target_ + ".part-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  fd_ = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error = fmt::format("Cannot create a temporary file next to {}: {}", target_, std::strerror(errno));
    return false;
  }
  temp_ = name.data();
  // mkostemp makes the file private; a downloaded file is ordinary data.
  ::fchmod(fd_, 0644);
  return true;
}

bool DownloadFile::write(const char* data, std::size_t size, std::string& error) {
  if (fd_ < 0) {
    error = fmt::format("Download file {} is not open", target_);
    return false;
  }
  std::size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd_, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = fmt::format("Cannot write {}: {}", temp_, std::strerror(errno));
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  return true;
}

bool DownloadFile::commit(std::string& error) {
  if (fd_ < 0 && !open(error)) return false;
  const bool synced = ::fsync(fd_) == 0;
  const int syncErrno = errno;
  const bool closed = ::close(fd_) == 0;
  fd_ = -1;
  if (!synced || !closed) {
    error = fmt::format("Cannot write {}: {}", temp_, std::strerror(synced ? errno : syncErrno));
    discard();
    return false;
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) {
    error = fmt::format("Cannot replace {}: {}", target_, std::strerror(errno));
    discard();
    return false;
  }
  temp_.clear();
  syncFolder(folderOf(target_));
  return true;
}

void DownloadFile::discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_.empty()) {
    ::unlink(temp_.c_str());
    temp_.clear();
  }
}

}  // namespace engine
