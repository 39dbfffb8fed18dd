/// @file
/// The platform's clock: the current time as whole seconds and microseconds.
#pragma once

#include "PLXPlatformExport.h"

/// Writes the current time, seconds since 1970-01-01 UTC and the microseconds of that second
/// (0 to 999999), and returns 0; returns -1 and writes nothing when a pointer is null or the
/// clock cannot be read. The seconds wrap around in 2038, so only differences between two
/// readings are meaningful beyond that.
ExportedByPLXPlatform int PLXGetCurrentTime(int* oSeconds, int* oMicroseconds);
