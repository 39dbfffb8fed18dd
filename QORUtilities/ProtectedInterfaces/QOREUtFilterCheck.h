/// @file
/// The default filter check: it accepts nothing and changes nothing. Modules derive their own
/// checks from it and override only what they need.
#pragma once

#include "QORIUtFilterCheck.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QOREUtFilterCheck : public QORIUtFilterCheck {
 public:
  QOREUtFilterCheck();
  ~QOREUtFilterCheck() override;

  /// false.
  bool Check(const PLXUnicodeString& iCommandName, PLXPathElement* iPath,
             QORUtOperationContext* iContext, const QORUtVector<PLXPathElement*>* iOtherPaths,
             bool iOption) override;
  /// false.
  bool MethodExists(const PLXUnicodeString& iName) override;
  /// false; oCursor is not written.
  bool GetFilterCursor(PLXPathElement* iPath, QORUtOperationContext* iContext, int iCursorIndex,
                       QORUtCursorContent* oCursor) override;
  /// false; oProcessedPath is not written.
  bool PreProcessPath(const PLXUnicodeString& iCommandName, PLXPathElement* iPath,
                      QORUtOperationContext* iContext, PLXPathElement*& oProcessedPath) override;
  /// oPriorities becomes one 0 per path (cleared first, which drops its iterators).
  void GetRelativePriority(QORUtVector<PLXPathElement*>& iPaths, QORUtVector<int>& oPriorities,
                           QORUtOperationContext* iContext) override;
  /// iObject, unchanged.
  PLXBaseUnknown_var GetSOInContext(const PLXUnicodeString& iCommandName, PLXPathElement* iPath,
                                    PLXIPLMComponent* iComponent, PLXPathElement* iContextPath,
                                    PLXBaseUnknown_var iObject) override;
};
