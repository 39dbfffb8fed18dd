/*
 * Fetches http and https addresses through libcurl, which is loaded at run time, so the program
 * starts without it and a fetch then fails with a reason. A Get resets the stored response,
 * configures a fresh handle and runs it; during the transfer, callbacks collect the status line
 * and headers in State and pass body bytes to a sink. One form of Get takes the caller's sink, the
 * other wraps it with a sink in memory. Status and headers can be queried until the next Get, and
 * request headers, once added, go with each later one.
 */
#include "PLXHttpClient.h"

#include <dlfcn.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "PLXUnicodeString.h"

// Only the types and constants come from the header; every function is looked up at run time.
#define CURL_DISABLE_TYPECHECK 1
#include <curl/curl.h>

namespace {

constexpr const char* kDefaultLibrary = "libcurl.so.4";
constexpr long kDefaultConnectTimeout = 30;
constexpr long kDefaultLowSpeedTime = 60;
constexpr long kMaxRedirects = 10;

// The libcurl functions the client calls, found in the library loaded on first use.
struct CurlApi {
  CURLcode (*globalInit)(long) = nullptr;
  CURL* (*easyInit)() = nullptr;
  CURLcode (*easySetopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easyPerform)(CURL*) = nullptr;
  CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*easyCleanup)(CURL*) = nullptr;
  const char* (*easyStrerror)(CURLcode) = nullptr;
  curl_slist* (*slistAppend)(curl_slist*, const char*) = nullptr;
  void (*slistFreeAll)(curl_slist*) = nullptr;
  curl_version_info_data* (*versionInfo)(CURLversion) = nullptr;
  // Set last, once every function is found and libcurl is initialised. The pointers may be called
  // only when it is true; otherwise failure says why.
  bool loaded = false;
  std::string failure;
};

template <class Function>
bool Find(void* iLibrary, const char* iName, Function& oFunction, std::string& ioFailure) {
  void* symbol = dlsym(iLibrary, iName);
  if (!symbol) {
    // Only the first missing function is recorded, so the message names one cause.
    if (ioFailure.empty()) ioFailure = std::string(iName) + " not found in libcurl";
    return false;
  }
  oFunction = reinterpret_cast<Function>(symbol);
  return true;
}

// Loaded once per process. The library named by PLX_HTTP_LIBCURL replaces libcurl.so.4 (so that
// a missing libcurl can be tried out); it stays loaded until the process ends.
const CurlApi& Api() {
  static CurlApi api;
  static std::once_flag once;
  // Threads that arrive during the loading wait for it. A failure is final too: later calls see
  // the same reason and do not try again.
  std::call_once(once, [] {
    const char* name = std::getenv("PLX_HTTP_LIBCURL");
    if (!name || !*name) name = kDefaultLibrary;
    // RTLD_NOW makes a library with unresolved symbols fail here rather than in the middle of a
    // transfer.
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* why = dlerror();
      api.failure = std::string("the HTTP client needs ") + name + ", which could not be loaded" +
                    (why ? std::string(": ") + why : std::string());
      return;
    }
    bool found = Find(library, "curl_global_init", api.globalInit, api.failure);
    // Find stands left of && so that it runs even after an earlier miss.
    found = Find(library, "curl_easy_init", api.easyInit, api.failure) && found;
    found = Find(library, "curl_easy_setopt", api.easySetopt, api.failure) && found;
    found = Find(library, "curl_easy_perform", api.easyPerform, api.failure) && found;
    found = Find(library, "curl_easy_getinfo", api.easyGetinfo, api.failure) && found;
    found = Find(library, "curl_easy_cleanup", api.easyCleanup, api.failure) && found;
    found = Find(library, "curl_easy_strerror", api.easyStrerror, api.failure) && found;
    found = Find(library, "curl_slist_append", api.slistAppend, api.failure) && found;
    found = Find(library, "curl_slist_free_all", api.slistFreeAll, api.failure) && found;
    found = Find(library, "curl_version_info", api.versionInfo, api.failure) && found;
    if (!found) return;
    // Inside the once-block no transfer can start before the global set-up is complete.
    if (api.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
      api.failure = "libcurl could not be initialised";
      return;
    }
    api.loaded = true;
  });
  return api;
}

// The whole seconds in variable iName when it holds a positive number, else iDefault.
long SecondsFromEnvironment(const char* iName, long iDefault) {
  const char* text = std::getenv(iName);
  if (!text || !*text) return iDefault;
  // strtol reports overflow only through errno, so an old value must not be left in it.
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // The whole text has to be the number: "45" gives 45, while "45s", "0", "-5" and a number too
  // large for long give the default.
  return errno == 0 && end && *end == '\0' && value > 0 ? value : iDefault;
}

bool HasWebScheme(const char* iUrl) {
  auto startsWith = [iUrl](const char* iScheme) {
    const std::size_t length = std::strlen(iScheme);
    for (std::size_t i = 0; i < length; ++i) {
      if (iUrl[i] == '\0' || std::tolower(static_cast<unsigned char>(iUrl[i])) !=
                                 static_cast<unsigned char>(iScheme[i]))
        return false;
    }
    return true;
  };
  return startsWith("http://") || startsWith("https://");
}

bool EqualIgnoringCase(const std::string& iLeft, const char* iRight) {
  const std::size_t length = std::strlen(iRight);
  if (iLeft.size() != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    // tolower is undefined for negative values, which a plain char can hold for bytes above 127,
    // hence the casts.
    if (std::tolower(static_cast<unsigned char>(iLeft[i])) !=
        std::tolower(static_cast<unsigned char>(iRight[i])))
      return false;
  }
  return true;
}

std::string Trimmed(const std::string& iText) {
  std::size_t first = 0;
  std::size_t last = iText.size();
  while (first < last && std::isspace(static_cast<unsigned char>(iText[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(iText[last - 1]))) --last;
  return iText.substr(first, last - first);
}

// Keeps the body in memory, for the form of Get that hands it out.
class MemorySink final : public PLXHttpBodySink {
 public:
  // Holds a reference, so the vector must outlive the sink.
  explicit MemorySink(std::vector<char>& oBody) : _body(oBody) {}
  bool Write(const void* iData, std::size_t iSize) override {
    const char* bytes = static_cast<const char*>(iData);
    _body.insert(_body.end(), bytes, bytes + iSize);
    return true;
  }

 private:
  std::vector<char>& _body;
};

}  // namespace

PLXHttpBodySink::~PLXHttpBodySink() = default;

// Lives on the heap behind the client, and its address is what libcurl hands back to the
// callbacks.
struct PLXHttpClient::State {
  std::string agent;
  std::vector<std::string> requestHeaders;
  std::vector<char> body;
  // The status line parts and headers of the response being received; a new status line (after
  // a redirect, or a "100 Continue") starts them afresh.
  std::string statusCode;
  std::string statusText;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string lastError;
  // Set only while a transfer runs, because the sink belongs to the caller of Get.
  PLXHttpBodySink* sink = nullptr;
  // Counts the bytes the sink accepted, so a block it refused is left out.
  std::int64_t received = 0;

  void StartResponse(const std::string& iStatusLine) {
    headers.clear();
    statusCode.clear();
    statusText.clear();
    // "HTTP/1.1 200 OK": the version, the code, then the reason phrase.
    const std::size_t codeStart = iStatusLine.find(' ');
    // A line without a space leaves code and text empty, which GetResponseHeaders treats as no
    // response.
    if (codeStart == std::string::npos) return;
    const std::size_t codeEnd = iStatusLine.find(' ', codeStart + 1);
    // "HTTP/1.1 404 Not Found" gives "404" and "Not Found". "HTTP/2 404" has no second space, so
    // the code runs to the end of the line and the text stays empty.
    statusCode = Trimmed(iStatusLine.substr(
        codeStart + 1, codeEnd == std::string::npos ? std::string::npos : codeEnd - codeStart - 1));
    if (codeEnd != std::string::npos) statusText = Trimmed(iStatusLine.substr(codeEnd + 1));
  }

  // Static, because libcurl takes plain C functions; the object arrives as iState. libcurl calls
  // it once for each header line, whose text has no terminator, so the length has to come from the
  // arguments.
  static std::size_t OnHeader(char* iData, std::size_t iSize, std::size_t iCount, void* iState) {
    auto* self = static_cast<State*>(iState);
    const std::size_t size = iSize * iCount;
    const std::string line = Trimmed(std::string(iData, size));
    if (line.rfind("HTTP/", 0) == 0) {
      self->StartResponse(line);
    } else if (const std::size_t colon = line.find(':'); colon != std::string::npos) {
      // Splits at the first colon, so "When: 10:30" keeps "10:30" whole. Repeated names stay
      // separate entries in order of arrival.
      self->headers.emplace_back(Trimmed(line.substr(0, colon)), Trimmed(line.substr(colon + 1)));
    }
    // Any other number would make libcurl abort the transfer.
    return size;
  }

  static std::size_t OnBody(char* iData, std::size_t iSize, std::size_t iCount, void* iState) {
    auto* self = static_cast<State*>(iState);
    const std::size_t size = iSize * iCount;
    // An empty block is not passed to the sink, and 0 equals its size, so the transfer goes on.
    if (size == 0) return 0;
    if (!self->sink || !self->sink->Write(iData, size)) return 0;  // libcurl stops: write error
    self->received += static_cast<std::int64_t>(size);
    return size;
  }
};

PLXHttpClient::PLXHttpClient(const PLXUnicodeString& iAgent, int, int)
    : _state(std::make_unique<State>()) {
  _state->agent = iAgent.IsEmpty() ? std::string("PLXHttpClient") : iAgent.ConvertToUTF8();
  (void)Api();
}

PLXHttpClient::~PLXHttpClient() = default;

HRESULT PLXHttpClient::AddRequestHeaders(const char* iHeaders, unsigned int) {
  if (!iHeaders) return E_INVALIDARG;
  // Headers gather here first, so one malformed line rejects the call without adding those before
  // it.
  std::vector<std::string> added;
  const std::string text = iHeaders;
  std::size_t start = 0;
  while (start < text.size()) {
    // For "A: 1\r\nB: 2" the first end is 4 and the next start 6. The last header needs no line
    // break after it.
    std::size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    const std::string header = Trimmed(text.substr(start, end - start));
    if (!header.empty()) {
      // A line break inside a header would smuggle a second one in.
      if (header.find(':') == std::string::npos ||
          header.find_first_of("\r\n") != std::string::npos)
        return E_INVALIDARG;
      added.push_back(header);
    }
    start = end + 2;
  }
  _state->requestHeaders.insert(_state->requestHeaders.end(), added.begin(), added.end());
  return S_OK;
}

int PLXHttpClient::Get(const char* iUrl, int iFlags, const char*& oBody, std::int64_t& oLength,
                       int& oExtra) {
  // Frees the previous body before the download, so two large ones are not held at once. Pointers
  // from an earlier call of this form end here.
  _state->body.clear();
  _state->body.shrink_to_fit();
  std::vector<char> body;
  MemorySink sink(body);
  const int code = Get(iUrl, iFlags, sink, oLength, oExtra);
  // Moved even after a failed transfer, so the part that arrived is available along with the error
  // code. An empty body gives a null pointer.
  _state->body = std::move(body);
  oBody = _state->body.empty() ? nullptr : _state->body.data();
  return code;
}

// Returns 0 when the transfer itself worked, whatever the server answered: a 404 page is a success
// here, and its code comes from GetResponseHeaders. Failures give one of the client's own codes or
// libcurl's.
int PLXHttpClient::Get(const char* iUrl, int, PLXHttpBodySink& ioSink, std::int64_t& oLength,
                       int& oExtra) {
  State& state = *_state;
  oLength = 0;
  oExtra = 0;
  // Cleared before the first check, so a call refused early does not leave the previous response
  // to be queried.
  state.statusCode.clear();
  state.statusText.clear();
  state.headers.clear();
  state.received = 0;
  state.lastError.clear();
  if (!iUrl || !HasWebScheme(iUrl)) {
    state.lastError = "only http:// and https:// addresses can be fetched";
    return PLXHttpErrorUnsupportedScheme;
  }
  const CurlApi& api = Api();
  if (!api.loaded) {
    state.lastError = api.failure;
    return PLXHttpErrorNotAvailable;
  }
  CURL* curl = api.easyInit();
  if (!curl) {
    state.lastError = "libcurl could not start a transfer";
    return PLXHttpErrorNotAvailable;
  }
  curl_slist* headers = nullptr;
  for (const std::string& header : state.requestHeaders) {
    curl_slist* longer = api.slistAppend(headers, header.c_str());
    // A failed append returns null and leaves the old list alone, so the old pointer is still
    // there to be freed.
    if (!longer) {
      api.slistFreeAll(headers);
      api.easyCleanup(curl);
      state.lastError = "out of memory";
      return CURLE_OUT_OF_MEMORY;
    }
    headers = longer;
  }
  char errorBuffer[CURL_ERROR_SIZE] = {};
  const long connectTimeout =
      SecondsFromEnvironment("PLX_HTTP_CONNECT_TIMEOUT", kDefaultConnectTimeout);
  const long lowSpeedTime = SecondsFromEnvironment("PLX_HTTP_LOW_SPEED_TIME", kDefaultLowSpeedTime);
  const char* caFile = std::getenv("PLX_HTTP_CA_FILE");

  api.easySetopt(curl, CURLOPT_URL, iUrl);
  api.easySetopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  // A redirect's address comes from the server and does not pass through HasWebScheme, hence a
  // scheme list of its own.
  api.easySetopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  api.easySetopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  api.easySetopt(curl, CURLOPT_MAXREDIRS, kMaxRedirects);
  api.easySetopt(curl, CURLOPT_HTTPGET, 1L);
  // Stops libcurl from using signals for its timeouts, which would disturb a program with several
  // threads.
  api.easySetopt(curl, CURLOPT_NOSIGNAL, 1L);
  api.easySetopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  // The value 2 requires the certificate to match the host name, beyond the check of its issuer
  // above.
  api.easySetopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  // Without a file named in the environment, libcurl keeps its own default certificate store.
  if (caFile && *caFile) api.easySetopt(curl, CURLOPT_CAINFO, caFile);
  api.easySetopt(curl, CURLOPT_CONNECTTIMEOUT, connectTimeout);
  // Less than one byte a second for that long, waiting for the answer included, ends the
  // transfer: a server that accepts and never answers does not hang the caller.
  api.easySetopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
  api.easySetopt(curl, CURLOPT_LOW_SPEED_TIME, lowSpeedTime);
  api.easySetopt(curl, CURLOPT_USERAGENT, state.agent.c_str());
  // libcurl keeps the pointer and does not copy the list, so it is freed only after the handle is
  // gone. With no request headers the list is null, which libcurl accepts.
  api.easySetopt(curl, CURLOPT_HTTPHEADER, headers);
  // Must remain valid as long as the handle does; both end within this function.
  api.easySetopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
  api.easySetopt(curl, CURLOPT_HEADERFUNCTION, &State::OnHeader);
  api.easySetopt(curl, CURLOPT_HEADERDATA, &state);
  api.easySetopt(curl, CURLOPT_WRITEFUNCTION, &State::OnBody);
  api.easySetopt(curl, CURLOPT_WRITEDATA, &state);

  state.sink = &ioSink;
  const CURLcode result = api.easyPerform(curl);
  state.sink = nullptr;
  long redirects = 0;
  // Has to be asked before the clean-up, which destroys the handle and its figures.
  api.easyGetinfo(curl, CURLINFO_REDIRECT_COUNT, &redirects);
  api.easyCleanup(curl);
  api.slistFreeAll(headers);

  // Set for a failed transfer too, where it tells how much the sink had taken.
  oLength = state.received;
  oExtra = static_cast<int>(redirects);
  if (result != CURLE_OK) {
    // libcurl does not fill the buffer for every error, so the general text for the code stands in
    // when it is empty.
    state.lastError = errorBuffer[0] ? errorBuffer : api.easyStrerror(result);
    return static_cast<int>(result);
  }
  return 0;
}

HRESULT PLXHttpClient::GetResponseHeaders(PLXString& oText, unsigned int& oLength,
                                          unsigned int& ioIndex, unsigned int iQuery,
                                          const char* iHeaderName) {
  const State& state = *_state;
  std::string answer;
  if (iQuery == PLXHttpQueryStatusCode) {
    if (state.statusCode.empty()) return E_FAIL;
    answer = state.statusCode;
  } else if (iQuery == PLXHttpQueryStatusText) {
    // Tests the code rather than the text, because a response may lack a reason phrase; the answer
    // is then an empty text with S_OK.
    if (state.statusCode.empty()) return E_FAIL;
    answer = state.statusText;
  } else if (iQuery == PLXHttpQueryCustom && iHeaderName) {
    unsigned int seen = 0;
    bool found = false;
    for (const auto& [name, value] : state.headers) {
      if (!EqualIgnoringCase(name, iHeaderName)) continue;
      // Counts the headers with a matching name up to the wanted one. With two Set-Cookie headers,
      // an index of 1 passes the first, returns the second and leaves 2, and the next call fails.
      // A caller can thus start at 0 and repeat until E_FAIL.
      if (seen++ == ioIndex) {
        answer = value;
        found = true;
        break;
      }
    }
    if (!found) return E_FAIL;
    ++ioIndex;
  } else {
    return E_FAIL;
  }
  // Reached only with an answer; on failure oText, oLength and ioIndex keep their values.
  oText = PLXString(answer);
  oLength = static_cast<unsigned int>(answer.size());
  return S_OK;
}

// The pointer belongs to the client and is good until its next Get or its destruction. The text is
// empty after a successful Get.
const char* PLXHttpClient::GetLastErrorText() const { return _state->lastError.c_str(); }

PLXString PLXHttpClient::GetLibraryVersion() {
  const CurlApi& api = Api();
  // An empty text stands for a library that could not be loaded.
  if (!api.loaded) return PLXString();
  const curl_version_info_data* data = api.versionInfo(CURLVERSION_NOW);
  return PLXString(data && data->version ? data->version : "");
}

bool PLXHttpClient::IsAvailable(PLXString* oReason) {
  const CurlApi& api = Api();
  // oReason is written only on failure and may be null. The first call can take a while, as it may
  // load the library.
  if (!api.loaded && oReason) *oReason = PLXString(api.failure);
  return api.loaded;
}
