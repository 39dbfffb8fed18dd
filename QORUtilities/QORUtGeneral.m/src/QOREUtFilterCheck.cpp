/*
 * Gives neutral answers for a filter check, so that a derived class needs to supply only what it
 * supports: the boolean queries answer false, priorities are all equal and objects pass through
 * unchanged.
 */
#include "QOREUtFilterCheck.h"

#include "QORUtVector.h"

QOREUtFilterCheck::QOREUtFilterCheck() = default;

QOREUtFilterCheck::~QOREUtFilterCheck() = default;

bool QOREUtFilterCheck::Check(const PLXUnicodeString&, PLXPathElement*, QORUtOperationContext*,
                              const QORUtVector<PLXPathElement*>*, bool) {
  return false;
}

bool QOREUtFilterCheck::MethodExists(const PLXUnicodeString&) { return false; }

bool QOREUtFilterCheck::GetFilterCursor(PLXPathElement*, QORUtOperationContext*, int,
                                        QORUtCursorContent*) {
  return false;
}

// The output path reference is left untouched, so a caller must not read it after false.
bool QOREUtFilterCheck::PreProcessPath(const PLXUnicodeString&, PLXPathElement*,
                                       QORUtOperationContext*, PLXPathElement*&) {
  return false;
}

// Clears the output first, then appends one 0 per path, so index i in both vectors refers to the
// same path.
void QOREUtFilterCheck::GetRelativePriority(QORUtVector<PLXPathElement*>& iPaths,
                                            QORUtVector<int>& oPriorities, QORUtOperationContext*) {
  oPriorities.Clear();
  const unsigned int count = iPaths.Size();
  for (unsigned int i = 0; i < count; ++i) oPriorities.Append(0);
}

PLXBaseUnknown_var QOREUtFilterCheck::GetSOInContext(const PLXUnicodeString&, PLXPathElement*,
                                                     PLXIPLMComponent*, PLXPathElement*,
                                                     PLXBaseUnknown_var iObject) {
  return iObject;
}
