/// @file
/// Symbol visibility of the component platform: everything is hidden unless marked.
#pragma once

#define ExportedByPLXPlatform __attribute__((visibility("default")))
