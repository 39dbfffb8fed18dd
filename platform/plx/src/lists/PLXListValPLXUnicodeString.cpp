#include "PLXListValPLXUnicodeString.h"

// The destructor anchors the class's virtual table in the platform library.
PLXListValPLXUnicodeString::~PLXListValPLXUnicodeString() = default;
