// qorut settings, qorut recent and qorut workbench, and the tour's step on recently exported
// files: the commands' entry points, summaries and help texts (QorutCommands.h).
#pragma once

#include <iosfwd>
#include <span>

extern const char* const QorutSettingsSummary;
extern const char* const QorutSettingsHelp;
extern const char* const QorutRecentSummary;
extern const char* const QorutRecentHelp;
extern const char* const QorutWorkbenchSummary;
extern const char* const QorutWorkbenchHelp;

int QorutRunSettings(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);
int QorutRunRecent(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);
int QorutRunWorkbench(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);

// The tour's step: three exports recorded in this run, listed by a second run of qorut.
void TourRecentlyExportedFiles(std::ostream& oOut);
