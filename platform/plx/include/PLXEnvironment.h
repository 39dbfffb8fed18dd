/// @file
/// The platform's environment: variables of the process and the platform's official variables,
/// which are read from the environment variables of the same name. Names and values are UTF-8.
#pragma once

#include "PLXTypes.h"

/// The value of the variable iName, or null when it is not set (an empty value is not null).
/// The text stays valid until the variable next changes.
[[nodiscard]] ExportedByPLXPlatform const char* PLXGetEnv(const char* iName);
/// Hands out a new copy of the value of iName in *oValue and returns S_OK; the caller releases
/// it with PLXFreeEnvValue (or the C runtime's free). E_FAIL and *oValue null when the variable
/// is not set; E_INVALIDARG for a null argument (*oValue then null when oValue is not).
ExportedByPLXPlatform HRESULT PLXGetEnvValue(const char* iName, char** oValue);
/// Releases a text handed out by PLXGetEnvValue; null is accepted.
ExportedByPLXPlatform void PLXFreeEnvValue(char* iValue);
/// Sets the variable iName to iValue for this process and the children it starts.
/// E_INVALIDARG for a null or empty name, or one that holds "=".
ExportedByPLXPlatform HRESULT PLXSetEnv(const char* iName, const char* iValue);
/// Removes the variable iName; S_OK also when it was not set.
ExportedByPLXPlatform HRESULT PLXUnsetEnv(const char* iName);
/// The official variable iName (such as "PLXUserSettingPath"): the value of the environment
/// variable of that name, or null. The caller does not release it; it stays valid until the
/// variable next changes.
[[nodiscard]] ExportedByPLXPlatform const char* PLXGetOfficialVariable(const char* iName);
