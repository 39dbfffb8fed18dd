// An XML error handler for the parser tests that records the fatal errors it hears of (their
// messages, and the place of the last one) and lets the parse go on with warnings and errors.
#pragma once

#include <string>
#include <vector>

#include "PLXISAXErrorHandler.h"
#include "PLXUnicodeString.h"

class RecordingErrorHandler final : public PLXISAXErrorHandler {
 public:
  HRESULT Warning(const PLXUnicodeString&, const PLXUnicodeString&, int, int) override {
    return S_OK;
  }
  HRESULT Error(const PLXUnicodeString&, const PLXUnicodeString&, int, int) override {
    return S_OK;
  }
  HRESULT FatalError(const PLXUnicodeString& iMessage, const PLXUnicodeString& iSystemId, int iLine,
                     int iColumn) override {
    ++fatal;
    messages.push_back(iMessage.ConvertToUTF8());
    systemId = iSystemId.ConvertToUTF8();
    line = iLine;
    column = iColumn;
    return S_OK;
  }

  int fatal = 0;
  std::vector<std::string> messages;
  std::string systemId;
  int line = -1;
  int column = -1;
};
