// A very small HTTP server on a free port of 127.0.0.1, for the tour: it answers "GET /<name>"
// with the bytes it was given and every other request with 404, one connection at a time, on a
// thread of its own that stops when the server goes.
#pragma once

#include <atomic>
#include <string>
#include <thread>

class QorutLoopbackFileServer {
 public:
  QorutLoopbackFileServer(std::string iName, std::string iBody);
  QorutLoopbackFileServer(const QorutLoopbackFileServer&) = delete;
  QorutLoopbackFileServer& operator=(const QorutLoopbackFileServer&) = delete;
  ~QorutLoopbackFileServer();

  // False when no socket could be opened.
  bool IsListening() const { return _port != 0; }
  // "http://127.0.0.1:<port>" + iPath.
  std::string Url(const std::string& iPath) const;

 private:
  void Serve();
  void Answer(int iSocket) const;

  std::string _name;
  std::string _body;
  int _listener = -1;
  int _port = 0;
  std::atomic<bool> _stop{false};
  std::thread _thread;
};
