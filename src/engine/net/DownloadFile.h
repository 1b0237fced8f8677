#pragma once
// The destination of a download: bytes stream into a temporary file in the target's own
// folder, which replaces the target only on commit, as storage/AtomicFile replaces files.
// Destroying an uncommitted DownloadFile removes the temporary file, so a failed or
// aborted download never touches the file that was there.
#include <cstddef>
#include <string>

#include "engine/storage/AtomicFile.h"

namespace engine {

class DownloadFile {
 public:
  explicit DownloadFile(std::string target);
  ~DownloadFile();
  DownloadFile(const DownloadFile&) = delete;
  DownloadFile& operator=(const DownloadFile&) = delete;

  // Creates the temporary file; false with `error` set when it cannot be made.
  bool open(std::string& error);
  bool write(const char* data, std::size_t size, std::string& error);
  // Moves the finished bytes into place; false with `error` set (the target is untouched).
  bool commit(std::string& error);

  const std::string& target() const { return target_; }
  const std::string& temporaryPath() const { return temp_.path; }

 private:
  void discard();

  std::string target_;
  atomic_file::Temporary temp_;
};

}  // namespace engine
