// The tool's reference texts made from its own command table: the manual page and the bash
// completion script, generated at build time so that they never drift from --help.
#pragma once

#include <iosfwd>
#include <span>

#include "QorutCommands.h"

// Writes qorut.1 in roff (man(7)): the synopsis, each command's summary and its --help text.
void QorutWriteManPage(std::ostream& oOut, std::span<const QorutCommand> iCommands);

// Writes a bash completion script: the command names, then for each command the words its
// usage lines give after its name (list, get, ...) and every --option its help names; other
// words complete as file names.
void QorutWriteBashCompletion(std::ostream& oOut, std::span<const QorutCommand> iCommands);

// Prints "qorut VERSION" and the versions of the libraries the tool runs on, one a line.
void QorutPrintVersions(std::ostream& oOut);
