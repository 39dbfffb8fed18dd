// qorut xml and the tour's XML step: the command's entry point, its summary and help text, in
// the form of the command table (QorutCommands.h).
#pragma once

#include <iosfwd>
#include <span>

extern const char* const QorutXmlSummary;
extern const char* const QorutXmlHelp;

// The arguments after the command name; results to oOut, errors to oErr; the exit status.
int QorutRunXml(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);

// The tour's step: a file loaded twice, the second load answered by the document cache.
void TourXml(std::ostream& oOut);
