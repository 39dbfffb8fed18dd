/*
 * Reads environment variables and user settings through the platform and hands them over as
 * PLXUnicodeString with S_OK or E_FAIL. The equality test goes through GetEnvValue, so for the
 * graphic path it compares the extended value.
 */
#include "QORUtEnvServices.h"

#include <cstdlib>
#include <cstring>

#include "PLXEnvironment.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXPaths.h"
#include "QORUtPathSeparator.h"
#include "QORUtStringUtils.h"

namespace {

// Any nonzero status, even a positive success code, becomes E_FAIL.
HRESULT FromStatus(HRESULT iStatus) { return iStatus != 0 ? E_FAIL : S_OK; }

}  // namespace

HRESULT QORUtEnvServices::GetEnvValue(const char* iName, PLXUnicodeString& oValue) {
  char* text = nullptr;
  const HRESULT status = PLXGetEnvValue(iName, &text);
  // Without text oValue keeps its former content, whatever the status.
  if (!text) return FromStatus(status);
  oValue = PLXUnicodeString(text);
  std::free(text);
  if (std::strcmp(iName, "PLXGraphicPath") != 0) return FromStatus(status);

  // The graphic resources of every installation folder come after the graphic path itself.
  char* installation = nullptr;
  const HRESULT installationStatus = PLXGetEnvValue("PLXInstallPath", &installation);
  if (installation) {
    PLXListValPLXUnicodeString folders;
    QORUtStringUtils::Split(PLXUnicodeString(installation), QORUtPathSeparator, folders);
    std::free(installation);
    // Positions start at 1. With graphic path G and folders A;B the value becomes G, the Ix path
    // of A and the Ix path of B, separated by semicolons.
    for (int position = 1; position <= folders.Size(); ++position) {
      PLXUnicodeString resources;
      PLXMakePath(folders[position], PLXUnicodeString("Ix"), resources);
      oValue += ";";
      oValue += resources;
    }
  }
  return FromStatus(installationStatus);
}

HRESULT QORUtEnvServices::GetPathInSettings(const PLXUnicodeString& iName,
                                            PLXUnicodeString& oPath) {
  const char* folder = PLXGetOfficialVariable("PLXUserSettingPath");
  // An unset and an empty folder both fail and leave oPath untouched.
  if (!folder || !*folder) return E_FAIL;
  oPath = PLXUnicodeString(folder) + "\\" + iName;
  return S_OK;
}

bool QORUtEnvServices::IsVariableSetAndEqualTo(const char* iName,
                                               const PLXUnicodeString& iExpected) {
  PLXUnicodeString value;
  if (FAILED(GetEnvValue(iName, value))) return false;
  return value == iExpected;
}
