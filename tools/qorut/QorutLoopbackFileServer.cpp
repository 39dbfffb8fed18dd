/*
 * Serves one fixed body over HTTP on the loopback address from a background thread. The
 * constructor opens the listener, learns its port and starts Serve, which hands each connection to
 * Answer; the destructor raises _stop, joins the thread and only then closes the listener. The
 * other members the thread reads are set before it starts and stay unchanged while it runs, so
 * only _stop has to be atomic.
 */
#include "QorutLoopbackFileServer.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

QorutLoopbackFileServer::QorutLoopbackFileServer(std::string iName, std::string iBody)
    : _name(std::move(iName)), _body(std::move(iBody)) {
  // The tour's own server is reached directly, whatever proxy the environment names.
  setenv("no_proxy", "127.0.0.1,localhost,::1", 1);
  setenv("NO_PROXY", "127.0.0.1,localhost,::1", 1);
  _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port in address is 0, so the system picks a free one and getsockname reads it back. On a
  // failure _port stays 0, which IsListening reports, and no thread is started.
  if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      listen(_listener, 4) != 0 ||
      getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    return;
  }
  _port = ntohs(address.sin_port);
  _thread = std::thread([this] { Serve(); });
}

QorutLoopbackFileServer::~QorutLoopbackFileServer() {
  _stop = true;
  if (_thread.joinable()) _thread.join();
  if (_listener >= 0) close(_listener);
}

std::string QorutLoopbackFileServer::Url(const std::string& iPath) const {
  return "http://127.0.0.1:" + std::to_string(_port) + iPath;
}

void QorutLoopbackFileServer::Serve() {
  while (!_stop) {
    pollfd ready{_listener, POLLIN, 0};
    // The timeout of 20 ms lets an idle loop notice _stop soon, so the destructor's join is not
    // held up.
    if (poll(&ready, 1, 20) <= 0) continue;
    const int connection = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (connection < 0) continue;
    Answer(connection);
    close(connection);
  }
}

void QorutLoopbackFileServer::Answer(int iSocket) const {
  std::string request;
  char buffer[1024];
  // The request may arrive in several pieces, so reading goes on to the blank line that ends the
  // headers, or until 16384 bytes are held.
  while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
    pollfd ready{iSocket, POLLIN, 0};
    if (poll(&ready, 1, 2000) <= 0) return;
    const ssize_t got = recv(iSocket, buffer, sizeof buffer, 0);
    if (got <= 0) return;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  // The space after the name makes the match exact: with the name "a.txt", a request for "/a.txt2"
  // gets the 404.
  const bool found = request.rfind("GET /" + _name + " ", 0) == 0;
  const std::string body = found ? _body : std::string("not found\n");
  const std::string response = std::string(found ? "HTTP/1.1 200 OK" : "HTTP/1.1 404 Not Found") +
                               "\r\nContent-Length: " + std::to_string(body.size()) +
                               "\r\nConnection: close\r\n\r\n" + body;
  std::size_t sent = 0;
  while (sent < response.size()) {
    // MSG_NOSIGNAL turns a client that has gone into an error here instead of a SIGPIPE that could
    // end the process. send may take only part of the bytes, hence the loop.
    const ssize_t put = send(iSocket, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
    if (put <= 0) return;
    sent += static_cast<std::size_t>(put);
  }
}
