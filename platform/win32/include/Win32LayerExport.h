/// @file
/// Symbol visibility of the Windows services layer: everything is hidden unless marked.
#pragma once

#define ExportedByWin32Layer __attribute__((visibility("default")))
