/*
 * Defines the GUID that identifies QORIUtTriangulator and expands its interface definition macro.
 */
#include "QORIUtTriangulator.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {f53f6d78-472f-4ab8-bc96-4cfd9bffb9f4}
const IID IID_QORIUtTriangulator = {
    0xf53f6d78, 0x472f, 0x4ab8, {0xbc, 0x96, 0x4c, 0xfd, 0x9b, 0xff, 0xb9, 0xf4}};

QORUT_DEFINE_INTERFACE(QORIUtTriangulator);
