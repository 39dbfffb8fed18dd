// The commands of the qorut tool: each is a name, a one-line summary for the command list, the
// text its --help prints, and the function that runs it.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

class PLXUnicodeString;

// Exit statuses: success, a failure while running, a command line that cannot be used.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

struct QorutCommand {
  const char* name;
  const char* summary;
  const char* help;
  // Runs the command with the arguments that follow its name; --help has been handled. Writes
  // its results to oOut and its errors to oErr, and returns the exit status.
  int (*run)(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);
};

// Reports a command line that cannot be used: "qorut <command>: <message>" and a pointer to
// the command's help on oErr; returns kExitUsage.
int QorutUsageError(std::ostream& oErr, std::string_view iCommand, std::string_view iMessage);

// The text as UTF-8 with its control characters written as \n, \r, \t or \xHH, so that it
// stays on one line.
std::string QorutVisible(const PLXUnicodeString& iText);

// A path as a Linux user reads it: the library joins folders with "\\", which the platform
// accepts as a separator; each becomes "/".
std::string QorutShownPath(const PLXUnicodeString& iPath);

int QorutRunInfo(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);
int QorutRunFormat(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);
int QorutRunSplit(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);
int QorutRunTour(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);
