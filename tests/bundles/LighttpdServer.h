#pragma once
// Debian's lighttpd serving one folder on 127.0.0.1, started by the test on a free port
// with a generated configuration and stopped when the object goes. It answers GET, HEAD
// and byte ranges like any static web server.
#include <string>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace zorvik_test {

class LighttpdServer {
 public:
  explicit LighttpdServer(std::string documentRoot);
  ~LighttpdServer();
  LighttpdServer(const LighttpdServer&) = delete;
  LighttpdServer& operator=(const LighttpdServer&) = delete;

  // False, with error() saying why, when the server could not be started.
  bool running() const { return pid_ > 0; }
  const std::string& error() const { return error_; }
  void stop();

  int port() const { return port_; }
  // "http://127.0.0.1:<port>/", ending with a slash like the catalogue's base addresses.
  std::string baseUrl() const;
  // The access log's lines: request line, status and user agent ("GET /chapter_1
  // HTTP/1.1 200 Mozilla/5.0 ..."). Complete once stopped: lighttpd writes it in batches.
  std::vector<std::string> requests() const;

 private:
  bool start(const std::string& documentRoot);

  std::string work_;
  pid_t pid_ = -1;
  int port_ = 0;
  std::string error_;
};

}  // namespace zorvik_test
