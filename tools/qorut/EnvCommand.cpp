// qorut env: the folders the library works with, as this process sees them: the settings folder
// and its debug variable file, the graphic path, and the temporary folders.
#include <ostream>
#include <string>
#include <string_view>

#include "PLXDevelopmentStage.h"
#include "PLXEnvironment.h"
#include "PLXFiles.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXPaths.h"
#include "PLXUnicodeString.h"
#include "QORUtEnvServices.h"
#include "QORUtPathServices.h"
#include "QorutCommands.h"
#include "QorutDiagnosticsCommands.h"
#include "QorutJson.h"

// Answers one command in two forms: labelled text by default, or a single JSON object when the
// sole argument is --json. QorutRunEnv checks the arguments first, then either hands over to
// PrintJson or writes the text sections itself. Both forms query the environment, QORUtEnvServices
// and QORUtPathServices separately and share no collected data, so a folder added to one has to be
// added to the other as well. A missing folder is a finding in the output, not a failure, and the
// exit code stays kExitSuccess.
const char* const QorutEnvSummary = "the settings, graphic and temporary folders the library uses";
const char* const QorutEnvHelp =
    "usage: qorut env [--json]\n"
    "\n"
    "Prints the folders the library works with, as this process sees them:\n"
    "  - the settings folder (PLXUserSettingPath) and the debug variable file in it, and\n"
    "    whether the platform's development stage (PLXDevelopmentStage) lets that file be\n"
    "    read and written;\n"
    "  - the graphic path (PLXGraphicPath) widened by the \"Ix\" folder of every installation\n"
    "    folder (PLXInstallPath), one folder a line;\n"
    "  - the temporary folders: PLXTemp (the performance log, the file providers' cache),\n"
    "    BLR_HNK_TMP (a test environment's folder, which also turns the performance log off)\n"
    "    and the platform's temporary folder (downloads, the timing report).\n"
    "A folder that does not exist is marked \"(missing)\".\n"
    "\n"
    "--json prints the same as one JSON object (docs/qorut-json.md); an unset variable is\n"
    "null, and every folder has \"exists\".\n";

namespace {

// Any failed stat counts as missing, whatever the cause. The result is a string literal, so
// callers can stream or append it without owning it. It serves files as well as folders.
const char* Presence(const std::string& iPath) {
  PLXFileStatus status;
  if (FAILED(PLXFileStat(iPath.c_str(), &status, 0))) return " (missing)";
  return "";
}

// One variable's value; a folder (iIsFolder) is marked when it does not exist.
void ShowVariable(std::ostream& oOut, const char* iLabel, const char* iName, bool iIsFolder) {
  // Null (unset) has to be tested before the first character is read; an empty value gets its own
  // wording and is never passed to Presence. With iIsFolder, a value of /tmp/x that cannot be
  // found prints as "/tmp/x (missing)".
  const char* value = PLXGetEnv(iName);
  oOut << iLabel;
  if (!value)
    oOut << "not set\n";
  else if (!*value)
    oOut << "set, empty\n";
  else
    oOut << value << (iIsFolder ? Presence(value) : "") << "\n";
}

bool Exists(const std::string& iPath) {
  PLXFileStatus status;
  return SUCCEEDED(PLXFileStat(iPath.c_str(), &status, 0));
}

// {"path": ..., "exists": ...} for a folder or file; a null path when there is none.
void JsonPlace(QorutJsonWriter& ioJson, const char* iPath) {
  ioJson.BeginObject();
  ioJson.Key("path");
  if (iPath)
    ioJson.Value(iPath);
  else
    ioJson.Null();
  ioJson.Key("exists");
  // The order of the tests matters: null is ruled out before the dereference, and an empty path
  // gives false without a stat. An unset variable therefore yields {"path": null, "exists":
  // false}.
  ioJson.Bool(iPath && *iPath && Exists(iPath));
  ioJson.EndObject();
}

// Unlike JsonPlace, this writes the key and its value together. A variable set to nothing stays an
// empty string, distinct from the null of an unset one.
void JsonVariable(QorutJsonWriter& ioJson, const char* iName) {
  ioJson.Key(iName);
  if (const char* value = PLXGetEnv(iName))
    ioJson.Value(value);
  else
    ioJson.Null();
}

int PrintJson(std::ostream& oOut) {
  QorutJsonWriter json(oOut);
  json.BeginObject();
  json.Key("settings");
  json.BeginObject();
  JsonVariable(json, "PLXUserSettingPath");
  json.Key("folder");
  // The same variable appears twice in this object: raw under its own name, and here with its
  // existence.
  JsonPlace(json, PLXGetEnv("PLXUserSettingPath"));
  json.Key("debugVariableFile");
  PLXUnicodeString file;
  if (SUCCEEDED(QORUtEnvServices::GetPathInSettings("QORUtDebugVariables.xml", file)))
    JsonPlace(json, QorutShownPath(file).c_str());
  else
    JsonPlace(json, nullptr);
  json.Key("developmentStage");
  json.Bool(PLXDevelopmentStage(0));
  json.EndObject();

  json.Key("graphicPath");
  json.BeginObject();
  JsonVariable(json, "PLXGraphicPath");
  JsonVariable(json, "PLXInstallPath");
  json.Key("folders");
  json.BeginArray();
  // With an empty graphic path the list is not requested, yet the array is still opened and
  // closed, so readers always find "folders".
  if (!QORUtPathServices::GetGraphicPath().IsEmpty()) {
    PLXListValPLXUnicodeString folders;
    QORUtPathServices::GetGraphicPaths(folders);
    // The list counts from 1, so the last valid position is Size() itself.
    for (int position = 1; position <= folders.Size(); ++position)
      JsonPlace(json, folders[position].ConvertToUTF8().c_str());
  }
  json.EndArray();
  json.EndObject();

  json.Key("temporary");
  json.BeginObject();
  json.Key("PLXTemp");
  JsonPlace(json, PLXGetEnv("PLXTemp"));
  json.Key("BLR_HNK_TMP");
  JsonPlace(json, PLXGetEnv("BLR_HNK_TMP"));
  json.Key("platform");
  JsonPlace(json, PLXGetTempDirectory());
  json.EndObject();
  json.EndObject();
  json.Finish();
  return kExitSuccess;
}

}  // namespace

int QorutRunEnv(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  // The flag is accepted only as the single argument; repeating it or adding another word falls
  // through to the usage error.
  if (iArgs.size() == 1 && std::string_view(iArgs[0]) == "--json") return PrintJson(oOut);
  if (!iArgs.empty()) return QorutUsageError(oErr, "env", "takes no arguments but --json");

  oOut << "Settings\n";
  ShowVariable(oOut, "  settings folder (PLXUserSettingPath):    ", "PLXUserSettingPath", true);
  PLXUnicodeString file;
  if (SUCCEEDED(QORUtEnvServices::GetPathInSettings("QORUtDebugVariables.xml", file))) {
    oOut << "  debug variable file:                     " << QorutShownPath(file)
         << Presence(file.ConvertToUTF8()) << "\n";
  } else {
    oOut << "  debug variable file:                     none, no settings folder\n";
  }
  oOut << "  development stage (PLXDevelopmentStage): "
       << (PLXDevelopmentStage(0)
               ? "on: debug variables are read from and saved in the file"
               : "off: debug variables start at their defaults and nothing is saved")
       << "\n";

  oOut << "\nGraphic path\n";
  // Neither variable is marked as a folder: the existence check applies to a single path, and the
  // folders are checked one by one in the list below.
  ShowVariable(oOut, "  PLXGraphicPath:  ", "PLXGraphicPath", false);
  ShowVariable(oOut, "  PLXInstallPath:  ", "PLXInstallPath", false);
  const PLXUnicodeString graphicPath = QORUtPathServices::GetGraphicPath();
  if (graphicPath.IsEmpty()) {
    oOut << "  no graphic folders (PLXGraphicPath is not set)\n";
  } else {
    oOut << "  folders searched, in order:\n";
    PLXListValPLXUnicodeString folders;
    QORUtPathServices::GetGraphicPaths(folders);
    for (int position = 1; position <= folders.Size(); ++position) {
      const std::string folder = folders[position].ConvertToUTF8();
      // An empty entry is named explicitly, since it would otherwise print as a blank line marked
      // missing.
      oOut << "    " << (folder.empty() ? "(empty entry)" : folder + Presence(folder)) << "\n";
    }
  }

  oOut << "\nTemporary folders\n";
  ShowVariable(oOut, "  PLXTemp:                      ", "PLXTemp", true);
  ShowVariable(oOut, "  BLR_HNK_TMP:                  ", "BLR_HNK_TMP", true);
  const std::string temporary = PLXGetTempDirectory();
  oOut << "  platform's temporary folder:  " << temporary << Presence(temporary) << "\n";
  return kExitSuccess;
}
