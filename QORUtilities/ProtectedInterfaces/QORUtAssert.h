/// @file
/// The library's assertion and the development-stage queries. A failed check is reported to the
/// trace listeners, to the performance log and, in the development stage, to the journaling
/// component; the caller always goes on.
#pragma once

#include "PLXUnicodeString.h"
#include "QORUtGeneralExport.h"

/// Reports one checked condition. When iCondition is false the report "Assert at \<file\>, line
/// \<line\>:\\n\<message\>" goes to the trace listeners; whatever iCondition, the assertion record
/// (with the call stack) goes to the performance log and, in the development stage, a new
/// "QORUtJournalingAssertHandler" component receives it. Never throws, never stops the caller.
ExportedByQORUtGeneral void QORUtAssertFailure(bool iCondition, const PLXUnicodeString& iExpression,
                                               const PLXUnicodeString& iMessage, const char* iFile,
                                               int iLine);

/// 1 when the environment variable "QOR_DevelopmentStage" is set (to any value, empty included),
/// else 0.
ExportedByQORUtGeneral int QORDevelopmentStage();
/// 1 when the platform is in its development stage, or else when "QOR_DevelopmentStage" is set;
/// otherwise 0.
ExportedByQORUtGeneral int QORGetPLXDevelopmentStage();

/// The current value of the debug variable "Alpha Mode" (default false). The variable is built on
/// the first call, which is safe when several threads make it at once.
ExportedByQORUtGeneral bool QORUtAlpha();

/// Whether a debugger is attached to the process.
ExportedByQORUtGeneral bool QORUtIsDebuggerPresent();
/// Stops in the attached debugger with a breakpoint; does nothing without a debugger.
ExportedByQORUtGeneral void QORUtBreakIfRunningInDebugger();
/// Sends iText unchanged to the debugger output of the system.
ExportedByQORUtGeneral void QORUtOutputDebugString(const char* iText);

/// The development-stage half of a raised assertion: hands the failure to the C runtime's
/// interactive assertion report with the texts '("\<message\>", \<expanded condition\>)', the
/// source path and the line. Used by QORUT_ASSERT_AT; the report shows the failure and returns.
ExportedByQORUtGeneral void QORUtAssertInteractiveReport(const PLXUnicodeString& iMessage,
                                                         const char* iExpandedCondition,
                                                         const char* iFile, int iLine);

// The Windows spelling of the false condition, so that a check can read QORUT_ASSERT_AT(FALSE, ...)
// and report the expression "FALSE" with the expanded condition "0".
#ifndef FALSE
#define FALSE 0
#endif
#ifndef TRUE
#define TRUE 1
#endif

#define QORUT_ASSERT_EXPANDED_TEXT_(...) #__VA_ARGS__
// The condition's text after macro expansion, as "0" for FALSE.
#define QORUT_ASSERT_EXPANDED_TEXT(...) QORUT_ASSERT_EXPANDED_TEXT_(__VA_ARGS__)

// Raises the library's assertion at an explicit location: evaluates iCondition once and, only
// when it is false, calls QORUtAssertFailure(false, "<condition as written>", iMessage, iFile,
// iLine); in the development stage it then also calls QORUtAssertInteractiveReport. iMessage is
// evaluated once, and only when the condition is false. The caller goes on afterwards.
//   QORUT_ASSERT_AT(SUCCEEDED(hr), "Failed to properly exit state",
//                   "QORUtilities\\QORUtGeneral.m\\src\\QORUtStateManager", 193);
#define QORUT_ASSERT_AT(iCondition, iMessage, iFile, iLine)                                       \
  do {                                                                                            \
    if (!(iCondition)) {                                                                          \
      const ::PLXUnicodeString qorutAssertMessage_(iMessage);                                     \
      ::QORUtAssertFailure(false, ::PLXUnicodeString(#iCondition), qorutAssertMessage_, (iFile),  \
                           (iLine));                                                              \
      if (::QORGetPLXDevelopmentStage()) {                                                        \
        ::QORUtAssertInteractiveReport(qorutAssertMessage_,                                       \
                                       QORUT_ASSERT_EXPANDED_TEXT(iCondition), (iFile), (iLine)); \
      }                                                                                           \
    }                                                                                             \
  } while (false)

// Raises the library's assertion at the place of the check (__FILE__, __LINE__).
#define QORUT_ASSERT(iCondition, iMessage) QORUT_ASSERT_AT(iCondition, iMessage, __FILE__, __LINE__)
