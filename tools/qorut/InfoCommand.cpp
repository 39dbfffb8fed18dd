// qorut info: the library's version and what it entered in the platform's dictionary.
#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <ostream>
#include <vector>

#include "PLXDictionary.h"
#include "PLXTypes.h"
#include "QORUtGeneralModule.h"
#include "QorutCommands.h"

namespace {

const char* KindName(PLXDictionaryEntryKind iKind) {
  switch (iKind) {
    case PLXDictionaryEntryKind::Interface:
      return "interface";
    case PLXDictionaryEntryKind::BOA:
      return "boa";
    case PLXDictionaryEntryKind::CreationFunction:
      return "creation";
  }
  return "unknown";
}

}  // namespace

int QorutRunInfo(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  if (!iArgs.empty()) return QorutUsageError(oErr, "info", "takes no arguments");
  const std::vector<PLXDictionaryEntry> entries = PLXGetDictionaryEntries();
  std::size_t nameWidth = 0;
  for (const PLXDictionaryEntry& entry : entries)
    nameWidth = std::max(nameWidth, entry.name.size());

  oOut << "QORUtGeneral " << QORUtGeneralVersion() << "\n"
       << entries.size() << " dictionary entries, in load order:\n";
  for (const PLXDictionaryEntry& entry : entries) {
    oOut << "  " << std::left << std::setw(9) << KindName(entry.kind) << "  "
         << std::setw(static_cast<int>(nameWidth)) << entry.name << "  "
         << PLXGuidToString(entry.identifier) << "\n";
  }
  return kExitSuccess;
}
