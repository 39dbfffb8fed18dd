/*
 * Defines the GUID that identifies QORIUtWorkbenchProperties and expands the interface definition
 * macro for it.
 */
#include "QORIUtWorkbenchProperties.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {00b7a30c-1b5c-4c84-979b-f2b86fc5f6d4}
const IID IID_QORIUtWorkbenchProperties = {
    0x00b7a30c, 0x1b5c, 0x4c84, {0x97, 0x9b, 0xf2, 0xb8, 0x6f, 0xc5, 0xf6, 0xd4}};

QORUT_DEFINE_INTERFACE(QORIUtWorkbenchProperties);
