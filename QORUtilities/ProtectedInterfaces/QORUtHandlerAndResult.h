/// @file
/// A component handed back together with the outcome of getting it, so that an operation can
/// return both in one value: `return QORUtHandlerAndResult(handle, S_OK);`, or just a result
/// code or a handle.
#pragma once

#include "PLXBaseUnknown_var.h"
#include "PLXTypes.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtHandlerAndResult {
 public:
  /// An empty handle and E_FAIL.
  QORUtHandlerAndResult();
  /// An empty handle and iResult.
  QORUtHandlerAndResult(HRESULT iResult);
  /// A copy of iHandler; S_OK when it holds a component, else E_FAIL.
  QORUtHandlerAndResult(const PLXBaseUnknown_var& iHandler);
  QORUtHandlerAndResult(const PLXBaseUnknown_var& iHandler, HRESULT iResult);
  QORUtHandlerAndResult(const QORUtHandlerAndResult& iOther);
  QORUtHandlerAndResult& operator=(const QORUtHandlerAndResult& iOther);
  /// Releases the handle.
  virtual ~QORUtHandlerAndResult();

  [[nodiscard]] HRESULT GetResult() const { return _result; }
  operator HRESULT() const { return _result; }
  [[nodiscard]] const PLXBaseUnknown_var& GetHandler() const { return _handler; }
  operator const PLXBaseUnknown_var&() const { return _handler; }

 private:
  PLXBaseUnknown_var _handler;
  HRESULT _result;
};
