// qorut dbgvar, qorut env and the tour's debug variable step: the commands' entry points, their
// summaries and help texts, in the form of the command table (QorutCommands.h).
#pragma once

#include <iosfwd>
#include <span>

extern const char* const QorutDbgVarSummary;
extern const char* const QorutDbgVarHelp;
extern const char* const QorutEnvSummary;
extern const char* const QorutEnvHelp;

// The arguments after the command name; results to oOut, errors to oErr; the exit status.
int QorutRunDbgVar(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);
int QorutRunEnv(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);

// The tour's step: a debug variable set by one run of qorut and read by the next, in a settings
// folder of the tour's own.
void TourDebugVariables(std::ostream& oOut);
// The tour's trace step: a trace text reaching a listener.
void TourTrace(std::ostream& oOut);
