// Common services: sizes, chapters, reference ids, the routine with a result, and the
// file size asked of a real HTTP server on 127.0.0.1.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "GameFixture.h"
#include "engine/net/WebRequests.h"
#include "zorvik/core/CoroutineWithDataClass.h"

namespace zorvik_test {
namespace {

// Checks small helpers against tables of inputs and results, and the file size query against real
// sockets. LocalHttpServer answers from its own thread with a fixed reply, while FileSizeTest runs
// engine frames until the query's routine has a result. The two meet only through the URL, so a
// server has to live until fileSize() returns.
TEST(CommonMethods, HumanReadableSize) {
  // 1331 / 1024 is 1.2998, shown as 1.3. INT64_MIN has no positive counterpart in 64 bits, so a
  // plain negation would overflow; INT64_MAX lies just under 8 EB and rounds up to it.
  const std::pair<std::int64_t, const char*> cases[] = {
      {0, "0B"},       {500, "500B"},        {1023, "1023B"},    {1024, "1KB"},
      {1536, "1.5KB"}, {1024 * 1024, "1MB"}, {-2048, "-2KB"},    {1280, "1.2KB"},  // 1.25 to the even digit
      {1331, "1.3KB"}, {INT64_MIN, "-8EB"},  {INT64_MAX, "8EB"},
  };
  for (const auto& [size, text] : cases) EXPECT_EQ(CommonMethodsClass::humanReadableSize(size), text) << size;
}

TEST(CommonMethods, ChapterOfALevel) {
  // Ten levels to a chapter: 10 is still in chapter 1 and 11 opens chapter 2. Levels outside 1 to
  // 50 fall back to chapter 1.
  const std::pair<int, int> cases[] = {{0, 1},  {1, 1},  {10, 1}, {11, 2}, {20, 2}, {21, 3},
                                       {31, 4}, {41, 5}, {50, 5}, {51, 1}, {-3, 1}};
  for (const auto& [level, chapter] : cases)
    EXPECT_EQ(CommonMethodsClass::GetChapterNum(level), chapter) << level;
}

TEST(CommonMethods, ReferenceIdTakesThreeRunsAndCopesWithShortIds) {
  // The runs are four characters from positions 0, 7 and 14. With 16 characters the last run is
  // cut to "ef"; with 5 the later runs vanish together with their hyphens.
  const std::pair<const char*, const char*> cases[] = {
      {"0123456789abcdefghij", "0123-789a-efgh"},
      {"0123456789abcdef", "0123-789a-ef"},
      {"01234", "0123"},
      {"", ""},
  };
  for (const auto& [id, ref] : cases) EXPECT_EQ(CommonMethodsClass::referenceIdOf(id), ref) << id;
}

// A one-connection-at-a-time HTTP server on 127.0.0.1 that answers every request with
// `reply` (or never, when it is empty). It stops when the test ends.
class LocalHttpServer {
 public:
  explicit LocalHttpServer(std::string reply) : reply_(std::move(reply)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which is read back below for url().
    addr.sin_port = 0;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd_, 4);
    socklen_t len = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    // Started once the socket listens, so the thread finds it ready to accept.
    thread_ = std::thread([this] { serve(); });
  }
  ~LocalHttpServer() {
    stop_ = true;
    // Joined before the socket is closed, so the thread does not poll a closed descriptor.
    thread_.join();
    ::close(fd_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/zorvik/start.bundle"; }

 private:
  void serve() {
    std::vector<int> held;
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // Waits 20 ms at a time; a bare accept could block for good and the destructor's join with
      // it.
      if (::poll(&p, 1, 20) <= 0) continue;
      const int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      char buffer[4096];
      (void)::recv(client, buffer, sizeof buffer, 0);
      if (reply_.empty()) {
        held.push_back(client);  // says nothing until the test ends
        continue;
      }
      (void)::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
      ::close(client);
    }
    for (int c : held) ::close(c);
  }

  std::string reply_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

class FileSizeTest : public GameFixture {
 protected:
  std::int64_t fileSize(const std::string& url) {
    auto* requests = &engine_->addSystem(std::make_unique<engine::WebRequests>(*engine_));
    CoroutineWithDataClass sizeQuery(manager(), CommonMethodsClass::GetFileSize(url));
    // Real time, since the sockets do not follow a virtual clock; 15 s leaves room for the
    // five-second timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (!sizeQuery.done() && std::chrono::steady_clock::now() < deadline) {
      requests->waitForActivity(0.05);
      engine_->runFrame();
    }
    EXPECT_TRUE(sizeQuery.done());
    const std::int64_t* size = sizeQuery.resultAs<std::int64_t>();
    // -2 marks a missing result, apart from the -1 of a failed query.
    return size ? *size : -2;
  }
};

TEST_F(FileSizeTest, SizeFromContentLength) {
  LocalHttpServer server("HTTP/1.1 200 OK\r\nContent-Length: 73400320\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(fileSize(server.url()), 73400320);
}

TEST_F(FileSizeTest, NotFoundGivesMinusOne) {
  LocalHttpServer server("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  EXPECT_EQ(fileSize(server.url()), -1);
}

TEST_F(FileSizeTest, NoContentLengthGivesZero) {
  LocalHttpServer server("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
  // Zero, not -1: the request succeeded but the size is unknown.
  EXPECT_EQ(fileSize(server.url()), 0);
}

TEST_F(FileSizeTest, NoAnswerWithinFiveSecondsGivesMinusOne) {
  LocalHttpServer server("");
  EXPECT_EQ(fileSize(server.url()), -1);
}

}  // namespace
}  // namespace zorvik_test
