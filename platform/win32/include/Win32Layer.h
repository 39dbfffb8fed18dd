/// @file
/// The Windows services that the library calls, under their Windows names, on Linux: one
/// include for all of them.
#pragma once

#include "Win32Assert.h"
#include "Win32Debugger.h"
#include "Win32Desktop.h"
#include "Win32DesktopDriver.h"
#include "Win32Error.h"
#include "Win32LayerExport.h"
#include "Win32Module.h"
#include "Win32SystemInformation.h"
#include "Win32Types.h"

/// The revision of this layer's interface.
ExportedByWin32Layer int Win32LayerVersion();
