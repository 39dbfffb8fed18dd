// qorut info: the library's version and what it entered in the platform's dictionary.
#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <ostream>
#include <string_view>
#include <vector>

#include "PLXDictionary.h"
#include "PLXTypes.h"
#include "PLXVersions.h"
#include "QORUtGeneralModule.h"
#include "QorutCommands.h"
#include "QorutJson.h"

namespace {

// Reports the library's version, the versions of the libraries it runs on and the dictionary
// entries, either as aligned text or as one JSON document. QorutRunInfo checks the arguments and
// fetches the dictionary entries once, then hands them to PrintJson or prints them itself. Both
// forms take the kind from KindName and the identifier from PLXGuidToString, so a change to either
// shows in both outputs.
const char* KindName(PLXDictionaryEntryKind iKind) {
  switch (iKind) {
    case PLXDictionaryEntryKind::Interface:
      return "interface";
    case PLXDictionaryEntryKind::BOA:
      return "boa";
    case PLXDictionaryEntryKind::CreationFunction:
      return "creation";
  }
  // Reached only by a value outside the three enumerators; without a default label, a compiler
  // that checks switches can point out a kind added later.
  return "unknown";
}

int PrintJson(const std::vector<PLXDictionaryEntry>& iEntries, std::ostream& oOut) {
  QorutJsonWriter json(oOut);
  json.BeginObject();
  json.Key("version");
  json.Value(QORUtGeneralVersion());
  json.Key("libraries");
  json.BeginArray();
  for (const PLXLibraryVersion& library : PLXGetLibraryVersions()) {
    json.BeginObject();
    json.Key("name");
    json.Value(library.name);
    json.Key("version");
    json.Value(library.version);
    json.EndObject();
  }
  json.EndArray();
  json.Key("dictionary");
  json.BeginArray();
  for (const PLXDictionaryEntry& entry : iEntries) {
    json.BeginObject();
    json.Key("kind");
    json.Value(KindName(entry.kind));
    json.Key("name");
    json.Value(entry.name);
    json.Key("identifier");
    json.Value(PLXGuidToString(entry.identifier));
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
  json.Finish();
  return kExitSuccess;
}

}  // namespace

int QorutRunInfo(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  // The option counts only as the sole argument: "--json --json" leaves asJson false and ends in
  // the usage error.
  const bool asJson = iArgs.size() == 1 && std::string_view(iArgs[0]) == "--json";
  if (!iArgs.empty() && !asJson)
    return QorutUsageError(oErr, "info", "takes no arguments but --json");
  const std::vector<PLXDictionaryEntry> entries = PLXGetDictionaryEntries();
  if (asJson) return PrintJson(entries, oOut);
  // The longest name sets the column width so that the identifiers line up; with no entries it
  // stays 0 and is not used.
  std::size_t nameWidth = 0;
  for (const PLXDictionaryEntry& entry : entries)
    nameWidth = std::max(nameWidth, entry.name.size());

  oOut << "QORUtGeneral " << QORUtGeneralVersion() << "\n"
       << "on";
  const char* separator = " ";
  for (const PLXLibraryVersion& library : PLXGetLibraryVersions()) {
    oOut << separator << library.name << " " << library.version;
    separator = ", ";
  }
  oOut << "\n" << entries.size() << " dictionary entries, in load order:\n";
  for (const PLXDictionaryEntry& entry : entries) {
    // std::left stays in effect on the stream, while std::setw holds for one output and is
    // repeated; 9 is the length of "interface", the longest kind.
    oOut << "  " << std::left << std::setw(9) << KindName(entry.kind) << "  "
         << std::setw(static_cast<int>(nameWidth)) << entry.name << "  "
         << PLXGuidToString(entry.identifier) << "\n";
  }
  return kExitSuccess;
}
