#pragma once
// The engine log: one process-wide sink pair (stderr and a size-capped file in the data
// folder).
// Everything below the game goes through these functions; tests can capture what was
// written to assert that a run stayed clean.
#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Debug, Info, Warn, Error };

void write(Level level, std::string_view message);

template <class... Args>
void debug(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::Debug, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void info(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::Info, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void warn(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::Warn, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void error(fmt::format_string<Args...> f, Args&&... args) {
  write(Level::Error, fmt::format(f, std::forward<Args>(args)...));
}

// Messages below this level are dropped (default Info; ZORVIK_LOG=debug lowers it).
void setMinimumLevel(Level level);
// Adds a log file (appended). An empty path closes the current file. The file never grows
// past `maxBytes`: when full it becomes "<name>.1<ext>" (the older ones shift up, the
// oldest of `keptFiles` is dropped) and a new one starts.
constexpr std::size_t kLogFileMaxBytes = 4 * 1024 * 1024;
constexpr std::size_t kLogFilesKept = 2;
void openFile(const std::string& path, std::size_t maxBytes = kLogFileMaxBytes,
              std::size_t keptFiles = kLogFilesKept);
// A line written again and again (the same level and text, one after another) goes to
// stderr and the file once, followed by a count of its repeats: once every this many, and
// when another line comes. Capture and errorCount() still see every one.
constexpr std::size_t kRepeatsPerNote = 10000;
// Silences stderr (tests that provoke errors on purpose keep their output readable).
void setStderrEnabled(bool enabled);

struct Entry {
  Level level;
  std::string message;
};

// Keeps every message written from now on until stopCapture(); capture is cheap and
// meant for tests and for the headless runner's "run clean" check.
void startCapture();
std::vector<Entry> stopCapture();
std::vector<Entry> captured();
int errorCount();  // errors written since the process started
// The last `count` messages at or above the minimum level, oldest first (at most 32 are
// kept), for an on-screen log.
std::vector<Entry> recent(std::size_t count);

}  // namespace engine::log
