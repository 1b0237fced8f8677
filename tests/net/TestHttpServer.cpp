#include "net/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace zorvik_test {
namespace {

constexpr int kTickMs = 20;
constexpr std::size_t kMaxRequestBytes = 16 * 1024;

int boundSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) throw std::runtime_error("socket failed");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    throw std::runtime_error("bind failed");
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  port = ntohs(addr.sin_port);
  return fd;
}

bool sendAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

TestHttpServer::TestHttpServer(std::chrono::milliseconds lifetime)
    : deadline_(std::chrono::steady_clock::now() + lifetime) {
  listenFd_ = boundSocket(port_);
  if (::listen(listenFd_, 16) != 0) {
    ::close(listenFd_);
    throw std::runtime_error("listen failed");
  }
  acceptor_ = std::thread([this] { acceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  stop_ = true;
  acceptor_.join();
  for (std::thread& t : connections_) t.join();
  ::close(listenFd_);
}

void TestHttpServer::route(std::string path, CannedResponse response) {
  std::lock_guard lock(mutex_);
  routes_[std::move(path)] = std::move(response);
}

std::string TestHttpServer::url(std::string_view pathAndQuery) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(pathAndQuery);
}

std::vector<std::string> TestHttpServer::requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

bool TestHttpServer::stopping() const { return stop_ || std::chrono::steady_clock::now() >= deadline_; }

void TestHttpServer::acceptLoop() {
  while (!stopping()) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, kTickMs) <= 0) continue;
    const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd < 0) continue;
    // Only this thread adds connection threads; the destructor joins them after it.
    connections_.emplace_back([this, fd] { serve(fd); });
  }
}

void TestHttpServer::serve(int fd) {
  std::string request;
  while (!stopping() && request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kTickMs) <= 0) continue;
    char buffer[2048];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    if (n <= 0) break;
    request.append(buffer, static_cast<std::size_t>(n));
  }
  const auto headEnd = request.find("\r\n\r\n");
  if (headEnd == std::string::npos) {
    ::close(fd);
    return;
  }
  request.resize(headEnd);

  // "GET /path?query HTTP/1.1"
  const auto firstSpace = request.find(' ');
  const auto secondSpace = request.find(' ', firstSpace + 1);
  const std::string method = request.substr(0, firstSpace);
  std::string target = request.substr(firstSpace + 1, secondSpace - firstSpace - 1);
  const std::string path = target.substr(0, target.find('?'));

  CannedResponse response;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(request);
    auto it = routes_.find(path);
    if (it != routes_.end()) {
      response = it->second;
    } else {
      response.status = 404;
      response.reason = "Not Found";
      response.body = "no such page";
    }
  }

  if (response.silent) {
    while (!stopping()) ::poll(nullptr, 0, kTickMs);
    ::close(fd);
    return;
  }
  std::string out = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
  for (const auto& [name, value] : response.headers) out += name + ": " + value + "\r\n";
  if (response.sendContentLength) out += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
  out += "Connection: close\r\n\r\n";
  if (method != "HEAD") out += response.body;
  sendAll(fd, out);
  ::shutdown(fd, SHUT_WR);
  ::close(fd);
}

RefusingPort::RefusingPort() { fd_ = boundSocket(port_); }

RefusingPort::~RefusingPort() { ::close(fd_); }

}  // namespace zorvik_test
