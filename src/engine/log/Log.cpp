/*
 * Sends log lines to stderr and an optional rotating file, and keeps copies in memory for captures
 * and an on-screen list. One State, built on first use, holds everything, and the public functions
 * lock its mutex before touching it. A message passes through write, which counts and captures it
 * first, then applies the minimum level, folds repeats and finally hands it to emit.
 */
#include "engine/log/Log.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <mutex>

namespace engine::log {
namespace {

// The loggers are spdlog's single-threaded kind (_st), so this mutex is what keeps two threads
// from writing to a sink at once.
struct State {
  std::mutex mutex;
  std::shared_ptr<spdlog::logger> console;
  std::shared_ptr<spdlog::logger> file;
  Level minimum = Level::Info;
  bool stderrEnabled = true;
  bool capturing = false;
  std::vector<Entry> capture;
  std::deque<Entry> recent;
  int errors = 0;
  // The last line that went to the sinks, and how often it came again since.
  bool hasLast = false;
  Level lastLevel = Level::Info;
  std::string lastMessage;
  std::size_t repeats = 0;

  State() {
    console = spdlog::stderr_color_st("zorvik");
    console->set_pattern("%^[%L]%$ %v");
    // The loggers accept everything, which leaves the decision about levels to write alone; a
    // stricter level here would drop lines that minimum lets through.
    console->set_level(spdlog::level::trace);
    // An unset variable or any other text leaves the default, Info.
    if (const char* env = std::getenv("ZORVIK_LOG")) {
      std::string_view v(env);
      if (v == "debug") minimum = Level::Debug;
      if (v == "warn") minimum = Level::Warn;
      if (v == "error") minimum = Level::Error;
    }
  }
};

State& state() {
  static State s;
  return s;
}

spdlog::level::level_enum toSpd(Level l) {
  switch (l) {
    case Level::Debug:
      return spdlog::level::debug;
    case Level::Info:
      return spdlog::level::info;
    case Level::Warn:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
  }
  return spdlog::level::info;
}

// The caller must hold the mutex. The file is null while none is open.
void emit(State& s, Level level, std::string_view message) {
  if (s.stderrEnabled) s.console->log(toSpd(level), message);
  if (s.file) s.file->log(toSpd(level), message);
}

// Clears the count after reporting it, so each note covers only the repeats since the one before.
// It must run before lastLevel changes, as the note is written at the level of the repeated line.
void noteRepeats(State& s) {
  if (s.repeats == 0) return;
  emit(s, s.lastLevel, fmt::format("(the line before was repeated {} more times)", s.repeats));
  s.repeats = 0;
}

}  // namespace

void write(Level level, std::string_view message) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Counting and capturing come before the level check, so with a minimum of Warn an Info line is
  // still captured though it is not printed.
  if (level == Level::Error) ++s.errors;
  if (s.capturing) s.capture.push_back({level, std::string(message)});
  if (level < s.minimum) return;
  if (s.hasLast && level == s.lastLevel && message == s.lastMessage) {
    // The first line is printed and not counted; the 10001st identical one brings repeats to
    // 10000, prints the note and starts again from 0.
    if (++s.repeats == kRepeatsPerNote) noteRepeats(s);
    return;
  }
  noteRepeats(s);
  constexpr std::size_t kRecentKept = 32;
  if (s.recent.size() == kRecentKept) s.recent.pop_front();
  s.recent.push_back({level, std::string(message)});
  emit(s, level, message);
  s.hasLast = true;
  s.lastLevel = level;
  s.lastMessage.assign(message);
}

void setMinimumLevel(Level level) {
  std::lock_guard lock(state().mutex);
  state().minimum = level;
}

void openFile(const std::string& path, std::size_t maxBytes, std::size_t keptFiles) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // The pending count belongs to the old file, so it is written before the switch. Forgetting the
  // last line then makes the next one appear in full in the new file, even if it is the same text.
  noteRepeats(s);
  s.hasLast = false;
  if (s.file) {
    s.file->flush();
    // spdlog keeps loggers by name and throws when a name is registered twice, so the old one must
    // go before the name is used again.
    spdlog::drop("zorvik-file");
    s.file.reset();
  }
  if (path.empty()) return;
  try {
    s.file = spdlog::rotating_logger_st("zorvik-file", path, maxBytes, keptFiles);
    s.file->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
    s.file->set_level(spdlog::level::trace);
    s.file->flush_on(spdlog::level::warn);
  } catch (const spdlog::spdlog_ex& e) {
    // Goes straight to the console logger, because write would lock the mutex already held here.
    s.console->error("log: cannot open log file {}: {}", path, e.what());
  }
}

void setStderrEnabled(bool enabled) {
  std::lock_guard lock(state().mutex);
  state().stderrEnabled = enabled;
}

void startCapture() {
  std::lock_guard lock(state().mutex);
  state().capturing = true;
  state().capture.clear();
}

std::vector<Entry> stopCapture() {
  std::lock_guard lock(state().mutex);
  state().capturing = false;
  return std::move(state().capture);
}

std::vector<Entry> captured() {
  std::lock_guard lock(state().mutex);
  return state().capture;
}

std::vector<Entry> recent(std::size_t count) {
  std::lock_guard lock(state().mutex);
  const auto& all = state().recent;
  // Asking for more than is kept returns all there is; without the limit the start iterator would
  // fall before the beginning.
  const std::size_t n = std::min(count, all.size());
  return std::vector<Entry>(all.end() - static_cast<std::ptrdiff_t>(n), all.end());
}

int errorCount() {
  std::lock_guard lock(state().mutex);
  return state().errors;
}

}  // namespace engine::log
