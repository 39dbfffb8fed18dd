// qorut states and the tour's steps on the state manager and the shutdown listeners: the
// command's entry point, its summary and help text, in the form of the command table
// (QorutCommands.h).
#pragma once

#include <iosfwd>
#include <span>

extern const char* const QorutStatesSummary;
extern const char* const QorutStatesHelp;

// The arguments after the command name; results to oOut, errors to oErr; the exit status.
int QorutRunStates(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);

// The tour's steps: a controller that refuses to let its state be left; a controller that
// refuses entry after the old state was left; shutdown listeners told at exit, in a run of
// qorut of its own.
void TourVetoedExit(std::ostream& oOut);
void TourRefusedEnter(std::ostream& oOut);
void TourShutdownListeners(std::ostream& oOut);
