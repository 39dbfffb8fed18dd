/*
 * Defines the GUID that identifies QORIUtDefaultPlaneProvider and expands the interface definition
 * macro for it.
 */
#include "QORIUtDefaultPlaneProvider.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {6c92631f-382c-44b0-992e-ca267736c630}
const IID IID_QORIUtDefaultPlaneProvider = {
    0x6c92631f, 0x382c, 0x44b0, {0x99, 0x2e, 0xca, 0x26, 0x77, 0x36, 0xc6, 0x30}};

QORUT_DEFINE_INTERFACE(QORIUtDefaultPlaneProvider);
