// The source sites (file and line texts) that the library's assertions and errors report.
//
// They are fixed values, not __FILE__ and __LINE__: callers, log readers and tests match the
// texts that this library has always reported, written the Windows way and numbered as in the
// sources they first came from, and those must not move when a file here is edited or moved.
// Sites reported with __LINE__ keep only their file text here.
#pragma once

// ---- containers (ProtectedInterfaces) ----------------------------------------------------------
inline constexpr const char QORUtTreeSourceFile[] = "QORUtilities\\ProtectedInterfaces\\QORUtTree";
inline constexpr int QORUtTreeInvalidIteratorLine = 182;

inline constexpr const char QORUtVectorSourceFile[] =
    "QORUtilities\\ProtectedInterfaces\\QORUtVector";
inline constexpr int QORUtVectorInvalidIteratorLine = 307;
inline constexpr int QORUtVectorIndexLine = 385;
inline constexpr int QORUtVectorConstIndexLine = 395;
inline constexpr int QORUtVectorEraseLine = 448;
