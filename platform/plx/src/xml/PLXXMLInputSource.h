// The input source component of the platform's XML services: a copy of a document's bytes,
// the encoding they are known to have (or pugixml's automatic detection), and a system
// identifier. Internal to the platform.
#pragma once

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "PLXISAXErrorHandler.h"
#include "PLXISAXInputSource.h"
#include "PLXUnicodeString.h"

namespace plx_xml {

class InputSource final : public PLXISAXInputSource {
 public:
  InputSource(std::string iBytes, pugi::xml_encoding iEncoding, PLXUnicodeString iSystemId)
      : _bytes(std::move(iBytes)), _encoding(iEncoding), _systemId(std::move(iSystemId)) {}

  HRESULT GetSystemId(PLXUnicodeString& oSystemId) override {
    oSystemId = _systemId;
    return S_OK;
  }
  HRESULT SetSystemId(const PLXUnicodeString& iSystemId) override {
    _systemId = iSystemId;
    return S_OK;
  }
  HRESULT GetByteCount(std::size_t& oCount) override {
    oCount = _bytes.size();
    return S_OK;
  }

  const std::string& Bytes() const { return _bytes; }
  pugi::xml_encoding Encoding() const { return _encoding; }
  const PLXUnicodeString& SystemId() const { return _systemId; }

 private:
  std::string _bytes;
  pugi::xml_encoding _encoding;
  PLXUnicodeString _systemId;
};

// Reads the whole file at iPath; false when it cannot be read.
bool ReadFile(const PLXUnicodeString& iPath, std::vector<char>& oBytes);
// Tells iHandler, when there is one, of a fatal error.
void ReportFatal(const PLXISAXErrorHandler_var& iHandler, const std::string& iMessage,
                 const PLXUnicodeString& iSystemId, int iLine, int iColumn);
// Where a parse failed, as the line and column (from 1) of byte iOffset of a UTF-8 text; 0 and
// 0 outside it.
void Position(const char* iBytes, std::size_t iSize, std::ptrdiff_t iOffset, int& oLine,
              int& oColumn);

}  // namespace plx_xml
