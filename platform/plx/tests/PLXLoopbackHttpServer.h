// Loopback servers for the HTTP tests: a cpp-httplib server (plain or TLS) on a free port of
// 127.0.0.1, a raw socket server whose connections a test answers byte by byte, a listener that
// accepts and never answers, and certificates made at test time. Every server stops and joins
// its thread when it goes.
#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace plx_test {

// Loopback addresses never go through a proxy a developer's environment may name.
inline void BypassProxiesForLoopback() {
  setenv("no_proxy", "127.0.0.1,localhost,::1", 1);
  setenv("NO_PROXY", "127.0.0.1,localhost,::1", 1);
}

struct TestCertificate {
  std::string certificatePath;
  std::string keyPath;
};

// Writes a self-signed certificate (which is also its own authority) for iSubjectAltName
// ("IP:127.0.0.1", "DNS:wrong.example") and its key as <iFolder>/<iStem>.pem and -key.pem.
inline bool MakeSelfSignedCertificate(const std::string& iFolder, const std::string& iStem,
                                      const std::string& iSubjectAltName, TestCertificate& oCert) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  bool made = key && cert;
  if (made) {
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), static_cast<long>(std::rand() % 100000 + 1));
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600L * 24);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                               reinterpret_cast<const unsigned char*>("qorut loopback test"), -1,
                               -1, 0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    for (auto [nid, value] :
         {std::pair<int, std::string>{NID_basic_constraints, "critical,CA:TRUE"},
          {NID_subject_alt_name, iSubjectAltName}}) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
      made = made && extension && X509_add_ext(cert, extension, -1) == 1;
      X509_EXTENSION_free(extension);
    }
    made = made && X509_sign(cert, key, EVP_sha256()) > 0;
  }
  oCert.certificatePath = iFolder + "/" + iStem + ".pem";
  oCert.keyPath = iFolder + "/" + iStem + "-key.pem";
  if (made) {
    std::FILE* certFile = std::fopen(oCert.certificatePath.c_str(), "w");
    std::FILE* keyFile = std::fopen(oCert.keyPath.c_str(), "w");
    made = certFile && keyFile && PEM_write_X509(certFile, cert) == 1 &&
           PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr) == 1;
    if (certFile) std::fclose(certFile);
    if (keyFile) std::fclose(keyFile);
  }
  X509_free(cert);
  EVP_PKEY_free(key);
  return made;
}

// A cpp-httplib server on a free port of 127.0.0.1. Routes are added through Routes() before
// Start.
class LoopbackHttpServer {
 public:
  LoopbackHttpServer() : _server(std::make_unique<httplib::Server>()), _scheme("http") {
    BypassProxiesForLoopback();
  }
  LoopbackHttpServer(const TestCertificate& iCert)
      : _server(std::make_unique<httplib::SSLServer>(iCert.certificatePath.c_str(),
                                                     iCert.keyPath.c_str())),
        _scheme("https") {
    BypassProxiesForLoopback();
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;
  ~LoopbackHttpServer() {
    _server->stop();
    if (_thread.joinable()) _thread.join();
  }

  httplib::Server& Routes() { return *_server; }

  // Binds and starts serving; false when the server could not start within five seconds.
  bool Start() {
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) return false;
    _thread = std::thread([this] { _server->listen_after_bind(); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!_server->is_running()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  int Port() const { return _port; }
  std::string Url(const std::string& iPath) const {
    return _scheme + "://127.0.0.1:" + std::to_string(_port) + iPath;
  }

 private:
  std::unique_ptr<httplib::Server> _server;
  std::string _scheme;
  std::thread _thread;
  int _port = 0;
};

// A listening socket on a free port of 127.0.0.1; with a handler, each connection is accepted
// on the server's thread and handed to it, which may wait on StopRequested(). Without one,
// connections are never accepted: the kernel completes them and nothing answers.
class RawLoopbackServer {
 public:
  using Handler = std::function<void(int iSocket, RawLoopbackServer& iServer)>;

  explicit RawLoopbackServer(Handler iHandler = nullptr) : _handler(std::move(iHandler)) {
    BypassProxiesForLoopback();
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(_listener, 8) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      return;
    _port = ntohs(address.sin_port);
    if (_handler) _thread = std::thread([this] { Serve(); });
  }
  RawLoopbackServer(const RawLoopbackServer&) = delete;
  RawLoopbackServer& operator=(const RawLoopbackServer&) = delete;
  ~RawLoopbackServer() {
    _stop = true;
    if (_thread.joinable()) _thread.join();
    if (_listener >= 0) close(_listener);
  }

  int Port() const { return _port; }
  std::string Url(const std::string& iPath) const {
    return "http://127.0.0.1:" + std::to_string(_port) + iPath;
  }
  bool StopRequested() const { return _stop; }

  // A handler that takes the request and sends iResponse as it stands.
  static Handler Answering(std::string iResponse) {
    return [response = std::move(iResponse)](int iSocket, RawLoopbackServer&) {
      ReadRequest(iSocket);
      SendAll(iSocket, response);
    };
  }

  // Reads the request up to its blank line (bounded), so that the client sees it was taken.
  static std::string ReadRequest(int iSocket) {
    std::string request;
    char buffer[1024];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
      pollfd ready{iSocket, POLLIN, 0};
      if (poll(&ready, 1, 5000) <= 0) break;
      const ssize_t got = recv(iSocket, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      request.append(buffer, static_cast<std::size_t>(got));
    }
    return request;
  }
  static bool SendAll(int iSocket, const std::string& iData) {
    std::size_t sent = 0;
    while (sent < iData.size()) {
      const ssize_t put = send(iSocket, iData.data() + sent, iData.size() - sent, MSG_NOSIGNAL);
      if (put <= 0) return false;
      sent += static_cast<std::size_t>(put);
    }
    return true;
  }

 private:
  void Serve() {
    while (!_stop) {
      pollfd ready{_listener, POLLIN, 0};
      if (poll(&ready, 1, 20) <= 0) continue;
      const int connection = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) continue;
      _handler(connection, *this);
      close(connection);
    }
  }

  Handler _handler;
  int _listener = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::thread _thread;
};

}  // namespace plx_test
