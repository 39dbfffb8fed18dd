// The Windows services the library calls; each group has its own source beside this one.
#include "Win32Layer.h"

namespace {

thread_local DWORD gLastError = ERROR_SUCCESS;

}  // namespace

int Win32LayerVersion() { return 2; }

DWORD GetLastError() { return gLastError; }

void SetLastError(DWORD dwErrCode) { gLastError = dwErrCode; }
