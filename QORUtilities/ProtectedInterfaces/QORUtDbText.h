/// @file
/// A reserved service for text kept in a database. No database is attached: every operation has
/// no effect and returns E_FAIL.
#pragma once

#include "PLXTypes.h"
#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtDbText {
 public:
  QORUtDbText() = delete;

  /// E_FAIL; oText is left as it was.
  static HRESULT ReadText(const PLXUnicodeString& iKey, PLXUnicodeString& oText);
  static HRESULT WriteText(const PLXUnicodeString& iKey, const PLXUnicodeString& iText);
  static HRESULT WriteFileToDB(const PLXUnicodeString& iKey, const PLXUnicodeString& iPath);
  static HRESULT WriteFileToDisk(const PLXUnicodeString& iKey, const PLXUnicodeString& iPath);
};
