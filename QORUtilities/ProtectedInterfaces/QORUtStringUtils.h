/// @file
/// Operations on the platform's strings that the library and the application use to build
/// messages and to take texts apart: placeholder formatting, catalog messages, conversions to
/// numbers and times, splitting and trimming, and the natural order of object names in which
/// numbers compare as numbers ("Part2" before "Part10"). Static operations only; no state.
#pragma once

#include "PLXString.h"
#include "PLXStripMode.h"
#include "PLXUnicodeString.h"
#include "QORStringArg.h"
#include "QORUtGeneralExport.h"

class PLXListValPLXString;
class PLXListValPLXUnicodeString;
class PLXTime;
class PLXUuid;

class ExportedByQORUtGeneral QORUtStringUtils {
 public:
  QORUtStringUtils() = delete;

  /// Messages with placeholders.
  /// A copy of iFormat in which, for i = 0 to n-1 in this order, every "{i}" of the text built so
  /// far is replaced by the text of argument i. So "{0}, line {1}" with "file" and 42 gives
  /// "file, line 42"; a placeholder whose digit is n or more stays, and so do "{7}" and "{10}";
  /// a "{j}" brought in by argument i is replaced later when i \< j \< n, and stays when j \<= i.
  static PLXUnicodeString Format(const PLXUnicodeString& iFormat, const QORStringArg& iArg0);
  static PLXUnicodeString Format(const PLXUnicodeString& iFormat, const QORStringArg& iArg0,
                                 const QORStringArg& iArg1);
  static PLXUnicodeString Format(const PLXUnicodeString& iFormat, const QORStringArg& iArg0,
                                 const QORStringArg& iArg1, const QORStringArg& iArg2);
  static PLXUnicodeString Format(const PLXUnicodeString& iFormat, const QORStringArg& iArg0,
                                 const QORStringArg& iArg1, const QORStringArg& iArg2,
                                 const QORStringArg& iArg3);
  static PLXUnicodeString Format(const PLXUnicodeString& iFormat, const QORStringArg& iArg0,
                                 const QORStringArg& iArg1, const QORStringArg& iArg2,
                                 const QORStringArg& iArg3, const QORStringArg& iArg4);
  static PLXUnicodeString Format(const PLXUnicodeString& iFormat, const QORStringArg& iArg0,
                                 const QORStringArg& iArg1, const QORStringArg& iArg2,
                                 const QORStringArg& iArg3, const QORStringArg& iArg4,
                                 const QORStringArg& iArg5);
  static PLXUnicodeString Format(const PLXUnicodeString& iFormat, const QORStringArg& iArg0,
                                 const QORStringArg& iArg1, const QORStringArg& iArg2,
                                 const QORStringArg& iArg3, const QORStringArg& iArg4,
                                 const QORStringArg& iArg5, const QORStringArg& iArg6);

  /// Splitting.
  /// Appends to ioFields the pieces of iText between occurrences of iSeparator, searched left to
  /// right: "a,,b," at "," appends "a", "", "b", ""; a text without the separator, and the
  /// empty text, append one field equal to the text. What ioFields already holds stays in front.
  /// An empty separator cuts nothing: the whole text is appended as one field.
  static void Split(const PLXString& iText, const PLXString& iSeparator,
                    PLXListValPLXString& ioFields);
  static void Split(const PLXUnicodeString& iText, const PLXUnicodeString& iSeparator,
                    PLXListValPLXUnicodeString& ioFields);

  /// Catalog messages. Both look up the message key "\<catalog\>.\<key\>" in the platform's message
  /// catalog iCatalog (PLXMsgCatalog::BuildMessage).
  /// The message with iParameter put in for its first parameter, or "Unknown" when the catalog
  /// holds no such message.
  static PLXUnicodeString FormatCatalogString(PLXString iCatalog, PLXString iKey,
                                              PLXUnicodeString iParameter);
  /// The message without parameters, or the empty text when the catalog holds no such message.
  static PLXUnicodeString GetCatalogString(PLXString iCatalog, PLXString iKey);

  /// Conversions. Each reads as scanf does: leading white space is skipped and reading stops at
  /// the first character that cannot belong to the number ("12abc" gives 12).
  /// False, with oValue unchanged, when the platform's reading fails (the empty text, for one);
  /// otherwise true and oValue receives the number read, 0 when the text starts with no number.
  static bool ConvertToInt(const PLXUnicodeString& iText, int& oValue);
  static bool ConvertToDouble(const PLXUnicodeString& iText, double& oValue);
  /// Reads a count of seconds since 1970-01-01 UTC as a 32-bit integer. False with oTime
  /// unchanged when no number is read; the empty text is also a programming error and raises the
  /// library's assertion. Otherwise oTime receives the time of that count, and the result is
  /// whether it is a valid time (negative counts are not).
  static bool ConvertToPLXTime(const PLXUnicodeString& iStr, PLXTime& oTime);
  /// Whether the text starts as a number: an optional "-" first, digits with at most one ".",
  /// up to the end or to the first other character, and at least one digit before it. So "-12.5",
  /// ".5", "5." and "12a" are numeric; "", "a12", "-", ".", "1-2" and "1.2.3" are not.
  static bool IsNumeric(const PLXUnicodeString& iText);

  /// Ends and parts of texts.
  /// Whether iText ends with iSuffix, compared ignoring letter case when iIgnoreCase is true. An
  /// empty suffix always matches; one longer than the text never does.
  static bool EndsWith(const PLXUnicodeString& iText, PLXUnicodeString iSuffix, bool iIgnoreCase);
  /// The text after the last "." of ioPath, without the point; empty when there is none. Path
  /// separators are not considered ("dir.old\\file" gives "old\\file"). ioPath is not changed.
  static PLXUnicodeString ExtractExtension(PLXUnicodeString& ioPath);
  /// Appends to ioRuns the maximal runs of digits ("0" to "9") and of other characters of iText,
  /// in order: "Part12b" appends "Part", "12", "b". The empty text appends one empty string.
  /// What ioRuns already holds stays in front.
  static void SplitStringWithNumbers(const PLXUnicodeString& iText,
                                     PLXListValPLXUnicodeString& ioRuns);
  /// A copy of iText with the runs of space, tab, carriage return and line feed removed at the
  /// ends iMode names, each character once and in that order: a trailing "\\r\\n" loses only the
  /// line feed, and a leading tab followed by a space keeps the space.
  static PLXUnicodeString StripWhitespace(PLXStripMode iMode, const PLXUnicodeString& iText);
  /// Replaces oText with the 16 bytes of iUuid in their order as 32 upper-case hexadecimal
  /// digits, without braces or hyphens.
  static void UUIDToHexString(PLXUuid& iUuid, PLXUnicodeString& oText);

  /// The order of object names: the names are compared run by run (SplitStringWithNumbers); two
  /// digit runs by the numbers they write, of any length, two other runs by their code units, a
  /// digit run and another run by their code units; when all runs of the shorter name are equal,
  /// the name with fewer runs comes first. So "Part2" orders before "Part10", "Part" before
  /// "Part1", and "a01" and "a1" are equivalent. A strict weak order, for sorting and ordered
  /// containers. Compares in place: it allocates nothing.
  class ExportedByQORUtGeneral LessForObjectName {
   public:
    /// True when iA orders before iB.
    bool operator()(const PLXUnicodeString& iA, const PLXUnicodeString& iB) const noexcept;
  };
};
