// qorut settings: reads, writes and lists the values of the user's setting repositories.
// qorut recent: records and lists recently exported files. qorut workbench: what the library
// knows of a workbench name.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "PLXSysPreferenceRepository.h"
#include "PLXSysSettingRepository.h"
#include "PLXUnicodeString.h"
#include "QORIUtWorkbenchProperties.h"
#include "QORUtRecentlyExportedFilesService.h"
#include "QORUtUserSettings.h"
#include "QORUtWorkbenchServices.h"
#include "QorutCommands.h"
#include "QorutRuns.h"
#include "QorutSettingsCommands.h"

// Gives the command line access to three library services: typed user settings, the lists of
// recently exported files, and workbench lookups. Each entry point checks its arguments, calls the
// library and turns the outcome into text and an exit status. For settings, a repository handle
// held by Held serves to look up types and to list, while single values are read and written
// through QORUtUserSettings. The tour step uses the same recent-files service as the recent
// command, but points PLXUserSettingPath at a temporary folder and has to restore it before
// reloading the service.
const char* const QorutSettingsSummary = "reads, writes and lists the user's settings";
const char* const QorutSettingsHelp =
    "usage: qorut settings get REPO NAME [--type int|double|string|bool]\n"
    "       qorut settings set REPO NAME VALUE [--type int|double|string|bool]\n"
    "       qorut settings list REPO\n"
    "\n"
    "Settings are typed values that modules of the application keep between sessions in named\n"
    "repositories. They live in one database, PLXSysSettings.db, in the settings folder named\n"
    "by PLXUserSettingPath; a save is one transaction, and several processes may save at once.\n"
    "\n"
    "get prints the value NAME of REPO, read as the stored type or as --type says (a value\n"
    "stored as text is no int); status 1 when there is none. set writes VALUE as --type says\n"
    "(string when not given; bool: true, false, 1 or 0; double: also nan and inf) and saves at\n"
    "once; an empty text is refused. list prints every value of REPO as NAME, type and value,\n"
    "separated by tabs. Control characters in names and texts are shown as \\n, \\t or \\xHH.\n"
    "\n"
    "  qorut settings set Sketcher GridStep 2.5 --type double\n"
    "  qorut settings get Sketcher GridStep\n";

const char* const QorutRecentSummary = "records and lists the recently exported files";
const char* const QorutRecentHelp =
    "usage: qorut recent add KIND PATH\n"
    "       qorut recent list KIND [--existing]\n"
    "\n"
    "The application remembers, for each of two kinds of export (KIND 0 or 1), the ten files\n"
    "exported last, newest first, in the preference repository QORUtRecentlyExportedFiles of\n"
    "the settings folder (PLXUserSettingPath). add records PATH as the newest of its kind (a\n"
    "path already there moves to the front) and saves; list prints the paths, one a line,\n"
    "newest first; with --existing only those of files that exist.\n"
    "\n"
    "  qorut recent add 0 \"$HOME/exports/bracket.step\"\n"
    "  qorut recent list 0 --existing\n";

const char* const QorutWorkbenchSummary = "tells which workbench a name is";
const char* const QorutWorkbenchHelp =
    "usage: qorut workbench NAME\n"
    "\n"
    "Prints which of the library's workbench predicates hold for NAME (exact, letter case\n"
    "counts), whether it is one of the application's workbenches or a test workbench, and the\n"
    "component the library asks the platform for to describe the workbench's properties\n"
    "(NAME followed by \"_qorproperties\"), with its default command when there is one.\n"
    "\n"
    "  qorut workbench QORMechanicalWorkbench\n";

namespace {

enum class ValueType { Int, Double, String, Bool };

// The match is exact, so "Int" is refused. The empty result lets the caller tell an unknown word
// from a type.
std::optional<ValueType> ParseType(std::string_view iText) {
  if (iText == "int") return ValueType::Int;
  if (iText == "double") return ValueType::Double;
  if (iText == "string") return ValueType::String;
  if (iText == "bool") return ValueType::Bool;
  return std::nullopt;
}

// Covers the types as stored, not those of --type, so bool has no name here. A type outside the
// three cases is shown as "none", and ValuesText gives an empty text for it.
const char* TypeName(PLXSysAttrType_e iType) {
  switch (iType) {
    case PLXSysAttrInt:
      return "int";
    case PLXSysAttrDouble:
      return "double";
    case PLXSysAttrString:
      return "string";
    default:
      return "none";
  }
}

// Seventeen significant digits are enough for a double to be read back as the same value, at the
// price of texts such as 0.10000000000000001 for 0.1. NaN is handled apart because printf may add
// a sign or a payload to it; infinities come out of the format as inf and -inf.
std::string DoubleText(double iValue) {
  if (std::isnan(iValue)) return "nan";
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.17g", iValue);
  return buffer;
}

// Accepts a decimal number that fills the whole text. errno is cleared first because strtol sets
// it on overflow but does not reset it on success. An empty text leaves end at its start and "12x"
// leaves it at the x, so both are refused. The range test matters where long is wider than int:
// 2147483648 fits such a long but is one more than INT_MAX.
std::optional<int> ParseInt(const char* iText) {
  errno = 0;
  char* end = nullptr;
  const long value = std::strtol(iText, &end, 10);
  if (errno != 0 || end == iText || *end != '\0' || value < INT_MIN || value > INT_MAX)
    return std::nullopt;
  return static_cast<int>(value);
}

// The end pointer has to move and reach the terminating null, so an empty text and "2.5mm" are
// refused. strtod itself understands nan and inf, which is how those words become values.
std::optional<double> ParseDouble(const char* iText) {
  char* end = nullptr;
  const double value = std::strtod(iText, &end);
  if (end == iText || *end != '\0') return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view iText) {
  if (iText == "true" || iText == "1") return true;
  if (iText == "false" || iText == "0") return false;
  return std::nullopt;
}

// The repository REPO, or a message on oErr and null.
PLXSysSettingRepository* OpenForReading(const std::string& iRepository, std::ostream& oErr) {
  PLXSysSettingRepository* repository =
      PLXSysSettingRepository::GetRepository(iRepository.c_str(), 0);
  if (!repository)
    oErr << "qorut settings: cannot open the settings: " << PLXSysRepository::GetLastErrorText()
         << "\n";
  return repository;
}

// Takes over one reference to a repository and gives it back when the scope ends, on early returns
// too. Copying is disabled because two holders would release the same reference twice. Null is
// accepted, so the result of OpenForReading can be put in before it is checked.
struct Held {
  explicit Held(PLXSysRepository* iRepository) : repository(iRepository) {}
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() {
    if (repository) repository->Release();
  }
  PLXSysRepository* repository;
};

// The values of one attribute as text, separated by ", ".
std::string ValuesText(const PLXSysRepository& iRepository, const std::string& iName) {
  int count = 0;
  // The count comes with the type and sizes the buffer, so it has to be asked for before ReadAttr
  // fills that buffer.
  const PLXSysAttrType_e type = iRepository.GetAttrType(iName.c_str(), &count);
  std::string text;
  // Called before each value is added. For the integers 3 and 5 the first call finds text empty
  // and adds nothing, the second adds the comma, and the result is "3, 5".
  auto separate = [&] {
    if (!text.empty()) text += ", ";
  };
  if (type == PLXSysAttrInt) {
    std::vector<int> values(static_cast<std::size_t>(count));
    iRepository.ReadAttr(iName.c_str(), values.data(), count);
    // The comma operator makes both expressions the body of the loop and runs the separator first.
    for (int value : values) separate(), text += std::to_string(value);
  } else if (type == PLXSysAttrDouble) {
    std::vector<double> values(static_cast<std::size_t>(count));
    iRepository.ReadAttr(iName.c_str(), values.data(), count);
    for (double value : values) separate(), text += DoubleText(value);
  } else if (type == PLXSysAttrString) {
    std::vector<PLXString> values(static_cast<std::size_t>(count));
    iRepository.ReadAttr(iName.c_str(), values.data(), count);
    for (const PLXString& value : values) {
      separate();
      // Texts are escaped so that a line break inside a value cannot split the line that
      // SettingsList prints.
      text += QorutVisible(PLXUnicodeString(value));
    }
  }
  return text;
}

// Opens the repository first, so that a database that cannot be opened is reported as such and not
// as a missing value. The handle then serves to find the stored type; the value itself is read
// through QORUtUserSettings.
int SettingsGet(const std::string& iRepository, const std::string& iName,
                std::optional<ValueType> iType, std::ostream& oOut, std::ostream& oErr) {
  Held held(OpenForReading(iRepository, oErr));
  if (!held.repository) return kExitFailure;
  // With no --type the stored type decides. If it is none of the three, iType stays empty, none of
  // the branches below matches, and the command ends with the message for a missing value. Bool is
  // not inferred here, so reading a value as true or false takes --type bool.
  if (!iType) {
    const PLXSysAttrType_e stored = held.repository->GetAttrType(iName.c_str());
    if (stored == PLXSysAttrInt) iType = ValueType::Int;
    if (stored == PLXSysAttrDouble) iType = ValueType::Double;
    if (stored == PLXSysAttrString) iType = ValueType::String;
  }
  QORUtUserSettings settings(PLXUnicodeString(iRepository.c_str()));
  const PLXUnicodeString name(iName.c_str());
  bool found = false;
  if (iType == ValueType::Int) {
    int value = 0;
    // The assignment inside the condition is intended: it prints the value only when there is one
    // and keeps the outcome for the check after the branches.
    if ((found = settings.GetSetting(name, value))) oOut << value << "\n";
  } else if (iType == ValueType::Double) {
    double value = 0;
    if ((found = settings.GetSetting(name, value))) oOut << DoubleText(value) << "\n";
  } else if (iType == ValueType::Bool) {
    bool value = false;
    if ((found = settings.GetSetting(name, value))) oOut << (value ? "true" : "false") << "\n";
  } else if (iType == ValueType::String) {
    PLXUnicodeString value;
    if ((found = settings.GetSetting(name, value))) oOut << QorutVisible(value) << "\n";
  }
  if (!found) {
    // iType may have been filled in from the stored type by now, so the shorter wording appears
    // when neither the user nor the repository gave a type.
    oErr << "qorut settings: no " << (iType ? "value of that type" : "value") << " named \""
         << QorutVisible(name) << "\" in " << QorutVisible(PLXUnicodeString(iRepository.c_str()))
         << "\n";
    return kExitFailure;
  }
  return kExitSuccess;
}

// Parses the text completely before it writes, so a malformed value returns a usage error and
// leaves the stored one untouched. Success prints nothing, which is why there is no output stream
// among the parameters.
int SettingsSet(const std::string& iRepository, const std::string& iName, const char* iValue,
                ValueType iType, std::ostream& oErr) {
  const PLXUnicodeString repository(iRepository.c_str());
  const PLXUnicodeString name(iName.c_str());
  bool written = false;
  // Each case hands WriteOneSetting an argument of its own C++ type. Passing the raw text for a
  // number would not store a number, so a new type needs its parser as well as its case.
  switch (iType) {
    case ValueType::Int: {
      const std::optional<int> value = ParseInt(iValue);
      if (!value) return QorutUsageError(oErr, "settings", "not a whole number in int's range");
      written = QORUtUserSettings::WriteOneSetting(repository, name, *value);
      break;
    }
    case ValueType::Double: {
      const std::optional<double> value = ParseDouble(iValue);
      if (!value) return QorutUsageError(oErr, "settings", "not a number");
      written = QORUtUserSettings::WriteOneSetting(repository, name, *value);
      break;
    }
    case ValueType::Bool: {
      const std::optional<bool> value = ParseBool(iValue);
      if (!value) return QorutUsageError(oErr, "settings", "a bool is true, false, 1 or 0");
      written = QORUtUserSettings::WriteOneSetting(repository, name, *value);
      break;
    }
    case ValueType::String:
      if (!*iValue) return QorutUsageError(oErr, "settings", "an empty text is not stored");
      // The explicit PLXUnicodeString matters: C++ converts a bare character pointer to bool more
      // readily than it builds a class object from it.
      written = QORUtUserSettings::WriteOneSetting(repository, name, PLXUnicodeString(iValue));
      break;
  }
  if (!written) {
    // The library's text can be empty; the message then ends without a dangling colon.
    const std::string why = PLXSysRepository::GetLastErrorText();
    oErr << "qorut settings: the value was not saved" << (why.empty() ? std::string() : ": " + why)
         << "\n";
    return kExitFailure;
  }
  return kExitSuccess;
}

// Prints one line per attribute with tabs between the columns. Names and texts pass through
// QorutVisible, so a tab inside a name appears as \t and the line still splits into three columns.
// A repository without attributes prints nothing and succeeds.
int SettingsList(const std::string& iRepository, std::ostream& oOut, std::ostream& oErr) {
  Held held(OpenForReading(iRepository, oErr));
  if (!held.repository) return kExitFailure;
  for (const std::string& name : held.repository->GetAttrNames()) {
    oOut << QorutVisible(PLXUnicodeString(name.c_str())) << "\t"
         << TypeName(held.repository->GetAttrType(name.c_str())) << "\t"
         << ValuesText(*held.repository, name) << "\n";
  }
  return kExitSuccess;
}

// Maps the number on the command line to the service's own constant, so the constants' values need
// not equal 0 and 1.
std::optional<QORUtRecentlyExportedFilesService::ExportedFileType> ParseKind(
    std::string_view iText) {
  if (iText == "0") return QORUtRecentlyExportedFilesService::FirstExportType;
  if (iText == "1") return QORUtRecentlyExportedFilesService::SecondExportType;
  return std::nullopt;
}

}  // namespace

// Collects --type from wherever it stands and keeps the other words in order, then picks the
// action by its name and the number of words. For "set Sketcher GridStep 2.5 --type double" four
// words remain, with the value at index 3, and the type is Double.
int QorutRunSettings(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  std::vector<const char*> positional;
  std::optional<ValueType> type;
  for (std::size_t index = 0; index < iArgs.size(); ++index) {
    const std::string_view arg = iArgs[index];
    if (arg == "--type") {
      // Tested before the index moves on; otherwise a trailing --type would read past the end of
      // the span.
      if (index + 1 == iArgs.size())
        return QorutUsageError(oErr, "settings", "--type needs a type");
      type = ParseType(iArgs[++index]);
      if (!type) return QorutUsageError(oErr, "settings", "--type is int, double, string or bool");
    } else {
      positional.push_back(iArgs[index]);
    }
  }
  if (positional.empty()) return QorutUsageError(oErr, "settings", "get, set or list?");
  const std::string_view action = positional[0];
  // These two checks come before the action is looked at. They rely on each action putting the
  // repository at index 1 and the name at index 2.
  if (positional.size() >= 2 && !*positional[1])
    return QorutUsageError(oErr, "settings", "a repository needs a name");
  if (positional.size() >= 3 && !*positional[2])
    return QorutUsageError(oErr, "settings", "a value needs a name");
  if (action == "get" && positional.size() == 3)
    return SettingsGet(positional[1], positional[2], type, oOut, oErr);
  // Without --type the value is stored as text, so a plain "set R N 5" stores the text 5 and not a
  // number.
  if (action == "set" && positional.size() == 4)
    return SettingsSet(positional[1], positional[2], positional[3],
                       type.value_or(ValueType::String), oErr);
  // A --type with list is refused rather than ignored, since list shows values as they are stored.
  // It falls through to the usage error below.
  if (action == "list" && positional.size() == 2 && !type)
    return SettingsList(positional[1], oOut, oErr);
  return QorutUsageError(oErr, "settings", "wrong arguments for " + std::string(action));
}

// Checks KIND before anything is opened, so a bad kind is a usage error even when the settings
// cannot be reached.
int QorutRunRecent(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  if (iArgs.size() < 2) return QorutUsageError(oErr, "recent", "add KIND PATH or list KIND");
  const std::string_view action = iArgs[0];
  const auto kind = ParseKind(iArgs[1]);
  if (!kind) return QorutUsageError(oErr, "recent", "KIND is 0 or 1");
  // The service keeps paths in memory when the repository cannot be had; say so here.
  {
    PLXSysPreferenceRepository* repository = PLXSysPreferenceRepository::GetPreferenceRepository(
        QORUtRecentlyExportedFilesService::kRepositoryName);
    if (!repository) {
      oErr << "qorut recent: cannot open the settings: " << PLXSysRepository::GetLastErrorText()
           << "\n";
      return kExitFailure;
    }
    // The handle is needed just to learn that the repository can be opened, so it is given back
    // before the service does its work.
    repository->Release();
  }
  QORUtRecentlyExportedFilesService* service = QORUtRecentlyExportedFilesService::Get();
  if (action == "add" && iArgs.size() == 3) {
    if (!*iArgs[2]) return QorutUsageError(oErr, "recent", "PATH is empty");
    service->AddExportedFile(PLXUnicodeString(iArgs[2]), *kind);
    return kExitSuccess;
  }
  // True only when the third word is exactly --existing. With another third word, list matches
  // neither form and ends in the usage error.
  const bool existing = iArgs.size() == 3 && std::string_view(iArgs[2]) == "--existing";
  if (action == "list" && (iArgs.size() == 2 || existing)) {
    QORUtVector<PLXUnicodeString> paths;
    service->GetPaths(*kind, paths, existing);
    for (unsigned int index = 0; index < paths.Size(); ++index)
      oOut << QorutVisible(paths[index]) << "\n";
    return kExitSuccess;
  }
  return QorutUsageError(oErr, "recent", "add KIND PATH or list KIND [--existing]");
}

int QorutRunWorkbench(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  if (iArgs.size() != 1) return QorutUsageError(oErr, "workbench", "takes one NAME");
  const PLXString name(iArgs[0]);
  using WS = QORUtWorkbenchServices;
  // One row per predicate, printed in the order of the table. The tests are ordinary function
  // pointers, so a row can name a static member function but not a non-static one. A new predicate
  // needs only a row.
  struct Predicate {
    const char* label;
    bool (*test)(const PLXString&);
  };
  const Predicate predicates[] = {
      {"IsVNTMEWorkbench", &WS::IsVNTMEWorkbench},
      {"IsQORAECEngineeringWorkbench", &WS::IsQORAECEngineeringWorkbench},
      {"IsQORBuildingWorkbench", &WS::IsQORBuildingWorkbench},
      {"IsQORDbgQuilloWorkbench", &WS::IsQORDbgQuilloWorkbench},
      {"IsQORIndustrialWorkbench", &WS::IsQORIndustrialWorkbench},
      {"IsQORMBDWorkbench", &WS::IsQORMBDWorkbench},
      {"IsQORMechanicalWorkbench", &WS::IsQORMechanicalWorkbench},
      {"IsQORMotionAnimWorkbench", &WS::IsQORMotionAnimWorkbench},
      {"IsQORSketchMotionWorkbench", &WS::IsQORSketchMotionWorkbench},
      {"IsAQORTestWorkbench", &WS::IsAQORTestWorkbench},
      {"IsAQORWorkbench", &WS::IsAQORWorkbench},
  };
  oOut << "workbench: " << QorutVisible(PLXUnicodeString(name)) << "\n";
  std::string holding;
  for (const Predicate& predicate : predicates) {
    // Several predicates may hold for one name, so the loop goes through the whole table instead
    // of stopping at the first match.
    if (!predicate.test(name)) continue;
    if (!holding.empty()) holding += ", ";
    holding += predicate.label;
  }
  oOut << "predicates that hold: " << (holding.empty() ? "none" : holding) << "\n";
  // Built for the printed line alone; the lookup below is given the plain name. The suffix here
  // therefore has to stay equal to the one the library adds. For QORMechanicalWorkbench the line
  // shows QORMechanicalWorkbench_qorproperties.
  const PLXString component = name + "_qorproperties";
  oOut << "properties component asked for: " << QorutVisible(PLXUnicodeString(component)) << "\n";
  // A null result is an ordinary answer, reported on oOut with a success status. A component that
  // was found carries a reference that is released after its command has been printed.
  if (QORIUtWorkbenchProperties* properties = WS::GetWorkbenchProperties(name)) {
    oOut << "default command: " << properties->GetDefaultCommand() << "\n";
    properties->Release();
  } else {
    oOut << "no such component is registered in this process\n";
  }
  return kExitSuccess;
}

void TourRecentlyExportedFiles(std::ostream& oOut) {
  const std::string folder = QorutMakeTemporaryFolder("qorut-tour-");
  if (folder.empty()) {
    oOut << "  (no temporary folder for the tour's settings; step skipped)\n";
    return;
  }
  // Has to be created before setenv, since it keeps the earlier value of the variable for Restore.
  // The new value sends the tour's exports to the temporary folder, away from the user's own list.
  QorutKeptVariable kept("PLXUserSettingPath");
  setenv("PLXUserSettingPath", folder.c_str(), 1);
  oOut << "  Export commands record the files they wrote, ten per kind, newest first, in the\n"
          "  settings database of the settings folder. This run records three exports:\n";
  QORUtRecentlyExportedFilesService* service = QORUtRecentlyExportedFilesService::Get();
  // The service may already hold lists read from the earlier folder. Reloading after the variable
  // has changed makes the three exports start from the temporary repository.
  service->ReloadFromRepository();
  for (const char* path : {"exports/bracket.step", "exports/housing.step", "exports/cover.igs"}) {
    service->AddExportedFile(path, QORUtRecentlyExportedFilesService::FirstExportType);
    oOut << "    AddExportedFile(\"" << path << "\", kind 0)\n";
  }
  oOut << "  A second run, a new process, lists them:\n"
          "    qorut recent list 0\n";
  // The child shares no memory with this process, so the paths it prints must have come from the
  // database. With the newest first it should list cover.igs, housing.step and bracket.step. The
  // variable is handed over explicitly.
  const QorutChildRun listed =
      QorutRunAgain({"recent", "list", "0"}, {"PLXUserSettingPath=" + folder});
  QorutShowIndented(oOut, listed.output, "      ");
  // The order counts: the variable is put back first, so that the reload returns the service to
  // the lists of the earlier folder. The temporary folder goes last, when nothing here needs it.
  kept.Restore();
  service->ReloadFromRepository();
  // The overload with an error code does not report a failed removal by an exception, so leftover
  // files do not end the tour.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
