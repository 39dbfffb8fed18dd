// Operations on the platform's strings that the library and the application use to build
// messages and to take texts apart: placeholder formatting, splitting at a separator.
// A class of static operations only; it has no instances and no state.
#pragma once

#include "PLXString.h"
#include "PLXUnicodeString.h"
#include "QORStringArg.h"
#include "QORUtGeneralExport.h"

class PLXListValPLXString;
class PLXListValPLXUnicodeString;

class ExportedByQORUtGeneral QORUtStringUtils {
 public:
  QORUtStringUtils() = delete;

  // Messages with placeholders.
  // A copy of iFormat in which, for i = 0 to n-1 in this order, every "{i}" of the text built so
  // far is replaced by the text of argument i. So "{0}, line {1}" with "file" and 42 gives
  // "file, line 42"; a placeholder whose digit is n or more stays, and so do "{7}" and "{10}";
  // a "{j}" brought in by argument i is replaced later when i < j < n, and stays when j <= i.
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

  // Splitting.
  // Appends to ioFields the pieces of iText between occurrences of iSeparator, searched left to
  // right: "a,,b," at "," appends "a", "", "b", ""; a text without the separator, and the
  // empty text, append one field equal to the text. What ioFields already holds stays in front.
  // An empty separator cuts nothing: the whole text is appended as one field.
  static void Split(const PLXString& iText, const PLXString& iSeparator,
                    PLXListValPLXString& ioFields);
  static void Split(const PLXUnicodeString& iText, const PLXUnicodeString& iSeparator,
                    PLXListValPLXUnicodeString& ioFields);
};
