/*
 * Defines the GUID that identifies QORIUtFeatureSetTimer and expands the interface definition
 * macro for it.
 */
#include "QORIUtFeatureSetTimer.h"

#include "PLXDictionary.h"
#include "PLXMetaClass.h"

// {6cfe43b1-855e-4659-87a4-729cd7fa6bf1}
const IID IID_QORIUtFeatureSetTimer = {
    0x6cfe43b1, 0x855e, 0x4659, {0x87, 0xa4, 0x72, 0x9c, 0xd7, 0xfa, 0x6b, 0xf1}};

QORUT_DEFINE_INTERFACE(QORIUtFeatureSetTimer);
