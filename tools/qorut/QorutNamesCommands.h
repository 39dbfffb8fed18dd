// qorut names, qorut uuid and qorut message, and the tour's step on object names: the commands'
// entry points, summaries and help texts, in the form of the command table (QorutCommands.h).
#pragma once

#include <iosfwd>
#include <span>

extern const char* const QorutNamesSummary;
extern const char* const QorutNamesHelp;
extern const char* const QorutUuidSummary;
extern const char* const QorutUuidHelp;
extern const char* const QorutMessageSummary;
extern const char* const QorutMessageHelp;

// The arguments after the command name; results to oOut, errors to oErr; the exit status.
// qorut names reads the names from the standard input.
int QorutRunNames(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);
int QorutRunUuid(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);
int QorutRunMessage(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);

// qorut names on any input: one name a line from iIn, sorted onto oOut.
int QorutSortNames(std::istream& iIn, std::ostream& oOut);

// The tour's step: a few part names in plain text order and in the order of object names.
void TourObjectNames(std::ostream& oOut);
