/*
 * Parses a space-separated text into a surface identifier and compares such identifiers.
 * ParseInput drops the last three tokens, sorts the rest into fields by position, and rearranges
 * the lists for kind 59. Equality and ordering then use the kind, the second number and the
 * identifiers in use, and leave out _third and the pending values.
 */
#include "QORSurfID.h"

#include <climits>
#include <string>

#include "PLXUnicodeString.h"

namespace {

// A token read as "%d" reads: its leading number, 0 when there is none, clamped to 32 bits.
std::int32_t ReadNumber(const std::u16string& iToken) {
  // Read as 64 bits first so that a number too large for 32 bits can be clamped below.
  long long value = 0;
  if (PLXUnicodeString(iToken).ConvertToNum(&value, "%lld") != 1) return 0;
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<std::int32_t>(value);
}

}  // namespace

QORSurfID::QORSurfID(const PLXUnicodeString& iText) { ParseInput(iText); }

// Starts from a default value, so nothing of an earlier text survives. A text with fewer than
// three spaces returns early and leaves that default.
void QORSurfID::ParseInput(const PLXUnicodeString& iText) {
  *this = QORSurfID();
  const std::u16string& text = iText.Data();

  // The text up to and including the space before the third-from-last token.
  std::size_t cut = text.size();
  for (int dropped = 0; dropped < 3; ++dropped) {
    // Without this test, cut - 1 would wrap round and rfind would search the whole text again.
    if (cut == 0) return;
    cut = text.rfind(u' ', cut - 1);
    if (cut == std::u16string::npos) return;
  }
  const std::size_t end = cut + 1;

  int index = 0;
  // Two spaces in a row make an empty token, which still takes a position and reads as 0.
  // Positions 3 and 7 are skipped, and nothing after position 10 is read.
  for (std::size_t start = 0; start < end; ++index) {
    std::size_t stop = text.find(u' ', start);
    if (stop == std::u16string::npos || stop > end) stop = end;
    const std::u16string token = text.substr(start, stop - start);
    start = stop + 1;
    switch (index) {
      case 0:
        _kind = ReadNumber(token);
        break;
      case 1:
        _second = ReadNumber(token);
        break;
      case 2:
        _third = ReadNumber(token);
        break;
      case 4:
      case 5:
      case 6:
        _identifiers[_identifierCount++] = ReadNumber(token);
        break;
      case 8:
      case 9:
      case 10:
        _pending[_pendingCount++] = ReadNumber(token);
        break;
      default:
        break;
    }
    if (index >= 10) break;
  }

  // Kind 59 keeps two identifiers, drops the last pending value when there are at least two, and
  // appends the rest as far as slots allow. Identifiers 11 12 13 with pending 21 22 23 become 11
  // 12 21 22, given four slots.
  if (_kind == 59) {
    if (_identifierCount == 3) {
      _identifierCount = 2;
      _identifiers[2] = 0;
    }
    if (_pendingCount >= 2) --_pendingCount;
    for (int i = 0; i < _pendingCount && _identifierCount < kIdentifierSlots; ++i) {
      _identifiers[_identifierCount++] = _pending[i];
    }
    _pendingCount = 0;
    for (std::int32_t& value : _pending) value = 0;
  }
}

bool QORSurfID::operator==(const QORSurfID& iOther) const {
  if (_kind != iOther._kind || _second != iOther._second ||
      _identifierCount != iOther._identifierCount) {
    return false;
  }
  for (int i = 0; i < _identifierCount && i < kIdentifierSlots; ++i) {
    if (_identifiers[i] != iOther._identifiers[i]) return false;
  }
  return true;
}

// Compares the same fields as operator==, so neither of two identifiers is less than the other
// exactly when they are equal.
bool QORSurfID::operator<(const QORSurfID& iOther) const {
  if (_kind != iOther._kind) return _kind < iOther._kind;
  if (_second != iOther._second) return _second < iOther._second;
  if (_identifierCount != iOther._identifierCount)
    return _identifierCount < iOther._identifierCount;
  for (int i = 0; i < _identifierCount && i < kIdentifierSlots; ++i) {
    if (_identifiers[i] != iOther._identifiers[i]) return _identifiers[i] < iOther._identifiers[i];
  }
  return false;
}

std::int32_t QORSurfID::GetIdentifier(int iIndex) const {
  return iIndex >= 0 && iIndex < kIdentifierSlots ? _identifiers[iIndex] : 0;
}

std::int32_t QORSurfID::GetPending(int iIndex) const {
  return iIndex >= 0 && iIndex < kPendingSlots ? _pending[iIndex] : 0;
}
