#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::atomic_file {

// The flushing calls of write(), replaceable so a test can make them fail as a failing
// disk does. An empty one is the system call itself.
struct SystemCalls {
  std::function<int(int fd)> fsync;
  std::function<int(int fd)> close;
};

// Replaces `path` with `bytes` so that a crash at any moment leaves either the old
// file or the new one, never a half-written one: the bytes go to a temporary file in
// the same folder ("<path>.tmp-<pid>-XXXXXX"), which is flushed to disk and closed, renamed over
// the target, and the folder itself is flushed. Returns false (and logs why) when any
// step fails. A failure before the rename leaves the old file untouched; a failed folder
// flush comes after it, so the new file is in place but may not survive a power cut.
bool write(const std::string& path, std::string_view bytes, const SystemCalls& calls = {});

// The same replacement for bytes that arrive in pieces (a download): create the
// temporary file, append to it, then commit or discard it. Each step says what failed in
// `error` and returns false (or nothing); a failed commit removes the temporary file and
// leaves `path` untouched.
struct Temporary {
  int fd = -1;
  std::string path;
};
std::optional<Temporary> createTemporary(const std::string& path, std::string& error);
bool append(Temporary& temp, std::string_view bytes, std::string& error);
// Flushes and closes the temporary file, renames it over `path` and flushes the folder.
bool commit(Temporary& temp, const std::string& path, std::string& error);
// Closes and removes a temporary file that was not committed.
void discard(Temporary& temp);

// The test seam for the crash case: performs every step of write() up to, but not
// including, the rename, and returns the temporary file's path.
std::optional<std::string> writeTemporaryOnly(const std::string& path, std::string_view bytes);

// Removes the temporary files that writes of `path` left behind when their process died
// mid-write. A file whose process is still running (or whose name does not end in a
// process id) is left alone. Returns how many were removed.
int removeStaleTemporaries(const std::string& path);

// Reads a whole file; nothing when it does not exist, is a folder or cannot be read.
std::optional<std::string> read(const std::string& path);

// Moves a file out of the way (to "<path>.<tag>-<n>") so it is kept for a later look but
// no longer read. Returns the new name, or "" on failure.
std::string setAside(const std::string& path, std::string_view tag = "damaged");

}  // namespace engine::atomic_file
