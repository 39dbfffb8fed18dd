/*
 * Runs downloads against servers on the loopback interface and checks what they leave on disc and
 * in the output parameters. The fixture starts a server with one route for each kind of answer and
 * points PLXTemp to a folder of its own; DownloadFile takes the file name from the URL and stores
 * the body there. Because the routes share the name data.xml, each test looks at the same target.
 * After a failure the target and the path must be as before, and the message tells why. The tests
 * of names need no server.
 */
#include "QORUtHttpServices.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../platform/plx/tests/PLXLoopbackHttpServer.h"
#include "PLXUnicodeString.h"
#include "QORUtHttpDownloadProgress.h"
#include "QORUtTestEnvironment.h"

namespace {

using plx_test::LoopbackHttpServer;
using plx_test::RawLoopbackServer;

// 64 times 2 to the power of 20, which is 67108864 bytes.
constexpr std::size_t kLargeBody = std::size_t{64} << 20;

std::string Utf8(const PLXUnicodeString& iText) { return iText.ConvertToUTF8(); }

// A loopback server whose every route ends in data.xml, and PLXTemp set to a folder of the
// test's own.
class QORUtHttpServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& routes = _server.Routes();
    routes.Get("/ok/data.xml",
               [this](const httplib::Request& iRequest, httplib::Response& oResponse) {
                 // The header is stored before the answer is sent, so a test may read it once
                 // DownloadFile has returned.
                 _cacheControl = iRequest.get_header_value("Cache-control");
                 oResponse.set_content("<new/>", "application/xml");
               });
    routes.Get("/empty/data.xml", [](const httplib::Request&, httplib::Response& oResponse) {
      oResponse.status = 200;
    });
    routes.Get("/error/data.xml", [](const httplib::Request&, httplib::Response& oResponse) {
      oResponse.status = 500;
      oResponse.set_content("broken", "text/plain");
    });
    routes.Get("/missing/data.xml", [](const httplib::Request&, httplib::Response& oResponse) {
      oResponse.status = 404;
      oResponse.set_content("not here", "text/plain");
    });
    routes.Get("/found/data.xml", [](const httplib::Request&, httplib::Response& oResponse) {
      oResponse.status = 302;  // no Location: nothing to follow
      oResponse.set_content("elsewhere", "text/plain");
    });
    // The redirect carries a body of its own, to show that this text does not end up in the file.
    routes.Get("/moved/data.xml", [](const httplib::Request&, httplib::Response& oResponse) {
      oResponse.set_redirect("/ok/data.xml", 302);
      oResponse.set_content("the body of a redirect is not the file", "text/plain");
    });
    routes.Get("/to-ftp/data.xml", [](const httplib::Request&, httplib::Response& oResponse) {
      oResponse.set_redirect("ftp://127.0.0.1/data.xml", 302);
    });
    routes.Get("/large/data.xml", [](const httplib::Request&, httplib::Response& oResponse) {
      oResponse.set_content_provider(
          kLargeBody, "application/octet-stream",
          [](std::size_t, std::size_t iLength, httplib::DataSink& ioSink) {
            static const std::string block(std::size_t{1} << 16, 'L');
            // The server calls this again with the length still to be sent until the body is
            // complete. A block has 65536 bytes, so full blocks take 1024 calls, and the minimum
            // keeps the last one from going beyond the announced length.
            return ioSink.write(block.data(), std::min(iLength, block.size()));
          });
    });
    // A failed assertion in SetUp keeps the test body from running, so no test works against a
    // server that is not there.
    ASSERT_TRUE(_server.Start());
  }

  std::string Target() const { return _folder.File("data.xml"); }

  TestFolder _folder;
  // This must stay below _folder: members are initialised in the order of their declaration, and
  // the path is read here.
  ScopedEnvVar _plxTemp{"PLXTemp", _folder.Path()};
  LoopbackHttpServer _server;
  std::string _cacheControl;
};

// The query and the fragment in the URL do not become part of the file name, and the message stays
// untouched on success.
TEST_F(QORUtHttpServicesTest, StoresTheBodyUnderTheUrlsFileNameInTheTemporaryFolder) {
  ASSERT_TRUE(WriteWholeFile(Target(), "<old/>"));
  PLXUnicodeString path("untouched");
  PLXUnicodeString message("untouched");
  ASSERT_EQ(
      QORUtHttpServices::DownloadFile(_server.Url("/ok/data.xml?v=2#top").c_str(), path, message),
      S_OK)
      << Utf8(message);
  EXPECT_EQ(Utf8(path), Target());
  EXPECT_EQ(Utf8(message), "untouched");
  EXPECT_EQ(ReadWholeFile(Target()), "<new/>");
  EXPECT_EQ(_cacheControl, "no-cache");
  // The only entry is the target, so no intermediate file is left beside it.
  EXPECT_EQ(_folder.Entries(), std::vector<std::string>{"data.xml"});
  struct stat status {};
  ASSERT_EQ(stat(Target().c_str(), &status), 0);
  // At least one of the read bits for group and others has to be set. A file left with mode 0600
  // would give 0 here.
  EXPECT_NE(status.st_mode & 0044, 0u) << "the file keeps the usual permissions";
}

TEST_F(QORUtHttpServicesTest, StreamsA64MegabyteBodyAndTellsHowItAdvances) {
  struct Recorder : QORUtHttpDownloadProgress {
    void OnProgress(std::int64_t iReceived, std::int64_t iTotal) override {
      // Once false, this stays false. Each report must be greater than the one before, and since
      // the count starts at 0, a first report of 0 bytes would fail too.
      ordered = ordered && iReceived > received;
      received = iReceived;
      total = iTotal;
      ++calls;
    }
    std::int64_t received = 0;
    std::int64_t total = 0;
    int calls = 0;
    bool ordered = true;
  } progress;
  PLXUnicodeString path;
  PLXUnicodeString message;
  ASSERT_EQ(QORUtHttpServices::DownloadFile(_server.Url("/large/data.xml").c_str(), path, message,
                                            &progress),
            S_OK)
      << Utf8(message);
  EXPECT_EQ(std::filesystem::file_size(Target()), kLargeBody);
  EXPECT_EQ(progress.received, static_cast<std::int64_t>(kLargeBody));
  EXPECT_EQ(progress.total, static_cast<std::int64_t>(kLargeBody));
  // At least 17 reports for 64 megabytes mean less than 4 megabytes between them on average, so
  // the body cannot have arrived as a single piece.
  EXPECT_GT(progress.calls, 16);
  EXPECT_TRUE(progress.ordered);
}

TEST_F(QORUtHttpServicesTest, FollowsARedirectToTheSameHost) {
  PLXUnicodeString path;
  PLXUnicodeString message;
  ASSERT_EQ(QORUtHttpServices::DownloadFile(_server.Url("/moved/data.xml").c_str(), path, message),
            S_OK)
      << Utf8(message);
  EXPECT_EQ(ReadWholeFile(Target()), "<new/>");
}

TEST_F(QORUtHttpServicesTest, EveryFailureLeavesTheEarlierCopyWholeAndNoOtherFile) {
  // The header announces 100000 bytes but only 5000 follow. Such a partial body must not replace
  // the earlier copy.
  RawLoopbackServer cutting(RawLoopbackServer::Answering(
      "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(5000, 'a')));
  // The status has four digits, which HTTP does not allow. The row below leaves the code open and
  // compares only the text before it.
  RawLoopbackServer fourDigits(
      RawLoopbackServer::Answering("HTTP/1.1 2000 OK\r\nContent-Length: 2\r\n\r\nok"));
  struct Row {
    std::string url;
    std::string message;  // the start of it
  };
  // The code in the message is the HTTP status when the server gave one. The values 1 and 18 are
  // no HTTP statuses: they come from transfers that were refused or broke off. A redirect to
  // another protocol ends with the same code as a URL that names that protocol directly.
  const Row rows[] = {
      {_server.Url("/missing/data.xml"), "Failed to download file, code = 404"},
      {_server.Url("/error/data.xml"), "Failed to download file, code = 500"},
      {_server.Url("/found/data.xml"), "Failed to download file, code = 302"},
      {_server.Url("/empty/data.xml"), "No response from server"},
      {_server.Url("/to-ftp/data.xml"), "Failed to download file, code = 1"},
      {"ftp://127.0.0.1/data.xml", "Failed to download file, code = 1"},
      {"file:///etc/data.xml", "Failed to download file, code = 1"},
      {cutting.Url("/data.xml"), "Failed to download file, code = 18"},
      {fourDigits.Url("/data.xml"), "Failed to download file, code = "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    // The earlier copy is written anew for each row, so that damage done by one row cannot show up
    // in the next.
    ASSERT_TRUE(WriteWholeFile(Target(), "<old/>"));
    PLXUnicodeString path("untouched");
    PLXUnicodeString message;
    EXPECT_EQ(QORUtHttpServices::DownloadFile(row.url.c_str(), path, message), E_FAIL);
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(Utf8(message).rfind(row.message, 0), 0u) << Utf8(message);
    EXPECT_EQ(Utf8(path), "untouched");
    EXPECT_EQ(ReadWholeFile(Target()), "<old/>");
    EXPECT_EQ(_folder.Entries(), std::vector<std::string>{"data.xml"});
  }
}

// With an empty folder to begin with, this also shows that the error page of the server is not
// stored under the target name or any other.
TEST_F(QORUtHttpServicesTest, A404WithoutAnEarlierCopyWritesNoFile) {
  PLXUnicodeString path;
  PLXUnicodeString message;
  EXPECT_EQ(
      QORUtHttpServices::DownloadFile(_server.Url("/missing/data.xml").c_str(), path, message),
      E_FAIL);
  EXPECT_EQ(Utf8(message), "Failed to download file, code = 404");
  EXPECT_TRUE(_folder.Entries().empty());
}

TEST_F(QORUtHttpServicesTest, ATargetThatCannotBeReplacedIsLeftAlone) {
  // A folder stands where the file should go. The result is -1, which is a different code from the
  // E_FAIL of a failed transfer, so the two cases can be told apart.
  ASSERT_EQ(mkdir(Target().c_str(), 0700), 0);
  PLXUnicodeString path;
  PLXUnicodeString message;
  EXPECT_EQ(QORUtHttpServices::DownloadFile(_server.Url("/ok/data.xml").c_str(), path, message),
            HRESULT{-1});
  EXPECT_EQ(Utf8(message), "Failed to delete existing file from temp directory");
  EXPECT_TRUE(std::filesystem::is_directory(Target()));
  ASSERT_EQ(rmdir(Target().c_str()), 0);

  if (geteuid() != 0) {  // the superuser may write anything
    ASSERT_TRUE(WriteWholeFile(Target(), "<old/>"));
    // Renaming a file over this one would need write permission only for the folder. The refusal
    // therefore shows that the permission of the earlier copy itself counts.
    ASSERT_EQ(chmod(Target().c_str(), 0444), 0);
    EXPECT_EQ(QORUtHttpServices::DownloadFile(_server.Url("/ok/data.xml").c_str(), path, message),
              HRESULT{-1});
    EXPECT_EQ(ReadWholeFile(Target()), "<old/>");
  }
}

// Opening the target for writing would go through the link and overwrite victim.txt. The link
// itself has to give way to a regular file, with the file it pointed to unchanged.
TEST_F(QORUtHttpServicesTest, ALinkPlantedAtTheTargetIsReplacedNotFollowed) {
  const std::string victim = _folder.File("victim.txt");
  ASSERT_TRUE(WriteWholeFile(victim, "precious"));
  ASSERT_EQ(symlink(victim.c_str(), Target().c_str()), 0);
  PLXUnicodeString path;
  PLXUnicodeString message;
  ASSERT_EQ(QORUtHttpServices::DownloadFile(_server.Url("/ok/data.xml").c_str(), path, message),
            S_OK)
      << Utf8(message);
  EXPECT_EQ(ReadWholeFile(victim), "precious");
  EXPECT_FALSE(std::filesystem::is_symlink(Target()));
  EXPECT_EQ(ReadWholeFile(Target()), "<new/>");
}

TEST(QORUtHttpServicesNameTest, TakesTheFileNameFromTheEndOfTheUrl) {
  struct Row {
    std::string url;
    const char* name;  // null: refused
  };
  // The query and fragment are cut off first, since they may contain slashes; then the piece after
  // the last slash is taken and its percent codes are decoded. The checks apply to the decoded
  // name, so "a%2Fb" is refused instead of becoming "b". A percent sign without two hexadecimal
  // digits stays as it is, as in "100%.txt". Names may have up to 255 bytes.
  const Row rows[] = {
      {"http://h/a/data.xml", "data.xml"},
      {"http://h/a/data.xml?x=1/2", "data.xml"},
      {"http://h/a/data.xml#part/3", "data.xml"},
      {"https://h/my%20file.txt", "my file.txt"},
      {"http://h/%E2%82%AC.txt", "\xE2\x82\xAC.txt"},
      {"http://h/\xC3\xA9t\xC3\xA9.txt", "\xC3\xA9t\xC3\xA9.txt"},
      {"http://h/100%.txt", "100%.txt"},
      {"data.xml", "data.xml"},
      {"http://h/dir/", nullptr},
      {"http://h/dir/..", nullptr},
      {"http://h/dir/.", nullptr},
      {"http://h/..%2F", nullptr},
      {"http://h/a%2Fb", nullptr},
      {"http://h/a%5Cb", nullptr},
      {"http://h/a%00b", nullptr},
      {"http://h/a%0Ab", nullptr},
      {"http://h/?only=query", nullptr},
      {"http://h/" + std::string(255, 'n'), "<255>"},
      {"http://h/" + std::string(256, 'n'), nullptr},
      {"", nullptr},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.url);
    PLXUnicodeString name("untouched");
    PLXUnicodeString message;
    const HRESULT result = QORUtHttpServices::GetFileNameFromUrl(row.url.c_str(), name, message);
    if (row.name) {
      EXPECT_EQ(result, S_OK);
      // The mark "<255>" is exchanged for 255 letters here, because the row holds only a plain
      // pointer and could not own a text built at run time.
      EXPECT_EQ(Utf8(name), std::string(row.name) == "<255>" ? std::string(255, 'n') : row.name);
    } else {
      // Any negative HRESULT is a failure; the exact code is left open.
      EXPECT_LT(result, 0);
      EXPECT_EQ(Utf8(name), "untouched");
      EXPECT_EQ(Utf8(message).rfind("Failed to split URL", 0), 0u);
    }
  }
}

// None of these URLs ends in a usable file name: the last piece is empty, decodes to "../" or has
// 10240 letters, far above the 255 allowed. The refusal needs no answer from a server, so none is
// started.
TEST(QORUtHttpServicesNameTest, UnusableUrlsLeaveNoFile) {
  TestFolder folder;
  ScopedEnvVar plxTemp("PLXTemp", folder.Path());
  const std::string longUrl = "http://127.0.0.1:9/" + std::string(10240, 'a');
  for (const std::string& url : {std::string(""), std::string("http://127.0.0.1:9/dir/"),
                                 std::string("http://127.0.0.1:9/..%2F"), longUrl}) {
    SCOPED_TRACE(url.substr(0, 40));
    PLXUnicodeString path("untouched");
    PLXUnicodeString message;
    EXPECT_LT(QORUtHttpServices::DownloadFile(url.c_str(), path, message), 0);
    EXPECT_FALSE(message.IsEmpty());
    EXPECT_EQ(Utf8(path), "untouched");
    EXPECT_TRUE(folder.Entries().empty());
  }
}

}  // namespace
