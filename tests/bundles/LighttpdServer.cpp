/*
 * Runs a real lighttpd as a child process on a free loopback port for the lifetime of one object.
 * Construction makes a private work folder for the configuration and logs, then starts the server
 * and waits until it accepts connections. If it does not start, the reason is kept as an error
 * text. Destruction ends the process before the folder is deleted.
 */
#include "bundles/LighttpdServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace zorvik_test {
namespace {

// Binding to port 0 lets the kernel choose a free port, and getsockname() tells which. The socket
// is closed again so that lighttpd can take the port. Returns 0 if either step fails.
int freePort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof addr;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);
  return port;
}

bool accepts(int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  ::close(fd);
  return ok;
}

}  // namespace

LighttpdServer::LighttpdServer(std::string documentRoot) {
  static int counter = 0;
  work_ = (std::filesystem::temp_directory_path() /
           ("zorvik-lighttpd-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
              .string();
  std::filesystem::create_directories(work_);
  // Another process may take the free port between the look and the start: try again.
  for (int attempt = 0; attempt < 3 && !running(); ++attempt) start(documentRoot);
}

LighttpdServer::~LighttpdServer() {
  // The server has its logs in the work folder, so it must have ended before the folder goes. The
  // error code overload keeps a failed removal from throwing in a destructor.
  stop();
  std::error_code ec;
  std::filesystem::remove_all(work_, ec);
}

bool LighttpdServer::start(const std::string& documentRoot) {
  port_ = freePort();
  const std::string conf = work_ + "/lighttpd.conf";
  // The temporary stream closes at the end of this statement, so the configuration is complete on
  // disk before the server reads it.
  std::ofstream(conf) << "server.document-root = \"" << documentRoot << "\"\n"
                      << "server.bind = \"127.0.0.1\"\n"
                      << "server.port = " << port_ << "\n"
                      << "server.errorlog = \"" << work_ << "/error.log\"\n"
                      << "server.modules = (\"mod_accesslog\")\n"
                      << "accesslog.filename = \"" << work_ << "/access.log\"\n"
                      << "accesslog.format = \"%r %s %{User-Agent}i\"\n"
                      << "mimetype.assign = (\"\" => \"application/octet-stream\")\n";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const std::string out = work_ + "/stdout.log";
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
  // Comes after descriptor 1 has been pointed at the file, so that error output lands in the same
  // log and can be quoted when the start fails.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // -D keeps lighttpd in the foreground, so the spawned pid is the server itself and can be waited
  // for and signalled.
  const char* argv[] = {"lighttpd", "-D", "-f", conf.c_str(), nullptr};
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, "lighttpd", &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    error_ = "cannot start lighttpd (is it installed? scripts/install-deps adds it)";
    return false;
  }
  // Up to 5 s for the server to listen: setting up, not a measurement.
  for (int i = 0; i < 200; ++i) {
    int status = 0;
    // Looked at before the port, because another process holding that port would accept a
    // connection too. A match also reaps the child, so nothing is left to kill.
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      std::ifstream log(out);
      std::stringstream s;
      s << log.rdbuf();
      error_ = "lighttpd exited at start: " + s.str();
      return false;
    }
    if (accepts(port_)) {
      pid_ = pid;
      return true;
    }
    ::poll(nullptr, 0, 25);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
  error_ = "lighttpd did not listen on its port";
  return false;
}

// Waiting after the signal means the server has really ended when this returns. The pid is then
// reset, so a second call does nothing.
void LighttpdServer::stop() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  ::waitpid(pid_, nullptr, 0);
  pid_ = -1;
}

std::string LighttpdServer::baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

// Reads the log afresh on each call, one string per logged request: request line, status and user
// agent.
std::vector<std::string> LighttpdServer::requests() const {
  std::vector<std::string> lines;
  std::ifstream log(work_ + "/access.log");
  for (std::string line; std::getline(log, line);) lines.push_back(line);
  return lines;
}

}  // namespace zorvik_test
