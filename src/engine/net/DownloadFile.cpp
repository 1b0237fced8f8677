/*
 * Streams downloaded bytes into a temporary whose descriptor doubles as the open flag, so a second
 * open keeps the first file and a write before open fails.
 */
#include "engine/net/DownloadFile.h"

#include <utility>

#include <fmt/format.h>

#include "engine/storage/AtomicFile.h"

namespace engine {

DownloadFile::DownloadFile(std::string target) : target_(std::move(target)) {}

DownloadFile::~DownloadFile() { discard(); }

bool DownloadFile::open(std::string& error) {
  if (temp_.fd >= 0) return true;
  auto temp = atomic_file::createTemporary(target_, error);
  if (!temp) return false;
  temp_ = std::move(*temp);
  return true;
}

bool DownloadFile::write(const char* data, std::size_t size, std::string& error) {
  if (temp_.fd < 0) {
    error = fmt::format("Download file {} is not open", target_);
    return false;
  }
  return atomic_file::append(temp_, std::string_view(data, size), error);
}

bool DownloadFile::commit(std::string& error) {
  // When nothing was opened before, the temporary is created here, so a download of zero bytes
  // still yields a file.
  if (temp_.fd < 0 && !open(error)) return false;
  return atomic_file::commit(temp_, target_, error);
}

void DownloadFile::discard() { atomic_file::discard(temp_); }

}  // namespace engine
