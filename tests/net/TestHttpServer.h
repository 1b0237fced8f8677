#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the web request tests. It binds port 0, serves
// each connection on its own thread from a table of canned responses, closes every
// connection after one answer, and stops by itself after `lifetime` even if a test hangs.
#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace zorvik_test {

struct CannedResponse {
  int status = 200;
  std::string reason = "OK";
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // Off: no Content-Length; the body ends when the connection closes.
  bool sendContentLength = true;
  // On: read the request, then say nothing until the server stops.
  bool silent = false;
};

class TestHttpServer {
 public:
  explicit TestHttpServer(std::chrono::milliseconds lifetime = std::chrono::seconds(20));
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  // Paths are matched without their query string; unknown paths answer 404.
  void route(std::string path, CannedResponse response);
  int port() const { return port_; }
  std::string url(std::string_view pathAndQuery) const;
  // The request lines and headers received so far, oldest first.
  std::vector<std::string> requests() const;

 private:
  void acceptLoop();
  void serve(int fd);
  bool stopping() const;

  int listenFd_ = -1;
  int port_ = 0;
  std::chrono::steady_clock::time_point deadline_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::map<std::string, CannedResponse> routes_;
  std::vector<std::string> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

// A port on 127.0.0.1 that refuses connections: bound but never listening, and held for
// as long as the object lives so nothing else can take it.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return port_; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

}  // namespace zorvik_test
