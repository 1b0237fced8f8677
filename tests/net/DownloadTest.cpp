// Downloads to a file: the file is replaced whole on success and left alone otherwise,
// and no temporary file is left behind either way.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/net/WebAddress.h"
#include "engine/net/WebRequests.h"
#include "net/NetFixture.h"
#include "net/TestHttpServer.h"

namespace {

using namespace engine;
using zorvik_test::CannedResponse;
using zorvik_test::NetFixture;
using zorvik_test::TempFolder;
using zorvik_test::TestHttpServer;

// A file that cannot be opened reads as an empty string, so a lost target still fails the
// comparison with its old contents.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream is closed at the end of the statement, so the bytes can be read back as
// soon as this returns.
void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Each test starts with old contents in the target, which tells a replaced file from an untouched
// one. The target is also the folder's only entry, so a count of 1 means nothing else was left
// there.
class Download : public ::testing::Test {
 protected:
  void SetUp() override {
    server.route("/bundle", {200, "OK", {}, std::string(300000, 'n')});
    CannedResponse silent;
    silent.silent = true;
    server.route("/silent", silent);
    writeFile(target, "old good bundle");
  }
  // Runs frames until the request is done, so callers can check the result straight away. With
  // maxBody at 0 the 300000-byte bundle passes, so 0 sets no limit.
  std::shared_ptr<WebRequest> download(const std::string& path, double timeout = 5,
                                       std::int64_t maxBody = 0) {
    WebRequestDef def;
    def.url = server.url(path);
    def.timeoutSeconds = timeout;
    def.downloadPath = target;
    def.maxBodyBytes = maxBody;
    auto r = fx.net->send(def);
    EXPECT_TRUE(fx.runUntilDone(r));
    return r;
  }

  NetFixture fx;
  TestHttpServer server;
  TempFolder folder;
  // Must stay below folder, which its initializer uses.
  std::string target = folder.file("start_1.bundle");
};

TEST_F(Download, SuccessReplacesTheFileWhole) {
  auto r = download("/bundle");
  ASSERT_EQ(r->result(), WebResult::Success) << r->error();
  EXPECT_EQ(readFile(target), std::string(300000, 'n'));
  EXPECT_TRUE(r->body().empty()) << "the bytes went to the file, not to memory";
  EXPECT_EQ(r->bytesReceived(), 300000);
  EXPECT_FLOAT_EQ(r->progress(), 1.0f);
  EXPECT_EQ(folder.entryCount(), 1) << "no temporary file left";
}

TEST_F(Download, FailuresLeaveTheOldFileAndNoTemporaryFile) {
  struct Case {
    const char* path;
    double timeout;
    std::int64_t maxBody;
    WebResult result;
  };
  // Three ways to fail: a path with no route, a server that does not answer within 0.3 seconds,
  // and a 300000-byte body against a limit of 1000.
  for (const Case& c :
       {Case{"/missing", 5, 0, WebResult::ProtocolError}, Case{"/silent", 0.3, 0, WebResult::Timeout},
        Case{"/bundle", 5, 1000, WebResult::DataProcessingError}}) {
    auto r = download(c.path, c.timeout, c.maxBody);
    EXPECT_EQ(r->result(), c.result) << c.path << ": " << r->error();
    EXPECT_EQ(readFile(target), "old good bundle") << c.path;
    EXPECT_EQ(folder.entryCount(), 1) << c.path;
  }
}

TEST_F(Download, AbortLeavesTheOldFileAndNoTemporaryFile) {
  WebRequestDef def;
  def.url = server.url("/silent");
  // Far longer than the test takes, so that the abort and not the timeout ends the request.
  def.timeoutSeconds = 30;
  def.downloadPath = target;
  auto r = fx.net->send(def);
  fx.engine->runFrames(2);
  EXPECT_EQ(folder.entryCount(), 2) << "the temporary file sits next to the target while the request runs";
  r->abort();
  fx.engine->runFrame();
  EXPECT_EQ(readFile(target), "old good bundle");
  EXPECT_EQ(folder.entryCount(), 1);
}

TEST_F(Download, MissingFolderFailsAtOnceWithAClearError) {
  WebRequestDef def;
  def.url = server.url("/bundle");
  def.downloadPath = folder.file("no-such-folder/x.bundle");
  auto r = fx.net->send(def);
  // No frame has run since send, so the request must already be finished when send returns.
  EXPECT_TRUE(r->isDone());
  EXPECT_EQ(r->result(), WebResult::DataProcessingError);
  EXPECT_NE(r->error().find("no-such-folder/x.bundle"), std::string::npos) << r->error();
}

TEST_F(Download, CopiesALocalFile) {
  const std::string source = folder.file("source.bin");
  // The length is needed because the data starts with a zero byte, where a plain C string would
  // end: 3 control bytes and 6 letters make 9.
  writeFile(source, std::string("\0\1\2binary", 9));
  WebRequestDef def;
  def.url = web_address::fromFilePath(source);
  def.downloadPath = target;
  // Needs no frames from the fixture's engine: the result is ready on return.
  auto r = WebRequests::fetchNow(def);
  ASSERT_EQ(r->result(), WebResult::Success) << r->error();
  EXPECT_EQ(readFile(target), std::string("\0\1\2binary", 9));
}

}  // namespace
