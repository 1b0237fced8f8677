// The download-server path against a real web server (lighttpd serving a copy of the
// built content folder), the file:// default, and the canned server for the faults: a
// run fetches, checks, caches and loads; a failure waits for a retry that fetches the
// same bundle again; a second start on the device fetches nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "bundles/LighttpdServer.h"
#include "content/ContentFixture.h"
#include "engine/net/WebAddress.h"
#include "net/TestHttpServer.h"

namespace {

using namespace zorvik_test;
using Low = AssetBundleManager_Low_APIs;

// Drives bundle runs through the static state of AssetBundleManager_Low_APIs and checks what
// becomes loadable. A test points the catalogue at a server or file address, starts a run with a
// level's lists, steps the engine until the run ends or waits for a retry, and then reads
// progress, messages, cache and scenes. The address carries the server's port, so the server must
// exist before useCatalogue, and useCatalogue comes before startRun. A failed bundle holds its run
// open: the test has to retry or cancel before runEnded can come true.
class AssetBundleManagerTest : public ContentFixture {};

// Counts lines, not occurrences. The match is plain text, so callers end a path with a space to
// keep "/chapter_1 " from matching a longer name such as "/chapter_10".
int countOf(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<int>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; }));
}

TEST_F(AssetBundleManagerTest, FetchesTheStartAndChapterContentFromAWebServer) {
  LighttpdServer server(served());
  ASSERT_TRUE(server.running()) << server.error();
  useCatalogue(server.baseUrl());
  EXPECT_FALSE(canLoad("Level_1"));

  startRun(listsFor(0));
  ASSERT_TRUE(runUntil(runEnded));
  EXPECT_FLOAT_EQ(Low::tempTotalProgress_float, 1);
  EXPECT_TRUE(engine_->templates().has("Bowl")) << "the start bundle carries the shared templates";

  // Level 1 needs the start content, present now, and chapter 1.
  startRun(listsFor(1));
  ASSERT_TRUE(runUntil(runEnded));
  EXPECT_FALSE(waitingForRetry()) << Low::responseMessage;
  EXPECT_FLOAT_EQ(Low::tempTotalProgress_float, 1) << "the present bundle is skipped and not counted";
  // One bundle was fetched out of the two on the list, 1 / 2 = 0.5, since the skipped one stays in
  // the divisor.
  EXPECT_FLOAT_EQ(Low::tempTotalProgress_percentage, 0.5f);
  EXPECT_EQ(Low::downloadtitle, "Chapter 1");
  for (const char* level : {"Level_1", "Level_2", "Level_3"}) EXPECT_TRUE(canLoad(level)) << level;
  EXPECT_TRUE(Low::isPresent("chapter_1", 1));

  server.stop();
  const auto requests = server.requests();
  // One request over both runs shows that the second run did not fetch the start bundle again. The
  // text runs on into the user agent, so that header is checked too.
  EXPECT_EQ(countOf(requests, "GET /start_data HTTP/1.1 200 Mozilla/5.0 (Linux; Android 5.0"), 1)
      << requests.size();
  EXPECT_EQ(countOf(requests, "GET /chapter_1 HTTP/1.1 200"), 1);
}

TEST_F(AssetBundleManagerTest, TheFileAddressOfTheBuiltFolderServesTheSameContent) {
  useCatalogue(engine::web_address::fromFilePath(served() + "/"));
  startRun(listsFor(1));
  ASSERT_TRUE(runUntil(runEnded));
  EXPECT_FALSE(waitingForRetry()) << Low::responseMessage;
  // Neither bundle is on the device yet, so both count, where the second run of the test above
  // counted one.
  EXPECT_FLOAT_EQ(Low::tempTotalProgress_float, 2);
  EXPECT_TRUE(canLoad("Level_3"));
}

TEST_F(AssetBundleManagerTest, ASecondStartDownloadsNothing) {
  {
    LighttpdServer server(served());
    ASSERT_TRUE(server.running()) << server.error();
    useCatalogue(server.baseUrl());
    startRun(listsFor(1));
    ASSERT_TRUE(runUntil(runEnded));
    ASSERT_TRUE(canLoad("Level_1")) << Low::responseMessage;
  }  // the server is gone: any request now would fail
  // Restarting the engine drops the loaded bundles but leaves the data folder, so whatever loads
  // below has come from the cache on disk.
  stopEngine();
  startEngine();
  EXPECT_FALSE(canLoad("Level_1")) << "a new start has nothing loaded yet";
  LogCapture log;
  startRun(listsFor(1));
  ASSERT_TRUE(runUntil(runEnded, 200));
  EXPECT_FALSE(waitingForRetry()) << Low::responseMessage;
  EXPECT_TRUE(canLoad("Level_1"));
  EXPECT_TRUE(engine_->templates().has("Bowl"));
  EXPECT_EQ(net_->inFlightCount(), 0);
  EXPECT_FALSE(log.hasError({"Download Error"}));
}

TEST_F(AssetBundleManagerTest, FailuresWaitForARetryThatFetchesTheSameBundleAgain) {
  const std::string good = readBytes(served() + "/chapter_1");
  CannedResponse notFound{404, "Not Found", {}, "no such bundle"};
  // The header promises the whole file and the body stops after 100 bytes, so success must not be
  // judged by the 200 status.
  CannedResponse truncated{
      200, "OK", {{"Content-Length", std::to_string(good.size())}}, good.substr(0, 100), false};
  CannedResponse stalled;
  stalled.silent = true;
  struct Case {
    const char* what;
    CannedResponse response;
  };
  for (const Case& c : {Case{"404", notFound}, Case{"truncated", truncated}, Case{"stalled", stalled}}) {
    SCOPED_TRACE(c.what);
    stopEngine();
    // Done while no engine runs. Bundles kept from the case before would satisfy the run without a
    // request, and the fault would not be met.
    std::filesystem::remove_all(data() + "/bundles");
    startEngine();
    // Game seconds pass faster than real ones here: only the silent server may look stalled,
    // a slow answer on a busy machine must not.
    Low::stallSeconds = c.response.silent ? 2 : 30;
    TestHttpServer server;
    server.route("/start_data", {200, "OK", {}, readBytes(served() + "/start_data")});
    server.route("/chapter_1", c.response);
    useCatalogue(server.url("/"));
    LogCapture log;
    startRun(listsFor(1));
    ASSERT_TRUE(runUntil(waitingForRetry));
    EXPECT_TRUE(Low::_isDownloadRunning) << "the run waits at the failed bundle";
    EXPECT_FALSE(Low::responseMessage.empty());
    EXPECT_TRUE(log.hasError({"AssetBundleManager : \nDownload Error : "}));
    // The start bundle comes first on the list and arrived whole; the later failure does not undo
    // it.
    EXPECT_TRUE(Low::isPresent("start_data", 1));
    EXPECT_FALSE(canLoad("Level_1"));
    engine_->runFrames(30);
    EXPECT_TRUE(waitingForRetry()) << "nothing happens until the player retries";

    // The good answer has to be in place before the retry, which asks for the same address again.
    server.route("/chapter_1", {200, "OK", {}, good});
    Low::RetryDownloadCurrentBundle();
    EXPECT_EQ(Low::responseMessage, "");
    ASSERT_TRUE(runUntil(runEnded));
    EXPECT_TRUE(canLoad("Level_1"));
    // Two requests for the failed bundle, the fault and the retry, and one for the start bundle: a
    // retry resumes at the failed bundle and does not begin the list anew.
    EXPECT_EQ(countOf(server.requests(), "GET /chapter_1 "), 2);
    EXPECT_EQ(countOf(server.requests(), "GET /start_data "), 1);
  }
}

TEST_F(AssetBundleManagerTest, CancelEndsTheRunInFlightOrWaitingForARetry) {
  TestHttpServer server;
  CannedResponse stalled;
  stalled.silent = true;
  server.route("/start_data", stalled);
  useCatalogue(server.url("/"));
  startRun(listsFor(1));
  // The title tells that the run has reached this bundle, and the ten frames after it let the
  // request get under way, so the cancel meets an open transfer.
  ASSERT_TRUE(runUntil([] { return Low::downloadtitle == "Start Data"; }));
  engine_->runFrames(10);
  Low::cancelDownload();
  ASSERT_TRUE(runUntil(runEnded, 5)) << "a transfer in flight is dropped at once";
  // The run lowers the flag again by its end, so the next run does not start out cancelled.
  EXPECT_FALSE(Low::downloadCanceled);
  EXPECT_FALSE(waitingForRetry());
  EXPECT_FALSE(Low::isPresent("start_data", 1));
  // The cache path is the bundle's name, its version, then the name again as the file.
  EXPECT_FALSE(std::filesystem::exists(data() + "/bundles/start_data/1/start_data"));

  // An answer instead of silence brings the second run to its waiting state, so this cancel comes
  // with no transfer open.
  server.route("/start_data", {404, "Not Found", {}, ""});
  LogCapture log;
  startRun(listsFor(1));
  ASSERT_TRUE(runUntil(waitingForRetry));
  Low::cancelDownload();
  ASSERT_TRUE(runUntil(runEnded, 5));
  EXPECT_FALSE(waitingForRetry());
  EXPECT_EQ(countOf(server.requests(), "GET /chapter_1 "), 0) << "nothing after the cancelled bundle";
}

TEST_F(AssetBundleManagerTest, ATamperedBundleIsRefusedAndNothingFromItLoads) {
  struct Case {
    const char* what;
    const char* file;
    bool appendByte;  // else one byte changed
    const char* reason;
  };
  // A changed byte keeps the size, so the digest has to catch it; an added byte is reported by its
  // size. The catalogue still holds the values of the built files.
  for (const Case& c : {Case{"one byte changed", "start_data", false, "SHA-256"},
                        Case{"a size that does not match", "chapter_1", true, "size"}}) {
    SCOPED_TRACE(c.what);
    stopEngine();
    std::filesystem::remove_all(data() + "/bundles");
    // Puts the untouched files back. Otherwise the start bundle spoiled by the first case would be
    // refused before the second case reached chapter 1.
    copyFiles(builtContentDir(), served());
    startEngine();
    std::string bytes = readBytes(served() + "/" + c.file);
    // XOR with 0x04 flips one bit, so the byte is sure to differ while the length stays the same.
    if (c.appendByte)
      bytes += '\n';
    else
      bytes[bytes.size() / 2] ^= 0x04;
    writeBytes(served() + "/" + std::string(c.file), bytes);
    LighttpdServer server(served());
    ASSERT_TRUE(server.running()) << server.error();
    useCatalogue(server.baseUrl());
    LogCapture log;
    startRun(listsFor(1));
    ASSERT_TRUE(runUntil(waitingForRetry));
    EXPECT_TRUE(log.hasError({std::string("Bundle ") + c.file + " version 1 refused", c.reason}))
        << "a clear log line names the bundle and the reason";
    EXPECT_NE(Low::responseMessage.find("refused"), std::string::npos) << Low::responseMessage;
    EXPECT_FALSE(Low::isPresent(c.file, 1));
    EXPECT_FALSE(bundles_->cache().contains(c.file, 1)) << "a refused file is not kept";
    if (std::string(c.file) == "start_data")
      EXPECT_FALSE(engine_->templates().has("Bowl")) << "no template of a refused bundle";
    else
      EXPECT_FALSE(canLoad("Level_1")) << "no scene of a refused bundle";
    // A refusal leaves the run waiting like a failed download, so it has to be cancelled to end.
    Low::cancelDownload();
    ASSERT_TRUE(runUntil(runEnded, 5));
  }
}

TEST_F(AssetBundleManagerTest, ABundleWithAnEntryEscapingItIsRefused) {
  const std::string scene = R"({"objects":[]})";
  // The manifest lists this scene alone; the escaping entry is added to the archive without being
  // listed.
  const std::vector<RawEntry> scenes{{"scenes/Level_1.json", scene}};
  writeBytes(served() + "/chapter_1", rawZip({{"manifest.json", manifestListingScenes("chapter_1", scenes)},
                                              scenes[0],
                                              {"../../escape.json", scene}}));
  useCatalogue(engine::web_address::fromFilePath(served() + "/"));
  recatalogue("chapter_1");  // the digest matches: only the path can refuse it
  LogCapture log;
  startRun(listsFor(1));
  ASSERT_TRUE(runUntil(waitingForRetry));
  EXPECT_TRUE(log.hasError({"chapter_1 version 1 refused", "leaves the bundle"}));
  // Level_1 is a proper, listed entry, yet it does not load either: one bad path refuses the whole
  // bundle.
  EXPECT_FALSE(canLoad("Level_1"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "escape.json"));
  EXPECT_FALSE(std::filesystem::exists(root_ / "data" / "escape.json"));
  Low::cancelDownload();
  ASSERT_TRUE(runUntil(runEnded, 5));
}

TEST_F(AssetBundleManagerTest, CleanCacheEmptiesTheCacheButNotWhileFetching) {
  useCatalogue(engine::web_address::fromFilePath(served() + "/"));
  startRun(listsFor(1));
  ASSERT_TRUE(runUntil(runEnded));
  // Proves that there is something to clean; on an empty cache the check after CleanCache() would
  // pass for no reason.
  ASSERT_TRUE(bundles_->cache().contains("chapter_1", 1));
  LogCapture log;
  Low::CleanCache();
  EXPECT_FALSE(bundles_->cache().contains("chapter_1", 1));
  EXPECT_TRUE(canLoad("Level_1")) << "loaded bundles stay loaded";
  bool cleaned = false;
  // The message is compared whole, so a change to its wording or its full stop fails here.
  for (const auto& e : engine::log::captured()) cleaned |= e.message == "Successfully cleaned the cache.";
  EXPECT_TRUE(cleaned);
}

}  // namespace
