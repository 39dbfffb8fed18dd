/*
 * Runs the HTTP client against servers on the loopback interface, covering bodies, statuses,
 * redirects, headers, streaming, failures and certificates. Get returns 0 once a response is
 * complete, whatever its status, and the status is then asked for with GetResponseHeaders. The
 * body arrives either as a pointer with a length or piece by piece through a sink. The fixture
 * registers its routes before it starts the server, while the failure tests use a raw server that
 * stays silent or sends fixed bytes. Environment variables set the low-speed time, the certificate
 * authority and the libcurl to load.
 */
#include "PLXHttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

#include "PLXLoopbackHttpServer.h"
#include "PLXTestSupport.h"
#include "PLXUnicodeString.h"

namespace {

using plx_test::LoopbackHttpServer;
using plx_test::RawLoopbackServer;

// 64 << 20 is 67,108,864 bytes.
constexpr std::size_t kLargeBody = std::size_t{64} << 20;

// Counts what a streamed Get delivers without keeping it.
class CountingSink : public PLXHttpBodySink {
 public:
  bool Write(const void* iData, std::size_t iSize) override {
    const auto* bytes = static_cast<const unsigned char*>(iData);
    // The bytes are added as unsigned values, so the sum does not depend on whether plain char is
    // signed. It shows lost or altered bytes, but not a changed order.
    for (std::size_t i = 0; i < iSize; ++i) checksum += bytes[i];
    received += iSize;
    // The number of calls tells a body streamed in pieces from one handed over whole.
    ++calls;
    return true;
  }
  std::size_t received = 0;
  std::size_t calls = 0;
  unsigned long long checksum = 0;
};

std::string Status(PLXHttpClient& iClient) {
  PLXString text;
  unsigned int length = 0;
  // Zero asks for the first match. The index is passed by reference and may change, so each lookup
  // starts with a new one.
  unsigned int index = 0;
  if (FAILED(iClient.GetResponseHeaders(text, length, index, PLXHttpQueryStatusCode, nullptr)))
    return "<none>";
  return text.Data();
}

class PLXHttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& routes = _server.Routes();
    routes.Get("/data.xml", [](const httplib::Request&, httplib::Response& oResponse) {
      oResponse.set_content("<root/>", "application/xml");
    });
    routes.Get("/empty", [](const httplib::Request&, httplib::Response& oResponse) {
      oResponse.status = 200;
    });
    routes.Get("/error", [](const httplib::Request&, httplib::Response& oResponse) {
      oResponse.status = 500;
      oResponse.set_content("broken", "text/plain");
    });
    routes.Get("/moved", [](const httplib::Request&, httplib::Response& oResponse) {
      oResponse.set_redirect("/data.xml", 302);
    });
    // This route and the next lead from an allowed scheme to a refused one, so the check must also
    // cover redirect targets.
    routes.Get("/to-ftp", [](const httplib::Request&, httplib::Response& oResponse) {
      oResponse.set_redirect("ftp://127.0.0.1/secret", 302);
    });
    routes.Get("/to-file", [](const httplib::Request&, httplib::Response& oResponse) {
      oResponse.set_redirect("file:///etc/passwd", 302);
    });
    // Keeps the header that arrived so that a test can compare it after Get has returned.
    routes.Get("/headers", [this](const httplib::Request& iRequest, httplib::Response& oResponse) {
      _cacheControl = iRequest.get_header_value("Cache-control");
      oResponse.set_header("X-Test", "one");
      oResponse.set_content("ok", "text/plain");
    });
    routes.Get("/large", [](const httplib::Request&, httplib::Response& oResponse) {
      // The provider makes the body on demand, so the server does not have to hold 64 megabytes.
      oResponse.set_content_provider(
          kLargeBody, "application/octet-stream",
          [](std::size_t iOffset, std::size_t iLength, httplib::DataSink& ioSink) {
            static const std::string block(std::size_t{1} << 16, 'x');
            // Sends at most 65,536 bytes a call, and httplib calls again until the announced
            // length is reached. The offset can be ignored because each byte of the body is the
            // same.
            const std::size_t size = std::min(iLength, block.size());
            (void)iOffset;
            return ioSink.write(block.data(), size);
          });
    });
    ASSERT_TRUE(_server.Start());
  }

  LoopbackHttpServer _server;
  std::string _cacheControl;
};

TEST_F(PLXHttpClientTest, HandsOutTheBodyAndStatusOfA200) {
  PLXHttpClient client(PLXUnicodeString(), 1, 1);
  const char* body = nullptr;
  // The -1 would show if Get left the length untouched.
  std::int64_t length = -1;
  int extra = -1;
  ASSERT_EQ(client.Get(_server.Url("/data.xml").c_str(), 1, body, length, extra), 0)
      << client.GetLastErrorText();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(std::string(body, static_cast<std::size_t>(length)), "<root/>");
  EXPECT_EQ(Status(client), "200");
  EXPECT_STREQ(client.GetLastErrorText(), "");
}

TEST_F(PLXHttpClientTest, AnswersEveryResponseStatusAsText) {
  struct Row {
    const char* path;
    const char* status;
    bool hasBody;
  };
  // A 404 or 500 still makes Get return 0, because the exchange itself worked. A response without
  // a body gives a null pointer and length 0. The /missing path has no route, so the server
  // answers 404, and /moved reports the status of the page it leads to.
  const Row rows[] = {{"/empty", "200", false},
                      {"/missing", "404", false},
                      {"/error", "500", true},
                      {"/moved", "200", true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    PLXHttpClient client(PLXUnicodeString(), 1, 1);
    const char* body = nullptr;
    std::int64_t length = 0;
    int extra = 0;
    ASSERT_EQ(client.Get(_server.Url(row.path).c_str(), 1, body, length, extra), 0);
    EXPECT_EQ(Status(client), row.status);
    EXPECT_EQ(body != nullptr, row.hasBody);
    EXPECT_EQ(length > 0, row.hasBody);
  }
}

TEST_F(PLXHttpClientTest, FollowsARedirectToTheSameHost) {
  PLXHttpClient client(PLXUnicodeString(), 1, 1);
  CountingSink sink;
  std::int64_t length = 0;
  int redirects = 0;
  ASSERT_EQ(client.Get(_server.Url("/moved").c_str(), 1, sink, length, redirects), 0);
  // The last argument receives the number of redirects followed, and the sink gets the 7 bytes of
  // the final page.
  EXPECT_EQ(redirects, 1);
  EXPECT_EQ(sink.received, std::string("<root/>").size());
}

TEST_F(PLXHttpClientTest, RefusesSchemesOtherThanHttpAndHttpsForRequestsAndRedirects) {
  // The first five URLs are refused as given, two of them for having no scheme at all. The last
  // two are valid HTTP requests whose 302 answer points to a refused scheme. In each case no byte
  // may reach the sink.
  for (const std::string& url :
       {std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/x"),
        std::string("gopher://127.0.0.1/"), std::string("data.xml"), std::string(""),
        _server.Url("/to-ftp"), _server.Url("/to-file")}) {
    SCOPED_TRACE(url);
    PLXHttpClient client(PLXUnicodeString(), 1, 1);
    CountingSink sink;
    std::int64_t length = 0;
    int extra = 0;
    EXPECT_EQ(client.Get(url.c_str(), 1, sink, length, extra), PLXHttpErrorUnsupportedScheme);
    EXPECT_EQ(sink.received, 0u);
    EXPECT_STRNE(client.GetLastErrorText(), "");
  }
}

TEST_F(PLXHttpClientTest, SendsTheAddedHeadersAndAnswersResponseHeadersByName) {
  PLXHttpClient client(PLXUnicodeString(), 1, 1);
  ASSERT_EQ(client.AddRequestHeaders("Cache-control: no-cache\r\n", 0x40000000), S_OK);
  CountingSink sink;
  std::int64_t length = 0;
  int extra = 0;
  ASSERT_EQ(client.Get(_server.Url("/headers").c_str(), 1, sink, length, extra), 0);
  EXPECT_EQ(_cacheControl, "no-cache");
  PLXString value;
  unsigned int valueLength = 0;
  // The index goes in as the number of matches to skip and comes back advanced. From 0 the lookup
  // finds "one" and leaves 1; the repeated lookup then wants a second X-Test header and fails. The
  // differing case of the names shows that case is ignored.
  unsigned int index = 0;
  ASSERT_EQ(client.GetResponseHeaders(value, valueLength, index, PLXHttpQueryCustom, "x-TEST"),
            S_OK);
  EXPECT_EQ(value.Data(), "one");
  EXPECT_EQ(valueLength, 3u);
  EXPECT_EQ(index, 1u);
  EXPECT_EQ(client.GetResponseHeaders(value, valueLength, index, PLXHttpQueryCustom, "X-Test"),
            E_FAIL);
}

TEST_F(PLXHttpClientTest, RefusesMalformedRequestHeaders) {
  PLXHttpClient client(PLXUnicodeString(), 1, 1);
  EXPECT_EQ(client.AddRequestHeaders(nullptr, 0), E_INVALIDARG);
  // A header line needs a colon between its name and value.
  EXPECT_EQ(client.AddRequestHeaders("no colon here\r\n", 0), E_INVALIDARG);
}

TEST_F(PLXHttpClientTest, StreamsA64MegabyteBodyInPieces) {
  PLXHttpClient client(PLXUnicodeString(), 1, 1);
  CountingSink sink;
  std::int64_t length = 0;
  int extra = 0;
  ASSERT_EQ(client.Get(_server.Url("/large").c_str(), 1, sink, length, extra), 0)
      << client.GetLastErrorText();
  EXPECT_EQ(length, static_cast<std::int64_t>(kLargeBody));
  EXPECT_EQ(sink.received, kLargeBody);
  // The character x is 120 in ASCII, so the sum is 8,053,063,680. That exceeds 32 bits, which is
  // why the checksum is an unsigned long long.
  EXPECT_EQ(sink.checksum, static_cast<unsigned long long>('x') * kLargeBody);
  // At least 17 calls for 64 megabytes means pieces of less than 4 megabytes on average.
  EXPECT_GT(sink.calls, 16u);
}

TEST_F(PLXHttpClientTest, ASinkThatRefusesStopsTheTransfer) {
  class RefusingSink : public PLXHttpBodySink {
    // Refuses the first piece, so the length reported below stays 0 although the server announced
    // a large body.
    bool Write(const void*, std::size_t) override { return false; }
  } sink;
  PLXHttpClient client(PLXUnicodeString(), 1, 1);
  std::int64_t length = 0;
  int extra = 0;
  EXPECT_EQ(client.Get(_server.Url("/large").c_str(), 1, sink, length, extra), PLXHttpErrorWrite);
  EXPECT_EQ(length, 0);
}

TEST(PLXHttpClientFailureTest, AServerThatNeverAnswersTimesOut) {
  ScopedEnvVar lowSpeed("PLX_HTTP_LOW_SPEED_TIME", "1");
  RawLoopbackServer silent;  // accepts (through the kernel) and never answers
  PLXHttpClient client(PLXUnicodeString(), 1, 1);
  CountingSink sink;
  std::int64_t length = 0;
  int extra = 0;
  const auto start = std::chrono::steady_clock::now();
  // 28 is libcurl's own code for a timeout, passed through unchanged.
  EXPECT_EQ(client.Get(silent.Url("/data.xml").c_str(), 1, sink, length, extra), 28);
  // The bound is loose, so a slow machine passes, yet it still catches a client that ignores the
  // one-second setting.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(PLXHttpClientFailureTest, AConnectionCutMidBodyFails) {
  // Announces 100,000 bytes but sends 5,000.
  RawLoopbackServer cutting(RawLoopbackServer::Answering(
      "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + std::string(5000, 'a')));
  PLXHttpClient client(PLXUnicodeString(), 1, 1);
  CountingSink sink;
  std::int64_t length = 0;
  int extra = 0;
  const int code = client.Get(cutting.Url("/data.xml").c_str(), 1, sink, length, extra);
  EXPECT_NE(code, 0);
  EXPECT_STRNE(client.GetLastErrorText(), "");
  // What arrived before the cut has already gone to the sink. A caller must therefore look at the
  // code before using the streamed data.
  EXPECT_EQ(sink.received, 5000u);
}

TEST(PLXHttpClientFailureTest, AStatusOfFourDigitsIsNotTakenFor200) {
  RawLoopbackServer odd(
      RawLoopbackServer::Answering("HTTP/1.1 2000 OK\r\nContent-Length: 2\r\n\r\nok"));
  PLXHttpClient client(PLXUnicodeString(), 1, 1);
  CountingSink sink;
  std::int64_t length = 0;
  int extra = 0;
  const int code = client.Get(odd.Url("/x").c_str(), 1, sink, length, extra);
  // Either outcome is accepted, an error or some other status text. What must not happen is that
  // 2000 is shortened to 200.
  EXPECT_TRUE(code != 0 || Status(client) != "200") << Status(client);
}

class PLXHttpsClientTest : public TemporaryFolderTest {};

TEST_F(PLXHttpsClientTest, TrustsACertificateAuthorityNamedInTheEnvironment) {
  plx_test::TestCertificate cert;
  // The certificate is issued for the loopback address, so trust is the only thing that differs
  // between the two halves of this test.
  ASSERT_TRUE(plx_test::MakeSelfSignedCertificate(_folder, "good", "IP:127.0.0.1", cert));
  LoopbackHttpServer server(cert);
  server.Routes().Get("/data.xml", [](const httplib::Request&, httplib::Response& oResponse) {
    oResponse.set_content("<secure/>", "application/xml");
  });
  ASSERT_TRUE(server.Start());
  const std::string url = server.Url("/data.xml");

  {
    // Self-signed and not trusted: refused.
    ScopedEnvVar noCa("PLX_HTTP_CA_FILE", nullptr);
    PLXHttpClient client(PLXUnicodeString(), 1, 1);
    CountingSink sink;
    std::int64_t length = 0;
    int extra = 0;
    EXPECT_NE(client.Get(url.c_str(), 1, sink, length, extra), 0);
    EXPECT_EQ(sink.received, 0u);
  }
  // The server and URL stay the same and only the variable changes, which ties the refusal above
  // to the missing trust. The guard comes before the new client, so the setting is in place for
  // its request.
  ScopedEnvVar ca("PLX_HTTP_CA_FILE", cert.certificatePath.c_str());
  PLXHttpClient client(PLXUnicodeString(), 1, 1);
  const char* body = nullptr;
  std::int64_t length = 0;
  int extra = 0;
  ASSERT_EQ(client.Get(url.c_str(), 1, body, length, extra), 0) << client.GetLastErrorText();
  EXPECT_EQ(std::string(body, static_cast<std::size_t>(length)), "<secure/>");
}

TEST_F(PLXHttpsClientTest, RefusesACertificateForAnotherHost) {
  plx_test::TestCertificate cert;
  ASSERT_TRUE(plx_test::MakeSelfSignedCertificate(_folder, "wrong", "DNS:wrong.example", cert));
  LoopbackHttpServer server(cert);
  server.Routes().Get("/data.xml", [](const httplib::Request&, httplib::Response& oResponse) {
    oResponse.set_content("<secure/>", "application/xml");
  });
  ASSERT_TRUE(server.Start());
  // The authority is trusted here, so the refusal has to come from the host name in the
  // certificate.
  ScopedEnvVar ca("PLX_HTTP_CA_FILE", cert.certificatePath.c_str());
  PLXHttpClient client(PLXUnicodeString(), 1, 1);
  CountingSink sink;
  std::int64_t length = 0;
  int extra = 0;
  EXPECT_NE(client.Get(server.Url("/data.xml").c_str(), 1, sink, length, extra), 0);
  EXPECT_EQ(sink.received, 0u);
}

TEST(PLXHttpClientLoadingTest, AMissingLibcurlIsAClearFailure) {
  // libcurl is loaded once per process: the child starts afresh.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in a child process, so its environment change does not touch the other tests.
  // Failed expectations there would not reach the parent, so the checks are folded into the exit
  // code: 0 only if libcurl is unavailable, Get returns the matching error and both texts name the
  // cause.
  EXPECT_EXIT(
      {
        setenv("PLX_HTTP_LIBCURL", "libcurl-that-is-not-there.so.9", 1);
        PLXString reason;
        const bool available = PLXHttpClient::IsAvailable(&reason);
        PLXHttpClient client(PLXUnicodeString(), 1, 1);
        const char* body = nullptr;
        std::int64_t length = 0;
        int extra = 0;
        const int code = client.Get("http://127.0.0.1:9/", 1, body, length, extra);
        const bool named =
            std::string(client.GetLastErrorText()).find("libcurl-that-is-not-there") !=
                std::string::npos &&
            reason.Data().find("could not be loaded") != std::string::npos;
        std::exit(!available && code == PLXHttpErrorNotAvailable && named ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
