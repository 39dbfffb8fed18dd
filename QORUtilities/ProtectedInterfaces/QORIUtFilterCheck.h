/// @file
/// Checks picked paths for the commands of the user interface: whether a command accepts a path,
/// which cursor to show, how to pre-process a path and which object to work on in context.
/// QOREUtFilterCheck is the default implementation, which accepts nothing and changes nothing.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "QORUtGeneralExport.h"
#include "QORUtInterfaceMacros.h"

class PLXIPLMComponent;
class PLXPathElement;
class PLXUnicodeString;
class QORUtCursorContent;
class QORUtOperationContext;
template <class T>
class QORUtVector;

ExportedByQORUtGeneral extern const IID IID_QORIUtFilterCheck;

class ExportedByQORUtGeneral QORIUtFilterCheck : public PLXBaseUnknown {
  QORUT_DECLARE_INTERFACE(QORIUtFilterCheck);

  /// True when the command or method iCommandName accepts iPath in iContext; iOtherPaths are
  /// the paths already picked (may be null) and iOption is passed through to the check.
  virtual bool Check(const PLXUnicodeString& iCommandName, PLXPathElement* iPath,
                     QORUtOperationContext* iContext,
                     const QORUtVector<PLXPathElement*>* iOtherPaths, bool iOption) = 0;
  /// True when the check knows the command or method named iName.
  virtual bool MethodExists(const PLXUnicodeString& iName) = 0;
  /// True when oCursor was filled with the cursor to show over iPath; nothing written otherwise.
  virtual bool GetFilterCursor(PLXPathElement* iPath, QORUtOperationContext* iContext,
                               int iCursorIndex, QORUtCursorContent* oCursor) = 0;
  /// True when oProcessedPath was set to the path that replaces iPath for iCommandName;
  /// unchanged otherwise.
  virtual bool PreProcessPath(const PLXUnicodeString& iCommandName, PLXPathElement* iPath,
                              QORUtOperationContext* iContext, PLXPathElement*& oProcessedPath) = 0;
  /// Replaces the content of oPriorities with one priority per path of iPaths, in order.
  virtual void GetRelativePriority(QORUtVector<PLXPathElement*>& iPaths,
                                   QORUtVector<int>& oPriorities,
                                   QORUtOperationContext* iContext) = 0;
  /// The object that iCommandName works on for iPath in the context of iComponent and
  /// iContextPath; iObject is the object found so far.
  virtual PLXBaseUnknown_var GetSOInContext(const PLXUnicodeString& iCommandName,
                                            PLXPathElement* iPath, PLXIPLMComponent* iComponent,
                                            PLXPathElement* iContextPath,
                                            PLXBaseUnknown_var iObject) = 0;
};
