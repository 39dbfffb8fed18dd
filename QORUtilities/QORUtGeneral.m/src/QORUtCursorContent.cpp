/*
 * Defines the destructor out of line with the default body.
 */
#include "QORUtCursorContent.h"

QORUtCursorContent::~QORUtCursorContent() = default;
