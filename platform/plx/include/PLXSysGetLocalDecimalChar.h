/// @file
/// The decimal separator of the user's language: the one that the user's locale settings (the
/// environment variables LC_ALL, LC_NUMERIC and LANG, in that order of precedence) choose for
/// numbers, as the Unicode locale data gives it.
#pragma once

#include "PLXPlatformExport.h"
#include "PLXTypes.h"

class PLXUnicodeString;

/// Replaces ioDecimalChar with the decimal separator of the user's language and returns S_OK.
/// The first of LC_ALL, LC_NUMERIC and LANG that is set and not empty names the locale; none, or
/// "C" and "POSIX" (with any codeset), and a language without locale data, give ".". Returns E_FAIL
/// and leaves ioDecimalChar unchanged when the setting names no locale that the locale data can
/// read. Reads the environment on every call.
ExportedByPLXPlatform HRESULT PLXSysGetLocalDecimalChar(PLXUnicodeString& ioDecimalChar);
