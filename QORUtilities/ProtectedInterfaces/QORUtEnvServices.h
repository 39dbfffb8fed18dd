/// @file
/// Environment variables and the user's settings folder, for the library and for the modules
/// that load it. Static operations only; the class holds no state.
#pragma once

#include "PLXTypes.h"
#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

class ExportedByQORUtGeneral QORUtEnvServices {
 public:
  QORUtEnvServices() = delete;

  /// The value of the environment variable iName (case-sensitive). When the variable gives no
  /// text, E_FAIL (or S_OK if the platform reported success) and oValue is left as it was. For
  /// "PLXGraphicPath" the value is widened with ";\<folder\>\\Ix" for every folder of
  /// "PLXInstallPath", and the result is then that of the "PLXInstallPath" query: E_FAIL when it
  /// is unset, even though oValue holds the graphic path.
  static HRESULT GetEnvValue(const char* iName, PLXUnicodeString& oValue);
  /// "\<settings folder\>\\\<iName\>", the settings folder being the official variable
  /// "PLXUserSettingPath" taken whole. E_FAIL, with oPath unchanged, when it is unset or empty.
  static HRESULT GetPathInSettings(const PLXUnicodeString& iName, PLXUnicodeString& oPath);
  /// Whether GetEnvValue(iName) succeeds with a value equal to iExpected.
  [[nodiscard]] static bool IsVariableSetAndEqualTo(const char* iName,
                                                    const PLXUnicodeString& iExpected);
};
