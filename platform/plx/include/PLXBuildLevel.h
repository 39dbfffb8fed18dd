/// @file
/// What the platform tells about the build that runs: its level number, the name of its level
/// and an identifier of the build. The texts are constant for the life of the process.
#pragma once

#include "PLXPlatformExport.h"

/// The build level number as text, such as "0.1.0".
[[nodiscard]] ExportedByPLXPlatform const char* PLXGetBuildLevel();
/// The name of the build level: "Debug" for a build with checks, "Release" otherwise.
[[nodiscard]] ExportedByPLXPlatform const char* MRVSysGetBuildLevelName();
/// An identifier of the build: platform, version, system and processor, compiler.
[[nodiscard]] ExportedByPLXPlatform const char* MRVSysGetBuildIdString();
