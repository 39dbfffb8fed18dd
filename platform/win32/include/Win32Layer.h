// The Windows services that the library calls, under their Windows names, on Linux.
#pragma once

#include "Win32LayerExport.h"

// The revision of this layer's interface.
ExportedByWin32Layer int Win32LayerVersion();
