/// @file
/// The platform's HTTP client: one GET at a time over http or https, with the request headers the
/// caller adds, the response body handed out or streamed to a sink, and the response's status and
/// headers answered afterwards. libcurl does the transfer; it is loaded when the first client is
/// made, so a process that never downloads never maps it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "PLXPlatformExport.h"
#include "PLXString.h"
#include "PLXTypes.h"

class PLXUnicodeString;

/// Receives the body of the final response (never that of a redirect) as it arrives.
class ExportedByPLXPlatform PLXHttpBodySink {
 public:
  virtual ~PLXHttpBodySink();
  /// Takes the next iSize bytes. Returning false stops the transfer: Get then fails with
  /// PLXHttpErrorWrite.
  virtual bool Write(const void* iData, std::size_t iSize) = 0;
};

/// Query codes of GetResponseHeaders.
inline constexpr unsigned int PLXHttpQueryStatusCode = 19;  ///< the status code as text ("200")
inline constexpr unsigned int PLXHttpQueryStatusText = 20;  ///< the reason phrase ("Not Found")
inline constexpr unsigned int PLXHttpQueryCustom = 65535;   ///< the header named iHeaderName

/// Codes of Get besides libcurl's own (which it hands out unchanged): 0 is success.
inline constexpr int PLXHttpErrorUnsupportedScheme = 1;  ///< neither http:// nor https://
inline constexpr int PLXHttpErrorNotAvailable = 2;       ///< libcurl could not be loaded
inline constexpr int PLXHttpErrorWrite = 23;             ///< the sink refused the body

class ExportedByPLXPlatform PLXHttpClient {
 public:
  /// iAgent is the User-Agent text (the platform's own when empty); iFlags and iOptions are kept
  /// for the callers that pass them and change nothing.
  PLXHttpClient(const PLXUnicodeString& iAgent, int iFlags, int iOptions);
  PLXHttpClient(const PLXHttpClient&) = delete;
  PLXHttpClient& operator=(const PLXHttpClient&) = delete;
  ~PLXHttpClient();

  /// Adds the request headers in iHeaders, each ended by "\\r\\n" (a last one may go without).
  /// iModifiers is kept for the callers that pass it. E_INVALIDARG for null or a header without
  /// a ":".
  HRESULT AddRequestHeaders(const char* iHeaders, unsigned int iModifiers);

  /// GETs iUrl (http or https; redirects are followed up to ten times, to http or https only).
  /// 0 when a response came, whatever its status; otherwise the transfer's error code, and
  /// GetLastErrorText tells why. The body is kept by the client until the next Get or its
  /// destruction: oBody is null when the body is empty. oLength is the body's length; oExtra the
  /// number of redirects followed. iFlags is kept for the callers that pass it.
  int Get(const char* iUrl, int iFlags, const char*& oBody, std::int64_t& oLength, int& oExtra);
  /// The same GET, streaming the body to ioSink as it arrives: nothing of it is kept.
  int Get(const char* iUrl, int iFlags, PLXHttpBodySink& ioSink, std::int64_t& oLength,
          int& oExtra);

  /// Answers about the last response (or, while a streamed Get runs, about the response being
  /// received): query PLXHttpQueryStatusCode gives the status code as text, PLXHttpQueryStatusText
  /// its reason phrase, PLXHttpQueryCustom the value of the header iHeaderName (letter case
  /// ignored; ioIndex picks the n-th of several, counting from 0, and is advanced). oText and
  /// oLength (its length in bytes) are written on S_OK only; E_FAIL when there is no such answer.
  HRESULT GetResponseHeaders(PLXString& oText, unsigned int& oLength, unsigned int& ioIndex,
                             unsigned int iQuery, const char* iHeaderName);

  /// Why the last Get failed, in words; the empty text after a success.
  const char* GetLastErrorText() const;

  /// Whether libcurl can be loaded; when it cannot, *oReason (if given) says why.
  static bool IsAvailable(PLXString* oReason = nullptr);
  /// The version of the libcurl the client uses ("7.88.1"), loading it if need be; the empty
  /// text when it cannot be loaded.
  static PLXString GetLibraryVersion();

  struct State;

 private:
  std::unique_ptr<State> _state;
};
