// The Windows services the library calls; each group lands beside this file as it is needed.
#include "Win32Layer.h"

int Win32LayerVersion() { return 1; }
