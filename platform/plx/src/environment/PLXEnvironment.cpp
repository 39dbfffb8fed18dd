/*
 * Reads and changes the process environment, checking names before they reach the C library. The
 * plain getters return the environment's own storage, which a later change can invalidate, while
 * PLXGetEnvValue hands out a copy.
 */
#include "PLXEnvironment.h"

#include <cstdlib>
#include <cstring>

namespace {

bool IsValidName(const char* iName) { return iName && *iName && !std::strchr(iName, '='); }

}  // namespace

const char* PLXGetEnv(const char* iName) {
  return IsValidName(iName) ? std::getenv(iName) : nullptr;
}

HRESULT PLXGetEnvValue(const char* iName, char** oValue) {
  if (!oValue) return E_INVALIDARG;
  *oValue = nullptr;
  if (!iName) return E_INVALIDARG;
  const char* value = PLXGetEnv(iName);
  // E_FAIL means not set; a variable set to empty text succeeds with an empty copy.
  if (!value) return E_FAIL;
  const std::size_t size = std::strlen(value) + 1;
  auto* copy = static_cast<char*>(std::malloc(size));
  if (!copy) return E_OUTOFMEMORY;
  std::memcpy(copy, value, size);
  *oValue = copy;
  return S_OK;
}

// Matches the malloc in PLXGetEnvValue; null is harmless.
void PLXFreeEnvValue(char* iValue) { std::free(iValue); }

HRESULT PLXSetEnv(const char* iName, const char* iValue) {
  if (!IsValidName(iName) || !iValue) return E_INVALIDARG;
  return setenv(iName, iValue, 1) == 0 ? S_OK : E_FAIL;
}

HRESULT PLXUnsetEnv(const char* iName) {
  if (!IsValidName(iName)) return E_INVALIDARG;
  return unsetenv(iName) == 0 ? S_OK : E_FAIL;
}

const char* PLXGetOfficialVariable(const char* iName) { return PLXGetEnv(iName); }
