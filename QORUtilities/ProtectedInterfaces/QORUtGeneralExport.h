/// @file
/// Symbol visibility of QORUtGeneral: everything is hidden unless marked.
#pragma once

#define ExportedByQORUtGeneral __attribute__((visibility("default")))
