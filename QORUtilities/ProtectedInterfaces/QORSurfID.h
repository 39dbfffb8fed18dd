/// @file
/// The surface identifier of an imported face, read from the attribute text the import delivers
/// into numbers that can be compared and ordered: a kind, two numbers, up to five identifiers and
/// a second group of up to three pending values.
#pragma once

#include <cstdint>

#include "QORUtGeneralExport.h"

class PLXUnicodeString;

class ExportedByQORUtGeneral QORSurfID {
 public:
  /// Every value 0.
  QORSurfID() = default;
  /// Every value 0, then ParseInput(iText).
  explicit QORSurfID(const PLXUnicodeString& iText);
  QORSurfID(const QORSurfID& iOther) = default;
  QORSurfID& operator=(const QORSurfID& iOther) = default;

  /// Replaces every value by what iText says. Tokens are separated by single spaces and the last
  /// three are not part of the identifier: tokens 0, 1 and 2 give the kind, the second and the
  /// third number; tokens 4 to 6 the identifiers; tokens 8 to 10 the second group (a token that
  /// is no number reads as 0, a number beyond 32 bits as the nearest 32-bit value). For kind 59
  /// the second group joins the identifiers. A text of fewer than four tokens leaves every value 0.
  void ParseInput(const PLXUnicodeString& iText);

  /// Equal kind, second number and identifier count, and equal identifiers within the count.
  bool operator==(const QORSurfID& iOther) const;
  bool operator!=(const QORSurfID& iOther) const { return !(*this == iOther); }
  /// By kind, second number, identifier count, then the identifiers in order.
  bool operator<(const QORSurfID& iOther) const;
  /// Every record is valid.
  bool IsValid() const { return true; }

  std::int32_t GetKind() const { return _kind; }
  std::int32_t GetSecond() const { return _second; }
  std::int32_t GetThird() const { return _third; }
  std::int32_t GetIdentifierCount() const { return _identifierCount; }
  std::int32_t GetPendingCount() const { return _pendingCount; }
  /// The identifier in slot iIndex (0 to 4); 0 outside that range.
  std::int32_t GetIdentifier(int iIndex) const;
  /// The second-group value in slot iIndex (0 to 2); 0 outside that range.
  std::int32_t GetPending(int iIndex) const;

 private:
  static constexpr int kIdentifierSlots = 5;
  static constexpr int kPendingSlots = 3;

  std::int32_t _kind = 0;
  std::int32_t _second = 0;
  std::int32_t _third = 0;
  std::int32_t _identifierCount = 0;
  std::int32_t _pendingCount = 0;
  std::int32_t _identifiers[kIdentifierSlots] = {};
  std::int32_t _pending[kPendingSlots] = {};
};
