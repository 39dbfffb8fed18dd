#include "PLXListValPLXBaseUnknown_WR.h"

// The destructor anchors the class's virtual table in the platform library.
PLXListValPLXBaseUnknown_WR::~PLXListValPLXBaseUnknown_WR() = default;
