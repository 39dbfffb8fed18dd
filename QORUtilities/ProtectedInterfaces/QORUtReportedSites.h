/// @file
/// The source sites (file and line texts) that the library's assertions and errors report.
///
/// They are fixed values, not __FILE__ and __LINE__: callers, log readers and tests match the
/// texts that this library has always reported, written the Windows way and numbered as in the
/// sources they first came from, and those must not move when a file here is edited or moved.
/// Sites reported with __LINE__ keep only their file text here.
#pragma once

/// ---- containers (ProtectedInterfaces) ----------------------------------------------------------
inline constexpr const char QORUtTreeSourceFile[] = "QORUtilities\\ProtectedInterfaces\\QORUtTree";
inline constexpr int QORUtTreeInvalidIteratorLine = 182;

inline constexpr const char QORUtVectorSourceFile[] =
    "QORUtilities\\ProtectedInterfaces\\QORUtVector";
inline constexpr int QORUtVectorInvalidIteratorLine = 307;
inline constexpr int QORUtVectorIndexLine = 385;
inline constexpr int QORUtVectorConstIndexLine = 395;
inline constexpr int QORUtVectorEraseLine = 448;

/// ---- diagnostics (QORUtDebugging.m) ------------------------------------------------------------
inline constexpr const char QORUtAssertSourceFile[] =
    "QORUtilities\\QORUtDebugging.m\\src\\QORUtAssert";
inline constexpr int QORUtAssertTraceLine = 333;  ///< the trace record of a failed assertion

inline constexpr const char QORUtAlphaSourceFile[] =
    "QORUtilities\\QORUtDebugging.m\\src\\QORUtAlpha";
inline constexpr int QORUtAlphaModeLine = 8;

inline constexpr const char QORUtTraceSourceFile[] =
    "QORUtilities\\QORUtDebugging.m\\src\\QORUtTrace";
inline constexpr int QORUtTraceFileAndLineLine = 26;

inline constexpr const char QORUtTraceTimeSourceFile[] =
    "QORUtilities\\QORUtDebugging.m\\src\\QORUtTraceTime";
inline constexpr int QORUtTraceTimeActivateFeatureSetPerformanceLine = 16;

inline constexpr const char QORIUtDebugDumpSourceFile[] =
    "QORUtilities\\QORUtDebugging.m\\src\\QORIUtDebugDump";
inline constexpr int QORIUtDebugDumpFatalLine = 24;

inline constexpr const char QORUtDebugVariableSourceFile[] =
    "QORUtilities\\QORUtDebugging.m\\src\\QORUtDebugVariable";
inline constexpr const char PLXListPtrQORUtDebugVariableSourceFile[] =
    "QORUtilities\\QORUtDebugging.m\\src\\PLXListPtrQORUtDebugVariable";

/// ---- general services (QORUtGeneral.m) ---------------------------------------------------------
inline constexpr const char QORUtXMLServicesSourceFile[] =
    "QORUtilities\\QORUtGeneral.m\\src\\QORUtXMLServices";
inline constexpr int QORUtXMLServicesDisableCachingLine = 37;

inline constexpr const char QORImportFaceUDASourceFile[] =
    "QORUtilities\\QORUtGeneral.m\\src\\QORImportFaceUDA";
inline constexpr int QORImportFaceUDASurfaceIDLine = 159;
inline constexpr int QORImportFaceUDAAdjFacesSurfaceIDLine = 167;

inline constexpr const char QORUtStringUtilsSourceFile[] =
    "QORUtilities\\QORUtGeneral.m\\src\\QORUtStringUtils";
