// qorut: the library's services from the command line. The first argument names the command;
// "qorut help" lists them and "qorut <command> --help" explains one.
#include <algorithm>
#include <csignal>
#include <cstring>
#include <exception>
#include <iomanip>
#include <iostream>
#include <span>
#include <string_view>

#include "PLXError.h"
#include "QorutCommands.h"
#include "QorutDesktopCommands.h"
#include "QorutDiagnosticsCommands.h"
#include "QorutNamesCommands.h"
#include "QorutNetCommands.h"
#include "QorutReference.h"
#include "QorutScrambleCommands.h"
#include "QorutSettingsCommands.h"
#include "QorutStatesCommands.h"
#include "QorutXmlCommands.h"
#include "TriangulateCommand.h"

namespace {

// Runs the command named by the first argument by looking it up in one constant table of names,
// summaries, help texts and functions. main hands the arguments after the program name to Run,
// which answers the built-in options and help itself and passes the rest to the function of the
// matching entry. The same table feeds the command list, the help texts, the manual page and the
// completion script, so a new entry appears in them together. The resulting status travels back
// through Run to main, which replaces it with a failure if standard output could not be written.
const QorutCommand kCommands[] = {
    {"info", "the library's version and its dictionary entries in load order",
     "usage: qorut info [--json]\n"
     "\n"
     "Prints the version of QORUtGeneral, the versions of the libraries it runs on (ICU,\n"
     "pugixml, SQLite, libcurl), then one line for each entry the library made in the\n"
     "platform's dictionary while it loaded, in that order: the kind of entry (interface,\n"
     "boa or creation), its name, and its identifier in registry form.\n"
     "\n"
     "--json prints the same as one JSON object (docs/qorut-json.md):\n"
     "  {\"version\": TEXT, \"libraries\": [{\"name\", \"version\"}...],\n"
     "   \"dictionary\": [{\"kind\", \"name\", \"identifier\"}...]}\n",
     QorutRunInfo},
    {"format", "replaces the placeholders {0} to {6} of a message",
     "usage: qorut format FORMAT ARG...\n"
     "\n"
     "Prints FORMAT with its placeholders replaced, as the library builds every message:\n"
     "for i = 0 up to the number of arguments less one, each \"{i}\" of the text built so far\n"
     "becomes the i-th ARG. 1 to 7 arguments; placeholders without an argument stay, and so do\n"
     "\"{7}\" and \"{10}\". Every ARG is taken as text (UTF-8): \"42\" and \"007\" go in as they\n"
     "are written. Put \"--\" first when FORMAT begins with \"-\". A message that would be\n"
     "longer than 16777216 (16 Mi) characters is refused with status 1 before it is built.\n"
     "\n"
     "  qorut format '{0}, line {1}' file.cpp 42     prints  file.cpp, line 42\n",
     QorutRunFormat},
    {"split", "cuts a text at every occurrence of a separator",
     "usage: qorut split TEXT SEPARATOR\n"
     "\n"
     "Prints the fields of TEXT between occurrences of SEPARATOR, searched from left to right,\n"
     "one a line as \"<number>: [<field>]\" so that empty fields show. A text without the\n"
     "separator, and the empty text, give one field. An empty SEPARATOR cuts nothing. Control\n"
     "characters in a field are shown as \\n, \\r, \\t or \\xHH. Put \"--\" first when TEXT\n"
     "begins with \"-\".\n"
     "\n"
     "  qorut split 'a;;b' ';'     prints  1: [a]  2: []  3: [b]  on three lines\n",
     QorutRunSplit},
    {"names", QorutNamesSummary, QorutNamesHelp, QorutRunNames},
    {"uuid", QorutUuidSummary, QorutUuidHelp, QorutRunUuid},
    {"message", QorutMessageSummary, QorutMessageHelp, QorutRunMessage},
    {"dbgvar", QorutDbgVarSummary, QorutDbgVarHelp, QorutRunDbgVar},
    {"env", QorutEnvSummary, QorutEnvHelp, QorutRunEnv},
    {"xml", QorutXmlSummary, QorutXmlHelp, QorutRunXml},
    {"scramble", QorutScrambleSummary, QorutScrambleHelp, QorutRunScramble},
    {"unscramble", QorutUnscrambleSummary, QorutUnscrambleHelp, QorutRunUnscramble},
    {"states", QorutStatesSummary, QorutStatesHelp, QorutRunStates},
    {"settings", QorutSettingsSummary, QorutSettingsHelp, QorutRunSettings},
    {"recent", QorutRecentSummary, QorutRecentHelp, QorutRunRecent},
    {"workbench", QorutWorkbenchSummary, QorutWorkbenchHelp, QorutRunWorkbench},
    {"triangulate", "cuts a polygon given as \"x y z\" lines into triangles", kTriangulateHelp,
     QorutRunTriangulate},
    {"desktop", QorutDesktopSummary, QorutDesktopHelp, QorutRunDesktop},
    {"download", QorutDownloadSummary, QorutDownloadHelp, QorutRunDownload},
    {"resolve", QorutResolveSummary, QorutResolveHelp, QorutRunResolve},
    {"webfile", QorutWebFileSummary, QorutWebFileHelp, QorutRunWebFile},
    {"tour", "a short guided run through what the library can do",
     "usage: qorut tour\n"
     "\n"
     "Shows, a few lines each, the library at work: its dictionary entries, message\n"
     "formatting, splitting, object names in natural order, the ordered map and the vector\n"
     "with their checked iterators, a debug variable kept from one run to the next, a trace\n"
     "reaching a listener, a triangulated polygon, an XML document answered by the cache,\n"
     "the state manager (a vetoed exit, a refused entry, shutdown listeners told at exit),\n"
     "desktop events through the keyboard hook, the user interrupt and the login assistant,\n"
     "recently exported files kept from one run to the next, and a download from a loopback\n"
     "server followed by a 404 that keeps the earlier copy.\n",
     QorutRunTour},
};

// The stream is a parameter because the list is a normal answer on standard output when asked for,
// but part of a usage error on standard error when no command was given. Commands appear in table
// order.
void PrintCommandList(std::ostream& oOut) {
  oOut << "usage: qorut <command> [arguments]\n"
          "\n"
          "Commands:\n";
  // The name column is as wide as the longest name, so a longer one needs no change here. With
  // "triangulate" at 11 characters, "xml" is padded with 8 spaces and each summary starts after 2
  // + 11 + 2 = 15 characters.
  std::size_t width = 0;
  for (const QorutCommand& command : kCommands) width = std::max(width, std::strlen(command.name));
  for (const QorutCommand& command : kCommands) {
    // setw applies only to the next item written, so it has to be repeated for each name, while
    // left stays in force on the stream.
    oOut << "  " << std::left << std::setw(static_cast<int>(width)) << command.name << "  "
         << command.summary << '\n';
  }
  oOut << "\n"
          "\"qorut help <command>\" or \"qorut <command> --help\" explains a command;\n"
          "\"qorut --version\" prints the versions of qorut and of the libraries it runs on.\n";
}

// Compares whole names, case included: "XML" or "form" finds nothing. The result points into the
// constant table, so it stays valid and must not be freed; it is null when no entry matches.
const QorutCommand* FindCommand(std::string_view iName) {
  for (const QorutCommand& command : kCommands) {
    if (iName == command.name) return &command;
  }
  return nullptr;
}

bool IsHelpOption(std::string_view iArg) { return iArg == "--help" || iArg == "-h"; }

int UnknownCommand(std::string_view iName) {
  std::cerr << "qorut: unknown command '" << iName << "'; \"qorut help\" lists the commands\n";
  return kExitUsage;
}

// Expects the arguments without the program name. The built-in words are tested before the table,
// so an entry called "help" or "--version" could not be reached.
int Run(std::span<char* const> iArgs) {
  // This test must come first, since iArgs[0] does not exist in an empty span.
  if (iArgs.empty()) {
    PrintCommandList(std::cerr);
    return kExitUsage;
  }
  const std::string_view name(iArgs[0]);
  if (name == "--version") {
    if (iArgs.size() > 1) return QorutUsageError(std::cerr, "--version", "takes no arguments");
    QorutPrintVersions(std::cout);
    return kExitSuccess;
  }
  // The build makes the manual page and the completion script from the command table.
  if (name == "--manpage" || name == "--bash-completion") {
    if (iArgs.size() > 1) return QorutUsageError(std::cerr, name, "takes no arguments");
    if (name == "--manpage")
      QorutWriteManPage(std::cout, kCommands);
    else
      QorutWriteBashCompletion(std::cout, kCommands);
    return kExitSuccess;
  }
  // "--help" and "-h" print the list whatever follows them, whereas "help" looks at its argument:
  // "qorut --help xml" lists the commands, "qorut help xml" explains xml.
  if (IsHelpOption(name) || name == "help") {
    if (name != "help" || iArgs.size() == 1) {
      PrintCommandList(std::cout);
      return kExitSuccess;
    }
    if (iArgs.size() > 2) return QorutUsageError(std::cerr, "help", "expects one command name");
    // Only table entries can be explained, so "qorut help help" ends as an unknown command.
    const QorutCommand* command = FindCommand(iArgs[1]);
    if (!command) return UnknownCommand(iArgs[1]);
    std::cout << command->help;
    return kExitSuccess;
  }
  const QorutCommand* command = FindCommand(name);
  if (!command) return UnknownCommand(name);
  // The command's function receives its own arguments only: for "qorut split a;b ;" that is two,
  // with the text at index 0. The span refers to argv and copies nothing.
  const std::span<char* const> args = iArgs.subspan(1);
  // Help is recognised only directly after the command name. In "qorut format -- --help" the first
  // argument is "--", so both reach the command and "--help" can be used as text.
  if (!args.empty() && IsHelpOption(args[0])) {
    std::cout << command->help;
    return kExitSuccess;
  }
  return command->run(args, std::cout, std::cerr);
}

}  // namespace

// Returns the usage status after writing the message, so a caller can report and leave in one
// return statement. Unlike the helpers above, it lies outside the unnamed namespace and can be
// linked from other source files.
int QorutUsageError(std::ostream& oErr, std::string_view iCommand, std::string_view iMessage) {
  oErr << "qorut " << iCommand << ": " << iMessage << "\n"
       << "\"qorut " << iCommand << " --help\" shows how to use it\n";
  return kExitUsage;
}

// The signal is ignored before any command runs, because its default action would end the process
// in the middle of a write.
int main(int argc, char** argv) {
  // A write past the file-size limit then fails with a message instead of ending the tool.
  std::signal(SIGXFSZ, SIG_IGN);
  try {
    // Without arguments the count is 0, not argc - 1, which would be negative for an argc of 0 and
    // turn into a huge span size.
    const int status = Run(std::span<char* const>(argv + 1, argc > 1 ? argc - 1 : 0));
    // Buffered output may fail only when it is really written, for example on a full disk.
    // Flushing before the stream is tested lets such a failure change the exit status, even if the
    // command itself returned success.
    std::cout.flush();
    return std::cout ? status : kExitFailure;
  } catch (PLXError* error) {
    std::cerr << "qorut: the library raised error 0x" << std::hex << error->GetId() << std::dec
              << " at " << error->GetSourceFile() << ":" << error->GetSourceLine() << "\n";
    // The error is caught as a pointer, so leaving the handler does not dispose of it. Release
    // comes after the last use of its identifier, file and line.
    error->Release();
  } catch (const std::exception& exception) {
    std::cerr << "qorut: " << exception.what() << "\n";
  }
  // Reached only from the two handlers, since the try block returns on its normal path.
  return kExitFailure;
}
