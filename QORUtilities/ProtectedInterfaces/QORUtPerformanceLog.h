/// @file
/// The performance log: tagged, time-stamped records that the application's main processes
/// ("corvex.exe", "helioplex.exe", "zarevirozedodevezov.exe") append to a text file in the
/// temporary folder. Everywhere else, and whenever "BLR_HNK_TMP" is set, records go nowhere.
#pragma once

#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

/// The record tags; each record opens with its tag's text.
enum QORPerformanceLogTag_e {
  PerfLogStart = 0,    // "@LogStart"
  PerfLogEnd = 1,      // "@LogEnd"
  PerfAssert = 2,      // "@QORAssert"
  PerfProcessEnd = 3,  // "@ProcessEnd"
  PerfCmdStart = 4,    // "@CmdStart"
  PerfCmdEnd = 5       // "@CmdEnd"
};

/// Appends the record "\<tag text\>(\<seconds since load\>s): \<iText\>\\n" when this process keeps
/// the log; iText is written as it stands (UTF-8), never read as formatting directives. A process
/// that keeps no log, a file that cannot be opened or a value that is no tag makes this a silent
/// no-op.
ExportedByQORUtGeneral void QORDumpToLogFile(QORPerformanceLogTag_e iTag,
                                             const PLXUnicodeString& iText);
