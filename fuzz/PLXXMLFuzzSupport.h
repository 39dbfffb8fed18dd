// What the XML fuzz targets share: a check that stops the run, and the parse of the input by the
// platform's DOM builder, which must give a document exactly when it reports success.
#pragma once

#include <cstdlib>
#include <string>

#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "PLXXMLDOM.h"

namespace {

void Check(bool iCondition) {
  if (!iCondition) std::abort();
}

PLXIDOMDocument_var Parse(PLXIXMLDOMDocumentBuilder_var& ioBuilder, const std::string& iBytes) {
  const PLXListValPLXUnicodeString none;
  PLXIDOMDocument_var document;
  const HRESULT result =
      ioBuilder->ParseBuffer(iBytes.data(), iBytes.size(), PLXUnicodeString("fuzz"), document, none,
                             none, PLXISAXEntityResolver_var(), PLXISAXErrorHandler_var());
  Check(SUCCEEDED(result) == static_cast<bool>(document));
  return document;
}

}  // namespace
