// qorut scramble and qorut unscramble: the commands' entry points, their summaries and help
// texts, in the form of the command table (QorutCommands.h).
#pragma once

#include <iosfwd>
#include <span>

extern const char* const QorutScrambleSummary;
extern const char* const QorutScrambleHelp;
extern const char* const QorutUnscrambleSummary;
extern const char* const QorutUnscrambleHelp;

// The arguments after the command name (FILE OUT); a confirmation to oOut, errors to oErr; the
// exit status. OUT is replaced in one step, never left half written.
int QorutRunScramble(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);
int QorutRunUnscramble(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);
