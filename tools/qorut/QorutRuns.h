// How the qorut commands run a script named on their command line, and how the tour's steps run
// qorut again as a process of its own, set variables for a while and show what a run printed.
#pragma once

#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Runs iRun on the script that iArgs names: the file iArgs[0], or the standard input when there
// is no argument or it is "-". More than one argument is a usage error and a file that cannot
// be opened a failure, both reported on oErr as "qorut <iCommand>: ...".
int QorutRunScriptArgument(std::string_view iCommand, std::span<char* const> iArgs,
                           int (*iRun)(std::istream& iScript, std::ostream& oOut,
                                       std::ostream& oErr),
                           std::ostream& oOut, std::ostream& oErr);

// A run of this program as a child process: whether it started, its exit status (-1 when it
// did not exit normally) and its standard output and error together.
struct QorutChildRun {
  bool started = false;
  int status = -1;
  std::string output;
};

// Runs this program again with the arguments iArgs, in this process's environment with each of
// iVariables ("NAME=value") put in place of the variable of that name, and waits for it.
QorutChildRun QorutRunAgain(std::vector<std::string> iArgs,
                            const std::vector<std::string>& iVariables = {});

// Writes each line of iText on oOut after iIndent; a last line without a newline gets one.
void QorutShowIndented(std::ostream& oOut, std::string_view iText, std::string_view iIndent);

// A new folder "<iStem>XXXXXX" in the system's temporary folder, made private to the user; an
// empty text when it cannot be made.
std::string QorutMakeTemporaryFolder(std::string_view iStem);

// Keeps the value an environment variable has when it is made and gives it back (or removes
// the variable, when it had none) on Restore() or at its end, whatever was set in between.
class QorutKeptVariable {
 public:
  explicit QorutKeptVariable(std::string iName);
  ~QorutKeptVariable();
  QorutKeptVariable(const QorutKeptVariable&) = delete;
  QorutKeptVariable& operator=(const QorutKeptVariable&) = delete;

  void Restore();

 private:
  std::string _name;
  std::optional<std::string> _value;
  bool _restored = false;
};
