// The files and network commands of qorut: download, resolve and webfile.
#pragma once

#include <iosfwd>
#include <span>

extern const char* const QorutDownloadSummary;
extern const char* const QorutDownloadHelp;
extern const char* const QorutResolveSummary;
extern const char* const QorutResolveHelp;
extern const char* const QorutWebFileSummary;
extern const char* const QorutWebFileHelp;

int QorutRunDownload(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);
int QorutRunResolve(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);
int QorutRunWebFile(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);

// The tour's step: a loopback server, a download, then a 404 that leaves the copy whole.
void QorutTourDownload(std::ostream& oOut);
