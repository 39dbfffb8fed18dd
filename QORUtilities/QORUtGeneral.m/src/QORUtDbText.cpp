/*
 * Each operation ignores its arguments and returns E_FAIL, so ReadText leaves its second argument
 * as the caller passed it.
 */
#include "QORUtDbText.h"

HRESULT QORUtDbText::ReadText(const PLXUnicodeString&, PLXUnicodeString&) { return E_FAIL; }

HRESULT QORUtDbText::WriteText(const PLXUnicodeString&, const PLXUnicodeString&) { return E_FAIL; }

HRESULT QORUtDbText::WriteFileToDB(const PLXUnicodeString&, const PLXUnicodeString&) {
  return E_FAIL;
}

HRESULT QORUtDbText::WriteFileToDisk(const PLXUnicodeString&, const PLXUnicodeString&) {
  return E_FAIL;
}
