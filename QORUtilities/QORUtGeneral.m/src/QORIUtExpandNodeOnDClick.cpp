/*
 * Defines the GUID that identifies QORIUtExpandNodeOnDClick and expands the interface definition
 * macro for it.
 */
#include "QORIUtExpandNodeOnDClick.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {60aa4c3b-160c-43d0-9863-db5591d81f7f}
const IID IID_QORIUtExpandNodeOnDClick = {
    0x60aa4c3b, 0x160c, 0x43d0, {0x98, 0x63, 0xdb, 0x55, 0x91, 0xd8, 0x1f, 0x7f}};

QORUT_DEFINE_INTERFACE(QORIUtExpandNodeOnDClick);
