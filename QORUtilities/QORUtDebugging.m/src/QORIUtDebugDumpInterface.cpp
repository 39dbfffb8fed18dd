/*
 * Defines the interface identifier of QORIUtDebugDump and expands QORUT_DEFINE_INTERFACE for that
 * interface.
 */
#include "QORIUtDebugDump.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {dece57f5-88d7-426e-b1a3-c940ee9f532c}
const IID IID_QORIUtDebugDump = {
    0xdece57f5, 0x88d7, 0x426e, {0xb1, 0xa3, 0xc9, 0x40, 0xee, 0x9f, 0x53, 0x2c}};

QORUT_DEFINE_INTERFACE(QORIUtDebugDump);
