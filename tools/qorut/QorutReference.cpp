/*
 * Generates the manual page, the bash completion script and the version listing as text on a
 * stream. The first two walk the same command table, so a command added there appears in both. The
 * manual page carries each help text over line by line through RoffLine, while the completion
 * script picks words out of it with CompletionWords. The layout of the help texts therefore
 * matters: a usage line or an option written in another shape is left out of the completion
 * without any error.
 */
#include "QorutReference.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "PLXVersions.h"
#include "QORUtGeneralModule.h"

namespace {

// A text line as roff shows it literally: backslashes doubled, hyphens as minus signs, and a
// line starting with '.' or '\'' protected from being read as a request.
std::string RoffLine(std::string_view iLine) {
  std::string line;
  // "\&" is a roff character of no width. A help line ".nf" becomes "\&.nf" and is printed instead
  // of obeyed.
  if (!iLine.empty() && (iLine.front() == '.' || iLine.front() == '\'')) line = "\\&";
  for (char c : iLine) {
    if (c == '\\')
      line += "\\e";
    else if (c == '-')
      line += "\\-";
    else
      line.push_back(c);
  }
  return line;
}

void WriteRoffBlock(std::ostream& oOut, std::string_view iText) {
  // getline drops the line ends and each line gets a new one, so a help text without a final
  // newline still leaves the ".fi" after it at the start of a line.
  std::istringstream lines{std::string(iText)};
  std::string line;
  while (std::getline(lines, line)) oOut << RoffLine(line) << "\n";
}

// Tells literal words from placeholders: "get" passes, while "FILE" and "[NAME]" do not.
bool IsWord(std::string_view iToken) {
  return !iToken.empty() && std::all_of(iToken.begin(), iToken.end(), [](char c) {
    return std::islower(static_cast<unsigned char>(c)) || c == '-';
  });
}

// The words that may follow the command's name: the first token of each usage line (split at
// '|') when it is a literal word, and every --option of the help text.
std::vector<std::string> CompletionWords(const QorutCommand& iCommand) {
  // The set removes repeats and sorts, so an option named on several help lines is offered once.
  std::set<std::string> words;
  std::istringstream lines{std::string(iCommand.help)};
  std::string line;
  const std::string prefix = std::string("qorut ") + iCommand.name + " ";
  while (std::getline(lines, line)) {
    std::string_view usage = line;
    if (usage.starts_with("usage:")) usage.remove_prefix(6);
    // On a blank line find_first_not_of gives npos; min brings it down to the length, as
    // remove_prefix must not go past the end.
    usage.remove_prefix(std::min(usage.find_first_not_of(' '), usage.size()));
    if (usage.starts_with(prefix)) {
      usage.remove_prefix(prefix.size());
      // For a command demo, "usage: qorut demo list|get NAME" is cut to "list|get NAME" and then
      // to "list|get", which gives the words list and get.
      std::istringstream choices{std::string(usage.substr(0, usage.find(' ')))};
      std::string choice;
      // IsWord lets hyphens through, so options are turned away here and left to the scan below.
      while (std::getline(choices, choice, '|'))
        if (IsWord(choice) && choice.front() != '-') words.insert(choice);
    }
    for (std::size_t dash = line.find("--"); dash != std::string::npos;
         dash = line.find("--", dash + 2)) {
      // The option's name ends at the first character that is not a lower-case letter, a digit or
      // a hyphen: "--max-input=BYTES" gives "--max-input".
      std::size_t end = dash + 2;
      while (end < line.size() &&
             (std::islower(static_cast<unsigned char>(line[end])) || line[end] == '-' ||
              std::isdigit(static_cast<unsigned char>(line[end]))))
        ++end;
      // A bare "--" has no name and is skipped, and the character before must be one that can open
      // an option, so the dashes in "a--b" do not count.
      if (end > dash + 2 && (dash == 0 || line[dash - 1] == ' ' || line[dash - 1] == '[' ||
                             line[dash - 1] == '(' || line[dash - 1] == '|'))
        words.insert(line.substr(dash, end - dash));
    }
  }
  words.insert("--help");
  return {words.begin(), words.end()};
}

}  // namespace

void QorutWriteManPage(std::ostream& oOut, std::span<const QorutCommand> iCommands) {
  oOut << ".TH QORUT 1 \"\" \"QORUtilities " << QORUtGeneralVersion() << "\" \"User Commands\"\n"
       << ".SH NAME\n"
       << "qorut \\- the QORUtilities library's services on the command line\n"
       << ".SH SYNOPSIS\n"
       << ".B qorut\n.I command\n[\\fIarguments\\fR]\n.br\n"
       << ".B qorut\n.I command\n.B \\-\\-help\n.br\n"
       << ".B qorut \\-\\-version\n"
       << ".SH DESCRIPTION\n"
       << "qorut puts the services of QORUtGeneral, the general utility library of the\n"
       << "QORUtilities framework, in a user's hands. The first argument names the command;\n"
       << "results go to standard output, errors to standard error.\n"
       << ".SH COMMANDS\n";
  for (const QorutCommand& command : iCommands) {
    oOut << ".SS " << RoffLine(command.name) << "\n"
         << RoffLine(command.summary) << ".\n"
         << ".PP\n.nf\n";
    // The block stands between ".nf" and ".fi", which switch line filling off and on again, so the
    // help keeps its own line breaks.
    WriteRoffBlock(oOut, command.help);
    oOut << ".fi\n";
  }
  oOut << ".SH EXIT STATUS\n"
       << "0 on success, 1 when a command fails, 2 when the command line cannot be used.\n"
       << ".SH FILES\n"
       << "The debug variable file QORUtDebugVariables.xml and the settings database in the\n"
       << "settings folder (PLXUserSettingPath); temporary files in the platform's temporary\n"
       << "folder (PLXTemp, or TMPDIR).\n";
}

// The script completes the first word from the command names and the second from the words of that
// command. Later words are completed from that list only when they start with a hyphen; otherwise
// the reply stays empty and "-o default" falls back to file names.
void QorutWriteBashCompletion(std::ostream& oOut, std::span<const QorutCommand> iCommands) {
  oOut << "# bash completion for qorut, generated from its commands' help by the build.\n"
       << "_qorut() {\n"
       << "  local cur=${COMP_WORDS[COMP_CWORD]}\n"
       << "  if [ \"$COMP_CWORD\" -eq 1 ]; then\n"
       << "    COMPREPLY=($(compgen -W \"help --help --version";
  for (const QorutCommand& command : iCommands) oOut << " " << command.name;
  oOut << "\" -- \"$cur\"))\n"
       << "    return\n"
       << "  fi\n"
       << "  local words=\"\"\n"
       << "  case \"${COMP_WORDS[1]}\" in\n";
  for (const QorutCommand& command : iCommands) {
    // The name is written as a case pattern with no quoting, so it must hold no characters special
    // to the shell.
    oOut << "    " << command.name << ") words=\"";
    const std::vector<std::string> words = CompletionWords(command);
    for (std::size_t i = 0; i < words.size(); ++i) oOut << (i ? " " : "") << words[i];
    oOut << "\" ;;\n";
  }
  oOut << "    help)";
  oOut << " words=\"";
  // After "qorut help" the words offered are the command names.
  for (std::size_t i = 0; i < iCommands.size(); ++i) oOut << (i ? " " : "") << iCommands[i].name;
  oOut << "\" ;;\n"
       << "  esac\n"
       << "  if [ \"$COMP_CWORD\" -eq 2 ] || [[ \"$cur\" == -* ]]; then\n"
       << "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
       << "  fi\n"
       << "}\n"
       << "complete -o default -F _qorut qorut\n";
}

void QorutPrintVersions(std::ostream& oOut) {
  oOut << "qorut " << QORUtGeneralVersion() << "\n";
  for (const PLXLibraryVersion& library : PLXGetLibraryVersions())
    oOut << "  " << library.name << " " << library.version << "\n";
}
