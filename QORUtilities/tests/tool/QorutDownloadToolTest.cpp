// qorut download, resolve and webfile as a user runs them, and downloads interrupted from the
// outside: a process killed mid-body and a file size limit.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "../../../platform/plx/tests/PLXLoopbackHttpServer.h"
#include "QORUtTestEnvironment.h"
#include "QorutToolRunner.h"

namespace {

using plx_test::LoopbackHttpServer;
using plx_test::RawLoopbackServer;
using qorut_test::RunQorut;

// Runs qorut as a child process against HTTP servers on the loopback interface and checks its exit
// status, its output and the files it leaves. The fixture serves one good document and gives each
// test a folder, so a download passes from the server through the child into that folder, where
// the test reads it back. Tests of a broken transfer first store an earlier copy under the target
// name and expect to find it unchanged. The interruption tests replace the routed server with a
// raw one, which lets them control exactly which bytes are sent and when. The tour, resolve and
// webfile tests need no server of their own and steer the tool through arguments, environment
// variables and standard input.
class QorutDownloadToolTest : public ::testing::Test {
 protected:
  // The route has to be in place before the server starts answering. A path without a route, such
  // as /gone/data.xml, gets a 404. If the server does not start, the fatal assertion keeps the
  // test body from running.
  void SetUp() override {
    _server.Routes().Get("/files/data.xml",
                         [](const httplib::Request&, httplib::Response& oResponse) {
                           oResponse.set_content("<new/>", "application/xml");
                         });
    ASSERT_TRUE(_server.Start());
  }
  // The stored file takes the last segment of the URL as its name, so /files/data.xml,
  // /gone/data.xml and /data.xml would all end up here.
  std::string Target() const { return _folder.File("data.xml"); }

  TestFolder _folder;
  LoopbackHttpServer _server;
};

TEST_F(QorutDownloadToolTest, PrintsTheStoredPath) {
  const auto result =
      RunQorut({"download", _server.Url("/files/data.xml"), "--to", _folder.Path()});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, Target() + "\n");
  EXPECT_EQ(ReadWholeFile(Target()), "<new/>");
}

TEST_F(QorutDownloadToolTest, AFailurePrintsTheMessageAndExitsWithOne) {
  ASSERT_TRUE(WriteWholeFile(Target(), "<old/>"));
  // The URL ends in data.xml like the good one, so an error page stored by mistake would overwrite
  // the earlier copy and show up in the last check.
  const auto result = RunQorut({"download", _server.Url("/gone/data.xml"), "--to", _folder.Path()});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("Failed to download file, code = 404"), std::string::npos)
      << result.err;
  EXPECT_EQ(ReadWholeFile(Target()), "<old/>");
}

TEST_F(QorutDownloadToolTest, RefusesAnUnusableCommandLine) {
  EXPECT_EQ(RunQorut({"download"}).status, 2);
  // A --to without its folder cannot be parsed and gives 2. The next command is well formed but
  // names a folder that was never created, so it fails while running and gives 1.
  EXPECT_EQ(RunQorut({"download", _server.Url("/files/data.xml"), "--to"}).status, 2);
  EXPECT_EQ(
      RunQorut({"download", _server.Url("/files/data.xml"), "--to", _folder.File("none")}).status,
      1);
}

TEST_F(QorutDownloadToolTest, AProcessKilledMidBodyLeavesTheEarlierCopyWhole) {
  // The header promises 2000000 bytes and the handler sends 100000, so the download has data to
  // store but still waits for the other 1900000 when it is killed.
  RawLoopbackServer slow([](int iSocket, RawLoopbackServer& iServer) {
    RawLoopbackServer::ReadRequest(iSocket);
    RawLoopbackServer::SendAll(
        iSocket, "HTTP/1.1 200 OK\r\nContent-Length: 2000000\r\n\r\n" + std::string(100000, 'n'));
    // Staying in this loop keeps the response unfinished. It ends when the server is asked to
    // stop, or after 10 seconds, which is longer than the 5 seconds the test waits for the body.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!iServer.StopRequested() && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  });
  ASSERT_TRUE(WriteWholeFile(Target(), "<old/>"));
  ChildProcess download(qorut_test::ToolPath(),
                        {"download", slow.Url("/data.xml"), "--to", _folder.Path()});
  ASSERT_TRUE(download.Started());
  // Wait until the body is arriving in its temporary file, then kill the download.
  bool arriving = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!arriving && std::chrono::steady_clock::now() < deadline) {
    for (const std::string& name : _folder.Entries()) {
      // The rfind with position 0 is a prefix test. The size matters too: the temporary file can
      // exist before any body byte reaches it, and a kill at that moment would not be a kill in
      // mid-body.
      if (name.rfind(".download-", 0) == 0 && std::filesystem::file_size(_folder.File(name)) > 0)
        arriving = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The child is killed before the check on arriving, so it is ended even when no data came in
  // time. Nothing is asserted about the temporary file, because a killed process gets no chance to
  // remove it.
  download.Kill();
  EXPECT_TRUE(arriving);
  EXPECT_EQ(ReadWholeFile(Target()), "<old/>");
}

TEST_F(QorutDownloadToolTest, ABodyLargerThanTheFileSizeLimitIsNotLeftHalfWritten) {
  // The body of 262144 bytes is 32 times the 8192 bytes that 16 blocks allow, so the write has to
  // fail partway through.
  RawLoopbackServer large(RawLoopbackServer::Answering(
      "HTTP/1.1 200 OK\r\nContent-Length: 262144\r\n\r\n" + std::string(262144, 'b')));
  ASSERT_TRUE(WriteWholeFile(Target(), "<old/>"));
  // 16 blocks of 512 bytes at most; writing past that fails instead of raising SIGXFSZ.
  const std::string script =
      "trap '' XFSZ; ulimit -f 16; exec \"$0\" download \"$1\" --to \"$2\" 2>\"$3\"";
  // The shell opens this file in the target folder, which is why it appears in the listing checked
  // at the end.
  const std::string errors = _folder.File("errors.txt");
  // Words after the script become $0, $1, $2 and $3: the tool, the URL, the folder and the error
  // file. The signal ignored by trap stays ignored across exec, and exec puts the tool in the
  // shell's place, so the exit code is the tool's own.
  const ChildResult shell = RunChild("/bin/sh", {"-c", script, qorut_test::ToolPath(),
                                                 large.Url("/data.xml"), _folder.Path(), errors});
  EXPECT_EQ(shell.exitCode, 1);
  EXPECT_NE(ReadWholeFile(errors).value_or("").find("Failed to write file"), std::string::npos)
      << ReadWholeFile(errors).value_or("");
  EXPECT_EQ(ReadWholeFile(Target()), "<old/>");
  // The exact listing shows that the failed download also removed its temporary file, which the
  // killed process above could not do.
  EXPECT_EQ(_folder.Entries(), (std::vector<std::string>{"data.xml", "errors.txt"}));
}

TEST(QorutDownloadTourTest, TourDownloadsThenShowsA404ThatKeepsTheCopy) {
  TestFolder folder;
  // Pointing PLXTemp at the test folder makes the tour write where its leftovers can be listed.
  ScopedEnvVar plxTemp("PLXTemp", folder.Path());
  const auto result = RunQorut({"tour"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("stored as " + folder.Path() + "/qorut-tour-download-"),
            std::string::npos)
      << result.out;
  EXPECT_NE(result.out.find("Failed to download file, code = 404"), std::string::npos);
  EXPECT_NE(result.out.find("the earlier copy is whole: <tour step=\"download\"/>"),
            std::string::npos);
  // The tour keeps only its picture, in a folder of its own, for the user to look at.
  for (const std::string& entry : folder.Entries())
    EXPECT_EQ(entry.rfind("qorut-tour-picture-", 0), 0u) << entry << " left by the tour";
}

TEST(QorutResolveToolTest, PrintsThePathAndWhetherAFileIsThere) {
  TestFolder folder;
  ASSERT_TRUE(WriteWholeFile(folder.File("a.txt"), "a"));
  auto result = RunQorut({"resolve", "dir", folder.Path(), "a.txt"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, folder.File("a.txt") + "\nexists\n");
  // The cache folder does not exist yet. Resolving creates it, yet the file in it is reported as
  // missing, and that is still a success with status 0.
  result = RunQorut({"resolve", "cache", folder.File("cache"), "b.txt"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, folder.File("cache/b.txt") + "\nmissing\n");
  EXPECT_TRUE(FileExists(folder.File("cache")));
  {
    // The server form takes its root from this variable, so models/a.txt is looked up below the
    // test folder. The a.txt in the folder itself must not count, hence "missing". The block ends
    // the override before the next commands run.
    ScopedEnvVar test("BLR_HNK_TMP", folder.Path());
    result = RunQorut({"resolve", "server", "models", "a.txt"});
  }
  EXPECT_EQ(result.out, folder.File("models/a.txt") + "\nmissing\n");
  // A name that climbs out of the given folder is refused while running, with status 1. An unknown
  // kind of place, as in the last check, is a usage error with status 2.
  result = RunQorut({"resolve", "dir", folder.Path(), "../a.txt"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("refused"), std::string::npos);
  EXPECT_EQ(RunQorut({"resolve", "nowhere", folder.Path(), "a"}).status, 2);
}

TEST(QorutWebFileToolTest, SavesFromStandardInputAndResolvesTheName) {
  TestFolder folder;
  // The uploads are expected in QORTemp, a sibling of the folder PLXTemp names, so PLXTemp is set
  // one level below the test folder to keep both inside it.
  ScopedEnvVar plxTemp("PLXTemp", folder.File("PLXTemp"));
  // The text is base64 for the eight bytes of the PNG signature, and the line feed after it has to
  // be accepted.
  auto result = RunQorut({"webfile", "save-png", "-"}, "iVBORw0KGgo=\n");
  ASSERT_EQ(result.status, 0) << result.err;
  // Drops the line feed that ends the printed path.
  const std::string path = result.out.substr(0, result.out.size() - 1);
  EXPECT_EQ(path.rfind(folder.File("QORTemp/QORWebTemp_WebUpload-"), 0), 0u) << path;
  EXPECT_EQ(ReadWholeFile(path), std::string("\x89PNG\r\n\x1a\n"));
  // The bare file name is what webfile resolve takes, and it must lead back to the same full path.
  const std::string name = std::filesystem::path(path).filename().string();
  result = RunQorut({"webfile", "resolve", name});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, path + "\n");
  EXPECT_EQ(RunQorut({"webfile", "resolve", "missing.png"}).status, 1);
  EXPECT_EQ(RunQorut({"webfile", "save-png", "-"}, "not base64!").status, 1);
  EXPECT_EQ(RunQorut({"webfile", "save-png", "-"}, "").status, 1);
  // Neither the text that is not base64 nor the empty input may leave a file, so the first upload
  // is still alone in the folder.
  EXPECT_EQ(FolderEntries(folder.File("QORTemp")), std::vector<std::string>{name});
}

}  // namespace
