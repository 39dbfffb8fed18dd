/*
 * Pairs a handler with an HRESULT. When no result is given, it is S_OK for a non-null handler and
 * E_FAIL otherwise.
 */
#include "QORUtHandlerAndResult.h"

QORUtHandlerAndResult::QORUtHandlerAndResult() : _result(E_FAIL) {}

QORUtHandlerAndResult::QORUtHandlerAndResult(HRESULT iResult) : _result(iResult) {}

QORUtHandlerAndResult::QORUtHandlerAndResult(const PLXBaseUnknown_var& iHandler)
    : _handler(iHandler), _result(!iHandler ? E_FAIL : S_OK) {}

// Keeps iResult as given, even where it disagrees with iHandler being null or not.
QORUtHandlerAndResult::QORUtHandlerAndResult(const PLXBaseUnknown_var& iHandler, HRESULT iResult)
    : _handler(iHandler), _result(iResult) {}

QORUtHandlerAndResult::QORUtHandlerAndResult(const QORUtHandlerAndResult& iOther) = default;

QORUtHandlerAndResult& QORUtHandlerAndResult::operator=(const QORUtHandlerAndResult& iOther) =
    default;

QORUtHandlerAndResult::~QORUtHandlerAndResult() = default;
