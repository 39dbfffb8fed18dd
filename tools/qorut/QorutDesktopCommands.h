// qorut desktop and the tour's desktop step: a script of desktop events run with the library's
// keyboard hook, user interrupt and login assistant attached.
#pragma once

#include <iosfwd>
#include <span>

extern const char* const QorutDesktopSummary;
extern const char* const QorutDesktopHelp;

int QorutRunDesktop(std::span<char* const> iArgs, std::ostream& oOut, std::ostream& oErr);

// Runs the script read from iScript; the exit status as the command's.
int QorutRunDesktopScript(std::istream& iScript, std::ostream& oOut, std::ostream& oErr);

// The tour's step: copy and paste, a Japanese composition, an interrupted loop and a
// "Connect" dialog filled by the login assistant.
void TourDesktop(std::ostream& oOut);
