#include "PLXListValPLXString.h"

// The destructor anchors the class's virtual table in the platform library.
PLXListValPLXString::~PLXListValPLXString() = default;
