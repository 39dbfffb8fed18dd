#include "PLXListValPLXBaseUnknown_var.h"

// The destructor anchors the class's virtual table in the platform library.
PLXListValPLXBaseUnknown_var::~PLXListValPLXBaseUnknown_var() = default;
