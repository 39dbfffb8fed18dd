// qorut dbgvar: lists, reads, sets and resets the debug variables registered in the process, and
// keeps changes through the debug variable file when the platform is in its development stage.
// The tour's step runs qorut twice to show a value kept from one run to the next.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "PLXDevelopmentStage.h"
#include "PLXListPtrQORUtDebugVariable.h"
#include "PLXUnicodeString.h"
#include "QORUtAssert.h"
#include "QORUtDebugVariable.h"
#include "QORUtDebugVariableBool.h"
#include "QORUtDebugVariableDouble.h"
#include "QORUtDebugVariableInt.h"
#include "QORUtDebugVariableString.h"
#include "QORUtEnvServices.h"
#include "QorutCommands.h"
#include "QorutDiagnosticsCommands.h"
#include "QorutJson.h"
#include "QorutRuns.h"

const char* const QorutDbgVarSummary = "lists, reads, sets and resets the debug variables";
const char* const QorutDbgVarHelp =
    "usage: qorut dbgvar list [--json]\n"
    "       qorut dbgvar get NAME\n"
    "       qorut dbgvar set NAME VALUE\n"
    "       qorut dbgvar reset NAME\n"
    "\n"
    "Debug variables are named switches and settings that the library and the modules of the\n"
    "application declare in their sources. list shows every variable registered in this\n"
    "process: its name, type, value, default and where it is declared. get prints the value of\n"
    "one. set gives it a new value (bool: true, false, 1 or 0; int: a whole number; double: a\n"
    "number; string: any text); reset gives it its default back.\n"
    "\n"
    "A change is kept for later processes only in the platform's development stage (the\n"
    "environment variable PLXDevelopmentStage set to 1) with a settings folder\n"
    "(PLXUserSettingPath): it is then saved in QORUtDebugVariables.xml in that folder, where\n"
    "every process reads its starting values. Outside the development stage nothing is read or\n"
    "kept, set and reset say so and exit with status 1.\n"
    "\n"
    "Processes that save at the same time take turns and keep each other's changes. set and\n"
    "reset exit with status 1, saying why, when their own save did not reach the file: the\n"
    "folder is missing or read-only, the disk is full, or the file exists but cannot be read or\n"
    "is not a regular file (it is then left as it is). A damaged file is kept beside the new one\n"
    "as QORUtDebugVariables.xml.damaged-<UTC time>; docs/debug-variable-file.md tells more.\n"
    "\n"
    "list --json prints one JSON object (docs/qorut-json.md): {\"variables\": [{\"name\",\n"
    "\"type\", \"value\", \"default\", \"declaredAt\"}...], \"keptIn\": PATH or null,\n"
    "\"notKeptBecause\": TEXT or null}.\n"
    "\n"
    "  PLXDevelopmentStage=1 qorut dbgvar set \"Alpha Mode\" true\n";

namespace {

// Used here only to work out the path that is reported. The variables' own setters do the saving,
// so this must stay the name of the file they write.
const char kFileName[] = "QORUtDebugVariables.xml";

// Asks the variable for each typed view in turn; a null view means it is of another type. A kind
// unknown here is shown as "?", so a new type needs a branch here, in DefaultText and in Reads.
const char* TypeName(QORUtDebugVariable& iVariable) {
  if (iVariable.ToDbgBool()) return "bool";
  if (iVariable.ToDbgInt()) return "int";
  if (iVariable.ToDbgDouble()) return "double";
  if (iVariable.ToDbgString()) return "string";
  return "?";
}

// Formats the default through the same typed views as TypeName. %g keeps six significant digits,
// so a default of 2000000 reads "2e+06". A variable of no known type gives an empty text.
PLXUnicodeString DefaultText(QORUtDebugVariable& iVariable) {
  PLXUnicodeString text;
  if (QORUtDebugVariableBool* flag = iVariable.ToDbgBool())
    return flag->GetDefault() ? "true" : "false";
  if (QORUtDebugVariableInt* count = iVariable.ToDbgInt()) {
    text.BuildFromNum(count->GetDefault(), "%d");
  } else if (QORUtDebugVariableDouble* real = iVariable.ToDbgDouble()) {
    text.BuildFromNum(real->GetDefault(), "%g");
  } else if (QORUtDebugVariableString* string = iVariable.ToDbgString()) {
    text = string->GetDefault();
  }
  return text;
}

// Whether iText is a value of the variable's type, as the variable reads it.
bool Reads(QORUtDebugVariable& iVariable, const PLXUnicodeString& iText) {
  // The parsed value is thrown away in each branch; only whether the text could be read matters,
  // and the variable parses it again when it is set.
  if (iVariable.ToDbgBool()) {
    bool value = false;
    return QORUtDebugVariableBool::ParseText(iText, value);
  }
  if (iVariable.ToDbgInt()) {
    int value = 0;
    return iText.ConvertToNum(&value, "%d") == 1;
  }
  if (iVariable.ToDbgDouble()) {
    double value = 0.0;
    return iText.ConvertToNum(&value, "%le") == 1;
  }
  // A string takes any text, including an empty one.
  return true;
}

// Where this process keeps its changes: the file, or an empty path with the reason why none.
struct Keeping {
  // Exactly one of the two fields is filled. Callers test whether the path is empty and print
  // whyNot only then.
  PLXUnicodeString path;
  std::string whyNot;
};

// The development stage is checked first, so its reason is the one reported when the settings
// folder is missing as well.
Keeping WhereChangesAreKept() {
  Keeping keeping;
  if (!PLXDevelopmentStage(0)) {
    keeping.whyNot = "the platform is not in its development stage (set PLXDevelopmentStage=1)";
  } else if (FAILED(QORUtEnvServices::GetPathInSettings(kFileName, keeping.path))) {
    keeping.whyNot = "no settings folder is set (PLXUserSettingPath)";
  }
  return keeping;
}

// Writes the complaint itself, so on null the callers only have to return the failure status. The
// name comes from the command line and is made printable before it is shown.
QORUtDebugVariable* FindOrComplain(const char* iName, std::ostream& oErr) {
  QORUtDebugVariable* variable = QORUtDebugVariable::GetByName(iName);
  if (!variable)
    oErr << "qorut dbgvar: no debug variable is named '" << QorutVisible(iName)
         << "'; \"qorut dbgvar list\" shows them\n";
  return variable;
}

// Collects all rows as text first, because the column widths are known only when every row has
// been seen, and then prints them.
int List(std::ostream& oOut) {
  PLXListPtrQORUtDebugVariable variables;
  QORUtDebugVariable::GetAll(variables);
  struct Row {
    std::string name, type, value, initial, location;
  };
  // The headings are an ordinary row: they take part in the widths and are printed by the same
  // loop.
  std::vector<Row> rows{{"NAME", "TYPE", "VALUE", "DEFAULT", "DECLARED AT"}};
  // Positions in this list type start at 1, so the last one is Size() itself.
  for (int position = 1; position <= variables.Size(); ++position) {
    QORUtDebugVariable* variable = variables[position];
    if (!variable) continue;
    rows.push_back({QorutVisible(variable->GetName()), TypeName(*variable),
                    QorutVisible(variable->GetValueString()), QorutVisible(DefaultText(*variable)),
                    QorutVisible(variable->GetLocation())});
  }
  std::size_t widths[4] = {};
  for (const Row& row : rows) {
    widths[0] = std::max(widths[0], row.name.size());
    widths[1] = std::max(widths[1], row.type.size());
    // Values and defaults widen their column up to 40 characters at most, so that one long string
    // does not push the other rows far to the right. Names and types are not limited.
    widths[2] = std::max(widths[2], std::min<std::size_t>(row.value.size(), 40));
    widths[3] = std::max(widths[3], std::min<std::size_t>(row.initial.size(), 40));
  }
  // Pads to the column width plus two spaces: "int" in a column of 6 gets 6 - 3 + 2 = 5 spaces. A
  // text longer than its column is not cut; it gets the two spaces and shifts only its own row.
  auto Cell = [](const std::string& iText, std::size_t iWidth) {
    return iText.size() >= iWidth ? iText + "  "
                                  : iText + std::string(iWidth - iText.size() + 2, ' ');
  };
  for (const Row& row : rows) {
    oOut << Cell(row.name, widths[0]) << Cell(row.type, widths[1]) << Cell(row.value, widths[2])
         << Cell(row.initial, widths[3]) << row.location << "\n";
  }
  const Keeping keeping = WhereChangesAreKept();
  // The heading row is not a variable.
  const std::size_t count = rows.size() - 1;
  oOut << "\n" << count << (count == 1 ? " debug variable. " : " debug variables. ");
  if (keeping.path.IsEmpty())
    oOut << "Changes are not kept: " << keeping.whyNot << ".\n";
  else
    oOut << "Changes are kept in " << QorutShownPath(keeping.path) << ".\n";
  return kExitSuccess;
}

// Walks the variables as List does, but hands over the plain UTF-8 text without QorutVisible,
// since a program reads it. The order of the calls is the order in the output, and each Key must
// be followed by its value.
int ListJson(std::ostream& oOut) {
  PLXListPtrQORUtDebugVariable variables;
  QORUtDebugVariable::GetAll(variables);
  QorutJsonWriter json(oOut);
  json.BeginObject();
  json.Key("variables");
  json.BeginArray();
  for (int position = 1; position <= variables.Size(); ++position) {
    QORUtDebugVariable* variable = variables[position];
    if (!variable) continue;
    json.BeginObject();
    json.Key("name");
    json.Value(variable->GetName().ConvertToUTF8());
    json.Key("type");
    json.Value(TypeName(*variable));
    json.Key("value");
    json.Value(variable->GetValueString().ConvertToUTF8());
    json.Key("default");
    json.Value(DefaultText(*variable).ConvertToUTF8());
    json.Key("declaredAt");
    json.Value(variable->GetLocation().ConvertToUTF8());
    json.EndObject();
  }
  json.EndArray();
  const Keeping keeping = WhereChangesAreKept();
  json.Key("keptIn");
  // Of keptIn and notKeptBecause one is a text and the other null, so a reader can test either of
  // them.
  if (keeping.path.IsEmpty())
    json.Null();
  else
    json.Value(QorutShownPath(keeping.path));
  json.Key("notKeptBecause");
  if (keeping.path.IsEmpty())
    json.Value(keeping.whyNot);
  else
    json.Null();
  json.EndObject();
  json.Finish();
  return kExitSuccess;
}

// Runs iChange on the variable, then reports where the new value is kept, if anywhere.
template <class Change>
int ChangeAndKeep(QORUtDebugVariable& iVariable, Change&& iChange, std::ostream& oOut,
                  std::ostream& oErr) {
  // The texts before and after decide whether anything changed, so the setter's own opinion is not
  // needed. The old text has to be taken before iChange runs.
  const PLXUnicodeString before = iVariable.GetValueString();
  iChange();
  const PLXUnicodeString after = iVariable.GetValueString();
  const Keeping keeping = WhereChangesAreKept();
  // Leaves before the save is looked at: with no change there is nothing to keep, and the command
  // succeeds even where changes could not be kept.
  if (before == after) {
    oOut << QorutVisible(iVariable.GetName()) << " is already " << QorutVisible(after)
         << "; nothing changed\n";
    return kExitSuccess;
  }
  oOut << QorutVisible(iVariable.GetName()) << " = " << QorutVisible(after) << " (was "
       << QorutVisible(before) << ")\n";
  // The variable does have its new value here, but only in this process, which is about to end.
  // The command reports failure because the change has no lasting effect.
  if (keeping.path.IsEmpty()) {
    oErr << "qorut dbgvar: nothing was kept: " << keeping.whyNot
         << "; the change ends with this process\n";
    return kExitFailure;
  }
  // The save's own outcome: a file replaced by another process's save since does not make a
  // save that reached it a failure.
  PLXUnicodeString problem;
  // Must follow iChange directly, with no other save between them, since only the latest result is
  // kept. When the library gives no text for the problem, the path is named in its place.
  if (QORUtDebugVariable::GetLastSaveResult(problem) != S_OK) {
    oErr << "qorut dbgvar: nothing was kept: "
         << (problem.IsEmpty() ? QorutShownPath(keeping.path) + " could not be written"
                               : QorutShownPath(problem))
         << "\n";
    return kExitFailure;
  }
  oOut << "saved in " << QorutShownPath(keeping.path)
       << "; later processes start with this value\n";
  return kExitSuccess;
}

}  // namespace

// Picks the action and checks its number of operands before any variable is looked up, so a
// mistyped command changes nothing. Usage mistakes go through QorutUsageError; an unknown name or
// an unusable value gives kExitFailure.
int QorutRunDbgVar(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  // "Alpha Mode" is built on first use; using it here lists it with the others.
  static_cast<void>(QORUtAlpha());
  if (iArgs.empty()) return QorutUsageError(oErr, "dbgvar", "expects list, get, set or reset");
  const std::string_view action(iArgs[0]);
  const std::size_t operands = iArgs.size() - 1;
  if (action == "list") {
    // True only for "--json" as the single operand; any other operand falls into the usage error
    // below.
    const bool asJson = operands == 1 && std::string_view(iArgs[1]) == "--json";
    if (operands != 0 && !asJson)
      return QorutUsageError(oErr, "dbgvar", "list takes no arguments but --json");
    return asJson ? ListJson(oOut) : List(oOut);
  }
  if (action == "get" || action == "reset") {
    if (operands != 1)
      return QorutUsageError(oErr, "dbgvar", std::string(action) + " expects one NAME");
    QORUtDebugVariable* variable = FindOrComplain(iArgs[1], oErr);
    if (!variable) return kExitFailure;
    if (action == "get") {
      oOut << QorutVisible(variable->GetValueString()) << "\n";
      return kExitSuccess;
    }
    // The true asks the variable to save itself, and ChangeAndKeep then reads the outcome of that
    // save.
    return ChangeAndKeep(
        *variable, [&] { variable->ResetValue(true); }, oOut, oErr);
  }
  if (action == "set") {
    if (operands != 2) return QorutUsageError(oErr, "dbgvar", "set expects NAME and VALUE");
    QORUtDebugVariable* variable = FindOrComplain(iArgs[1], oErr);
    if (!variable) return kExitFailure;
    const PLXUnicodeString text(iArgs[2]);
    // Tested before the variable is touched, so a refused text leaves the old value in place and
    // the message can say which value is kept.
    if (!Reads(*variable, text)) {
      oErr << "qorut dbgvar: '" << QorutVisible(text) << "' is not a " << TypeName(*variable)
           << " value; " << QorutVisible(variable->GetName()) << " keeps "
           << QorutVisible(variable->GetValueString()) << "\n";
      return kExitFailure;
    }
    return ChangeAndKeep(
        *variable, [&] { variable->SetValueString(text, true); }, oOut, oErr);
  }
  return QorutUsageError(oErr, "dbgvar",
                         "expects list, get, set or reset, not '" + std::string(action) + "'");
}

// Runs the program twice as a child, because only a second process can show that the value came
// from the file and not from memory. Without a temporary folder the step is skipped, so the user's
// own settings are not used in its place.
void TourDebugVariables(std::ostream& oOut) {
  const std::string folder = QorutMakeTemporaryFolder("qorut-tour-");
  if (folder.empty()) {
    oOut << "  (no temporary folder for the tour's settings; step skipped)\n";
    return;
  }
  oOut << "  Debug variables are named switches that every process reads at start. In the\n"
          "  development stage a change is saved in the settings folder and the next run starts\n"
          "  with it. Two runs of qorut, with the tour's own settings folder "
       << folder << ":\n";
  // In a settings folder of its own and in the development stage.
  const std::vector<std::string> variables{"PLXUserSettingPath=" + folder, "PLXDevelopmentStage=1"};
  const QorutChildRun first = QorutRunAgain({"dbgvar", "set", "Alpha Mode", "true"}, variables);
  oOut << "    qorut dbgvar set \"Alpha Mode\" true\n";
  QorutShowIndented(oOut, first.output, "      ");
  // Prints true only if the first run saved its change and this one read it at start.
  const QorutChildRun second = QorutRunAgain({"dbgvar", "get", "Alpha Mode"}, variables);
  oOut << "    qorut dbgvar get \"Alpha Mode\"      (a new process)\n";
  QorutShowIndented(oOut, second.output, "      ");
  // With an error code remove_all does not throw, so a folder that cannot be removed does not end
  // the tour.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
}
