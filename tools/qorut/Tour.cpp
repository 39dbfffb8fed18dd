// qorut tour: a short guided run through what the library can do, one step per service. A new
// service adds its step to kSteps.
#include <iomanip>
#include <ostream>
#include <sstream>
#include <vector>

#include "PLXDictionary.h"
#include "PLXError.h"
#include "PLXListValPLXUnicodeString.h"
#include "PLXUnicodeString.h"
#include "QORUtStringUtils.h"
#include "QORUtTree.h"
#include "QORUtVector.h"
#include "QorutCommands.h"
#include "QorutDesktopCommands.h"
#include "QorutDiagnosticsCommands.h"
#include "QorutNamesCommands.h"
#include "QorutNetCommands.h"
#include "QorutSettingsCommands.h"
#include "QorutStatesCommands.h"
#include "QorutXmlCommands.h"
#include "TriangulateCommand.h"

namespace {

// Runs the tour as a table of steps: QorutRunTour goes through kSteps in order, prints a numbered
// title and calls the step's function, which writes to the same stream. Some steps are defined
// here, the others come from the command files. The steps on the map and the vector provoke errors
// on purpose: ShowRefused catches the library's PLXError, ShowRefusal prints it, and the catching
// code releases it. Steps return nothing, so the tour ends with success whatever they printed.
struct TourStep {
  const char* title;
  void (*show)(std::ostream& oOut);
};

// One line on an error the library raised: its identifier, message key and source location.
void ShowRefusal(std::ostream& oOut, const PLXError& iError) {
  oOut << "    refused with error 0x" << std::hex << iError.GetId() << std::dec << " ("
       << iError.GetMsgId() << ") raised at " << iError.GetSourceFile() << ", line "
       << iError.GetSourceLine() << "\n";
}

void ShowDictionary(std::ostream& oOut) {
  int interfaces = 0;
  int pairs = 0;
  int functions = 0;
  const std::vector<PLXDictionaryEntry> entries = PLXGetDictionaryEntries();
  // The total comes from the list's size and not from the three counters, so an entry of a further
  // kind would show up in the total alone.
  for (const PLXDictionaryEntry& entry : entries) {
    switch (entry.kind) {
      case PLXDictionaryEntryKind::Interface:
        ++interfaces;
        break;
      case PLXDictionaryEntryKind::BOA:
        ++pairs;
        break;
      case PLXDictionaryEntryKind::CreationFunction:
        ++functions;
        break;
    }
  }
  oOut << "  Loading the library made " << entries.size()
       << " entries in the platform's dictionary:\n"
       << "    " << interfaces << " interfaces, " << pairs << " BOA pairs, " << functions
       << " creation functions (\"qorut info\" lists them)\n";
}

void ShowFormat(std::ostream& oOut) {
  oOut << "  Messages are built by replacing {0} to {6}:\n";
  // The call is text typed by hand beside the real call; whoever changes one of them has to change
  // the other, or the tour shows a result that does not belong to its call.
  struct Example {
    const char* call;
    PLXUnicodeString result;
  };
  const Example examples[] = {
      {"Format(\"{0}, line {1}\", \"QORUtTrace.cpp\", 42)",
       QORUtStringUtils::Format("{0}, line {1}", "QORUtTrace.cpp", 42)},
      {"Format(\"{1}{0}{1}\", \"a\", \"b\")", QORUtStringUtils::Format("{1}{0}{1}", "a", "b")},
      {"Format(\"{0} and {1}\", \"one argument\")",
       QORUtStringUtils::Format("{0} and {1}", "one argument")},
      {"Format(\"{0} | {1} | {2} | {3}\", -42, 0.1, 1234567.0, true)",
       QORUtStringUtils::Format("{0} | {1} | {2} | {3}", -42, 0.1, 1234567.0, true)},
  };
  for (const Example& example : examples) {
    oOut << "    " << example.call << "\n      gives \"" << example.result << "\"\n";
  }
}

void ShowSplit(std::ostream& oOut) {
  // Two adjacent separators and one at the end are there to show what happens to empty fields.
  const PLXUnicodeString paths("C:\\data;;D:\\work;");
  PLXListValPLXUnicodeString fields;
  QORUtStringUtils::Split(paths, ";", fields);
  oOut << "  Split(\"" << paths << "\", \";\") gives " << fields.Size()
       << " fields, empty ones too:\n   ";
  // The list counts from 1, so the loop runs up to and including Size().
  for (int i = 1; i <= fields.Size(); ++i) oOut << " [" << fields[i] << "]";
  oOut << "\n";
}

// Reads through iUse, which the library is expected to refuse, and shows the refusal.
template <class Use>
void ShowRefused(std::ostream& oOut, Use&& iUse) {
  try {
    // The lambdas passed in return by value, so the read itself happens inside this call and a
    // refusal is thrown within the try block.
    const auto value = iUse();
    oOut << "    " << value << " (not refused)\n";
  } catch (PLXError* error) {
    ShowRefusal(oOut, *error);
    // The error arrives as a pointer; it is released after its fields were printed, not before.
    error->Release();
  }
}

void ShowTree(std::ostream& oOut) {
  QORUtTree<PLXUnicodeString, int> counts;
  counts.Insert("trace", 3);
  counts.Insert("assert", 1);
  counts.Insert("vector", 7);
  counts.Insert("format", 2);
  oOut << "  An ordered map QORUtTree<PLXUnicodeString, int>, filled in the order trace, assert,\n"
          "  vector, format, iterates in key order:\n   ";
  for (auto it = counts.Begin(); it != counts.End(); ++it) {
    oOut << " " << it->first << "=" << it->second;
  }
  oOut << "\n  An iterator on \"trace\" is invalid once Remove(\"trace\") took its element:\n";
  // The iterator has to be taken while the element still exists; the refusal shown is about its
  // later use.
  auto onTrace = counts.Find("trace");
  counts.Remove("trace");
  ShowRefused(oOut, [&] { return onTrace->second; });
}

void ShowVector(std::ostream& oOut) {
  QORUtVector<int> numbers;
  // One element must be there before Begin(), so that the iterator has something to point to when
  // the loop reads through it.
  numbers.Append(0);
  auto first = numbers.Begin();
  std::ostringstream firstRefusal;
  oOut << "  A QORUtVector<int> grows as numbers are appended; growth moves the elements and\n"
          "  invalidates every iterator. Appending up to 20 elements, the storage grew at sizes\n  "
          " ";
  while (numbers.Size() < 20) {
    const unsigned int before = numbers.Size();
    numbers.Append(static_cast<int>(before));
    try {
      // The value is not needed: the read is a probe that throws once the append has moved the
      // storage.
      static_cast<void>(*first);
    } catch (PLXError* error) {
      // The storage moved: the iterator taken before was dropped.
      oOut << " " << before;
      // An empty buffer means no refusal was kept yet, so the first one is stored and later ones
      // add just their size to the line.
      if (firstRefusal.tellp() == 0) ShowRefusal(firstRefusal, *error);
      error->Release();
      // Without a fresh iterator the probe would go on failing after the first growth, and every
      // later append would be listed as one.
      first = numbers.Begin();
    }
  }
  oOut << "\n  and each time the iterator taken before the growth was refused:\n"
       << firstRefusal.str() << "  So is an index past the end, numbers[" << numbers.Size()
       << "]:\n";
  // With 20 elements the valid indexes are 0 to 19, so Size() is the first one past the end.
  ShowRefused(oOut, [&] { return numbers[numbers.Size()]; });
}

// The position in this table gives the printed number and the order of running.
const TourStep kSteps[] = {
    {"The module and its dictionary", ShowDictionary},
    {"Message formatting", ShowFormat},
    {"Splitting", ShowSplit},
    {"Object names in natural order", TourObjectNames},
    {"The ordered map", ShowTree},
    {"The vector", ShowVector},
    {"Debug variables kept from one run to the next", TourDebugVariables},
    {"Trace reaching a listener", TourTrace},
    {"Triangulation", QorutTourTriangulation},
    {"XML documents and their cache", TourXml},
    {"A state switch refused by a controller", TourVetoedExit},
    {"A refused entry leaves no state", TourRefusedEnter},
    {"Shutdown listeners told at exit", TourShutdownListeners},
    {"Keyboard, input method, interrupts and login on the desktop", TourDesktop},
    {"Recently exported files kept from one run to the next", TourRecentlyExportedFiles},
    {"Downloading a file from a loopback server", QorutTourDownload},
};

}  // namespace

int QorutRunTour(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr) {
  if (!iArgs.empty()) return QorutUsageError(oErr, "tour", "takes no arguments");
  oOut << "A tour of QORUtGeneral\n";
  int number = 0;
  for (const TourStep& step : kSteps) {
    oOut << "\n" << ++number << ". " << step.title << "\n";
    // Nothing is caught here, so a step has to handle the errors it provokes itself.
    step.show(oOut);
  }
  return kExitSuccess;
}
