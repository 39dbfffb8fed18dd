// The base hook of tracked iterators (and the home of their virtual table).
#include "QORUtTrackedIterator.h"

void QORUtTrackedIterator::InvalidateIter() {}
